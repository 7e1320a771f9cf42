#include "app/startup.h"

#include <exception>

#include "app/recovery_report.h"
#include "app/window_start.h"
#include "platform/base/errors.h"
#include "platform/controls/application.h"
#include "ui/application_setup.h"
#include "ui/batch_jobs.h"
#include "ui/job_options.h"
#include "ui/unit1.h"

namespace tintaro {

std::string_view usageWithoutWindow(const CommandLine& commandLine) {
  if (commandLine.paramCount() > 0) {
    return kUsageMessage;
  }
  // Nothing was given, so nothing was invalid: the overview of the calls without that verdict.
  const std::size_t verdictEnd = kUsageMessage.find("\r\r");
  return verdictEnd == std::string_view::npos ? kUsageMessage
                                              : kUsageMessage.substr(verdictEnd + 2);
}

void reportNoWindow(MessageService& messages, const std::string& reason,
                    const CommandLine& commandLine) {
  messages.showErrorReport(kApplicationTitle, reason);
  messages.showErrorBox(usageWithoutWindow(commandLine));
}

int runTintaro(const CommandLine& commandLine, MessageService& messages,
               const std::string& settingsFile, const WindowLoader& loadWindow) {
  // Before the settings are loaded, which may come from a copy of them put back.
  const std::vector<std::string> recoveryReports = takeStockOfRecoveryCopies(settingsFile);
  const auto reportRecoveryCopies = [&](MessageService& to) {
    for (const std::string& text : recoveryReports) {
      to.showErrorReport(kApplicationTitle, errorReportText(text));
    }
  };
  // A job never needs the window, so it never loads the toolkit; nor does a command line with
  // options, which is meant for a job and answers on standard error when it forms none.
  if (loadWindow && !formsJob(commandLine) && !beginsWithOption(commandLine)) {
    WindowSystem* windowSystem = nullptr;
    try {
      windowSystem = &loadWindow();
    } catch (const std::exception& error) {
      reportRecoveryCopies(messages);
      reportNoWindow(messages, error.what(), commandLine);
      return kExitUsage;
    }
    return runWithWindow(commandLine, *windowSystem, settingsFile, recoveryReports);
  }
  reportRecoveryCopies(messages);
  Application application(messages, commandLine);
  setUpApplication(application, settingsFile);

  TCalc calc(application);
  // Only the job's own errors decide its exit status: a settings load error is reported
  // after the job, which wrote its file all the same.
  int jobErrors = 0;
  try {
    calc.FormCreate();
    jobErrors = application.errorReportsShown();
  } catch (const std::exception& error) {
    jobErrors = application.errorReportsShown();
    application.showException(error);
  }
  if (application.terminated()) {
    return jobErrors > 0 ? kExitJobFailed : kExitSuccess;
  }
  // There is no window to show yet: say how the program is used instead. Arguments that form
  // no job have already brought the usage message.
  if (commandLine.paramCount() == 0) {
    messages.showErrorBox(usageWithoutWindow(commandLine));
  }
  return kExitUsage;
}

}  // namespace tintaro
