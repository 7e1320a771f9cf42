/*
 * Tests the main window's context menu and the colour-stop dialog it opens. The menu is opened by
 * right click, the context-menu key or Shift+F10, and is flattened by outline() into one line that
 * is compared with kOutline. chooseByKeys drives the menu by its accelerators and then processes
 * events, so the chosen action has run before checks. StopDialogTest::withDialog polls for the
 * modal dialog that the "Farbstopps" entry opens, runs a check inside it, and cancels it if the
 * check left it open. The last test compares copied CSS with the file that the program writes when
 * run as a separate process with the same inputs.
 */
#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/process.h"
#include "support/temp_dir.h"
#include "ui/css_job.h"
#include "window_fixture.h"

namespace tintaro::test {
namespace {

QMenu* openMenu() {
  // Returns the menu shown as the active popup, or null when no popup is open.
  return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The captions of a menu's visible entries, submenus in brackets, "-" for a separator.
std::string outline(const QMenu& menu) {
  std::string text;
  for (const QAction* action : menu.actions()) {
    if (!action->isVisible()) {
      continue;
    }
    // Entries are joined with " | ", with nothing before the first one.
    text += text.empty() ? "" : " | ";
    if (action->isSeparator()) {
      text += "-";
      continue;
    }
    text += action->text().toStdString();
    if (action->isCheckable()) {
      text += action->isChecked() ? " [x]" : " [ ]";
    }
    if (action->menu() != nullptr) {
      // Submenus recurse, so a nested menu appears in braces within its entry.
      text += " { " + outline(*action->menu()) + " }";
    }
  }
  return text;
}

class PopupMenuTest : public WindowTest {
 protected:
  // Closes a menu a test left open, so it does not hold the keyboard during teardown.
  void TearDown() override {
    if (QMenu* menu = openMenu()) {
      menu->close();
    }
    WindowTest::TearDown();
  }
  // Opens the menu with the context-menu key and types `keys` into it, one after another, as
  // a person using only the keyboard does.
  void chooseByKeys(const QString& keys) {
    QTest::keyClick(field("Edit1"), Qt::Key_Menu);
    for (const QChar key : keys) {
      QMenu* menu = openMenu();
      ASSERT_NE(menu, nullptr) << "no menu before " << key.toLatin1();
      // Each key goes to whichever menu is open at that moment. For example, "FL" opens the
      // Farbraum submenu with F and then chooses OKLab with L.
      QTest::keyClick(menu, key.toLatin1());
    }
    // Choosing an item closes the popups, so an open menu here means the keys chose nothing.
    ASSERT_TRUE(QTest::qWaitFor([] { return openMenu() == nullptr; }));
    // The choice itself runs from the event queue.
    QCoreApplication::processEvents();
  }
};

// An & marks each accelerator, and [x] shows sRGB checked as the space in use.
const char* const kOutline =
    "&Farbraum { &sRGB [x] | OK&Lab [ ] | OKL&CH [ ] } | Farb&stopps … | &Glatter Verlauf [ ] | "
    "&Dithering [ ] | - | &Kopieren { &CSS | &JavaScript | &Farbcodes } | Als CSS s&peichern …";

TEST_F(PopupMenuTest, EveryRouteOpensTheSameMenu) {
  struct Case {
    const char* name;
    std::function<void()> open;
    bool atClientCorner;
  };
  // The mouse routes open the menu at the pointer. Only the keyboard routes have a fixed position
  // to check: the client area's top-left corner.
  const Case cases[] = {
      {"right click",
       [this] {
         // sendEvent delivers the event at once, so the menu is open when the lambda returns.
         QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                 field("Edit2")->mapToGlobal(QPoint(3, 3)));
         QApplication::sendEvent(field("Edit2"), &event);
       },
       false},
      {"right click on a spin edit",
       [this] {
         QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                                 field("SpinEdit3")->mapToGlobal(QPoint(3, 3)));
         QApplication::sendEvent(field("SpinEdit3"), &event);
       },
       false},
      {"context-menu key", [this] { QTest::keyClick(field("Edit1"), Qt::Key_Menu); }, true},
      {"Shift+F10", [this] { QTest::keyClick(field("SpinEdit2"), Qt::Key_F10, Qt::ShiftModifier); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(outline(*menu), kOutline);
    if (c.atClientCorner) {
      EXPECT_EQ(menu->pos(), window()->mapToGlobal(QPoint(0, 0)));
    }
    // Escape closes the menu without a choice, and the main window stays.
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return openMenu() == nullptr; }));
    EXPECT_TRUE(window()->isVisible());
  }
}

// What each item does, reached with the keyboard alone through its accelerators.
TEST_F(PopupMenuTest, EachItemActsOnTheModelFromTheKeyboard) {
  struct Case {
    const char* name;
    QString keys;
    std::function<bool(TCalc&)> done;
  };
  // Each check needs both the menu's check mark and the model to agree. Colour codes are 25 lines,
  // from #FF0000 to #0000FF.
  const Case cases[] = {
      {"OKLab", "FL",
       [](TCalc& c) { return c.OKLab1.checked() && c.gradientOptions.space == BlendSpace::Oklab; }},
      {"OKLCH", "FC",
       [](TCalc& c) { return c.OKLCH1.checked() && c.gradientOptions.space == BlendSpace::Oklch; }},
      {"sRGB", "FS",
       [](TCalc& c) { return c.sRGB1.checked() && c.gradientOptions.space == BlendSpace::Srgb; }},
      {"smooth", "G",
       [](TCalc& c) {
         return c.GlatterVerlauf1.checked() && c.pictureMode == PictureMode::Smooth;
       }},
      {"dithering", "D",
       [](TCalc& c) { return c.Dithering1.checked() && c.pictureMode == PictureMode::Dithered; }},
      {"copy CSS", "KC",
       [](TCalc& c) {
         return QGuiApplication::clipboard()->text().toStdString() ==
                stylesheetText(c, "verlauf", false);
       }},
      {"copy colour codes", "KF",
       [](TCalc&) {
         const QString codes = QGuiApplication::clipboard()->text();
         return codes.startsWith(QStringLiteral("#FF0000\n")) &&
                codes.endsWith(QStringLiteral("\n#0000FF\n")) &&
                codes.count(QLatin1Char('#')) == 25;
       }},
  };
  m_calc->Edit1.setText("FF0000");
  m_calc->Edit2.setText("0000FF");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QGuiApplication::clipboard()->clear();
    // Start is pressed before each choice, leaving the start button disabled until a choice
    // re-enables it.
    m_calc->BitBtn1Click();
    chooseByKeys(c.keys);
    EXPECT_TRUE(c.done(*m_calc));
    EXPECT_TRUE(m_messages.reports.empty());
  }
  // Each choice of space, smoothness and dithering made Start ready again.
  EXPECT_FALSE(m_calc->BitBtn1.enabled());
  // After the last Start, only a change of smoothness re-enables it.
  chooseByKeys("G");
  EXPECT_TRUE(m_calc->BitBtn1.enabled());
}

TEST_F(PopupMenuTest, ScreenReadersNameEveryItem) {
  QTest::keyClick(field("Edit1"), Qt::Key_Menu);
  QMenu* menu = openMenu();
  ASSERT_NE(menu, nullptr);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
  ASSERT_NE(accessible, nullptr);
  std::vector<std::string> names;
  // The accessible children include separators, which carry no name and are skipped.
  for (int i = 0; i < accessible->childCount(); ++i) {
    QAccessibleInterface* item = accessible->child(i);
    if (item->role() != QAccessible::Separator) {
      names.push_back(item->text(QAccessible::Name).toStdString());
    }
    if (item->text(QAccessible::Name) == QStringLiteral("OKLab")) {
      ADD_FAILURE() << "a space at the top level";
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Farbraum", "Farbstopps …", "Glatter Verlauf",
                                             "Dithering", "Kopieren", "Als CSS speichern …"}));
  // Index 2 counts the children in menu order, which is Farbraum, Farbstopps and then Glatter
  // Verlauf, the checkable one.
  EXPECT_TRUE(accessible->child(2)->state().checkable);
}

// The stop list dialog, as a person fills it in.
class StopDialogTest : public PopupMenuTest {
 protected:
  // Records a failure naming the part when it is missing, but still returns null, so the caller
  // must not depend on it afterwards.
  template <typename W>
  static W* part(QDialog* dialog, const char* name) {
    W* found = dialog->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Opens the dialog from the menu and runs `inside` on it while it is open.
  // The choice runs after the menu has closed, so the dialog is looked for until it is open.
  void withDialog(const std::function<void(QDialog*)>& inside) {
    // ran keeps inside from running twice, as the timer's slot and inside's own waits run nested
    // event loops.
    bool ran = false;
    QTimer poll;
    // The dialog opens modal from the event queue after the menu closes, so it is looked for every
    // 5 ms until it appears.
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || ran) {
        return;
      }
      ran = true;
      poll.stop();
      // The window system makes it the active window a moment after it shows.
      ASSERT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }));
      inside(dialog);
      // Cancel ends the dialog's modal loop if the check did not close it.
      if (dialog->isVisible()) {
        part<QPushButton>(dialog, "StopCancel")->click();
      }
    });
    poll.start();
    chooseByKeys("S");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return ran && QApplication::activeModalWidget() == nullptr; }));
  }
};

// Selecting all and deleting clears the old text before typing. An empty text leaves the field
// empty.
void typeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

TEST_F(StopDialogTest, AStopAddedAndTypedReachesTheModelAtOk) {
  withDialog([](QDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Farbstopps"));
    auto* list = part<QTreeWidget>(dialog, "StopList");
    // A button's accelerator presses it a moment later, as a click shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->topLevelItemCount() == 1; }));
    // Adding a stop puts the keyboard into the new stop's code field.
    EXPECT_EQ(QApplication::focusWidget(), part<QLineEdit>(dialog, "StopCode"));
    typeInto(part<QLineEdit>(dialog, "StopCode"), QStringLiteral("00ff00"));
    typeInto(part<QLineEdit>(dialog, "StopPosition"), QStringLiteral("40"));
    // The list's second column follows the position field as it is typed.
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->topLevelItemCount() == 2; }));
    // A stop with no position is shown as "gleichmäßig verteilt".
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("gleichmäßig verteilt"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->topLevelItemCount() == 1; }));
    part<QPushButton>(dialog, "StopOk")->click();
    EXPECT_FALSE(dialog->isVisible());
  });
  // Removing a stop took the second one away, so only the green stop at 40 % reaches the model.
  ASSERT_EQ(m_calc->gradientOptions.stops.size(), 1u);
  EXPECT_EQ(m_calc->gradientOptions.stops[0].color, (Rgb{0, 255, 0}));
  // The position is typed in percent and stored as a fraction: 40 becomes 0.4.
  EXPECT_EQ(m_calc->gradientOptions.stops[0].position, 0.4);
  EXPECT_TRUE(m_messages.reports.empty());
}

// A bad entry: the error names field and value, the dialog stays open with the user in the
// field at fault, and Cancel leaves the stops as they were.
TEST_F(StopDialogTest, ABadEntryKeepsTheDialogOpenInTheFieldAtFault) {
  struct Case {
    const char* code;
    const char* position;
    const char* field;
    const char* error;
  };
  const Case cases[] = {
      {"FFFFF", "", "StopCode",
       "Farbstopp 1, Farbcode 'FFFFF': ein Farbcode hat sechs Hexadezimalziffern (0 bis 9, A bis "
       "F)"},
      {"GGGGGG", "", "StopCode",
       "Farbstopp 1, Farbcode 'GGGGGG': ein Farbcode hat sechs Hexadezimalziffern (0 bis 9, A "
       "bis F)"},
      {"00FF00", "101", "StopPosition",
       "Farbstopp 1, Position '101': eine Position ist eine Zahl von 0 bis 100 oder leer."},
      {"00FF00", "-1", "StopPosition",
       "Farbstopp 1, Position '-1': eine Position ist eine Zahl von 0 bis 100 oder leer."},
      {"00FF00", "abc", "StopPosition",
       "Farbstopp 1, Position 'abc': eine Position ist eine Zahl von 0 bis 100 oder leer."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + std::string(" ") + c.code + "@" + c.position);
    m_messages.reports.clear();
    withDialog([&](QDialog* dialog) {
      part<QPushButton>(dialog, "StopAdd")->click();
      typeInto(part<QLineEdit>(dialog, "StopCode"), QString::fromLatin1(c.code));
      typeInto(part<QLineEdit>(dialog, "StopPosition"), QString::fromLatin1(c.position));
      // Focus starts in the code field, so a position error proves that OK moved focus to the
      // position field.
      part<QLineEdit>(dialog, "StopCode")->setFocus();
      part<QPushButton>(dialog, "StopOk")->click();
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(QApplication::focusWidget(), part<QLineEdit>(dialog, c.field));
    });
    // Exactly one report, whose text names the stop number, the field and the value.
    ASSERT_EQ(m_messages.reports.size(), 1u);
    EXPECT_EQ(m_messages.reports[0].text, c.error);
    EXPECT_TRUE(m_calc->gradientOptions.stops.empty());
  }
}

TEST_F(StopDialogTest, AStopBeyondTheMostIsRefusedWithAMessage) {
  // The list starts at its limit of 254 stops, so Add must refuse and leave the count unchanged.
  m_calc->gradientOptions.stops.assign(254, ColorStop{{1, 2, 3}, std::nullopt});
  withDialog([&](QDialog* dialog) {
    EXPECT_EQ(part<QTreeWidget>(dialog, "StopList")->topLevelItemCount(), 254);
    part<QPushButton>(dialog, "StopAdd")->click();
    EXPECT_EQ(part<QTreeWidget>(dialog, "StopList")->topLevelItemCount(), 254);
    EXPECT_TRUE(dialog->isVisible());
  });
  ASSERT_EQ(m_messages.reports.size(), 1u);
  EXPECT_EQ(m_messages.reports[0].text,
            "Mehr als 254 Farbstopps passen nicht zwischen die zwei Farben.");
  EXPECT_EQ(m_calc->gradientOptions.stops.size(), 254u);
}

// Every field has a label that names it, reaches it by its accelerator, and the Tab key goes
// through the dialog in reading order.
TEST_F(StopDialogTest, FieldsHaveLabelsAndATabOrder) {
  m_calc->gradientOptions.stops = {{{0, 0, 0}, 0.5}};
  withDialog([&](QDialog* dialog) {
    const std::pair<const char*, const char*> named[] = {
        {"StopList", "Farbstopps"}, {"StopCode", "Farbcode"}, {"StopPosition", "Position (%)"}};
    for (const auto& [name, spoken] : named) {
      QWidget* field = part<QWidget>(dialog, name);
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
      EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(spoken)) << name;
    }
    // Alt+P, the position label's accelerator, puts focus in the field that the label names.
    QTest::keyClick(dialog, Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), part<QWidget>(dialog, "StopPosition"));
    part<QWidget>(dialog, "StopList")->setFocus();
    std::vector<std::string> order;
    // Seven Tabs, starting at the list, record each focused field, ending at Cancel.
    for (int i = 0; i < 7; ++i) {
      order.push_back(QApplication::focusWidget()->objectName().toStdString());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"StopList", "StopCode", "StopPosition", "StopAdd",
                                               "StopRemove", "StopOk", "StopCancel"}));
  });
}

// Nothing of the dialog is cut off, whatever the scale (CTest runs this at 1.5 and 2 too).
TEST_F(StopDialogTest, NothingIsClipped) {
  // Each label and button must be at least as large as its size hint and lie wholly inside the
  // dialog.
  m_calc->gradientOptions.stops = {{{0, 0, 0}, 0.5}};
  withDialog([&](QDialog* dialog) {
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
      if (qobject_cast<QLabel*>(child) == nullptr && qobject_cast<QPushButton*>(child) == nullptr) {
        continue;
      }
      SCOPED_TRACE(child->objectName().toStdString() + " " +
                   (qobject_cast<QLabel*>(child) ? qobject_cast<QLabel*>(child)->text()
                                                 : qobject_cast<QPushButton*>(child)->text())
                       .toStdString());
      EXPECT_GE(child->width(), child->sizeHint().width());
      EXPECT_GE(child->height(), child->sizeHint().height());
      EXPECT_TRUE(
          dialog->rect().contains(QRect(child->mapTo(dialog, QPoint(0, 0)), child->size())));
    }
    auto* list = part<QTreeWidget>(dialog, "StopList");
    // The first column must be wide enough for its header.
    EXPECT_GE(list->columnWidth(0), list->header()->sectionSizeHint(0));
  });
}

// One set of inputs, given to the program as command-line options and to the menu as accelerator
// keys.
struct CssCase {
  const char* name;
  std::vector<std::string> options;
  QString keys;  // what the menu is told, by its accelerators
  bool vertical;
};

// The CSS the menu copies is what the stylesheet job writes for the same inputs, byte for byte.
TEST_F(PopupMenuTest, CopiedCssEqualsTheStylesheetJobsFile) {
  const CssCase cases[] = {
      {"classic horizontal", {}, "", false},
      {"OKLab vertical", {"--in", "oklab"}, "FL", true},
      {"OKLCH with a stop", {"--in", "oklch", "--stop", "00FF00@30"}, "FC", false},
  };
  m_calc->Edit1.setText("FF0000");
  m_calc->Edit2.setText("0000FF");
  for (const CssCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // The arguments are the executable, the options, the two colours, the output file name, and h
    // or v for the direction.
    std::vector<std::string> argv{TINTARO_EXECUTABLE};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    for (const char* argument : {"FF0000", "0000FF", "verlauf.css", c.vertical ? "v" : "h"}) {
      argv.emplace_back(argument);
    }
    // The output file lands in the temporary folder, where the test reads it back.
    const ProcessResult job = runProcess(argv, {dir.path()});
    ASSERT_EQ(job.exitCode, 0) << job.errors;

    // Only the OKLCH case has more than two options; its stop 00FF00@30 matches the model stop of
    // green at 0.3.
    if (c.options.size() > 2) {
      m_calc->gradientOptions.stops = {{{0, 255, 0}, 0.3}};
    }
    if (c.vertical) {
      m_calc->RadioButton2.check();
    } else {
      m_calc->RadioButton1.check();
    }
    // The classic case makes no menu choice, keeping the space in use, which starts as sRGB.
    if (!c.keys.isEmpty()) {
      chooseByKeys(c.keys);
    }
    chooseByKeys(QStringLiteral("KC"));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              readFile(dir.file("verlauf.css")));
  }
}

}  // namespace
}  // namespace tintaro::test
