#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/window_start.h"
#include "platform/qt/qt_window_system.h"
#include "qt_printers.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "ui/application_setup.h"
#include "ui/unit1.h"

namespace tintaro::test {

// A help viewer that records the commands it gets.
class RecordingHelpViewer : public HelpViewer {
 public:
  struct Call {
    std::string file;
    HelpCommand command;
    std::string data;
  };
  bool help(Form*, const std::string& helpFile, HelpCommand command,
            std::string_view data) override {
    calls.push_back({helpFile, command, std::string(data)});
    return true;
  }
  std::vector<Call> calls;
};

// The main window on screen as a start without arguments shows it, with settings in a fresh
// folder, boxes recorded instead of shown and a help viewer that records.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUpApplication(m_application, m_dir.file("Tintaro.reg"));
    attachWindowSystem(m_application, m_windows);
    m_application.setHelpViewer(&m_help);
    m_calc = std::make_unique<TCalc>(m_application);
    m_windows.createViews(*m_calc);
    m_calc->FormCreate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  }
  void TearDown() override {
    // The form goes first, as in the program; its views follow with the window system.
    if (m_calc) {
      m_calc->setOnShow({});
    }
    m_calc.reset();
  }

  QWidget* window() { return m_windows.viewOf(*m_calc)->window(); }
  template <typename W = QWidget>
  W* widget(const char* name) {
    W* found = window()->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // The edit field of a text edit or spin edit.
  QLineEdit* field(const char* name) {
    QWidget* w = widget(name);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
      return line;
    }
    return w->findChild<QLineEdit*>();
  }
  // The name of the control that has the keyboard focus.
  std::string focusedName() {
    QWidget* focus = QApplication::focusWidget();
    while (focus != nullptr && focus->objectName().isEmpty()) {
      focus = focus->parentWidget();
    }
    return focus == nullptr ? std::string() : focus->objectName().toStdString();
  }

  TempDir m_dir;
  ScriptedMessages m_messages;
  qt::QtWindowSystem m_windows;
  Application m_application{m_messages, CommandLine(std::vector<std::string>{"tintaro"})};
  RecordingHelpViewer m_help;
  std::unique_ptr<TCalc> m_calc;
};

// Runs `action` on the modal dialog of type D as soon as it is open.
template <typename D, typename Action>
void onModalDialog(Action action) {
  QTimer::singleShot(0, [action] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    action(dialog);
  });
}

}  // namespace tintaro::test
