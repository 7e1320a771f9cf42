/*
 * Tests the Qt help viewer, which shows the program's HTML help page in a browser window owned by
 * the main window. Each test drives the viewer through help() with a command (Contents, Macro or
 * Quit) and then checks the window, the browser's source and fragment, the scroll position and any
 * warning box. A BoxAnswerer is built just before a call that may open a modal box; it records
 * what the box showed and presses Ok so that the call can return. HelpViewerTest owns a plain
 * shown widget as the main window, while HelpFromTheWindowTest puts the windows' own viewer into
 * the real application and opens help by key or button.
 */
#include <sys/stat.h>

#include <QAccessible>
#include <QMessageBox>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/data_folder.h"
#include "platform/qt/qt_help_viewer.h"
#include "window_fixture.h"

namespace tintaro::test {
namespace {

// Both the help window's title and the page's document title must equal this text.
const QString kTitle = QStringLiteral("Tintaro – Hilfe");

std::string jumpMacro(const char* topic) {
  // Builds a jump macro whose first argument is empty, for the file already open. For example,
  // jumpMacro("hlp_tasten") gives JumpID("","hlp_tasten").
  return std::string("JumpID(\"\",\"") + topic + "\")";
}

// Answers the box the viewer opens while it runs, reading it first. Lives only for one call,
// so that its timer never reaches a later test.
class BoxAnswerer {
 public:
  // A zero-interval single-shot timer fires only once the event loop runs. During a viewer call,
  // that happens inside the box's own modal loop, so the handler finds the box as the active modal
  // widget. If no box is open when the timer fires, nothing is recorded and shown stays false.
  BoxAnswerer() {
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) {
        return;
      }
      shown = true;
      name = box->objectName();
      caption = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = static_cast<int>(box->buttons().size());
      parent = box->parentWidget();
      // Clicking Ok ends the box's modal loop, so the help() call under test can return and be
      // checked.
      box->button(QMessageBox::Ok)->click();
    });
    m_timer.start(0);
  }

  bool shown = false;
  QString name;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  QWidget* parent = nullptr;

 private:
  QTimer m_timer;
};

// Scans every top-level widget for one named HelpWindow. This catches a help window that was left
// without the main window as parent.
QWidget* topLevelHelpWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QStringLiteral("HelpWindow")) {
      return widget;
    }
  }
  return nullptr;
}

// Returns null for a null window, so callers may pass m_viewer.window() before any window exists.
QTextBrowser* browserOf(QWidget* window) {
  return window == nullptr ? nullptr
                           : window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
}

QUrl helpPage() {
  // The page the tests expect for "Tintaro.hlp": the .html file of the same base name in the data
  // folder, given as a file URL.
  return QUrl::fromLocalFile(qt::dataFolder() + QStringLiteral("/Tintaro.html"));
}

// A viewer on the program's data folder, owned by a stand-in main window on screen.
class HelpViewerTest : public ::testing::Test {
 protected:
  // The main window must be on screen and exposed before a test runs, so that a help window
  // parented to it can show and become active.
  void SetUp() override {
    m_main.setObjectName(QStringLiteral("Main"));
    m_main.resize(200, 100);
    m_main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_main));
  }

  // Passes a null first argument and defaults to the program's own help file. The result is the
  // viewer's success flag.
  bool help(HelpCommand command, const std::string& data = "",
            const std::string& file = "Tintaro.hlp") {
    return m_viewer.help(nullptr, file, command, data);
  }
  QTextBrowser* browser() { return browserOf(m_viewer.window()); }
  int scrollPosition() { return browser()->verticalScrollBar()->value(); }

  QWidget m_main;
  // m_main is declared first, so it is built before the viewer and destroyed after it; the
  // callback's target therefore outlives the viewer.
  qt::QtHelpViewer m_viewer{[this] { return &m_main; }};
};

// Contents opens a non-modal top-level window, parented to the main window, with a fixed starting
// size of 640×560.
TEST_F(HelpViewerTest, ContentsOpensThePageInAWindowOfTheMainWindow) {
  ASSERT_TRUE(help(HelpCommand::Contents));
  QWidget* window = m_viewer.window();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->objectName(), QStringLiteral("HelpWindow"));
  EXPECT_TRUE(window->isWindow());
  EXPECT_EQ(window->parentWidget(), &m_main);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->size(), QSize(640, 560));
  EXPECT_EQ(window->windowTitle(), kTitle);
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(browser()->source(), helpPage());
  EXPECT_EQ(browser()->documentTitle(), kTitle);
  EXPECT_TRUE(browser()->toPlainText().contains(QStringLiteral("Farbverlauf")));
  EXPECT_TRUE(browser()->openLinks());
  EXPECT_TRUE(browser()->openExternalLinks());
  // The new window must also take the keyboard from the main window.
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// The three topics lie in page order: the index above the keys topic, and the exit status below
// it. The checks on scroll position prove that each jump moves the view within one loaded page.
TEST_F(HelpViewerTest, MacroJumpsToTheTopicAndBackToTheIndex) {
  ASSERT_TRUE(help(HelpCommand::Contents));
  ASSERT_TRUE(help(HelpCommand::Macro, jumpMacro("hlp_tasten")));
  EXPECT_EQ(browser()->source().fragment(), QStringLiteral("hlp_tasten"));
  const int keys = scrollPosition();
  EXPECT_GT(keys, 0);

  ASSERT_TRUE(help(HelpCommand::Macro, jumpMacro("hlp_exitstatus")));
  EXPECT_EQ(browser()->source().fragment(), QStringLiteral("hlp_exitstatus"));
  EXPECT_GT(scrollPosition(), keys);

  ASSERT_TRUE(help(HelpCommand::Macro, jumpMacro("hlp_index")));
  EXPECT_EQ(browser()->source().fragment(), QStringLiteral("hlp_index"));
  EXPECT_LT(scrollPosition(), keys);
  // The jump never reloads the page.
  EXPECT_EQ(browser()->source().adjusted(QUrl::RemoveFragment), helpPage());
}

// After the user scrolls away, a repeated jump to the same topic must return to the exact scroll
// position of the first jump.
TEST_F(HelpViewerTest, SecondJumpToTheSameTopicReturnsThereAfterScrolling) {
  ASSERT_TRUE(help(HelpCommand::Contents));
  ASSERT_TRUE(help(HelpCommand::Macro, jumpMacro("hlp_speichern")));
  const int topic = scrollPosition();
  ASSERT_GT(topic, 0);
  browser()->verticalScrollBar()->setValue(browser()->verticalScrollBar()->maximum());
  ASSERT_NE(scrollPosition(), topic);
  ASSERT_TRUE(help(HelpCommand::Contents));
  ASSERT_TRUE(help(HelpCommand::Macro, jumpMacro("hlp_speichern")));
  EXPECT_EQ(scrollPosition(), topic);
}

// A jump with no window open first opens the page and then scrolls to the topic.
TEST_F(HelpViewerTest, MacroBeforeTheContentsOpensThePage) {
  ASSERT_TRUE(help(HelpCommand::Macro, jumpMacro("hlp_tasten")));
  ASSERT_NE(m_viewer.window(), nullptr);
  EXPECT_TRUE(m_viewer.window()->isVisible());
  EXPECT_EQ(browser()->source().fragment(), QStringLiteral("hlp_tasten"));
  EXPECT_GT(scrollPosition(), 0);
}

// taken says whether help() returns true and whether the view moved off the top. A rejected macro
// shows no box at all.
TEST_F(HelpViewerTest, MacrosAreReadByTheirFormOnly) {
  struct Case {
    const char* name;
    std::string macro;
    bool taken;
  };
  const Case cases[] = {
      {"the file already open", jumpMacro("hlp_tasten"), true},
      {"the file named", R"(JumpID("Tintaro.hlp","hlp_tasten"))", true},
      {"spaces and letter case", R"( jumpid ( "" , "hlp_tasten" ) )", true},
      {"another command", R"(CloseWindow("main"))", false},
      {"no topic", R"(JumpID("",""))", false},
      {"one argument", R"(JumpID("hlp_tasten"))", false},
      {"unquoted", R"(JumpID(,hlp_tasten))", false},
      {"something after it", R"(JumpID("","hlp_tasten");Exit())", false},
      {"empty", "", false},
  };
  // Each case starts from a window scrolled to 0 and ends with Quit, so no case sees another's
  // window or scroll.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(help(HelpCommand::Contents));
    browser()->verticalScrollBar()->setValue(0);
    BoxAnswerer box;
    EXPECT_EQ(help(HelpCommand::Macro, c.macro), c.taken);
    // Streaming the box text makes an unexpected message visible in the failure output.
    EXPECT_FALSE(box.shown) << box.text.toStdString();
    // For example, "unquoted" returns false and leaves the scroll at 0, while "spaces and letter
    // case" is accepted and scrolls.
    EXPECT_EQ(scrollPosition() > 0, c.taken);
    ASSERT_TRUE(help(HelpCommand::Quit));
  }
}

// An unknown topic fails with one warning box, parented to the help window, and the view stays
// where the earlier jump left it.
TEST_F(HelpViewerTest, UnknownTopicIsToldAndThePageStays) {
  ASSERT_TRUE(help(HelpCommand::Contents));
  ASSERT_TRUE(help(HelpCommand::Macro, jumpMacro("hlp_tasten")));
  const int before = scrollPosition();
  BoxAnswerer box;
  EXPECT_FALSE(help(HelpCommand::Macro, jumpMacro("hlp_gibtsnicht")));
  EXPECT_TRUE(box.shown);
  EXPECT_EQ(box.name, QStringLiteral("HelpViewerBox"));
  EXPECT_EQ(box.caption, QStringLiteral("Hilfe"));
  EXPECT_EQ(
      box.text,
      QStringLiteral("Das Hilfethema „hlp_gibtsnicht“ wurde in „Tintaro.hlp“ nicht gefunden."));
  EXPECT_EQ(box.icon, QMessageBox::Warning);
  EXPECT_EQ(box.buttons, 1);
  EXPECT_EQ(box.parent, m_viewer.window());
  ASSERT_NE(m_viewer.window(), nullptr);
  EXPECT_TRUE(m_viewer.window()->isVisible());
  EXPECT_EQ(browser()->source().fragment(), QStringLiteral("hlp_tasten"));
  EXPECT_EQ(scrollPosition(), before);
}

// mkdir creates a directory named Ordner.html, so the page path exists but is not a file.
TEST_F(HelpViewerTest, MissingPageIsToldNamingTheHelpFileAndOpensNoWindow) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.file("Ordner.html").c_str(), 0755), 0);
  struct Case {
    const char* name;
    QString folder;
    std::string file;
    HelpCommand command;
    std::string data;
  };
  const Case cases[] = {
      {"no such page", qt::dataFolder(), "Fehlt.hlp", HelpCommand::Contents, ""},
      {"a folder in its place", QString::fromStdString(dir.path()), "Ordner.hlp",
       HelpCommand::Contents, ""},
      {"a jump into a page that is missing", qt::dataFolder(), "Tintaro.hlp", HelpCommand::Macro,
       R"(JumpID("Fehlt.hlp","hlp_index"))"},
      {"the program's own page in another folder", QString::fromStdString(dir.path()),
       "Tintaro.hlp", HelpCommand::Contents, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case builds its own viewer on c.folder. The last case shows that the page is looked for
    // only in that folder, even though the data folder has it.
    qt::QtHelpViewer viewer([this] { return &m_main; }, c.folder);
    BoxAnswerer box;
    EXPECT_FALSE(viewer.help(nullptr, c.file, c.command, c.data));
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(box.name, QStringLiteral("HelpViewerBox"));
    EXPECT_EQ(box.caption, QStringLiteral("Hilfe"));
    // For the jump case, the box names the file inside the macro, not the file passed to help().
    const std::string named = c.command == HelpCommand::Macro ? "Fehlt.hlp" : c.file;
    EXPECT_EQ(box.text.toStdString(), "Die Hilfedatei „" + named + "“ wurde nicht gefunden.");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, 1);
    // With no help window open, the box is parented to the main window.
    EXPECT_EQ(box.parent, &m_main);
    EXPECT_EQ(viewer.window(), nullptr);
    EXPECT_EQ(m_main.findChild<QWidget*>(QStringLiteral("HelpWindow")), nullptr);
    EXPECT_EQ(topLevelHelpWindow(), nullptr);
  }
}

// Quit with no window open still succeeds without a box. After Quit, the window is deleted, which
// the QPointer turns null, and the next Contents builds a new one.
TEST_F(HelpViewerTest, QuitClosesAndDeletesTheWindow) {
  BoxAnswerer box;
  EXPECT_TRUE(help(HelpCommand::Quit));
  EXPECT_EQ(m_viewer.window(), nullptr);
  ASSERT_TRUE(help(HelpCommand::Contents));
  QPointer<QWidget> window = m_viewer.window();
  ASSERT_FALSE(window.isNull());
  EXPECT_TRUE(help(HelpCommand::Quit));
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(m_viewer.window(), nullptr);
  EXPECT_EQ(m_main.findChild<QWidget*>(QStringLiteral("HelpWindow")), nullptr);
  EXPECT_FALSE(box.shown);
  // The next call opens a new window.
  ASSERT_TRUE(help(HelpCommand::Contents));
  EXPECT_TRUE(m_viewer.window()->isVisible());
}

// Escape only hides the window: the next call shows the same widget again, keeping the size the
// user gave it.
TEST_F(HelpViewerTest, EscapeHidesTheWindowAndTheNextCallShowsItAgain) {
  ASSERT_TRUE(help(HelpCommand::Contents));
  QWidget* window = m_viewer.window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  window->resize(500, 400);
  QTest::keyClick(browser(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  ASSERT_TRUE(help(HelpCommand::Contents));
  EXPECT_EQ(m_viewer.window(), window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(500, 400));
}

// The help window is a child of the main window, so deleting the main window deletes it too. The
// viewer then reports no window, and Quit still succeeds.
TEST_F(HelpViewerTest, TheWindowGoesWithTheMainWindow) {
  auto main = std::make_unique<QWidget>();
  main->show();
  qt::QtHelpViewer viewer([&main] { return main.get(); });
  ASSERT_TRUE(viewer.help(nullptr, "Tintaro.hlp", HelpCommand::Contents, ""));
  QPointer<QWidget> window = viewer.window();
  main.reset();
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(viewer.window(), nullptr);
  EXPECT_TRUE(viewer.help(nullptr, "Tintaro.hlp", HelpCommand::Quit, ""));
}

// The main window with the program's own help viewer in place of the recording one.
class HelpFromTheWindowTest : public WindowTest {
 protected:
  // Swaps the windows' own help viewer into the application, so help commands open a real window.
  void SetUp() override {
    WindowTest::SetUp();
    m_application.setHelpViewer(&m_windows.helpViewer());
  }
  void TearDown() override {
    // Quitting in TearDown closes any window a test left open, before the fixture tears down.
    m_application.helpCommand(HelpCommand::Quit, "", nullptr);
    WindowTest::TearDown();
  }

  // The help window is parented to the main window, so it is found among that window's children.
  QWidget* helpWindow() { return window()->findChild<QWidget*>(QStringLiteral("HelpWindow")); }
  // Gives the keyboard back to the main window, as a click into it would.
  void activateMainWindow() {
    window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
  }
};

// One way to ask for help; press gets the main window, for routes that click a control in it.
struct HelpKey {
  const char* name;
  std::function<void(QWidget*)> press;
};

TEST_F(HelpFromTheWindowTest, F1AltIAndTheHelpButtonOpenTheIndex) {
  const HelpKey keys[] = {
      {"F1", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1); }},
      {"Alt+I",
       [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier); }},
      {"Hilfe button",
       [](QWidget* window) {
         QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("BitBtn5")), Qt::LeftButton);
       }},
  };
  // Each route starts with no help window and the main window active, and ends with Quit, so the
  // next route must open a new window.
  for (const HelpKey& key : keys) {
    SCOPED_TRACE(key.name);
    ASSERT_EQ(helpWindow(), nullptr);
    activateMainWindow();
    BoxAnswerer box;
    key.press(window());
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), kTitle);
    // All three routes open the page at its index fragment.
    EXPECT_EQ(browserOf(help)->source(), QUrl(helpPage().toString() + "#hlp_index"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_FALSE(box.shown) << box.text.toStdString();
    // No message may go out through the application's report channel either.
    EXPECT_TRUE(m_messages.reports.empty());
    m_application.helpCommand(HelpCommand::Quit, "", nullptr);
  }
}

// A second F1 reuses the one open window, bringing it back from the user's scroll position to the
// index and reactivating it.
TEST_F(HelpFromTheWindowTest, SecondF1BringsTheOpenWindowBackToTheIndex) {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  QWidget* help = helpWindow();
  ASSERT_NE(help, nullptr);
  QScrollBar* scroll = browserOf(help)->verticalScrollBar();
  const int index = scroll->value();
  scroll->setValue(scroll->maximum());
  ASSERT_NE(scroll->value(), index);
  activateMainWindow();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  EXPECT_EQ(helpWindow(), help);
  EXPECT_EQ(window()->findChildren<QWidget*>(QStringLiteral("HelpWindow")).size(), 1);
  EXPECT_EQ(scroll->value(), index);
  EXPECT_TRUE(QTest::qWaitForWindowActive(help));
}

// The help window is a frame, its page a document whose links a screen reader can name and
// follow, each an object of its own.
TEST_F(HelpViewerTest, ScreenReadersReachAndFollowTheLinks) {
  ASSERT_TRUE(help(HelpCommand::Contents));
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_viewer.window());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name), kTitle);
  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(browser());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->role(), QAccessible::Document);
  ASSERT_NE(page->textInterface(), nullptr);
  EXPECT_EQ(page->textInterface()->text(0, page->textInterface()->characterCount()),
            browser()->toPlainText());

  QAccessibleInterface* keys = nullptr;
  // Every accessible child of the page must be a link, whose parent is the page and whose index
  // matches its place.
  for (int i = 0; i < page->childCount(); ++i) {
    QAccessibleInterface* link = page->child(i);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->parent(), page);
    EXPECT_EQ(page->indexOfChild(link), i);
    if (link->text(QAccessible::Name) == QStringLiteral("Tastatur")) {
      keys = link;
    }
  }
  EXPECT_GE(page->childCount(), 15);
  ASSERT_NE(keys, nullptr);
  // The link's description carries its target, here a fragment of the same page.
  EXPECT_EQ(keys->text(QAccessible::Description), QStringLiteral("#hlp_tasten"));
  ASSERT_NE(keys->actionInterface(), nullptr);
  // Following the link is asynchronous, so the test waits for the source fragment to change.
  keys->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return browser()->source().fragment() == "hlp_tasten"; }))
      << browser()->source().toString().toStdString();
}

// From the keyboard, Tab selects the next link, which a screen reader hears as focused, and
// Enter follows it.
TEST_F(HelpViewerTest, KeyboardReachesAndFollowsTheLinks) {
  // The window becomes active asynchronously, so the test waits for it before giving the browser
  // focus.
  ASSERT_TRUE(help(HelpCommand::Contents));
  m_viewer.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_viewer.window(); }));
  browser()->setFocus();
  ASSERT_TRUE(browser()->hasFocus());
  QTest::keyClick(browser(), Qt::Key_Tab);
  // The first Tab selects the text of the first link on the page.
  EXPECT_EQ(browser()->textCursor().selectedText(), QStringLiteral("Was Tintaro macht"));
  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(browser());
  ASSERT_NE(page, nullptr);
  std::vector<std::string> focused;
  for (int i = 0; i < page->childCount(); ++i) {
    if (page->child(i)->state().focused) {
      focused.push_back(page->child(i)->text(QAccessible::Name).toStdString());
    }
  }
  // Exactly one link, the one Tab selected, must report itself focused to a screen reader.
  EXPECT_EQ(focused, std::vector<std::string>{"Was Tintaro macht"});
  QTest::keyClick(browser(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([&] { return browser()->source().fragment() == "hlp_ueberblick"; }))
      << browser()->source().toString().toStdString();
}

}  // namespace
}  // namespace tintaro::test
