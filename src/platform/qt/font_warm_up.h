#pragma once

#include <functional>
#include <thread>

namespace tintaro::qt {

// Runs font preparation on a second thread while the toolkit starts, so that the window's first
// font lookup finds it done. Reading the system's font configuration is the larger part of that
// first lookup, needs nothing from the toolkit and fills a cache that every thread shares.
class FontWarmUp {
 public:
  explicit FontWarmUp(std::function<void()> work);
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  // Waits until the work is done.
  void finish();

 private:
  std::thread m_thread;
};

// Loads the system's font configuration.
void loadFontConfiguration();

}  // namespace tintaro::qt
