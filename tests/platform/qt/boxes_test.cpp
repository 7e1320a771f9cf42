/*
 * Tests that QtMessages shows its error report, its error box and its confirmation as QMessageBox
 * dialogs with the expected caption, text, icon, buttons and modality. The QtMessages calls block
 * until their box is closed. So before each call, the test arms readBoxAndPress, whose zero-delay
 * timer runs once the box's own event loop is turning. The timer reads the active modal widget
 * into a BoxSeen and then closes the box, which lets the call return. The test then checks the
 * call's result and what was recorded.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/qt/qt_messages.h"
#include "window_fixture.h"

namespace tintaro::test {
namespace {

// What a box showed, read while it was open, and how it was left.
struct BoxSeen {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  Qt::WindowModality modality = Qt::NonModal;
};

// Reads the box that is open as soon as it is, then presses `press`: a button's text, "Enter"
// or "Escape".
void readBoxAndPress(BoxSeen& seen, const QString& press) {
  // The timer has to be armed before the blocking call. A zero delay fires only when events are
  // next processed, which is inside the open box's loop. `seen` is captured by reference, and it
  // lives in the caller, whose call is still blocked at that point.
  QTimer::singleShot(0, [&seen, press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.modality = box->windowModality();
    for (QAbstractButton* button : box->buttons()) {
      seen.buttons << button->text();
    }
    if (box->defaultButton() != nullptr) {
      seen.defaultButton = box->defaultButton()->text();
    }
    // Keys go through keyClick so that the box picks the button itself. Escape picks its escape
    // button and Return picks its default button.
    if (press == QStringLiteral("Escape") || press == QStringLiteral("Enter")) {
      QTest::keyClick(box, press == QStringLiteral("Escape") ? Qt::Key_Escape : Qt::Key_Return);
      return;
    }
    // Button texts include the accelerator marker, so a caller passes "&Ja" and not "Ja".
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == press) {
        button->click();
      }
    }
  });
}

TEST(QtMessagesTest, ErrorReportCarriesTheTitleAndTheCriticalIcon) {
  qt::QtMessages messages([] { return nullptr; });
  BoxSeen seen;
  readBoxAndPress(seen, QStringLiteral("OK"));
  // The caption and the text given here must appear unchanged in the box.
  messages.showErrorReport("Tintaro - Farbverlaufsrechner", "'abc' ist kein gültiger Integerwert.");
  EXPECT_EQ(seen.caption, QStringLiteral("Tintaro - Farbverlaufsrechner"));
  EXPECT_EQ(seen.text, QStringLiteral("'abc' ist kein gültiger Integerwert."));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(seen.buttons.size(), 1);
}

TEST(QtMessagesTest, ErrorBoxShowsCarriageReturnsAsLineBreaks) {
  qt::QtMessages messages([] { return nullptr; });
  BoxSeen seen;
  readBoxAndPress(seen, QStringLiteral("OK"));
  // Each carriage return must show as one line feed, so "\r\r" becomes "\n\n". The error box sets
  // its own caption, "Fehler".
  messages.showErrorBox("Erste Zeile\r\rDritte Zeile");
  EXPECT_EQ(seen.caption, QStringLiteral("Fehler"));
  EXPECT_EQ(seen.text, QStringLiteral("Erste Zeile\n\nDritte Zeile"));
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
}

TEST(QtMessagesTest, ConfirmationIsTrueOnlyForJaAndEnterPressesTheDefault) {
  struct Case {
    const char* name;
    Answer defaultAnswer;
    QString press;
    bool expected;
  };
  for (const Case& c : {Case{"Ja", Answer::Yes, QStringLiteral("&Ja"), true},
                        Case{"Nein", Answer::Yes, QStringLiteral("&Nein"), false},
                        Case{"EscapeWithJaDefault", Answer::Yes, QStringLiteral("Escape"), false},
                        Case{"EnterWithJaDefault", Answer::Yes, QStringLiteral("Enter"), true},
                        Case{"EscapeWithNeinDefault", Answer::No, QStringLiteral("Escape"), false},
                        Case{"EnterWithNeinDefault", Answer::No, QStringLiteral("Enter"), false},
                        Case{"JaWithNeinDefault", Answer::No, QStringLiteral("&Ja"), true}}) {
    SCOPED_TRACE(c.name);
    qt::QtMessages messages([] { return nullptr; });
    BoxSeen seen;
    readBoxAndPress(seen, c.press);
    // The answer is true only when the Ja button closes the box, whether it is clicked or chosen
    // as the default by Enter. For example, Enter with Nein as the default gives false.
    EXPECT_EQ(messages.confirm("Datei ersetzen?", c.defaultAnswer), c.expected);
    EXPECT_EQ(seen.caption, QStringLiteral("Bestätigung"));
    // The order is fixed: Ja first, then Nein, whichever answer is the default.
    EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
    EXPECT_EQ(seen.defaultButton,
              c.defaultAnswer == Answer::Yes ? QStringLiteral("&Ja") : QStringLiteral("&Nein"));
  }
}

}  // namespace
}  // namespace tintaro::test
