#pragma once

#include "window_api_version.h"

namespace tintaro {

// What the program and its window module agree on to find each other. The version
// (kWindowApiVersion, generated at build time) is a hash of every header the two sides share,
// so a module built from other headers than the program is refused rather than called.
inline constexpr const char* kWindowModuleFile = "libtintaro-qt.so";
inline constexpr const char* kWindowApiVersionSymbol = "tintaro_window_api_version";
inline constexpr const char* kCreateWindowSystemSymbol = "tintaro_create_window_system";

// Called by the module with the reason when the toolkit cannot start (a display that does
// not open, a platform plugin that does not load); the call does not return.
using ToolkitFailureCallback = void (*)(void* context, const char* reason);

}  // namespace tintaro
