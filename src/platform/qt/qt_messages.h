#pragma once

#include <QWidget>
#include <functional>

#include "platform/base/message_service.h"

namespace tintaro::qt {

// The program's message boxes as real modal boxes. Each is modal to the whole application
// and centred on the main window while that is on screen.
class QtMessages : public MessageService {
 public:
  // `mainWindow` returns the window the boxes belong to, or nullptr before there is one.
  explicit QtMessages(std::function<QWidget*()> mainWindow) : m_mainWindow(std::move(mainWindow)) {}

  void showErrorReport(std::string_view caption, std::string_view text) override;
  void showErrorBox(std::string_view text) override;
  bool confirm(std::string_view text, Answer defaultAnswer) override;

 private:
  std::function<QWidget*()> m_mainWindow;
};

// A text of the model (UTF-8, line breaks as single carriage returns) as the screen shows it.
QString screenText(std::string_view text);

}  // namespace tintaro::qt
