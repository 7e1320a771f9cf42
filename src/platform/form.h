#pragma once

#include <functional>

#include "platform/application.h"

namespace tintaro {

// A top-level window as a model: it exists, holds its controls and runs their handlers
// whether or not a view shows it.
class Form {
 public:
  explicit Form(Application& application) : m_application(application) {}
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  virtual ~Form() = default;

  Application& application() { return m_application; }

  bool visible() const { return m_visible; }
  bool everShown() const { return m_everShown; }
  void show();

  // A view that shows the form sets this to be told when the form is to be shown.
  void setOnShow(std::function<void()> onShow) { m_onShow = std::move(onShow); }

  // Runs a text or spin edit's change handler: until the form has been shown its error goes
  // back to the code that made the change, afterwards the error report takes it.
  void runChangeHandler(const std::function<void()>& handler);

 private:
  Application& m_application;
  bool m_visible = false;
  bool m_everShown = false;
  std::function<void()> m_onShow;
};

}  // namespace tintaro
