#include "platform/qt/font_warm_up.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <system_error>

namespace tintaro::qt {
namespace {

// Whether an application object with its platform exists. The toolkit reports it only to a
// plain function, so the answer lives here for the whole process.
struct PlatformState {
  std::mutex mutex;
  std::condition_variable changed;
  bool ready = false;
};

PlatformState& platformState() {
  static PlatformState state;
  return state;
}

void setPlatformReady(bool ready) {
  PlatformState& state = platformState();
  {
    const std::lock_guard lock(state.mutex);
    state.ready = ready;
  }
  state.changed.notify_all();
}

void watchPlatform() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Start-up routines run, for every application object, once it has made its platform,
    // which the font database is filled from; one that exists already counts at once.
    // Clean-up routines run once, when the application object goes.
    qAddPreRoutine([] {
      setPlatformReady(true);
      qAddPostRoutine([] { setPlatformReady(false); });
    });
  });
}

}  // namespace

FontWarmUp::FontWarmUp() {
  watchPlatform();
  try {
    m_thread = std::thread([this] {
      // Loading the configuration on two threads at once is safe: the later copy is dropped.
      FcInit();
      PlatformState& state = platformState();
      std::unique_lock lock(state.mutex);
      m_configured = true;
      state.changed.notify_all();
      state.changed.wait(lock, [&] { return state.ready || m_cancelled; });
      if (m_cancelled) {
        return;
      }
      lock.unlock();
      // The font database is safe to use from any thread; whoever asks for a font meanwhile
      // waits until it is filled.
      QFontDatabase::families();
    });
  } catch (const std::system_error&) {
    // No thread: the toolkit does all of this itself when it first needs fonts.
  }
}

FontWarmUp::~FontWarmUp() {
  finish();
}

void FontWarmUp::waitForConfiguration() {
  if (!m_thread.joinable()) {
    return;
  }
  PlatformState& state = platformState();
  std::unique_lock lock(state.mutex);
  state.changed.wait(lock, [this] { return m_configured; });
}

void FontWarmUp::finish() {
  if (!m_thread.joinable()) {
    return;
  }
  {
    PlatformState& state = platformState();
    const std::lock_guard lock(state.mutex);
    // A thread that has started on the database finishes it; one still waiting gives up.
    m_cancelled = true;
  }
  platformState().changed.notify_all();
  m_thread.join();
}

}  // namespace tintaro::qt
