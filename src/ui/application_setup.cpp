/*
 * Sets the application's title, help file and settings file before the main window is made.
 */
#include "ui/application_setup.h"

namespace tintaro {

void setUpApplication(Application& application, const std::string& settingsFile) {
  application.setTitle(kApplicationTitle);
  application.setHelpFile(kHelpFile);
  application.setSettingsFile(settingsFile);
}

}  // namespace tintaro
