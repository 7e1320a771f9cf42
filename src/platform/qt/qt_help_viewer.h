#pragma once

#include <QWidget>
#include <functional>

#include "platform/window_system.h"

namespace tintaro::qt {

// Stands in for a help viewer until there is one: it tells the user that no help is installed
// for the file and takes no command.
class QtHelpViewer : public HelpViewer {
 public:
  explicit QtHelpViewer(std::function<QWidget*()> mainWindow)
      : m_mainWindow(std::move(mainWindow)) {}

  bool help(Form* owner, const std::string& helpFile, HelpCommand command,
            std::string_view data) override;

  // What the box says for `helpFile`.
  static QString missingHelpText(const std::string& helpFile);

 private:
  std::function<QWidget*()> m_mainWindow;
};

}  // namespace tintaro::qt
