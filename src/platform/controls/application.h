#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/message_service.h"
#include "platform/base/window_system.h"
#include "platform/controls/command_line.h"

namespace tintaro {

class Form;

// The one application object of a process: its title, help file, command line, the quit
// request and the error report.
class Application {
 public:
  Application(MessageService& messages, CommandLine commandLine);

  const std::string& title() const { return m_title; }
  void setTitle(std::string title) { m_title = std::move(title); }
  const std::string& helpFile() const { return m_helpFile; }
  void setHelpFile(std::string helpFile) { m_helpFile = std::move(helpFile); }
  // The file that holds this user's part of the settings registry.
  const std::string& settingsFile() const { return m_settingsFile; }
  void setSettingsFile(std::string settingsFile) { m_settingsFile = std::move(settingsFile); }

  const CommandLine& commandLine() const { return m_commandLine; }
  MessageService& messages() { return m_messages; }

  // The platform's dialogs and help viewer; none while no window system has been loaded.
  DialogService* dialogs() const { return m_dialogs; }
  void setDialogs(DialogService* dialogs) { m_dialogs = dialogs; }
  HelpViewer* helpViewer() const { return m_helpViewer; }
  void setHelpViewer(HelpViewer* viewer) { m_helpViewer = viewer; }
  // The desktop's clipboard; none while no window system has been loaded.
  Clipboard* clipboard() const { return m_clipboard; }
  void setClipboard(Clipboard* clipboard) { m_clipboard = clipboard; }
  // Sends a command for the help file to the viewer, the window `owner` owning the help
  // window. Returns whether the viewer took it; false when there is no viewer.
  bool helpCommand(HelpCommand command, std::string_view data, Form* owner);

  // Asks the message loop to end; code that calls it runs on until it returns to the loop.
  void terminate();
  // The window system's way of being told, to end its event loop.
  void setOnTerminate(std::function<void()> onTerminate) { m_onTerminate = std::move(onTerminate); }
  bool terminated() const { return m_terminated; }

  // Shows the error report for an error that escaped a handler.
  void showException(const std::exception& error);
  int errorReportsShown() const { return m_errorReportsShown; }

  // Runs a user action as the event dispatch does: an error is reported, not passed on.
  // Returns whether the action ran to its end.
  bool dispatch(const std::function<void()>& action);

 private:
  MessageService& m_messages;
  CommandLine m_commandLine;
  std::string m_title;
  std::string m_helpFile;
  std::string m_settingsFile;
  DialogService* m_dialogs = nullptr;
  HelpViewer* m_helpViewer = nullptr;
  Clipboard* m_clipboard = nullptr;
  std::function<void()> m_onTerminate;
  bool m_terminated = false;
  int m_errorReportsShown = 0;
};

}  // namespace tintaro
