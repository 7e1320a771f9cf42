#include "platform/qt/qt_dialogs.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTreeView>
#include <QWindow>
#include <memory>
#include <vector>

#include "platform/controls/dialogs.h"
#include "platform/qt/dialog_filters.h"
#include "platform/qt/file_types_by_name.h"
#include "platform/qt/german_file_details.h"

namespace tintaro::qt {
namespace {

constexpr qsizetype kMaxFileNameLength = 260;
// Room for the name, size, type and date columns of the file list to read in full.
constexpr QSize kSaveDialogSize(800, 500);

// A save dialog that hands each confirmed name to the model while it is still open and
// closes only when the model agrees, so the file is written before the dialog disappears.
class ConfirmingSaveDialog : public QFileDialog {
 public:
  // The dialog starts listing its first folder as it is made, before it can be told how to
  // name the files: the root, which holds folders, stands in until it can.
  ConfirmingSaveDialog(QWidget* parent, SaveDialog& model)
      : QFileDialog(parent, QString(), QDir::rootPath()), m_model(model) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) {
      return;
    }
    // Folders and ".." are navigation; the dialog's own handling takes them.
    const QString path = files.first();
    if (QFileInfo(path).isDir() || path.endsWith(QStringLiteral("/.."))) {
      QFileDialog::accept();
      return;
    }
    // Hidden details make the shown filter text differ from the filter set; the list position
    // is what the model counts.
    const auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    const int filterIndex = types != nullptr ? types->currentIndex() + 1 : 1;
    if (m_model.confirm(path.toStdString(), filterIndex)) {
      QFileDialog::accept();
    }
  }

 private:
  SaveDialog& m_model;
};

// The colour dialog, placed once its size is final: centred across the monitor of the main
// window, a third of the free height above it.
class PlacedColorDialog : public QColorDialog {
 public:
  PlacedColorDialog(const QColor& initial, QWidget* owner)
      : QColorDialog(initial, owner), m_owner(owner) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QColorDialog::showEvent(event);
    QScreen* monitor = m_owner != nullptr ? m_owner->screen() : screen();
    if (monitor == nullptr || windowHandle() == nullptr) {
      return;
    }
    // The rule places the outer frame. Until the dialog is on screen its frame is not known:
    // the main window's, drawn by the same window manager, stands in for it.
    const QMargins own = windowHandle()->frameMargins();
    QMargins frame = own;
    if (own.isNull() && m_owner != nullptr && m_owner->windowHandle() != nullptr) {
      frame = m_owner->windowHandle()->frameMargins();
    }
    QPoint place = colourDialogFramePosition(monitor->geometry(), size(), frame);
    // A window that does not know its frame yet is placed by its client area, and the window
    // manager puts the frame around that.
    if (own.isNull()) {
      place += QPoint(frame.left(), frame.top());
    }
    move(place);
  }

 private:
  QWidget* m_owner;
};

}  // namespace

QPoint colourDialogFramePosition(const QRect& monitor, const QSize& clientSize,
                                 const QMargins& frame) {
  const QSize outer = clientSize.grownBy(frame);
  return {monitor.left() + (monitor.width() - outer.width()) / 2,
          monitor.top() + (monitor.height() - outer.height()) / 3};
}

namespace {

// The picture dialog's preview: the selected picture file scaled to fit.
void addPicturePreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) {
    return;
  }
  auto* preview = new QLabel(&dialog);
  preview->setObjectName(QStringLiteral("PicturePreview"));
  preview->setFixedSize(160, 160);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    // Only a file with contents of its own is read: a named pipe or a device would wait for
    // data, and so would the files of /proc, which all give their size as 0.
    const QFileInfo file(path);
    if (!file.isFile() || file.size() <= 0) {
      preview->clear();
      return;
    }
    QImageReader reader(path);
    const QByteArray format = reader.format();
    QImage image;
    if (format == "jpeg" || format == "bmp" || format == "png") {
      image = reader.read();
    }
    if (image.isNull()) {
      preview->clear();
      return;
    }
    preview->setPixmap(QPixmap::fromImage(image.scaled(
        preview->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  });
}

// The name the user typed stays as typed when the user picks another file type: the toolkit
// would put the new type's extension in place of the typed one. The extension rule of the
// save decides about the extension.
void keepTypedNameAcrossFilters(QFileDialog& dialog) {
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (types == nullptr || name == nullptr) {
    return;
  }
  // The toolkit changes the name on the list's activation, after its index has changed.
  auto typed = std::make_shared<QString>();
  QObject::connect(types, &QComboBox::currentIndexChanged, name,
                   [name, typed] { *typed = name->text(); });
  QObject::connect(types, &QComboBox::activated, name, [name, typed] {
    if (name->text() != *typed) {
      name->setText(*typed);
    }
  });
}

}  // namespace

bool QtDialogs::runSaveDialog(Form& owner, SaveDialog& dialog, bool withPicturePreview) {
  // Outlives the dialog, whose file list asks it from a thread of its own.
  FileTypesByName fileTypes;
  ConfirmingSaveDialog fileDialog(m_windowOf(owner), dialog);
  fileDialog.setIconProvider(&fileTypes);
  fileDialog.setDirectory(QDir::currentPath());
  fileDialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                        QFileDialog::HideNameFilterDetails);
  fileDialog.setAcceptMode(QFileDialog::AcceptSave);
  fileDialog.setFileMode(QFileDialog::AnyFile);
  fileDialog.setWindowModality(Qt::ApplicationModal);
  fileDialog.setProxyModel(new GermanFileDetails(&fileDialog));
  fileDialog.resize(kSaveDialogSize);
  // Size, type and date take the room their texts need (the view measures its first thousand
  // rows at most); the name has the rest.
  if (auto* list = fileDialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* columns = list->header();
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < columns->count(); ++column) {
      columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
  }
  QStringList filters;
  for (const std::string& filter : nameFilters(dialog.filter())) {
    filters << QString::fromStdString(filter);
  }
  if (!filters.isEmpty()) {
    fileDialog.setNameFilters(filters);
    const qsizetype index = dialog.filterIndex() - 1;
    if (index >= 0 && index < filters.size()) {
      fileDialog.selectNameFilter(filters.at(index));
    }
  }
  const QString startName = QString::fromStdString(dialog.fileName()).left(kMaxFileNameLength);
  if (!startName.isEmpty()) {
    fileDialog.selectFile(startName);
  }
  keepTypedNameAcrossFilters(fileDialog);
  if (withPicturePreview) {
    addPicturePreview(fileDialog);
  }
  return fileDialog.exec() == QDialog::Accepted;
}

std::optional<TColor> QtDialogs::runColorDialog(Form& owner, TColor initial) {
  QWidget* window = m_windowOf(owner);
  const TColor plain = colorToRgb(initial);
  PlacedColorDialog dialog(QColor(redOf(plain), greenOf(plain), blueOf(plain)), window);
  dialog.setOptions(QColorDialog::DontUseNativeDialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  // Custom colours live for the run: kept after OK, what Cancel would leave behind from
  // "Add to custom colours" is put back.
  std::vector<QColor> customColors;
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    customColors.push_back(QColorDialog::customColor(i));
  }
  if (dialog.exec() != QDialog::Accepted) {
    for (std::size_t i = 0; i < customColors.size(); ++i) {
      QColorDialog::setCustomColor(static_cast<int>(i), customColors[i]);
    }
    return std::nullopt;
  }
  const QColor chosen = dialog.selectedColor();
  return rgb(static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
             static_cast<std::uint8_t>(chosen.blue()));
}

}  // namespace tintaro::qt
