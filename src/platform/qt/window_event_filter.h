#pragma once

#include <QObject>

#include "platform/qt/key_policy.h"

namespace tintaro::qt {

class FormView;

// Sees the events of every widget of the application first and takes those of the form's
// window that the window handles itself: keys, focus changes from the toolkit, the middle
// button's paste, double clicks and the edits' own popup menus.
class WindowEventFilter : public QObject {
 public:
  explicit WindowEventFilter(FormView& view);
  ~WindowEventFilter() override;
  WindowEventFilter(const WindowEventFilter&) = delete;
  WindowEventFilter& operator=(const WindowEventFilter&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FormView& m_view;
  KeyPolicy m_keys;
};

}  // namespace tintaro::qt
