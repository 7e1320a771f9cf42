#include "platform/qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace tintaro::qt {

FontWarmUp::FontWarmUp() {
  try {
    // Loading the configuration on two threads at once is safe: the later copy is dropped.
    m_thread = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // No thread: the toolkit loads the configuration itself when it first needs fonts.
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

}  // namespace tintaro::qt
