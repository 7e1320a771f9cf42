#pragma once

#include <thread>

namespace tintaro::qt {

// Does the toolkit's first font work on a second thread while the main thread starts the
// toolkit: it loads the system's font configuration, which needs nothing from the toolkit, and
// fills the toolkit's font database as soon as the application object has its platform. Both
// fill caches that every thread shares, so the window's first font lookup finds them done, or
// waits for this thread rather than doing the work a second time.
class FontWarmUp {
 public:
  FontWarmUp();
  // Waits for the second thread. Must run while the application object is still there.
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits until the font configuration is loaded, so that the toolkit's first font lookup
  // does not load it a second time.
  void waitForConfiguration();
  // Waits for the second thread; the toolkit may be taken down from then on. Stops the
  // thread's wait for a platform that never came, as when the application object could not
  // be made.
  void finish();

 private:
  std::thread m_thread;
  bool m_configured = false;
  bool m_cancelled = false;
};

}  // namespace tintaro::qt
