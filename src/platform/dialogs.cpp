/*
 * Runs the save and colour dialogs through the application's dialog service and keeps what they
 * return; without a service neither opens and each returns false.
 */
#include "platform/dialogs.h"

#include "platform/form.h"
#include "platform/window_system.h"

namespace tintaro {

bool SaveDialog::execute() {
  DialogService* dialogs = m_owner.application().dialogs();
  if (dialogs == nullptr) {
    return false;
  }
  return dialogs->runSaveDialog(m_owner, *this, m_withPicturePreview);
}

bool SaveDialog::confirm(std::string path, int filterIndex) {
  // Path and filter index are stored before onCanClose runs, so the handler can read them.
  m_fileName = std::move(path);
  m_filterIndex = filterIndex;
  if (onCanClose) {
    onCanClose();
  }
  // The dialog always closes after the handler returns.
  return true;
}

bool ColorDialog::execute() {
  DialogService* dialogs = m_owner.application().dialogs();
  if (dialogs == nullptr) {
    return false;
  }
  // The dialog service returns an empty optional when the user closed the dialog without choosing.
  const auto chosen = dialogs->runColorDialog(m_owner, m_color);
  // onClose runs whether or not a colour was chosen.
  if (onClose) {
    onClose();
  }
  if (!chosen) {
    return false;
  }
  // The colour changes only on a choice, so a cancel keeps the colour offered.
  m_color = *chosen;
  return true;
}

Timer::Timer(Form& owner, int interval) : m_owner(owner), m_interval(interval) {
  m_owner.registerTimer(*this);
}

Timer::~Timer() {
  m_owner.unregisterTimer(*this);
}

void Timer::setEnabled(bool enabled) {
  if (m_enabled == enabled) {
    return;
  }
  m_enabled = enabled;
  if (m_viewUpdate) {
    m_viewUpdate();
  }
}

void Timer::tick() {
  if (m_enabled && onTimer) {
    m_owner.application().dispatch(onTimer);
  }
}

}  // namespace tintaro
