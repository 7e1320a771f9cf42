/*
 * Runs the start with a window: builds the Application on the window system's message service,
 * applies the settings file, hands it the window system's services, then creates the form and its
 * views. A failure in the creation handler is held back so that recovery reports show first. The
 * event loop then runs until the window closes, and the help viewer is told to quit.
 */
#include "app/window_start.h"

#include <exception>

#include "app/startup.h"
#include "platform/base/errors.h"
#include "ui/application_setup.h"
#include "ui/unit1.h"

namespace tintaro {

void attachWindowSystem(Application& application, WindowSystem& windowSystem) {
  application.setDialogs(&windowSystem.dialogs());
  application.setHelpViewer(&windowSystem.helpViewer());
  application.setClipboard(&windowSystem.clipboard());
  // The lambda keeps a reference, so the window system has to outlive the application's terminate.
  application.setOnTerminate([&windowSystem] { windowSystem.quitEventLoop(); });
}

int runWithWindow(const CommandLine& commandLine, WindowSystem& windowSystem,
                  const std::string& settingsFile,
                  const std::vector<std::string>& recoveryReports) {
  Application application(windowSystem.messages(), commandLine);
  setUpApplication(application, settingsFile);
  attachWindowSystem(application, windowSystem);

  TCalc calc(application);
  windowSystem.createViews(calc);
  // Only a std::exception is shown; any other kind escapes at the rethrow below.
  std::exception_ptr loadError;
  try {
    calc.FormCreate();
  } catch (...) {
    loadError = std::current_exception();
  }
  // The creation handler has shown the window; the reports come on top of it.
  for (const std::string& text : recoveryReports) {
    application.messages().showErrorReport(application.title(), errorReportText(text));
  }
  if (loadError) {
    try {
      std::rethrow_exception(loadError);
    } catch (const std::exception& error) {
      application.showException(error);
    }
  }
  windowSystem.runEventLoop();
  application.helpCommand(HelpCommand::Quit, "", &calc);
  return kExitSuccess;
}

}  // namespace tintaro
