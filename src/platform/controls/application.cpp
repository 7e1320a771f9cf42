/*
 * Holds the process-wide application state and turns errors that escape user actions into error
 * reports. dispatch runs an action, and if it throws a std::exception, hands it to showException.
 * showException counts the report, replaces a bad_alloc's text with the platform's
 * out-of-resources text, and adds system error text when a PlatformError carries a nonzero code.
 * terminate sets the quit flag before calling the window system's hook, so the hook already sees
 * terminated() as true.
 */
#include "platform/controls/application.h"

#include <new>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/system_error_text.h"

namespace tintaro {

Application::Application(MessageService& messages, CommandLine commandLine)
    : m_messages(messages), m_commandLine(std::move(commandLine)) {}

bool Application::helpCommand(HelpCommand command, std::string_view data, Form* owner) {
  if (m_helpViewer == nullptr) {
    return false;
  }
  return m_helpViewer->help(owner, m_helpFile, command, data);
}

void Application::terminate() {
  m_terminated = true;
  if (m_onTerminate) {
    m_onTerminate();
  }
}

void Application::showException(const std::exception& error) {
  ++m_errorReportsShown;
  // Errors from the C++ runtime carry English texts; the user sees the platform's own.
  const std::string message = dynamic_cast<const std::bad_alloc*>(&error) != nullptr
                                  ? std::string(OutOfResourcesError().what())
                                  : std::string(error.what());
  const auto* platformError = dynamic_cast<const PlatformError*>(&error);
  // A PlatformError whose system error is 0 gets the plain report, with no system text.
  if (platformError != nullptr && platformError->systemError() != 0) {
    m_messages.showSystemErrorReport(m_title, errorReportText(message),
                                     systemErrorText(platformError->systemError()));
  } else {
    m_messages.showErrorReport(m_title, errorReportText(message));
  }
}

bool Application::dispatch(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    showException(error);
    return false;
  }
}

}  // namespace tintaro
