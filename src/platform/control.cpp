/*
 * Button clicks run through the application's dispatch, so errors from a click handler become
 * error reports.
 */
#include "platform/control.h"

#include "platform/form.h"

namespace tintaro {

void Button::click() {
  if (enabled() && onClick) {
    owner().application().dispatch(onClick);
  }
}

}  // namespace tintaro
