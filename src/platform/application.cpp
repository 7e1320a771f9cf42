/*
 * Runs user actions so that a std::exception they throw ends in an error report rather than
 * leaving the handler. dispatch catches the exception, and showException counts the report, picks
 * the text and shows it with the title as caption.
 */
#include "platform/application.h"

#include <new>
#include <utility>

#include "platform/errors.h"

namespace tintaro {

Application::Application(MessageService& messages, CommandLine commandLine)
    : m_messages(messages), m_commandLine(std::move(commandLine)) {}

void Application::showException(const std::exception& error) {
  ++m_errorReportsShown;
  // Errors from the C++ runtime carry English texts; the user sees the platform's own.
  const std::string message = dynamic_cast<const std::bad_alloc*>(&error) != nullptr
                                  ? std::string(OutOfResourcesError().what())
                                  : std::string(error.what());
  m_messages.showErrorReport(m_title, errorReportText(message));
}

void Application::dispatch(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& error) {
    // Only std::exception and its descendants are caught; anything else thrown passes on to the
    // caller.
    showException(error);
  }
}

}  // namespace tintaro
