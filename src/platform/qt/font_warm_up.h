#pragma once

#include <thread>

namespace tintaro::qt {

// Loads the system's font configuration on a second thread while the toolkit starts, so that
// the window's first font lookup finds it done. Reading the configuration is the larger part of
// that first lookup, needs nothing from the toolkit and fills a cache that every thread shares.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits until the configuration is loaded; the toolkit may look up fonts from then on.
  void finish();

 private:
  std::thread m_thread;
};

}  // namespace tintaro::qt
