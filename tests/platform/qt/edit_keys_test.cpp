#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/qt/edit_paste.h"
#include "support/case_name.h"
#include "support/test_run.h"
#include "window_fixture.h"

namespace tintaro::test {
namespace {

// Presses `key` with the text the X server gives it: Delete comes as "\x7f", Backspace as
// "\b", Return and Enter as "\r". The test library sends these keys without any text.
void pressAsOnX11(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QString text;
  switch (key) {
    case Qt::Key_Delete:
      text = QString(QChar(0x7f));
      break;
    case Qt::Key_Backspace:
      text = QStringLiteral("\b");
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      text = QStringLiteral("\r");
      break;
    default:
      break;
  }
  QTest::sendKeyEvent(QTest::Press, widget, key, text, modifiers);
  QTest::sendKeyEvent(QTest::Release, widget, key, text, modifiers);
}

// Counts the presses of one key that reach a widget. The window refuses a key before the
// focused widget sees it; a key let through to a one-line field may leave its text as it was
// (Return does), so the text alone cannot tell a refused key from one the field took.
class KeyPressesReaching : public QObject {
 public:
  KeyPressesReaching(QWidget* widget, Qt::Key key) : m_widget(widget), m_key(key) {
    m_widget->installEventFilter(this);
  }
  ~KeyPressesReaching() override { m_widget->removeEventFilter(this); }
  int count() const { return m_count; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == m_key) {
      ++m_count;
    }
    return false;
  }

 private:
  QWidget* m_widget;
  Qt::Key m_key;
  int m_count = 0;
};

// The editing keys of the edits and spin edits, driven through key and mouse events on the
// window: what they leave in the field, in the model, and that Start notices the change.
class EditKeysTest : public WindowTest {
 protected:
  // Puts the caret of `line` at `position` with `selected` characters after it selected.
  void placeCaret(QLineEdit* line, int position, int selected = 0) {
    line->setFocus(Qt::MouseFocusReason);
    line->setSelection(position, selected);
    if (selected == 0) {
      line->setCursorPosition(position);
    }
  }
  // Start is disabled by a run; an edit that changes a job parameter enables it again.
  void disableStart() {
    QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
    ASSERT_FALSE(m_calc->BitBtn1.enabled());
  }
};

struct KeyEdit {
  const char* name;
  std::function<void(QLineEdit*)> press;
  int position;
  int selected;
  const char* expected;
};

// "ABCDEF" is a full colour edit: every editing key works at every place in it.
TEST_F(EditKeysTest, EditingKeysWorkEverywhereInAFullColourEdit) {
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    return [k, m](QLineEdit* line) { pressAsOnX11(line, k, m); };
  };
  const KeyEdit cases[] = {
      {"Delete at start", key(Qt::Key_Delete), 0, 0, "BCDEF"},
      {"Delete in the middle", key(Qt::Key_Delete), 3, 0, "ABCEF"},
      {"Delete before the last", key(Qt::Key_Delete), 5, 0, "ABCDE"},
      {"Delete at the end", key(Qt::Key_Delete), 6, 0, "ABCDEF"},
      {"Delete on a selection", key(Qt::Key_Delete), 1, 4, "AF"},
      {"Backspace at start", key(Qt::Key_Backspace), 0, 0, "ABCDEF"},
      {"Backspace in the middle", key(Qt::Key_Backspace), 3, 0, "ABDEF"},
      {"Backspace at the end", key(Qt::Key_Backspace), 6, 0, "ABCDE"},
      {"Shift+Delete cuts the first", key(Qt::Key_Delete, Qt::ShiftModifier), 0, 1, "BCDEF"},
      {"Shift+Delete cuts the last", key(Qt::Key_Delete, Qt::ShiftModifier), 5, 1, "ABCDE"},
      {"Ctrl+X cuts the middle", key(Qt::Key_X, Qt::ControlModifier), 2, 2, "ABEF"},
      {"Ctrl+X cuts all", key(Qt::Key_X, Qt::ControlModifier), 0, 6, ""},
  };
  for (const KeyEdit& c : cases) {
    SCOPED_TRACE(c.name);
    m_calc->Edit1.setText("ABCDEF");
    m_messages.reports.clear();
    placeCaret(field("Edit1"), c.position, c.selected);
    c.press(field("Edit1"));
    EXPECT_EQ(field("Edit1")->text().toStdString(), c.expected);
    EXPECT_EQ(m_calc->Edit1.text(), c.expected);
  }
}

TEST_F(EditKeysTest, CutPutsTheTextOnTheClipboard) {
  m_calc->Edit2.setText("123456");
  QGuiApplication::clipboard()->clear();
  placeCaret(field("Edit2"), 2, 3);
  pressAsOnX11(field("Edit2"), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("345"));
  EXPECT_EQ(m_calc->Edit2.text(), "126");
}

TEST_F(EditKeysTest, DeleteInAFullColourEditChangesItAndEnablesStart) {
  disableStart();
  placeCaret(field("Edit1"), 0);
  pressAsOnX11(field("Edit1"), Qt::Key_Delete);
  EXPECT_EQ(m_calc->Edit1.text(), "00000");
  EXPECT_TRUE(m_calc->BitBtn1.enabled());
}

struct SpinKey {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int position;
  int selected;
  const char* expected;
  bool refused;
};

TEST_F(EditKeysTest, SpinEditTakesEditingKeysAndRefusesEnter) {
  const SpinKey cases[] = {
      {"Delete after Home", Qt::Key_Delete, Qt::NoModifier, 0, 0, "5", false},
      {"Delete at the end", Qt::Key_Delete, Qt::NoModifier, 2, 0, "25", false},
      {"Shift+Delete cuts", Qt::Key_Delete, Qt::ShiftModifier, 0, 1, "5", false},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 2, 0, "2", false},
      {"Return is refused", Qt::Key_Return, Qt::NoModifier, 2, 0, "25", true},
      {"Enter is refused", Qt::Key_Enter, Qt::KeypadModifier, 1, 0, "25", true},
  };
  for (const SpinKey& c : cases) {
    SCOPED_TRACE(c.name);
    m_calc->SpinEdit1.setText("25");
    placeCaret(field("SpinEdit1"), c.position, c.selected);
    const KeyPressesReaching reaching(field("SpinEdit1"), c.key);
    pressAsOnX11(field("SpinEdit1"), c.key, c.modifiers);
    EXPECT_EQ(field("SpinEdit1")->text().toStdString(), c.expected);
    EXPECT_EQ(m_calc->SpinEdit1.text(), c.expected);
    // A refused key is used up, with the beep, before the field could act on it.
    EXPECT_EQ(reaching.count(), c.refused ? 0 : 1) << "key presses that reached the field";
  }
}

TEST_F(EditKeysTest, HomeThenDeleteInStufenIsAChange) {
  disableStart();
  QLineEdit* steps = field("SpinEdit1");
  placeCaret(steps, 1);
  QTest::keyClick(steps, Qt::Key_Home);
  pressAsOnX11(steps, Qt::Key_Delete);
  EXPECT_EQ(m_calc->SpinEdit1.text(), "5");
  EXPECT_TRUE(m_calc->BitBtn1.enabled());
}

struct PasteCase {
  const char* name;
  const char* clip;
  int position;
  int selected;
  const char* expected;
};

class PasteKeysTest : public EditKeysTest,
                      public ::testing::WithParamInterface<std::tuple<PasteCase, int>> {};

// The two paste keys, each checked against every case.
const char* const kPasteKeys[] = {"CtrlV", "ShiftInsert"};

TEST_P(PasteKeysTest, PasteKeepsTheColourEditToSixCharacters) {
  const auto& [c, way] = GetParam();
  m_calc->Edit1.setText("000000");
  QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
  QLineEdit* edit = field("Edit1");
  placeCaret(edit, c.position, c.selected);
  if (way == 0) {
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  } else {
    QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
  }
  EXPECT_EQ(edit->text().toStdString(), c.expected);
  EXPECT_EQ(m_calc->Edit1.text(), c.expected);
}

// The middle button pastes the selection where it is released, into no selection. Only an X
// server has a selection: the case exists only in the run on one (window_on_an_x_server, with
// TINTARO_TEST_PLATFORM), and there it may not find the selection missing.
class MiddleButtonPaste : public EditKeysTest {
  void TestBody() override;
};

[[maybe_unused]] const bool kMiddleButtonPasteRegistered =
    registerCaseIf<EditKeysTest, MiddleButtonPaste>(
        std::getenv("TINTARO_TEST_PLATFORM") != nullptr, "EditKeysTest",
        "MiddleButtonPasteKeepsTheColourEditToSixCharacters", __FILE__, __LINE__);

void MiddleButtonPaste::TestBody() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_TRUE(clipboard->supportsSelection()) << "the X server offers no selection";
  struct Case {
    const char* name;
    const char* before;
    const char* expected;
  };
  for (const Case& c : {Case{"full", "000000", "000000"}, Case{"room for two", "0000", "000012"},
                        Case{"empty", "", "123456"}}) {
    SCOPED_TRACE(c.name);
    m_calc->Edit1.setText(c.before);
    clipboard->setText(QStringLiteral("1234567\n8"), QClipboard::Selection);
    QLineEdit* edit = field("Edit1");
    QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier,
                      QPoint(edit->width() - 3, edit->height() / 2));
    EXPECT_EQ(m_calc->Edit1.text(), c.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PasteKeysTest,
    ::testing::Combine(
        ::testing::Values(PasteCase{"TenDigitsOverAll", "1234567890", 0, 6, "123456"},
                          PasteCase{"TrailingBlankOverAll", "FF0000 ", 0, 6, "FF0000"},
                          PasteCase{"OnlyTheFirstLine", "ABC\nDEF", 0, 6, "ABC"},
                          PasteCase{"CarriageReturnEndsTheLine", "12\r\n34", 0, 6, "12"},
                          PasteCase{"IntoAFullEditNothing", "12", 3, 0, "000000"},
                          PasteCase{"OverTwoOnlyTwo", "1234", 2, 2, "001200"}),
        ::testing::Range(0, 2)),
    [](const ::testing::TestParamInfo<std::tuple<PasteCase, int>>& param) {
      return std::string(std::get<0>(param.param).name) + "_" +
             kPasteKeys[std::get<1>(param.param)];
    });

TEST_F(EditKeysTest, PastedLettersOrBlanksStayAndAreReportedAsNoCode) {
  for (const char* clip : {"xyz", "  12"}) {
    SCOPED_TRACE(clip);
    m_calc->Edit2.setText("000000");
    m_messages.reports.clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(clip));
    placeCaret(field("Edit2"), 0, 6);
    QTest::keyClick(field("Edit2"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_calc->Edit2.text(), clip);
    ASSERT_EQ(m_messages.reports.size(), 1u);
    EXPECT_NE(m_messages.reports[0].text.find("ist kein gültiger Integerwert"), std::string::npos)
        << m_messages.reports[0].text;
  }
}

TEST_F(EditKeysTest, OtherEditsTakeAPasteWithoutALimit) {
  QGuiApplication::clipboard()->setText(QStringLiteral("meineFarbenMitLangemNamen\nzweite"));
  placeCaret(field("Edit3"), 0, 6);
  QTest::keyClick(field("Edit3"), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(m_calc->Edit3.text(), "meineFarbenMitLangemNamen");
}

struct FitCase {
  const char* name;
  const char* clip;
  int kept;
  int maxLength;
  const char* expected;
};

class FittedPasteTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittedPasteTest, TakesTheFirstLineUpToTheLimit) {
  const FitCase& c = GetParam();
  EXPECT_EQ(qt::fittedPaste(QString::fromUtf8(c.clip), c.kept, c.maxLength).toStdString(),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FittedPasteTest,
                         ::testing::Values(FitCase{"Fits", "ABC", 3, 6, "ABC"},
                                           FitCase{"CutToTheRoomLeft", "ABCDEF", 4, 6, "AB"},
                                           FitCase{"NoRoom", "ABC", 6, 6, ""},
                                           FitCase{"OverfullKeepsNone", "ABC", 7, 6, ""},
                                           FitCase{"NoLimit", "ABCDEFGHIJ", 9, 0, "ABCDEFGHIJ"},
                                           FitCase{"LineFeed", "AB\nC", 0, 0, "AB"},
                                           FitCase{"CarriageReturn", "AB\rC", 0, 6, "AB"},
                                           FitCase{"LeadingLineBreak", "\nABC", 0, 6, ""}),
                         CaseName());

}  // namespace
}  // namespace tintaro::test
