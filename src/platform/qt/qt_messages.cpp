/*
 * Turns the program's message requests into Qt message boxes. Each text from the model first
 * passes through screenText, which decodes UTF-8 and turns carriage-return line breaks into
 * newlines. Each box gets as its parent whatever the main-window callback returns, which may be
 * nullptr. The two error boxes share one helper, and the confirmation box adds its own Ja and Nein
 * buttons.
 */
#include "platform/qt/qt_messages.h"

#include <QMessageBox>
#include <QPushButton>

namespace tintaro::qt {
namespace {

// An application-modal box: the boxes come up before the window exists as well, so modal to
// a window would not do.
void showCritical(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  box.setWindowModality(Qt::ApplicationModal);
  // Plain text, so markup-like characters in a message are shown as they are.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

QString screenText(std::string_view text) {
  QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // "\r\n" must be replaced before a lone '\r', or "a\r\nb" would become "a\n\nb" instead of
  // "a\nb".
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

void QtMessages::showErrorReport(std::string_view caption, std::string_view text) {
  showCritical(m_mainWindow(), screenText(caption), screenText(text));
}

void QtMessages::showErrorBox(std::string_view text) {
  showCritical(m_mainWindow(), screenText(kErrorBoxCaption), screenText(text));
}

bool QtMessages::confirm(std::string_view text, Answer defaultAnswer) {
  QMessageBox box(QMessageBox::Question, screenText(kConfirmBoxCaption), screenText(text),
                  QMessageBox::NoButton, m_mainWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
  box.setDefaultButton(defaultAnswer == Answer::Yes ? yes : no);
  // Escape and closing the box both count as the "no" button, so the result is then false.
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

}  // namespace tintaro::qt
