// The window as assistive technology sees it and acts on it: what each control is, and that an
// action taken through the accessibility interface reaches the model the way the user's own
// input does.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QColorDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "window_fixture.h"

namespace tintaro::test {
namespace {

// Gives a flag as the words the expected strings use.
std::string onOff(bool on) {
  return on ? "on" : "off";
}

std::string code(TColor color) {
  // Formats a colour as six upper-case hex digits, two per channel, from the value colorToRgb
  // returns. Red 255, green 0, blue 171 reads "FF00AB", and the zero padding keeps a channel of 10
  // as "0A".
  const TColor plain = colorToRgb(color);
  return QStringLiteral("%1%2%3")
      .arg(redOf(plain), 2, 16, QLatin1Char('0'))
      .arg(greenOf(plain), 2, 16, QLatin1Char('0'))
      .arg(blueOf(plain), 2, 16, QLatin1Char('0'))
      .toUpper()
      .toStdString();
}

// The names of the state flags a screen reader acts on, in a fixed order.
std::string stateNames(const QAccessible::State& state) {
  // Only the flags listed here are read, so other state bits never show. The fixed order lets
  // whole strings be compared.
  const std::pair<bool, const char*> flags[] = {
      {bool(state.checkable), "checkable"}, {bool(state.checked), "checked"},
      {bool(state.disabled), "disabled"},   {bool(state.editable), "editable"},
      {bool(state.focusable), "focusable"}, {bool(state.focused), "focused"},
      {bool(state.invisible), "invisible"},
  };
  std::string names;
  for (const auto& [set, name] : flags) {
    if (set) {
      // Set names are joined with single spaces and no leading space. When no flag is set the
      // result is an empty string.
      names += names.empty() ? name : std::string(" ") + name;
    }
  }
  return names;
}

class AccessibleWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    // The base setup runs first so the window exists before the watch starts. Every 5 ms the timer
    // looks for a modal widget, even while an action waits inside that dialog's own event loop. It
    // records the dialog's class name and rejects it, so the action can return and the test goes
    // on.
    WindowTest::SetUp();
    // Any modal dialog an action opens is named and closed again.
    m_dialogWatch.setInterval(5);
    QObject::connect(&m_dialogWatch, &QTimer::timeout, [this] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        m_dialogSeen = dialog->metaObject()->className();
        static_cast<QDialog*>(dialog)->reject();
      }
    });
    m_dialogWatch.start();
  }

  // The object the tree shows for a control: a spin edit's field, any other control's widget.
  QAccessibleInterface* accessible(const char* name) {
    // Spin edits are recognised by their name prefix, and their field is what the tree exposes. A
    // name with no widget gives nullptr, which every caller asserts on.
    QWidget* target = QString::fromLatin1(name).startsWith(QLatin1String("SpinEdit"))
                          ? static_cast<QWidget*>(field(name))
                          : widget(name);
    return target == nullptr ? nullptr : QAccessible::queryAccessibleInterface(target);
  }

  // Lets the requests that assistive technology made run, as the event loop does once it has
  // answered them.
  void settle() {
    // Runs processEvents a fixed three times, so work posted by the action, and work posted from
    // that, is done before a test reads the model.
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
    }
  }

  QTimer m_dialogWatch;
  // Starts as "none", which is what a case that opens no dialog compares against.
  std::string m_dialogSeen = "none";
};

// Declared ahead so that ActionCase can hold steps that take the fixture they run in.
class AccessibleActionTest;

// One action through the accessibility interface and what the program made of it.
struct ActionCase {
  const char* name;
  // May be empty. The test calls it only when set, and it works on the model directly, so only act
  // goes through the accessibility interface.
  std::function<void(TCalc&)> setUp;
  std::function<void(AccessibleActionTest&)> act;
  // Renders what a case checks as one string, so every case ends in a single comparison with
  // expected.
  std::function<std::string(AccessibleActionTest&)> seen;
  std::string expected;
};

void PrintTo(const ActionCase& c, std::ostream* os) {
  *os << c.name;
}

class AccessibleActionTest : public AccessibleWindowTest,
                             public ::testing::WithParamInterface<ActionCase> {
 public:
  // The steps a case takes, public so that the table can name them.
  void setText(const char* name, const QString& text) {
    // Replaces the whole text, from 0 up to characterCount, as assistive technology would. Each
    // ASSERT returns from this helper only, so a failed lookup leaves the case to fail on its
    // expectation too.
    QAccessibleInterface* target = accessible(name);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->editableTextInterface(), nullptr);
    target->editableTextInterface()->replaceText(0, target->textInterface()->characterCount(),
                                                 text);
  }
  void insertText(const char* name, int offset, const QString& text) {
    QAccessibleInterface* target = accessible(name);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->editableTextInterface(), nullptr);
    // The offset counts characters from the start of the current text.
    target->editableTextInterface()->insertText(offset, text);
  }
  void deleteText(const char* name, int start, int end) {
    QAccessibleInterface* target = accessible(name);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->editableTextInterface(), nullptr);
    // Removes characters from start up to, but not including, end. Deleting 0 to 1 from "15"
    // leaves "5", and 8 to 16 from "document.bgColor" leaves "document".
    target->editableTextInterface()->deleteText(start, end);
  }
  void setValue(const char* name, int value) {
    QAccessibleInterface* target = accessible(name);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->valueInterface(), nullptr);
    // The value goes in as a number through the value interface, not as typed text.
    target->valueInterface()->setCurrentValue(value);
  }
  void doAction(const char* name, const QString& action) {
    QAccessibleInterface* target = accessible(name);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->actionInterface(), nullptr);
    // The action must be one the control offers. Otherwise the failure lists the names it does
    // offer.
    ASSERT_TRUE(target->actionInterface()->actionNames().contains(action))
        << target->actionInterface()->actionNames().join(QLatin1Char(' ')).toStdString();
    target->actionInterface()->doAction(action);
  }
  // These accessors let the table's lambdas read the fixture's protected state.
  TCalc& calc() { return *m_calc; }
  // The kind of modal dialog the action opened, or "none".
  const std::string& dialogSeen() const { return m_dialogSeen; }
  std::size_t helpCalls() const { return m_help.calls.size(); }
  bool windowShown() { return window()->isVisible(); }
};

// Qt's standard action names, looked up once for the whole table.
const QString kPress = QAccessibleActionInterface::pressAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();

// The edit's text, followed by whether Start is enabled, for example "FF0000, Start on".
std::string startAndEdit(TCalc& calc, const TextEdit& edit) {
  return edit.text() + ", Start " + onOff(calc.BitBtn1.enabled());
}

// Shows both the text and the number the spin edit reads from it, which can differ when the text
// is no valid number.
std::string spinAndStart(TCalc& calc, const SpinEdit& spin) {
  return spin.text() + " reads " + std::to_string(spin.value()) + ", Start " +
         onOff(calc.BitBtn1.enabled());
}

// Each run begins with Start pressed once, so that the Start rule shows: Start is off, and an
// input of the run turns it on again.
void afterARun(TCalc& calc) {
  calc.BitBtn1Click();
}

TEST_P(AccessibleActionTest, ReachesTheModelAsTheUsersInputDoes) {
  const ActionCase& c = GetParam();
  // Some cases need no setup and leave it null.
  if (c.setUp) {
    c.setUp(*m_calc);
  }
  c.act(*this);
  // The action's effects may arrive as posted events, so they are run before the model is read.
  settle();
  EXPECT_EQ(c.seen(*this), c.expected);
}

// Cases that begin with afterARun start with Start off, so "Start on" shows the action counted as
// input. The step count takes only digits, so "9a9 " becomes 99, and a value of 300 is clamped to
// its maximum of 256. Changing width or height leaves Start off. The disabled interval field and
// the output area before any run take nothing.
INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleActionTest,
    ::testing::Values(
        ActionCase{"ColourCodeSetKeepsToTheTypingLimit", afterARun,
                   [](auto& t) { t.setText("Edit2", QStringLiteral("0123456789")); },
                   [](auto& t) {
                     // Ten digits set through the interface are cut to the six the edit takes. The
                     // swatch follows the code that was kept, and the change turns Start back on.
                     TCalc& calc = t.calc();
                     return startAndEdit(calc, calc.Edit2) + ", swatch " +
                            code(calc.Panel2.color());
                   },
                   "012345, Start on, swatch 012345"},
        ActionCase{"ColourCodeInsertStopsAtTheLimit",
                   [](TCalc& calc) {
                     // Four characters leave room for two more. Inserting "00AB" at the end keeps
                     // "00" and drops "AB", giving "FF0000".
                     calc.Edit1.setText("FF00");
                     afterARun(calc);
                   },
                   [](auto& t) { t.insertText("Edit1", 4, QStringLiteral("00AB")); },
                   [](auto& t) {
                     TCalc& calc = t.calc();
                     return startAndEdit(calc, calc.Edit1) + ", swatch " +
                            code(calc.Panel1.color());
                   },
                   "FF0000, Start on, swatch FF0000"},
        ActionCase{"ColourCodeOverTheLimitTakesNoMore",
                   [](TCalc& calc) { calc.Edit1.setText("1234567"); },
                   [](auto& t) { t.insertText("Edit1", 0, QStringLiteral("A")); },
                   [](auto& t) { return t.calc().Edit1.text(); }, "1234567"},
        ActionCase{"VariableNameKeepsItsFirstLine", afterARun,
                   [](auto& t) { t.setText("Edit3", QStringLiteral("Farben\nzwei")); },
                   [](auto& t) { return startAndEdit(t.calc(), t.calc().Edit3); },
                   "Farben, Start on"},
        ActionCase{"DisabledEditTakesNothing", afterARun,
                   [](auto& t) { t.setText("Edit4", QStringLiteral("x")); },
                   [](auto& t) { return startAndEdit(t.calc(), t.calc().Edit4); },
                   "document.bgColor, Start off"},
        ActionCase{"EnabledPropertyEditTakesText",
                   [](TCalc& calc) {
                     // Checking the box enables the property edit, whose text loses characters 8
                     // to 15 in the case below, leaving "document".
                     calc.CheckBox1.setChecked(true);
                     afterARun(calc);
                   },
                   [](auto& t) { t.deleteText("Edit4", 8, 16); },
                   [](auto& t) { return startAndEdit(t.calc(), t.calc().Edit4); },
                   "document, Start on"},
        ActionCase{"StepCountSetLetsOnlyItsKeysThrough", afterARun,
                   [](auto& t) { t.setText("SpinEdit1", QStringLiteral("9a9 ")); },
                   [](auto& t) { return spinAndStart(t.calc(), t.calc().SpinEdit1); },
                   "99 reads 99, Start on"},
        ActionCase{"WidthInsertGoesInAtItsPlace", afterARun,
                   [](auto& t) { t.insertText("SpinEdit2", 3, QStringLiteral("5")); },
                   [](auto& t) { return spinAndStart(t.calc(), t.calc().SpinEdit2); },
                   "2205 reads 2205, Start off"},
        ActionCase{"HeightDelete", [](TCalc& calc) { calc.SpinEdit3.setValue(15); },
                   [](auto& t) { t.deleteText("SpinEdit3", 0, 1); },
                   [](auto& t) { return t.calc().SpinEdit3.text(); }, "5"},
        ActionCase{"StepCountValueIsClamped", afterARun,
                   [](auto& t) { t.setValue("SpinEdit1", 300); },
                   [](auto& t) { return spinAndStart(t.calc(), t.calc().SpinEdit1); },
                   "256 reads 256, Start on"},
        ActionCase{"HeightValueLeavesStartAlone", afterARun,
                   [](auto& t) { t.setValue("SpinEdit3", 40); },
                   [](auto& t) { return spinAndStart(t.calc(), t.calc().SpinEdit3); },
                   "40 reads 40, Start off"},
        ActionCase{"IntervalValueWhileDisabledDoesNothing", nullptr,
                   [](auto& t) { t.setValue("SpinEdit4", 500); },
                   [](auto& t) { return t.calc().SpinEdit4.text(); }, "1"},
        ActionCase{"OutputAreaBeforeARunTakesNothing", nullptr,
                   [](auto& t) { t.insertText("Memo1", 0, QStringLiteral("x")); },
                   [](auto& t) { return std::to_string(t.calc().Memo1.lines().size()) + " lines"; },
                   "0 lines"},
        ActionCase{"OutputAreaAfterARunTakesText", afterARun,
                   [](auto& t) { t.insertText("Memo1", 0, QStringLiteral("// x\n")); },
                   [](auto& t) { return t.calc().Memo1.lines().front(); }, "// x"},
        ActionCase{"CheckBoxToggleRunsItsClickHandler", afterARun,
                   [](auto& t) { t.doAction("CheckBox1", kToggle); },
                   [](auto& t) {
                     // Toggling through the action runs the box's click handler. It changes the
                     // group box caption, enables the property edit and turns Start back on.
                     TCalc& calc = t.calc();
                     return onOff(calc.CheckBox1.checked()) + ", " + calc.GroupBox5.caption() +
                            ", property edit " + onOff(calc.Edit4.enabled()) + ", Start " +
                            onOff(calc.BitBtn1.enabled());
                   },
                   "on, JavaScript (Array + Farbänderungsfunktion), property edit on, Start on"},
        ActionCase{"VerticalPressExchangesWidthAndHeight", afterARun,
                   [](auto& t) { t.doAction("RadioButton2", kPress); },
                   [](auto& t) {
                     // Pressing the vertical button checks it and unchecks the horizontal one. The
                     // case expects width 3 and height 220 afterwards, with Start still off.
                     TCalc& calc = t.calc();
                     return "vertical " + onOff(calc.RadioButton2.checked()) + ", horizontal " +
                            onOff(calc.RadioButton1.checked()) + ", " + calc.SpinEdit2.text() +
                            " x " + calc.SpinEdit3.text() + ", Start " +
                            onOff(calc.BitBtn1.enabled());
                   },
                   "vertical on, horizontal off, 3 x 220, Start off"},
        ActionCase{"SwapPressSwapsTheCodes",
                   [](TCalc& calc) {
                     // Two different codes, so the swap shows in both edits.
                     calc.Edit1.setText("FF0000");
                     calc.Edit2.setText("0000FF");
                     afterARun(calc);
                   },
                   [](auto& t) { t.doAction("BitBtn6", kPress); },
                   [](auto& t) {
                     TCalc& calc = t.calc();
                     return calc.Edit1.text() + " " + calc.Edit2.text() + ", Start " +
                            onOff(calc.BitBtn1.enabled());
                   },
                   "0000FF FF0000, Start on"},
        ActionCase{"StartPressRunsTheGeneration", [](TCalc& calc) { calc.Edit2.setText("00FF00"); },
                   [](auto& t) { t.doAction("BitBtn1", kPress); },
                   [](auto& t) {
                     // No afterARun here: Start is enabled when the window starts. Pressing it
                     // runs a generation that turns Start off, enables the script Save button and
                     // fills the output with two lines.
                     TCalc& calc = t.calc();
                     return "Start " + onOff(calc.BitBtn1.enabled()) + ", Save " +
                            onOff(calc.BitBtn3.enabled()) + ", lines " +
                            std::to_string(calc.Memo1.lines().size());
                   },
                   "Start off, Save on, lines 2"},
        ActionCase{"DisabledSaveButtonOpensNothing", nullptr,
                   [](auto& t) { t.doAction("BitBtn2", kPress); },
                   [](auto& t) { return t.dialogSeen(); }, "none"},
        ActionCase{"PictureSavePressOpensItsDialog", afterARun,
                   [](auto& t) { t.doAction("BitBtn2", kPress); },
                   [](auto& t) { return t.dialogSeen(); }, "QFileDialog"},
        ActionCase{"ScriptSavePressOpensItsDialog", afterARun,
                   [](auto& t) { t.doAction("BitBtn3", kPress); },
                   [](auto& t) { return t.dialogSeen(); }, "QFileDialog"},
        ActionCase{"SwatchPressOpensTheColourDialog", nullptr,
                   [](auto& t) { t.doAction("Panel2", kPress); },
                   [](auto& t) {
                     // The swatch press opens the colour dialog, which the watch rejects. The pick
                     // target then names the second edit.
                     return t.dialogSeen() + " for " +
                            (t.calc().PickTarget == PickedEdit::Edit2 ? "Edit2" : "Edit1");
                   },
                   "QColorDialog for Edit2"},
        ActionCase{"HelpPressOpensTheHelp", nullptr, [](auto& t) { t.doAction("BitBtn5", kPress); },
                   [](auto& t) { return std::to_string(t.helpCalls()) + " help commands"; },
                   "2 help commands"},
        ActionCase{
            "ExitPressClosesTheWindow", nullptr, [](auto& t) { t.doAction("BitBtn4", kPress); },
            [](auto& t) { return std::string(t.windowShown() ? "open" : "closed"); }, "closed"}),
    CaseName());

// One row for each control, read as the window first appears.
struct RoleCase {
  const char* name;  // the control, or "MainWindow"
  QAccessible::Role role;
  const char* accessibleName;
  const char* states;  // stateNames() as the window starts, Edit1 holding the focus
};

void PrintTo(const RoleCase& c, std::ostream* os) {
  *os << c.name;
}

class AccessibleRoleTest : public AccessibleWindowTest,
                           public ::testing::WithParamInterface<RoleCase> {};

// What a screen reader calls each control, what it takes it for and in which state it finds it.
TEST_P(AccessibleRoleTest, EachControlHasItsRoleNameAndStates) {
  const RoleCase& c = GetParam();
  // The main window has no control name of its own, so it is looked up from window() itself.
  QAccessibleInterface* target = QString::fromLatin1(c.name) == QLatin1String("MainWindow")
                                     ? QAccessible::queryAccessibleInterface(window())
                                     : accessible(c.name);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->role(), c.role);
  EXPECT_EQ(target->text(QAccessible::Name).toStdString(), c.accessibleName);
  EXPECT_EQ(stateNames(target->state()), c.states);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleRoleTest,
    ::testing::Values(
        RoleCase{"MainWindow", QAccessible::Window, "Tintaro - Farbverlaufsrechner", ""},
        RoleCase{"GroupBox4", QAccessible::Grouping, "Farbrechner", ""},
        RoleCase{"GroupBox5", QAccessible::Grouping, "JavaScript (Array)", ""},
        RoleCase{"Label1", QAccessible::StaticText, "Farbe 1:", ""},
        RoleCase{"Edit1", QAccessible::EditableText, "Farbe 1:", "editable focusable focused"},
        RoleCase{"Edit2", QAccessible::EditableText, "Farbe 2:", "editable focusable"},
        RoleCase{"Edit3", QAccessible::EditableText, "Variablenname:", "editable focusable"},
        RoleCase{"Edit4", QAccessible::EditableText,
                 "Bezugsobjekt+Eigenschaft:", "disabled focusable"},
        RoleCase{"SpinEdit1", QAccessible::SpinBox, "Stufen:", "editable focusable"},
        RoleCase{"SpinEdit4", QAccessible::SpinBox, "Interval (ms)", "disabled focusable"},
        RoleCase{"SpinEdit2", QAccessible::SpinBox, "Breite:", "editable focusable"},
        RoleCase{"SpinEdit3", QAccessible::SpinBox, "Höhe:", "editable focusable"},
        RoleCase{"CheckBox1", QAccessible::CheckBox, "Farbänderungsfunktion erstellen",
                 "checkable focusable"},
        RoleCase{"RadioButton1", QAccessible::RadioButton, "Horizontalverlauf",
                 "checkable checked focusable"},
        RoleCase{"RadioButton2", QAccessible::RadioButton, "Vertikalverlauf",
                 "checkable focusable"},
        RoleCase{"Panel1", QAccessible::Button, "Farbe 1 wählen", ""},
        RoleCase{"Panel2", QAccessible::Button, "Farbe 2 wählen", ""},
        RoleCase{"BitBtn6", QAccessible::Button, "Farben tauschen", "focusable"},
        RoleCase{"BitBtn1", QAccessible::Button, "Start", "focusable"},
        RoleCase{"BitBtn2", QAccessible::Button, "Bild speichern", "disabled focusable"},
        RoleCase{"BitBtn3", QAccessible::Button, "Script speichern", "disabled focusable"},
        RoleCase{"BitBtn5", QAccessible::Button, "Hilfe", "focusable"},
        RoleCase{"BitBtn4", QAccessible::Button, "Beenden", "focusable"},
        RoleCase{"Bevel1", QAccessible::Separator, "", ""},
        RoleCase{"Image1", QAccessible::Graphic, "Vorschaubild", ""},
        RoleCase{"Image4", QAccessible::Graphic, "", "invisible"}),
    CaseName());

// Both Save buttons read "Speichern" on screen; only their names tell them apart.
TEST_F(AccessibleWindowTest, SaveButtonsKeepTheirCaption) {
  // The on-screen text is read from the push buttons directly, while the role table expects
  // different accessible names for the two.
  for (const char* name : {"BitBtn2", "BitBtn3"}) {
    EXPECT_EQ(widget<QPushButton>(name)->text(), QStringLiteral("Speichern")) << name;
  }
}

TEST_F(AccessibleWindowTest, PreviewIsDescribed) {
  // Image1 is no spin edit, so accessible() queries its widget. Here the description is checked
  // apart from the name.
  QAccessibleInterface* preview = accessible("Image1");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->text(QAccessible::Description).toStdString(),
            "Der Farbverlauf des letzten Starts, von Farbe 1 links bis Farbe 2 rechts");
}

// Where the controls have keys of their own, a screen reader can name them.
TEST_F(AccessibleWindowTest, PressAndToggleNameTheirKeys) {
  // Only the first action each control offers is checked, and it must carry exactly one key
  // binding.
  for (const auto& [name, key] : {std::pair{"CheckBox1", "Alt+F"},
                                  {"RadioButton2", "Alt+V"},
                                  {"BitBtn1", "Alt+S"},
                                  {"BitBtn5", "Alt+I"}}) {
    QAccessibleInterface* target = accessible(name);
    ASSERT_NE(target, nullptr);
    const QStringList actions = target->actionInterface()->actionNames();
    ASSERT_FALSE(actions.isEmpty()) << name;
    EXPECT_EQ(target->actionInterface()->keyBindingsForAction(actions.first()),
              QStringList(QString::fromLatin1(key)))
        << name;
  }
}

TEST_F(AccessibleWindowTest, SpinEditsOfferTheirValueAndRange) {
  struct Range {
    const char* name;
    int value;
    int minimum;
    int maximum;
  };
  // Each spin edit starts at the value given, and every one steps by 1. SpinEdit3 and SpinEdit4
  // start at their minimum.
  for (const Range& r : {Range{"SpinEdit1", 25, 3, 256}, Range{"SpinEdit2", 220, 3, 9999},
                         Range{"SpinEdit3", 1, 1, 9999}, Range{"SpinEdit4", 1, 1, 99999}}) {
    SCOPED_TRACE(r.name);
    QAccessibleValueInterface* value = accessible(r.name)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), r.value);
    EXPECT_EQ(value->minimumValue().toInt(), r.minimum);
    EXPECT_EQ(value->maximumValue().toInt(), r.maximum);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
  }
  // A text that is no number reads as the minimum, as the program reads it.
  m_calc->SpinEdit2.setText("abc");
  // 3 is SpinEdit2's minimum in the table above.
  EXPECT_EQ(accessible("SpinEdit2")->valueInterface()->currentValue().toInt(), 3);
}

// Every object below `root` in the tree that a screen reader walks, each with its path.
void walk(QAccessibleInterface* root, const std::string& path,
          std::vector<std::pair<std::string, QAccessibleInterface*>>& seen) {
  // The root is recorded before its children, so the list is in depth-first pre-order with the
  // starting object first.
  seen.emplace_back(path, root);
  for (int i = 0; i < root->childCount(); ++i) {
    QAccessibleInterface* child = root->child(i);
    // An ASSERT here ends only this call of walk. A missing child stops the descent below that
    // object, while the callers further up go on with their other children.
    ASSERT_NE(child, nullptr) << path << " child " << i;
    // The tree is walked both ways: each child names its parent and its place there.
    EXPECT_EQ(child->parent(), root) << path << " child " << i;
    EXPECT_EQ(root->indexOfChild(child), i) << path << " child " << i;
    const QString name = child->text(QAccessible::Name);
    const QObject* object = child->object();
    // A path segment is the child's accessible name, else its object's name, else empty, so an
    // unnamed object shows as an empty segment.
    walk(child,
         path + "/" +
             (!name.isEmpty()     ? name
              : object != nullptr ? object->objectName()
                                  : QString())
                 .toStdString(),
         seen);
  }
}

// A spin edit is one spin button in its group box: no frame around a field, and the focus in it
// is one focused object.
TEST_F(AccessibleWindowTest, SpinEditIsOneObjectWithTheFocusOnce) {
  // The focus moves to the step count first, so the walk can check that exactly one object holds
  // it.
  m_calc->setFocus(m_calc->SpinEdit1);
  ASSERT_EQ(focusedName(), "SpinEdit1");
  std::vector<std::pair<std::string, QAccessibleInterface*>> tree;
  walk(QAccessible::queryAccessibleInterface(window()), "MainWindow", tree);
  std::vector<std::string> focused;
  std::vector<std::string> spinButtons;
  for (const auto& [path, object] : tree) {
    if (object->state().focused) {
      focused.push_back(path);
    }
    if (object->role() == QAccessible::SpinBox) {
      spinButtons.push_back(path);
    }
  }
  // The single focused path runs from the window to the group box, then straight to the spin
  // edit's name, with no frame object in between.
  EXPECT_EQ(focused, std::vector<std::string>{"MainWindow/JavaScript (Array)/Stufen:"});
  // Four spin edits and four spin boxes in the tree: none is counted twice.
  EXPECT_EQ(spinButtons.size(), 4u);
  // The window, its group boxes and their controls; what lies inside a control (the output
  // area's scroll bars) is the toolkit's.
  for (const auto& [path, object] : tree) {
    // The slashes give the depth: 0 is the window, 1 its group boxes, 2 their controls. Deeper
    // objects are left unchecked.
    if (std::count(path.begin(), path.end(), '/') <= 2) {
      EXPECT_NE(object->role(), QAccessible::Client) << path << " is a filler";
    }
  }
}

}  // namespace
}  // namespace tintaro::test
