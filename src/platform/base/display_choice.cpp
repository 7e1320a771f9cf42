#include "platform/base/display_choice.h"

#include <cstdlib>

namespace tintaro {
namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

DisplayVariables currentDisplayVariables() {
  return {environmentValue("DISPLAY"), environmentValue("WAYLAND_DISPLAY"),
          environmentValue("QT_QPA_PLATFORM")};
}

DisplayChoice chooseDisplay(const DisplayVariables& v) {
  if (!v.platform.empty()) {
    // A platform the user names is taken as named; only X needs a display variable to work.
    if (v.platform.starts_with("xcb") && v.display.empty()) {
      return {{}, "Keine X-Anzeige für das Fenster: DISPLAY ist nicht gesetzt"};
    }
    return {};
  }
  if (!v.display.empty()) {
    return {};
  }
  if (!v.wayland.empty()) {
    // The toolkit would try X, its default here, and fail where only Wayland is there.
    return {"wayland", {}};
  }
  return {{},
          "Keine Anzeige für das Fenster: weder DISPLAY noch WAYLAND_DISPLAY noch "
          "QT_QPA_PLATFORM ist gesetzt"};
}

}  // namespace tintaro
