#include "platform/qt/qt_help_viewer.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/qt/accessible_help_text.h"

namespace tintaro::qt {
namespace {

// The page that stands for a help file: its name with .html in place of .hlp. Only the name
// counts, so no folder in it can lead out of the data folder.
QString pageName(const QString& helpFile) {
  QString name = QFileInfo(helpFile).fileName();
  if (name.endsWith(QStringLiteral(".hlp"), Qt::CaseInsensitive)) {
    name.chop(4);
  }
  return name + QStringLiteral(".html");
}

bool isReadable(const QString& path) {
  QFile file(path);
  return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

bool namesTopic(const QTextCharFormat& format, const QString& topic) {
  return format.isAnchor() && format.anchorNames().contains(topic);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Hilfe"));
  resize(640, 560);
  m_browser = new QTextBrowser(this);
  offerAccessible(m_browser, this);
  m_browser->setObjectName(QStringLiteral("HelpBrowser"));
  // Web addresses belong in the desktop's browser: this one knows only the help page.
  m_browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
  connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { updateCaption(); });
  connect(m_browser, &QTextBrowser::selectionChanged, this,
          [this] { announceSelectedLink(m_browser); });
}

QAccessibleInterface* HelpWindow::makeAccessible(QWidget* widget) {
  if (widget != m_browser) {
    return nullptr;
  }
  return new AccessibleHelpText(m_browser, [this](const QUrl& target) { follow(target); });
}

void HelpWindow::follow(const QUrl& target) {
  // The page's own links stay in this window; web addresses belong in the desktop's browser.
  if (target.isLocalFile() || target.scheme().isEmpty()) {
    m_browser->setSource(target);
  } else {
    QDesktopServices::openUrl(target);
  }
}

void HelpWindow::fitToScreen() {
  QScreen* monitor = parentWidget() != nullptr ? parentWidget()->screen() : screen();
  if (monitor == nullptr) {
    return;
  }
  // Before the window is on screen its frame is not known: the main window's, drawn by the same
  // window manager, stands in for it until then.
  QMargins frame;
  if (parentWidget() != nullptr && parentWidget()->windowHandle() != nullptr) {
    frame = parentWidget()->windowHandle()->frameMargins();
  }
  const QRect area = monitor->availableGeometry();
  resize(size().boundedTo(area.size().shrunkBy(frame)));
  // A window's place is its frame's.
  const QSize outer = size().grownBy(frame);
  move(std::clamp(x(), area.left(), std::max(area.left(), area.right() - outer.width() + 1)),
       std::clamp(y(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1)));
}

void HelpWindow::showPage(const QUrl& page) {
  if (this->page() != page) {
    m_browser->setSource(page);
  }
}

QUrl HelpWindow::page() const {
  return m_browser->source().adjusted(QUrl::RemoveFragment);
}

// The same search the browser makes when it scrolls: the importer turns every id into an
// anchor name on the element's first characters.
bool HelpWindow::hasTopic(const QString& topic) const {
  if (topic.isEmpty()) {
    return false;
  }
  for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
    if (namesTopic(block.charFormat(), topic)) {
      return true;
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (namesTopic(it.fragment().charFormat(), topic)) {
        return true;
      }
    }
  }
  return false;
}

void HelpWindow::jumpTo(const QString& topic) {
  QUrl target = page();
  target.setFragment(topic);
  // Through the address rather than a bare scroll, so that the browser's history knows the
  // topic. The browser scrolls even when the address stays the same, as after a second F1.
  m_browser->setSource(target);
}

void HelpWindow::bringToFront() {
  show();
  raise();
  activateWindow();
}

// Escape closes the window as it closes a dialog: the browser passes on the keys it has no use
// for.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpWindow::updateCaption() {
  const QString title = m_browser->documentTitle();
  setWindowTitle(title.isEmpty() ? QStringLiteral("Hilfe") : title);
  m_browser->setAccessibleName(windowTitle());
}

QtHelpViewer::~QtHelpViewer() {
  quit();
}

bool QtHelpViewer::help(Form*, const std::string& helpFile, HelpCommand command,
                        std::string_view data) {
  const QString file = QString::fromStdString(helpFile);
  switch (command) {
    case HelpCommand::Contents:
      if (!openPage(file)) {
        return false;
      }
      m_window->bringToFront();
      return true;
    case HelpCommand::Macro:
      return jump(file, data);
    case HelpCommand::Quit:
      quit();
      return true;
  }
  return false;
}

bool QtHelpViewer::openPage(const QString& helpFile) {
  const QString path = m_folder + QStringLiteral("/") + pageName(helpFile);
  if (!isReadable(path)) {
    showBox(QStringLiteral("Die Hilfedatei „%1“ wurde nicht gefunden.").arg(helpFile));
    return false;
  }
  if (m_window.isNull()) {
    m_window = new HelpWindow(m_mainWindow());
    // A screen of little room, or a large scale factor, leaves less than the window's size.
    m_window->fitToScreen();
  }
  m_window->showPage(QUrl::fromLocalFile(path));
  return true;
}

bool QtHelpViewer::jump(const QString& helpFile, std::string_view macro) {
  // JumpID("file","topic"), as the help system reads it: names in any letter case, spaces
  // around the parts.
  static const QRegularExpression jumpId(
      QString::fromLatin1(R"re(^\s*JumpID\s*\(\s*"([^"]*)"\s*,\s*"([^"]+)"\s*\)\s*$)re"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match =
      jumpId.match(QString::fromUtf8(macro.data(), static_cast<qsizetype>(macro.size())));
  if (!match.hasMatch()) {
    return false;
  }
  const QString file = match.captured(1).isEmpty() ? helpFile : match.captured(1);
  const QString topic = match.captured(2);
  // A jump before the contents opens the page first, as a jump into another file does.
  if (!openPage(file)) {
    return false;
  }
  if (!m_window->hasTopic(topic)) {
    m_window->bringToFront();
    showBox(QStringLiteral("Das Hilfethema „%1“ wurde in „%2“ nicht gefunden.").arg(topic, file));
    return false;
  }
  m_window->bringToFront();
  m_window->jumpTo(topic);
  return true;
}

void QtHelpViewer::quit() {
  delete m_window.data();
}

void QtHelpViewer::showBox(const QString& text) {
  QWidget* parent = m_window.isNull() || !m_window->isVisible() ? m_mainWindow() : m_window.data();
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Hilfe"), text, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("HelpViewerBox"));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace tintaro::qt
