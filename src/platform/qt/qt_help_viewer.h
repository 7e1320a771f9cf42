#pragma once

#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "platform/base/window_system.h"
#include "platform/qt/accessible_factory.h"
#include "platform/qt/data_folder.h"

namespace tintaro::qt {

// The help page in a window of its own beside the main window. Closing it only hides it, so
// the next call for help finds it where the user left it; its owner deletes it. Its links are
// followed by the keyboard (Tab, Enter) and, as objects of their own, by a screen reader.
class HelpWindow : public QWidget, public AccessibleSource {
 public:
  explicit HelpWindow(QWidget* parent);

  QAccessibleInterface* makeAccessible(QWidget* widget) override;

  // Shows `page` unless it is already shown; a page already on screen keeps its place.
  void showPage(const QUrl& page);
  // The page on screen, without the anchor jumped to.
  QUrl page() const;
  // Whether the page has an element with the id (or anchor name) `topic`.
  bool hasTopic(const QString& topic) const;
  // Scrolls the page to `topic`.
  void jumpTo(const QString& topic);
  void bringToFront();
  // Shrinks and moves the window, before it is first shown, to lie within its screen.
  void fitToScreen();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void updateCaption();
  // Goes to a link's target as a click on it does.
  void follow(const QUrl& target);

  QTextBrowser* m_browser;
};

// Shows help files as pages of the program's data folder: "X.hlp" is the page X.html there.
// The window belongs to the main window; the viewer tells the user itself when a page or a
// topic is missing, and then answers false.
class QtHelpViewer : public HelpViewer {
 public:
  explicit QtHelpViewer(std::function<QWidget*()> mainWindow, QString folder = dataFolder())
      : m_mainWindow(std::move(mainWindow)), m_folder(std::move(folder)) {}
  QtHelpViewer(const QtHelpViewer&) = delete;
  QtHelpViewer& operator=(const QtHelpViewer&) = delete;
  ~QtHelpViewer() override;

  // Contents opens the file's page and brings it to the front. Macro takes
  // JumpID("file","topic"), the empty file meaning `helpFile`, and jumps to the element with
  // that id; other macros are refused without a word. Quit closes the window.
  bool help(Form* owner, const std::string& helpFile, HelpCommand command,
            std::string_view data) override;

  // The help window, or nullptr before the first page and after Quit.
  QWidget* window() const { return m_window.data(); }

 private:
  bool openPage(const QString& helpFile);
  bool jump(const QString& helpFile, std::string_view macro);
  void quit();
  void showBox(const QString& text);

  std::function<QWidget*()> m_mainWindow;
  QString m_folder;
  QPointer<HelpWindow> m_window;
};

}  // namespace tintaro::qt
