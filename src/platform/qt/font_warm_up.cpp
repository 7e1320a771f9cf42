#include "platform/qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace tintaro::qt {

FontWarmUp::FontWarmUp(std::function<void()> work) {
  try {
    m_thread = std::thread(std::move(work));
  } catch (const std::system_error&) {
    // No thread: the same work happens on the main thread when the fonts are first needed.
  }
}

FontWarmUp::~FontWarmUp() {
  finish();
}

void FontWarmUp::finish() {
  if (m_thread.joinable()) {
    m_thread.join();
  }
}

void loadFontConfiguration() {
  // Loading the configuration on two threads at once is safe: the later copy is dropped.
  FcInit();
}

}  // namespace tintaro::qt
