#pragma once

#include <string>

#include "platform/controls/application.h"

namespace tintaro {

inline constexpr const char* kApplicationTitle = "Tintaro - Farbverlaufsrechner";
inline constexpr const char* kHelpFile = "Tintaro.hlp";

// Gives the application what every start gives it before the main window is made: the title
// that captions its reports, the help file and the settings file the window loads and stores.
// Dialogs, help viewer and the end of the event loop come with a window system, if any.
void setUpApplication(Application& application, const std::string& settingsFile);

}  // namespace tintaro
