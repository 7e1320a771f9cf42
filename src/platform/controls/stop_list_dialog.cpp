/*
 * Backs the stop list dialog's model. execute() snapshots the entries and hands the dialog to the
 * dialog service, restoring the snapshot when it closes without OK. The add, remove and set edits
 * change the entries in place, and confirm() runs the check, recording a StopEntryError as the
 * fault the view can point to.
 */
#include "platform/controls/stop_list_dialog.h"

#include "platform/base/window_system.h"
#include "platform/controls/form.h"

namespace tintaro {

bool StopListDialog::execute() {
  DialogService* dialogs = m_owner.application().dialogs();
  if (dialogs == nullptr) {
    return false;
  }
  // The snapshot is what Cancel brings back, since edits change m_entries while the dialog is
  // open.
  const std::vector<StopListEntry> before = m_entries;
  // A fault from an earlier opening must not mark a row in this one.
  m_fault.reset();
  const bool accepted = dialogs->runStopListDialog(m_owner, *this);
  if (!accepted) {
    m_entries = before;
  }
  return accepted;
}

std::optional<std::size_t> StopListDialog::addEntry() {
  // At the limit the user is told with the full message and the list stays as it is.
  if (m_entries.size() >= m_maxEntries) {
    m_owner.application().showException(PlatformError(texts.fullMessage));
    return std::nullopt;
  }
  m_entries.push_back(newEntry);
  return m_entries.size() - 1;
}

void StopListDialog::removeEntry(std::size_t row) {
  // Rows out of range are ignored, here and in setEntry.
  if (row < m_entries.size()) {
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(row));
  }
}

void StopListDialog::setEntry(std::size_t row, StopListEntry entry) {
  if (row < m_entries.size()) {
    m_entries[row] = std::move(entry);
  }
}

bool StopListDialog::confirm() {
  m_fault.reset();
  if (!onCheck) {
    return true;
  }
  try {
    onCheck(m_entries);
    return true;
  } catch (const StopEntryError& error) {
    // Only a StopEntryError is kept, because only it names a row and field; other errors are
    // reported with fault() left empty.
    m_fault = error;
    m_owner.application().showException(error);
  } catch (const std::exception& error) {
    m_owner.application().showException(error);
  }
  // Both failure paths keep the dialog open.
  return false;
}

}  // namespace tintaro
