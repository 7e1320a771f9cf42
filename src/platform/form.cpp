/*
 * Tracks whether a form is visible and has ever been shown, and picks how change handlers run from
 * that.
 */
#include "platform/form.h"

namespace tintaro {

void Form::show() {
  m_visible = true;
  m_everShown = true;
  if (m_onShow) {
    m_onShow();
  }
}

void Form::runChangeHandler(const std::function<void()>& handler) {
  if (!handler) {
    return;
  }
  // Before the first show, the handler runs directly so its error reaches the caller; after it,
  // dispatch reports the error.
  if (!m_everShown) {
    handler();
    return;
  }
  m_application.dispatch(handler);
}

}  // namespace tintaro
