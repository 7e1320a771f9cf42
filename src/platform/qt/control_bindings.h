/*
 * Declares one factory per kind of control; each makes the binding for that kind and, with it, the
 * widget under `parent`. makeBinding looks the control's kind up in its table of these factories
 * and falls back to a plain placeholder binding for any kind the table does not list.
 */
#pragma once

#include <QWidget>
#include <memory>

#include "platform/qt/control_binding.h"

namespace tintaro::qt {

// The binding types, one per kind of control; makeBinding picks among them.
std::unique_ptr<ControlBinding> makeLabelBinding(Control& control, QWidget* parent,
                                                 BindingHost& host);
std::unique_ptr<ControlBinding> makeBevelBinding(Control& control, QWidget* parent,
                                                 BindingHost& host);
std::unique_ptr<ControlBinding> makeGroupBoxBinding(Control& control, QWidget* parent,
                                                    BindingHost& host);
std::unique_ptr<ControlBinding> makePanelBinding(Control& control, QWidget* parent,
                                                 BindingHost& host);
std::unique_ptr<ControlBinding> makeImageBinding(Control& control, QWidget* parent,
                                                 BindingHost& host);
// The button, check box and radio button factories expect a control of their own kind, since their
// bindings cast the control to that type without checking.
std::unique_ptr<ControlBinding> makeButtonBinding(Control& control, QWidget* parent,
                                                  BindingHost& host);
std::unique_ptr<ControlBinding> makeCheckBoxBinding(Control& control, QWidget* parent,
                                                    BindingHost& host);
std::unique_ptr<ControlBinding> makeRadioButtonBinding(Control& control, QWidget* parent,
                                                       BindingHost& host);
std::unique_ptr<ControlBinding> makeTextEditBinding(Control& control, QWidget* parent,
                                                    BindingHost& host);
std::unique_ptr<ControlBinding> makeSpinEditBinding(Control& control, QWidget* parent,
                                                    BindingHost& host);
std::unique_ptr<ControlBinding> makeMemoBinding(Control& control, QWidget* parent,
                                                BindingHost& host);

}  // namespace tintaro::qt
