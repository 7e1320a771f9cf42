#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/controls/stop_list_dialog.h"

namespace tintaro::qt {

// The stop list dialog: the list of stops, a labelled field for the selected stop's code and
// one for its position, buttons to add and remove a stop, OK and Cancel. Every edit goes to
// the model at once; OK closes the dialog only when the model's check passes, and otherwise
// puts the user in the field at fault.
class StopListWindow : public QDialog {
 public:
  StopListWindow(QWidget* parent, StopListDialog& model);

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Shows the model's entries and selects `row` (none when out of range).
  void showEntries(int row);
  void showSelected();
  void editSelected();
  void add();
  void remove();
  int selectedRow() const;
  void setRowTexts(QTreeWidgetItem& item, const StopListEntry& entry) const;

  StopListDialog& m_model;
  QTreeWidget* m_list;
  QLineEdit* m_code;
  QLineEdit* m_position;
  QPushButton* m_add;
  QPushButton* m_remove;
  QDialogButtonBox* m_buttons;
};

}  // namespace tintaro::qt
