// The module's only entry points. The program loads it with dlopen when it needs a window,
// checks the version and asks for the window system; nothing else is exported.
#include "platform/base/window_api.h"
#include "platform/qt/qt_window_system.h"

extern "C" __attribute__((visibility("default"))) int tintaro_window_api_version() {
  return tintaro::kWindowApiVersion;
}

extern "C" __attribute__((visibility("default"))) tintaro::WindowSystem*
tintaro_create_window_system(tintaro::ToolkitFailureCallback failed, void* context) {
  try {
    tintaro::qt::ToolkitFailure toolkitFailed;
    if (failed != nullptr) {
      toolkitFailed = [failed, context](const std::string& reason) {
        failed(context, reason.c_str());
      };
    }
    return new tintaro::qt::QtWindowSystem(std::move(toolkitFailed));
  } catch (...) {
    return nullptr;
  }
}
