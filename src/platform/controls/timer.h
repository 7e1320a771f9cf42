#pragma once

#include <utility>

#include "platform/controls/control.h"

namespace tintaro {

class Form;

// A timer: while enabled it runs its handler every `interval` milliseconds. The model holds
// only the flag; a view starts and stops a real timer when the flag changes and calls tick()
// when that timer runs out.
class Timer {
 public:
  Timer(Form& owner, int interval);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer();

  int interval() const { return m_interval; }
  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  // The interval has run out: the handler runs as an event does, its error reported. A timer
  // that has been switched off in the meantime does nothing.
  void tick();

  void setViewUpdate(Handler update) { m_viewUpdate = std::move(update); }

  Handler onTimer;

 private:
  Form& m_owner;
  int m_interval;
  bool m_enabled = false;
  Handler m_viewUpdate;
};

}  // namespace tintaro
