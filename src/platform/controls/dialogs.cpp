/*
 * Runs the save and colour dialogs through the application's dialog service; without one, execute
 * opens nothing and returns false.
 */
#include "platform/controls/dialogs.h"

#include "platform/base/window_system.h"
#include "platform/controls/form.h"

namespace tintaro {

bool SaveDialog::execute() {
  DialogService* dialogs = m_owner.application().dialogs();
  if (dialogs == nullptr) {
    return false;
  }
  return dialogs->runSaveDialog(m_owner, *this, m_withPicturePreview);
}

bool SaveDialog::confirm(std::string path, int filterIndex) {
  // Both fields are set before the can-close handler runs, so it reads the confirmed name and
  // filter.
  m_fileName = std::move(path);
  m_filterIndex = filterIndex;
  if (onCanClose) {
    onCanClose();
  }
  return true;
}

bool ColorDialog::execute() {
  DialogService* dialogs = m_owner.application().dialogs();
  if (dialogs == nullptr) {
    return false;
  }
  const auto chosen = dialogs->runColorDialog(m_owner, m_color);
  // Runs after OK and Cancel alike, before the chosen colour is stored, so it still reads the
  // earlier colour.
  if (onClose) {
    onClose();
  }
  if (!chosen) {
    return false;
  }
  m_color = *chosen;
  return true;
}

}  // namespace tintaro
