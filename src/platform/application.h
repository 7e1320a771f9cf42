#pragma once

#include <exception>
#include <functional>
#include <string>

#include "platform/command_line.h"
#include "platform/message_service.h"

namespace tintaro {

// The one application object of a process: its title, help file, command line, the quit
// request and the error report.
class Application {
 public:
  Application(MessageService& messages, CommandLine commandLine);

  const std::string& title() const { return m_title; }
  void setTitle(std::string title) { m_title = std::move(title); }
  const std::string& helpFile() const { return m_helpFile; }
  void setHelpFile(std::string helpFile) { m_helpFile = std::move(helpFile); }
  bool showMainForm() const { return m_showMainForm; }
  void setShowMainForm(bool show) { m_showMainForm = show; }

  const CommandLine& commandLine() const { return m_commandLine; }
  MessageService& messages() { return m_messages; }

  // Asks the message loop to end; code that calls it runs on until it returns to the loop.
  void terminate() { m_terminated = true; }
  bool terminated() const { return m_terminated; }

  // Shows the error report for an error that escaped a handler.
  void showException(const std::exception& error);
  int errorReportsShown() const { return m_errorReportsShown; }

  // Runs a user action as the event dispatch does: an error is reported, not passed on.
  void dispatch(const std::function<void()>& action);

 private:
  MessageService& m_messages;
  CommandLine m_commandLine;
  std::string m_title;
  std::string m_helpFile;
  bool m_showMainForm = true;
  bool m_terminated = false;
  int m_errorReportsShown = 0;
};

}  // namespace tintaro
