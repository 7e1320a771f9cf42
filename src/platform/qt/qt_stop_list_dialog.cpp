/*
 * Builds the Qt window for the stop list model and keeps the two in step. The tree shows the
 * model's entries, and the two line edits show the entry in the current row. Each keystroke writes
 * that entry back to the model and redraws only its row. Adding and removing go through the model
 * and then rebuild the whole list through showEntries, which reselects a row and refills the
 * fields through showSelected. OK asks the model to confirm, and runStopListDialog runs the window
 * modally and reports whether it was accepted.
 */
#include "platform/qt/qt_stop_list_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/qt/control_binding.h"
#include "platform/qt/qt_dialogs.h"

namespace tintaro::qt {
namespace {

// A label's text as a column heading or a field's spoken name: no accelerator, no colon.
QString plainName(const std::string& label) {
  // Drops the accelerator marker, then at most one trailing colon.
  QString name = withoutAccelerator(fromModel(label));
  if (name.endsWith(QLatin1Char(':'))) {
    name.chop(1);
  }
  return name;
}

QLabel* labelFor(const std::string& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(fromModel(text), parent);
  // The buddy lets the label's accelerator move the focus to the field, and the field is spoken
  // with the label's text.
  label->setBuddy(buddy);
  buddy->setAccessibleName(plainName(text));
  return label;
}

}  // namespace

StopListWindow::StopListWindow(QWidget* parent, StopListDialog& model)
    : QDialog(parent), m_model(model) {
  const StopListTexts& texts = model.texts;
  setObjectName(QStringLiteral("StopListDialog"));
  setWindowTitle(fromModel(texts.caption));
  setWindowModality(Qt::ApplicationModal);

  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("StopList"));
  m_list->setColumnCount(2);
  m_list->setHeaderLabels({plainName(texts.codeLabel), plainName(texts.positionLabel)});
  m_list->setRootIsDecorated(false);
  m_list->setUniformRowHeights(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Each column is as wide as its contents, and the last one also stretches to fill the rest of
  // the row.
  m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_list->header()->setStretchLastSection(true);
  m_code = new QLineEdit(this);
  m_code->setObjectName(QStringLiteral("StopCode"));
  m_position = new QLineEdit(this);
  m_position->setObjectName(QStringLiteral("StopPosition"));
  m_add = new QPushButton(fromModel(texts.addCaption), this);
  m_add->setObjectName(QStringLiteral("StopAdd"));
  // With auto-default off, Enter pressed while Add or Remove has the focus still goes to OK, the
  // only default button.
  m_add->setAutoDefault(false);
  m_remove = new QPushButton(fromModel(texts.removeCaption), this);
  m_remove->setObjectName(QStringLiteral("StopRemove"));
  m_remove->setAutoDefault(false);
  m_buttons = new QDialogButtonBox(this);
  QPushButton* ok = m_buttons->addButton(fromModel(texts.okCaption), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("StopOk"));
  ok->setDefault(true);
  QPushButton* cancel =
      m_buttons->addButton(fromModel(texts.cancelCaption), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("StopCancel"));
  cancel->setAutoDefault(false);

  auto* fields = new QGridLayout;
  fields->addWidget(labelFor(texts.codeLabel, m_code, this), 0, 0);
  fields->addWidget(m_code, 0, 1);
  fields->addWidget(labelFor(texts.positionLabel, m_position, this), 1, 0);
  fields->addWidget(m_position, 1, 1);
  auto* edits = new QHBoxLayout;
  edits->addWidget(m_add);
  edits->addWidget(m_remove);
  edits->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(labelFor(texts.listLabel, m_list, this));
  layout->addWidget(m_list, 1);
  layout->addLayout(fields);
  layout->addLayout(edits);
  layout->addWidget(m_buttons);

  // The order the eye reads the dialog in.
  setTabOrder(m_list, m_code);
  setTabOrder(m_code, m_position);
  setTabOrder(m_position, m_add);
  setTabOrder(m_add, m_remove);
  setTabOrder(m_remove, ok);
  setTabOrder(ok, cancel);

  connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { showSelected(); });
  // textEdited fires only on user typing, not on the setText calls in showSelected, so showing an
  // entry never writes it back to the model.
  connect(m_code, &QLineEdit::textEdited, this, [this] { editSelected(); });
  connect(m_position, &QLineEdit::textEdited, this, [this] { editSelected(); });
  connect(m_add, &QPushButton::clicked, this, [this] { add(); });
  connect(m_remove, &QPushButton::clicked, this, [this] { remove(); });
  connect(m_buttons, &QDialogButtonBox::accepted, this, &StopListWindow::accept);
  connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // Selects the first stop if there is one. With no entries nothing is selected and the fields
  // stay disabled.
  showEntries(0);
  // Room for a few stops and for the headings and buttons in full, at any font size.
  resize(sizeHint().expandedTo(
      QSize(fontMetrics().averageCharWidth() * 40, fontMetrics().height() * 20)));
}

// Without a window manager nothing else makes the dialog the window that keys go to. The focus
// starts in the list, or on "add" while there is nothing to list.
void StopListWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  activateWindow();
  if (m_model.entries().empty()) {
    m_add->setFocus(Qt::ActiveWindowFocusReason);
  } else {
    m_list->setFocus(Qt::ActiveWindowFocusReason);
  }
}

int StopListWindow::selectedRow() const {
  QTreeWidgetItem* item = m_list->currentItem();
  // -1 stands for no current row. Callers check for it before indexing the model.
  return item == nullptr ? -1 : m_list->indexOfTopLevelItem(item);
}

void StopListWindow::setRowTexts(QTreeWidgetItem& item, const StopListEntry& entry) const {
  item.setText(0, fromModel(entry.code));
  // An empty position shows the model's placeholder text in the list, while the field itself stays
  // empty.
  item.setText(1, entry.position.empty() ? fromModel(m_model.texts.emptyPosition)
                                         : fromModel(entry.position));
}

void StopListWindow::showEntries(int row) {
  // Blocks currentItemChanged while the list is cleared and refilled, so the fields are refreshed
  // once, by the showSelected call at the end.
  const QSignalBlocker blocker(m_list);
  m_list->clear();
  for (const StopListEntry& entry : m_model.entries()) {
    auto* item = new QTreeWidgetItem(m_list);
    setRowTexts(*item, entry);
  }
  // After clear() there is no current item, so an out-of-range row leaves the fields empty and
  // disabled.
  if (row >= 0 && row < m_list->topLevelItemCount()) {
    m_list->setCurrentItem(m_list->topLevelItem(row));
  }
  showSelected();
}

void StopListWindow::showSelected() {
  const int row = selectedRow();
  const bool any = row >= 0;
  // Taken as a copy. With no selection a default entry empties both fields.
  const StopListEntry entry =
      any ? m_model.entries().at(static_cast<std::size_t>(row)) : StopListEntry{};
  m_code->setText(fromModel(entry.code));
  m_position->setText(fromModel(entry.position));
  m_code->setEnabled(any);
  m_position->setEnabled(any);
  m_remove->setEnabled(any);
}

void StopListWindow::editSelected() {
  const int row = selectedRow();
  if (row < 0) {
    return;
  }
  const StopListEntry entry{m_code->text().toStdString(), m_position->text().toStdString()};
  m_model.setEntry(static_cast<std::size_t>(row), entry);
  // Only this row's texts change, so the current item and the cursor in the field stay where they
  // are.
  setRowTexts(*m_list->topLevelItem(row), entry);
}

void StopListWindow::add() {
  // addEntry gives back no row when the model refuses, and then nothing changes.
  if (const auto row = m_model.addEntry()) {
    showEntries(static_cast<int>(*row));
    m_code->setFocus(Qt::OtherFocusReason);
    m_code->selectAll();
  }
}

void StopListWindow::remove() {
  const int row = selectedRow();
  if (row < 0) {
    return;
  }
  m_model.removeEntry(static_cast<std::size_t>(row));
  // Keeps the selection on the same index, or on the new last row. For example, removing row 2 of
  // 3 selects min(2, 1) = 1, and removing the only entry gives -1, so nothing is selected.
  showEntries(std::min(row, static_cast<int>(m_model.entries().size()) - 1));
  if (m_model.entries().empty()) {
    m_add->setFocus(Qt::OtherFocusReason);
  } else {
    m_list->setFocus(Qt::OtherFocusReason);
  }
}

void StopListWindow::accept() {
  if (m_model.confirm()) {
    QDialog::accept();
    return;
  }
  // Without a fault the dialog simply stays open. With one, the faulty row is selected first so
  // that the fields hold its values before one of them takes the focus.
  if (const auto& fault = m_model.fault()) {
    showEntries(static_cast<int>(fault->row()));
    QLineEdit* field = fault->field() == StopField::Code ? m_code : m_position;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
  }
}

bool QtDialogs::runStopListDialog(Form& owner, StopListDialog& dialog) {
  // The window lives on the stack, and exec() blocks until OK or Cancel.
  StopListWindow window(m_windowOf(owner), dialog);
  return window.exec() == QDialog::Accepted;
}

}  // namespace tintaro::qt
