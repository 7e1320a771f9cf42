#pragma once

#include <QApplication>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/window_system.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/toolkit_start.h"

namespace tintaro::qt {

// The window system on Qt Widgets. It makes the application object unless the process
// already has one (a test does), speaks German in the toolkit's own dialogs, and keeps the
// toolkit from writing settings of its own. A toolkit that cannot start ends in
// `toolkitFailed` with the reason.
class QtWindowSystem : public WindowSystem {
 public:
  explicit QtWindowSystem(ToolkitFailure toolkitFailed = {});
  ~QtWindowSystem() override;

  MessageService& messages() override { return m_messages; }
  DialogService& dialogs() override { return m_dialogs; }
  HelpViewer& helpViewer() override { return m_helpViewer; }
  Clipboard& clipboard() override { return m_clipboard; }
  void createViews(Form& form) override;
  void runEventLoop() override;
  void quitEventLoop() override;

  // The view of `form`, or nullptr.
  FormView* viewOf(const Form& form) const;

 private:
  QWidget* mainWindow() const;
  // The command line the toolkit starts with.
  char** arguments();

  // The program's name and, where the display variables call for one, the platform.
  std::string m_platform;
  int m_argc = 1;
  char m_programName[8] = "tintaro";
  char m_platformOption[10] = "-platform";
  char* m_argv[4] = {m_programName, nullptr, nullptr, nullptr};
  std::unique_ptr<QApplication> m_application;
  QTranslator m_translator;
  QtMessages m_messages;
  QtDialogs m_dialogs;
  QtHelpViewer m_helpViewer;
  QtClipboard m_clipboard;
  std::vector<std::unique_ptr<FormView>> m_views;
  bool m_quitRequested = false;
};

// Points the toolkit's own settings (dialog history, custom colours) where nothing can be
// written, so that no dialog leaves a file in the user's configuration folder.
void keepToolkitSettingsAway();

}  // namespace tintaro::qt
