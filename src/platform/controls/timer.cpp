/*
 * Ties a timer's lifetime to its form's timer list and turns its enabled flag and ticks into
 * calls: a view hook on each change of the flag, and the handler, run through the application, on
 * each tick.
 */
#include "platform/controls/timer.h"

#include "platform/controls/form.h"

namespace tintaro {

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
  // The view starts or stops its real timer from this hook.
  if (m_viewUpdate) {
    m_viewUpdate();
  }
}

void Timer::tick() {
  // A tick still queued after disabling runs nothing.
  if (m_enabled && onTimer) {
    m_owner.application().dispatch(onTimer);
  }
}

}  // namespace tintaro
