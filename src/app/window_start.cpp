#include "app/window_start.h"

#include <exception>

#include "app/startup.h"
#include "ui/unit1.h"

namespace tintaro {

void attachWindowSystem(Application& application, WindowSystem& windowSystem) {
  application.setDialogs(&windowSystem.dialogs());
  application.setHelpViewer(&windowSystem.helpViewer());
  application.setOnTerminate([&windowSystem] { windowSystem.quitEventLoop(); });
}

int runWithWindow(const CommandLine& commandLine, WindowSystem& windowSystem,
                  const std::string& settingsFile) {
  Application application(windowSystem.messages(), commandLine);
  application.setTitle(kApplicationTitle);
  application.setHelpFile(kHelpFile);
  application.setShowMainForm(false);
  application.setSettingsFile(settingsFile);
  attachWindowSystem(application, windowSystem);

  TCalc calc(application);
  windowSystem.createViews(calc);
  try {
    calc.FormCreate();
  } catch (const std::exception& error) {
    // The creation handler has shown the window; the load error comes on top of it.
    application.showException(error);
  }
  windowSystem.runEventLoop();
  application.helpCommand(HelpCommand::Quit, "", &calc);
  return kExitSuccess;
}

}  // namespace tintaro
