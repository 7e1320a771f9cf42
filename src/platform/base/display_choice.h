#pragma once

#include <string>

namespace tintaro {

// The environment variables that say where a window can go.
struct DisplayVariables {
  std::string display;   // DISPLAY: an X server
  std::string wayland;   // WAYLAND_DISPLAY: a Wayland compositor
  std::string platform;  // QT_QPA_PLATFORM: the toolkit's platform, when the user names one
};

DisplayVariables currentDisplayVariables();

// Where the window goes: the toolkit platform to ask for (empty: the toolkit's own choice,
// which is X unless the session says otherwise) or, when no display of any kind is named,
// the problem to report. Whether a named display opens is for the toolkit to find out.
struct DisplayChoice {
  std::string platform;
  std::string problem;
};

DisplayChoice chooseDisplay(const DisplayVariables& variables);

}  // namespace tintaro
