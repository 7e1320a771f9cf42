#include "app/startup.h"

#include <exception>

#include "platform/application.h"
#include "ui/batch_jobs.h"
#include "ui/unit1.h"

namespace tintaro {

int runTintaro(const CommandLine& commandLine, MessageService& messages) {
  Application application(messages, commandLine);
  application.setTitle(kApplicationTitle);
  application.setHelpFile(kHelpFile);
  application.setShowMainForm(false);

  TCalc calc(application);
  try {
    calc.FormCreate();
  } catch (const std::exception& error) {
    application.showException(error);
  }
  if (application.terminated()) {
    return application.errorReportsShown() > 0 ? kExitJobFailed : kExitSuccess;
  }
  // There is no window to show yet: say how the program is used instead. Arguments that form
  // no job have already brought the usage message.
  if (commandLine.paramCount() == 0) {
    messages.showErrorBox(kUsageMessage);
  }
  return kExitUsage;
}

}  // namespace tintaro
