/*
 * Registers each control with its form for its lifetime and sends button clicks through the
 * application's error-reporting dispatch.
 */
#include "platform/controls/control.h"

#include "platform/controls/form.h"

namespace tintaro {

Control::Control(Form& owner) : m_owner(owner) {
  m_owner.registerControl(*this);
}

Control::~Control() {
  m_owner.unregisterControl(*this);
}

void Button::click() {
  if (enabled() && onClick) {
    owner().application().dispatch(onClick);
  }
}

}  // namespace tintaro
