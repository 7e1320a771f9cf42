/*
 * Drives the main window through real widget events on top of WindowTest: its size and title,
 * focus and tab order, the typing rules of the code fields and spin edits, the toggles, Start and
 * the output area, the file and colour dialogs, accelerators and help keys, the context menu and
 * closing. Each dialog is handled by an onModalDialog callback queued before the click that opens
 * it, since that click returns only once the dialog has ended. Many checks read both the Qt widget
 * and the model field in m_calc, showing that the view and the form stay in step. FileSizeLimit
 * makes the settings write fail for the close cases.
 */
#include <sys/resource.h>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <csignal>

#include "platform/base/errors.h"
#include "support/files.h"
#include "window_fixture.h"

namespace tintaro::test {
namespace {

// Grabs the widget as rendered, so the colour is what is drawn on screen rather than a stored
// property.
QColor centreColour(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Mouse focus and select-all act like a user clicking in and replacing the whole text, so the
// typed keys pass through the field's input rules.
void typeInto(QLineEdit* line, const QString& text) {
  line->setFocus(Qt::MouseFocusReason);
  line->selectAll();
  QTest::keyClicks(line, text);
}

TEST_F(WindowTest, ClientAreaIsTheFittedSizeAndCannotChange) {
  // Minimum and maximum size are equal, so the resize request below leaves the window at 425 by
  // 337.
  EXPECT_EQ(window()->size(), QSize(425, 337));
  EXPECT_EQ(window()->minimumSize(), window()->maximumSize());
  window()->resize(600, 500);
  EXPECT_EQ(window()->size(), QSize(425, 337));
  EXPECT_EQ(window()->windowTitle(), QStringLiteral("Tintaro - Farbverlaufsrechner"));
}

TEST_F(WindowTest, FirstFocusIsInEdit1WithItsTextSelected) {
  EXPECT_EQ(focusedName(), "Edit1");
  // The code starts as 000000 and is fully selected, so the first keys typed replace it.
  EXPECT_EQ(field("Edit1")->selectedText(), QStringLiteral("000000"));
}

TEST_F(WindowTest, TypingACodeRepaintsItsSwatchAndEnablesStart) {
  // Clicking Start first disables it, so the later enable can only come from the typing.
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  ASSERT_FALSE(widget("BitBtn1")->isEnabled());
  typeInto(field("Edit1"), QStringLiteral("FF0000"));
  EXPECT_EQ(m_calc->Edit1.text(), "FF0000");
  EXPECT_EQ(centreColour(widget("Panel1")), QColor(255, 0, 0));
  EXPECT_TRUE(widget("BitBtn1")->isEnabled());
}

TEST_F(WindowTest, TypingStopsAtTheCodeLengthButAProgramWriteIsKept) {
  typeInto(field("Edit2"), QStringLiteral("1234567"));
  // Typing stops at six characters, so the seventh key is dropped, while setText from the model
  // keeps all seven.
  EXPECT_EQ(field("Edit2")->text(), QStringLiteral("123456"));
  m_calc->Edit2.setText("ABCDEF7");
  EXPECT_EQ(field("Edit2")->text(), QStringLiteral("ABCDEF7"));
}

// The check box and the radio buttons take a click anywhere in their bounds, also past the end
// of their captions and at their last pixel.
TEST_F(WindowTest, TogglesTakeClicksOverTheirWholeBounds) {
  struct Click {
    const char* name;
    QPoint at;
  };
  // Each point lies past the caption text or at the far corner of the widget; the assert checks
  // that it is still inside the bounds.
  for (const Click& c : {Click{"CheckBox1", {190, 8}}, Click{"CheckBox1", {208, 16}},
                         Click{"RadioButton2", {102, 8}}, Click{"RadioButton1", {104, 16}}}) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.at.x()) + "," +
                 std::to_string(c.at.y()));
    QWidget* toggle = widget(c.name);
    ASSERT_TRUE(toggle->rect().contains(c.at));
    // Both the check box and the radio buttons are QAbstractButton, which gives isChecked.
    const auto* button = static_cast<QAbstractButton*>(toggle);
    const bool before = button->isChecked();
    QTest::mouseClick(toggle, Qt::LeftButton, {}, c.at);
    EXPECT_NE(button->isChecked(), before);
  }
  // CheckBox1 was clicked twice and RadioButton1 was clicked last, so both end in their start
  // state.
  EXPECT_FALSE(m_calc->CheckBox1.checked());
  EXPECT_TRUE(m_calc->RadioButton1.checked());
}

TEST_F(WindowTest, StartFillsThePreviewAndTheOutputArea) {
  m_calc->Edit1.setText("FF0000");
  m_calc->Edit2.setText("0000FF");
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  const QImage preview = widget("Image1")->grab().toImage();
  // The preview runs from the first colour at x 0 to the second at x 255; row 12 is simply a row
  // inside its height.
  EXPECT_EQ(preview.pixelColor(0, 12), QColor(255, 0, 0));
  EXPECT_EQ(preview.pixelColor(255, 12), QColor(0, 0, 255));
  auto* memo = widget<QPlainTextEdit>("Memo1");
  EXPECT_TRUE(memo->isEnabled());
  EXPECT_EQ(memo->font().family().toStdString(), m_calc->fixedFontName());
  EXPECT_FALSE(memo->isReadOnly());
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The widget text equals the first two model lines joined by a newline, so the output is exactly
  // those two lines.
  EXPECT_EQ(memo->toPlainText().toStdString(),
            m_calc->Memo1.lines()[0] + "\n" + m_calc->Memo1.lines()[1]);
  EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("new Array(\"FF0000\",")));
  // Saving the script (BitBtn3) becomes possible only once Start has made output.
  EXPECT_TRUE(widget("BitBtn3")->isEnabled());
}

TEST_F(WindowTest, EditsInTheOutputAreaReachTheModel) {
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  auto* memo = widget<QPlainTextEdit>("Memo1");
  memo->setFocus();
  memo->moveCursor(QTextCursor::End);
  QTest::keyClicks(memo, QStringLiteral("xyz"));
  ASSERT_FALSE(m_calc->Memo1.lines().empty());
  // Keys typed at the end of the text arrive as the last three characters of the model's last
  // line.
  EXPECT_EQ(m_calc->Memo1.lines().back().substr(m_calc->Memo1.lines().back().size() - 3), "xyz");
}

TEST_F(WindowTest, SavingThroughTheDialogWritesTheFileWhileTheDialogIsOpen) {
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  const std::string target = m_dir.file("verlauf.js");
  bool dialogOpenWhileWriting = false;
  // Wraps the dialog's write handler: it records whether a modal file dialog is still active when
  // the handler runs, then calls the original, so the file is still written.
  const Handler write = m_calc->SaveDialog1.onCanClose;
  m_calc->SaveDialog1.onCanClose = [&] {
    dialogOpenWhileWriting =
        qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
    write();
  };
  onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    dialog->selectFile(QString::fromStdString(target));
    static_cast<QDialog*>(dialog)->accept();
  });
  QTest::mouseClick(widget("BitBtn3"), Qt::LeftButton);
  EXPECT_TRUE(dialogOpenWhileWriting);
  EXPECT_EQ(readFile(target), m_calc->Memo1.text());
  EXPECT_EQ(m_calc->SaveDialog1.fileName(), target);
}

TEST_F(WindowTest, PictureDialogFilterIndexChoosesTheFormat) {
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  const std::string target = m_dir.file("verlauf.bmp");
  onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
    ASSERT_EQ(dialog->nameFilters().size(), 3);
    EXPECT_NE(dialog->findChild<QLabel*>(QStringLiteral("PicturePreview")), nullptr);
    // The second of three filters is picked; the model reports it as index 2 because it counts
    // from 1, and the file begins with the BMP signature "BM".
    dialog->selectNameFilter(dialog->nameFilters().at(1));
    dialog->selectFile(QString::fromStdString(target));
    static_cast<QDialog*>(dialog)->accept();
  });
  QTest::mouseClick(widget("BitBtn2"), Qt::LeftButton);
  EXPECT_EQ(m_calc->SavePictureDialog1.filterIndex(), 2);
  EXPECT_EQ(readFile(target).substr(0, 2), "BM");
}

// The third entry writes a PNG that the toolkit's own reader decodes to the bitmap's pixels,
// and the preview shows PNG files too.
TEST_F(WindowTest, PictureDialogThirdEntryWritesPngAndPreviewsIt) {
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  const auto saveAs = [&](int entry, const std::string& name) {
    onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
      ASSERT_EQ(dialog->nameFilters().size(), 3);
      EXPECT_EQ(dialog->nameFilters().at(2), QStringLiteral("PNG-Grafik (*.png) (*.png)"));
      // Entry numbers count from 1, the filter list from 0.
      dialog->selectNameFilter(dialog->nameFilters().at(entry - 1));
      dialog->selectFile(QString::fromStdString(m_dir.file(name)));
      static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(widget("BitBtn2"), Qt::LeftButton);
  };
  // A 300 by 4 picture keeps the comparison small and shows that width and height come out the
  // right way round.
  m_calc->SpinEdit2.setValue(300);
  m_calc->SpinEdit3.setValue(4);
  // The same base name is saved with filter 2, then filter 3; the files read later, verlauf.bmp
  // and verlauf.png, show that the chosen filter supplies the extension.
  saveAs(2, "verlauf");
  saveAs(3, "verlauf");
  EXPECT_EQ(m_calc->SavePictureDialog1.filterIndex(), 3);
  const QString png = QString::fromStdString(m_dir.file("verlauf.png"));
  QImageReader reader(png);
  EXPECT_EQ(reader.format(), QByteArray("png"));
  const QImage written = reader.read().convertToFormat(QImage::Format_RGB888);
  const QImage bitmap = QImage(QString::fromStdString(m_dir.file("verlauf.bmp")))
                            .convertToFormat(QImage::Format_RGB888);
  ASSERT_EQ(written.size(), QSize(300, 4));
  // Both images are converted to RGB888, so only size and pixel values are compared.
  EXPECT_EQ(written, bitmap);

  bool previewed = false;
  onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
    auto* preview = dialog->findChild<QLabel*>(QStringLiteral("PicturePreview"));
    ASSERT_NE(preview, nullptr);
    // Emitting currentChanged, as a selection in the dialog would, makes the preview label load
    // the PNG.
    Q_EMIT dialog->currentChanged(png);
    previewed = !preview->pixmap().isNull();
    dialog->reject();
  });
  QTest::mouseClick(widget("BitBtn2"), Qt::LeftButton);
  EXPECT_TRUE(previewed);
}

TEST_F(WindowTest, ColourPickedInTheModalDialogReachesTheEdit) {
  QRect placed;
  onModalDialog<QColorDialog>([&](QColorDialog* dialog) {
    EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
    // The dialog opens with the field's current code, 000000, as black.
    EXPECT_EQ(dialog->currentColor(), QColor(0, 0, 0));
    placed = dialog->frameGeometry();
    dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
    dialog->accept();
  });
  // A double click on the code field opens the colour dialog.
  QTest::mouseDClick(field("Edit1"), Qt::LeftButton);
  // The field is polled until it changes instead of being read at once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return field("Edit1")->text() == QStringLiteral("123456"); }))
      << field("Edit1")->text().toStdString();
  EXPECT_EQ(m_calc->Edit1.text(), "123456");
  const QRect monitor = window()->screen()->geometry();
  // The dialog is centred across the monitor and placed a third of the way down. For example, with
  // a 1080-high monitor and a 480-high frame, top is (1080 - 480) / 3 = 200.
  EXPECT_EQ(placed.left(), monitor.left() + (monitor.width() - placed.width()) / 2);
  EXPECT_EQ(placed.top(), monitor.top() + (monitor.height() - placed.height()) / 3);
}

TEST_F(WindowTest, CustomColoursSurviveOkAndAreRestoredAfterCancel) {
  // Custom colours belong to the whole process, so the old first one is kept and put back at the
  // end, keeping other tests unaffected.
  const QColor before = QColorDialog::customColor(0);
  const QColor added(1, 2, 3);
  onModalDialog<QColorDialog>([&](QColorDialog* dialog) {
    QColorDialog::setCustomColor(0, added);
    dialog->reject();
  });
  QTest::mouseClick(widget("Panel2"), Qt::LeftButton);
  // Cancel brings back the custom colours from before the dialog, undoing the change made while it
  // was open.
  EXPECT_EQ(QColorDialog::customColor(0), before);
  onModalDialog<QColorDialog>([&](QColorDialog* dialog) {
    QColorDialog::setCustomColor(0, added);
    dialog->accept();
  });
  QTest::mouseClick(widget("Panel2"), Qt::LeftButton);
  EXPECT_EQ(QColorDialog::customColor(0), added);
  QColorDialog::setCustomColor(0, before);
}

TEST_F(WindowTest, ChangingTheOrientationExchangesWidthAndHeight) {
  QTest::mouseClick(widget("RadioButton2"), Qt::LeftButton);
  EXPECT_TRUE(widget<QRadioButton>("RadioButton2")->isChecked());
  EXPECT_FALSE(widget<QRadioButton>("RadioButton1")->isChecked());
  // Width and height have been exchanged, so the width shows 3 and the height 220.
  EXPECT_EQ(field("SpinEdit2")->text(), QStringLiteral("3"));
  EXPECT_EQ(field("SpinEdit3")->text(), QStringLiteral("220"));
  // A second click on the checked button changes nothing, and does not uncheck it.
  QTest::mouseClick(widget("RadioButton2"), Qt::LeftButton);
  EXPECT_TRUE(widget<QRadioButton>("RadioButton2")->isChecked());
  EXPECT_EQ(field("SpinEdit2")->text(), QStringLiteral("3"));
  QTest::mouseClick(widget("RadioButton1"), Qt::LeftButton);
  EXPECT_EQ(field("SpinEdit2")->text(), QStringLiteral("220"));
  EXPECT_EQ(field("SpinEdit3")->text(), QStringLiteral("3"));
}

TEST_F(WindowTest, F1AndAltIReachTheHelpViewerEvenWithTheFunctionOn) {
  // One F1 press gives two help calls: the contents, then a macro that jumps to hlp_index.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
  ASSERT_FALSE(m_help.calls.empty());
  EXPECT_EQ(m_help.calls[0].file, "Tintaro.hlp");
  EXPECT_EQ(m_help.calls[0].command, HelpCommand::Contents);
  ASSERT_EQ(m_help.calls.size(), 2u);
  EXPECT_EQ(m_help.calls[1].command, HelpCommand::Macro);
  EXPECT_EQ(m_help.calls[1].data, R"(JumpID("","hlp_index"))");
  m_help.calls.clear();
  QTest::mouseClick(widget("CheckBox1"), Qt::LeftButton);
  ASSERT_TRUE(m_calc->CheckBox1.checked());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !m_help.calls.empty(); }));
  EXPECT_EQ(m_help.calls[0].command, HelpCommand::Contents);
  EXPECT_NE(focusedName(), "SpinEdit4");
}

TEST_F(WindowTest, AcceleratorsActThroughTheModel) {
  // Alt+T moves the focus to SpinEdit1 and selects its value 25, Alt+F checks CheckBox1, which
  // enables Edit4, and Alt+V checks RadioButton2 and focuses it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(focusedName(), "SpinEdit1");
  EXPECT_EQ(field("SpinEdit1")->selectedText(), QStringLiteral("25"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(widget<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_TRUE(widget("Edit4")->isEnabled());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(widget<QRadioButton>("RadioButton2")->isChecked());
  EXPECT_EQ(focusedName(), "RadioButton2");
}

TEST_F(WindowTest, TabFollowsTheModelsCycle) {
  // Starting from Edit1, twelve Tab presses go round the whole cycle back to Edit1; one Backtab
  // from there goes to BitBtn4, the control before it.
  const std::vector<std::string> expected = {"BitBtn6",   "Edit2",     "BitBtn1",      "Edit3",
                                             "SpinEdit1", "CheckBox1", "RadioButton1", "SpinEdit2",
                                             "SpinEdit3", "BitBtn5",   "BitBtn4",      "Edit1"};
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited.push_back(focusedName());
  }
  EXPECT_EQ(visited, expected);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focusedName(), "BitBtn4");
}

TEST_F(WindowTest, SpinEditRefusesLettersWhileTypingButKeepsAPaste) {
  // The x is refused while typing, leaving 12, and Up then steps to 13.
  typeInto(field("SpinEdit1"), QStringLiteral("1x2"));
  EXPECT_EQ(field("SpinEdit1")->text(), QStringLiteral("12"));
  EXPECT_EQ(m_calc->SpinEdit1.text(), "12");
  QTest::keyClick(field("SpinEdit1"), Qt::Key_Up);
  EXPECT_EQ(field("SpinEdit1")->text(), QStringLiteral("13"));

  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  QLineEdit* width = field("SpinEdit2");
  width->setFocus(Qt::MouseFocusReason);
  width->selectAll();
  // A paste is not filtered: the model keeps the text abc while value() reads 3, and leaving with
  // Tab does not rewrite the field.
  QTest::keyClick(width, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(m_calc->SpinEdit2.text(), "abc");
  EXPECT_EQ(m_calc->SpinEdit2.value(), 3);
  QTest::keyClick(width, Qt::Key_Tab);
  EXPECT_EQ(focusedName(), "SpinEdit3");
  EXPECT_EQ(width->text(), QStringLiteral("abc"));
}

TEST_F(WindowTest, LeavingASpinEditClampsItsNumber) {
  typeInto(field("SpinEdit1"), QStringLiteral("300"));
  EXPECT_EQ(field("SpinEdit1")->text(), QStringLiteral("300"));
  QTest::keyClick(field("SpinEdit1"), Qt::Key_Tab);
  // Leaving the field clamps 300 to 256.
  EXPECT_EQ(field("SpinEdit1")->text(), QStringLiteral("256"));
}

// The window's menu takes the edit's own place, and Escape closes the menu, never the window.
TEST_F(WindowTest, ARightClickOpensTheWindowsMenuAndEscapeDoesNotClose) {
  // A context menu event sent straight to the edit field opens the window's popup instead of the
  // field's own menu.
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
  QApplication::sendEvent(field("Edit1"), &event);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), QStringLiteral("PopupMenu1"));
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  // Escape in the field itself leaves the window open.
  QTest::keyClick(field("Edit1"), Qt::Key_Escape);
  EXPECT_TRUE(window()->isVisible());
}

TEST_F(WindowTest, CloseBoxAndAltF4CloseThroughTheModel) {
  struct Case {
    const char* name;
    std::function<void(QWidget*)> close;
  };
  const Case cases[] = {
      {"close box", [](QWidget* window) { window->close(); }},
      {"Alt+F4", [](QWidget* window) { QTest::keyClick(window, Qt::Key_F4, Qt::AltModifier); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int closeHandlerRuns = 0;
    // Counts the runs of the close handler, so a close that ran it twice would fail.
    m_calc->onClose = [&] { ++closeHandlerRuns; };
    // The window is shown again each round, because the previous round closed it.
    m_calc->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    c.close(window());
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(m_application.terminated());
    EXPECT_FALSE(m_calc->visible());
    EXPECT_EQ(closeHandlerRuns, 1);
  }
}

// Files in this process can grow to `bytes` at most while it lives; a longer write fails
// with EFBIG instead of a signal. Even root cannot write past it.
class FileSizeLimit {
 public:
  // SIGXFSZ is ignored first, so a write past the limit fails with EFBIG instead of ending the
  // test. Only the soft limit is lowered, so the destructor can raise it back to the saved value.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_saved);
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is restored before the signal handler, so no write in between can meet the limit
  // while the default action is back.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
  }
  // A copy would restore the limit and handler a second time.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_saved{};
  void (*m_savedHandler)(int) = SIG_DFL;
};

constexpr const char* kCloseQuestion =
    "Die Einstellungen konnten nicht gespeichert werden. Tintaro trotzdem beenden?";

// A settings file that cannot be written: the report, then the question whose default keeps
// the window open. "&Nein" keeps it open, "&Ja" ends the program; the file stays as it was.
TEST_F(WindowTest, AFailedSaveAsksAndNeinKeepsTheWindowWhileJaEndsIt) {
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  const Case cases[] = {
      {"Beenden", [this] { QTest::mouseClick(widget("BitBtn4"), Qt::LeftButton); }},
      {"close box", [this] { window()->close(); }},
      {"Alt+F4", [this] { QTest::keyClick(window(), Qt::Key_F4, Qt::AltModifier); }},
  };
  const std::string settings = m_application.settingsFile();
  // The stored text is longer than the 8-byte limit, so a write that truncated it would show in
  // the comparisons.
  const std::string stored =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Brakun\\Tintaro\\Colors]\r\n"
      "\"Color_1\"=\"ABCDEF\"\r\n\r\n";
  writeFile(settings, stored);
  // The changed colour gives the close something new to save.
  m_calc->Edit1.setText("FF0000");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_messages.reports.clear();
    m_messages.questions.clear();
    m_messages.questionDefaults.clear();
    // One scripted answer, No, to the close question.
    m_messages.answers = {false};
    {
      // The limit lives only while the close runs, so writes after it, in this test and in
      // TearDown, are not limited.
      const FileSizeLimit tooSmall(8);
      c.close();
    }
    EXPECT_TRUE(window()->isVisible());
    EXPECT_FALSE(m_application.terminated());
    ASSERT_EQ(m_messages.reports.size(), 1u);
    EXPECT_EQ(m_messages.questions, std::vector<std::string>{kCloseQuestion});
    EXPECT_EQ(m_messages.questionDefaults, std::vector<Answer>{Answer::No});
    EXPECT_EQ(readFile(settings), stored);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second pass answers Yes, so each close ends the program and the window has to be shown
    // again first.
    m_messages.answers = {true};
    m_calc->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    {
      const FileSizeLimit tooSmall(8);
      c.close();
    }
    EXPECT_FALSE(window()->isVisible());
    EXPECT_TRUE(m_application.terminated());
    EXPECT_EQ(readFile(settings), stored);
  }
}

TEST_F(WindowTest, ACloseThatSavesAsksNothing) {
  // Without a size limit the save succeeds, no question is asked, and the file holds the first
  // colour as it was at start, 000000.
  QTest::mouseClick(widget("BitBtn4"), Qt::LeftButton);
  EXPECT_FALSE(window()->isVisible());
  EXPECT_TRUE(m_messages.questions.empty());
  EXPECT_NE(readFile(m_application.settingsFile()).find("\"Color_1\"=\"000000\""),
            std::string::npos);
}

// checkedBefore is the button checked before the key and from is the one that gets it; focused,
// vertical, width and height describe the state afterwards.
struct ArrowCase {
  const char* name;
  const char* checkedBefore;
  const char* from;
  Qt::Key key;
  const char* focused;
  bool vertical;
  const char* width;
  const char* height;
};

// Arrow keys on a radio button move through the group box "Bild"; a radio button reached this
// way is checked, and only a real change of orientation exchanges width and height.
TEST_F(WindowTest, ArrowKeysOnARadioButtonMoveThroughItsGroupBox) {
  const ArrowCase cases[] = {
      {"Down on vertical goes to the width", "RadioButton2", "RadioButton2", Qt::Key_Down,
       "SpinEdit2", true, "3", "220"},
      {"Right on vertical goes to the width", "RadioButton2", "RadioButton2", Qt::Key_Right,
       "SpinEdit2", true, "3", "220"},
      {"Up on vertical checks horizontal", "RadioButton2", "RadioButton2", Qt::Key_Up,
       "RadioButton1", false, "220", "3"},
      {"Left on vertical checks horizontal", "RadioButton2", "RadioButton2", Qt::Key_Left,
       "RadioButton1", false, "220", "3"},
      {"Down on horizontal checks vertical", "RadioButton1", "RadioButton1", Qt::Key_Down,
       "RadioButton2", true, "3", "220"},
      {"Up on horizontal wraps to the last", "RadioButton1", "RadioButton1", Qt::Key_Up,
       "SpinEdit3", false, "220", "1"},
  };
  // Each case runs with Start enabled and then disabled, showing that arrow keys never change its
  // state.
  for (const bool startEnabled : {true, false}) {
    for (const ArrowCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (startEnabled ? ", Start enabled" : ", Start disabled"));
      // Every case sets the same start state, so no case depends on the one before it.
      m_calc->RadioButton1.check();
      m_calc->SpinEdit2.setValue(220);
      m_calc->SpinEdit3.setValue(1);
      if (std::string(c.checkedBefore) == "RadioButton2") {
        m_calc->RadioButton2.check();
      }
      m_calc->BitBtn1.setEnabled(startEnabled);
      widget(c.from)->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(widget(c.from), c.key);
      EXPECT_EQ(focusedName(), c.focused);
      EXPECT_EQ(widget<QRadioButton>("RadioButton2")->isChecked(), c.vertical);
      EXPECT_EQ(widget<QRadioButton>("RadioButton1")->isChecked(), !c.vertical);
      EXPECT_EQ(m_calc->RadioButton2.checked(), c.vertical);
      EXPECT_EQ(field("SpinEdit2")->text().toStdString(), c.width);
      EXPECT_EQ(field("SpinEdit3")->text().toStdString(), c.height);
      EXPECT_EQ(m_calc->BitBtn1.enabled(), startEnabled);
    }
  }
}

// A spin button takes the focus into its spin edit, so the one left behind clamps at once and
// this one clamps when it is left in turn.
TEST_F(WindowTest, ASpinButtonMovesTheFocusIntoItsSpinEdit) {
  // Typing 99999 into the width field and then clicking SpinEdit3's up button moves the focus to
  // SpinEdit3. SpinEdit2 is clamped to 9999 on leaving, and the step shows in SpinEdit3.
  typeInto(field("SpinEdit2"), QStringLiteral("99999"));
  auto* up = widget("SpinEdit3")->findChild<QWidget*>(QStringLiteral("up"));
  ASSERT_NE(up, nullptr);
  QTest::mouseClick(up, Qt::LeftButton);
  EXPECT_EQ(focusedName(), "SpinEdit3");
  EXPECT_EQ(m_calc->focusedControl(), &m_calc->SpinEdit3);
  EXPECT_EQ(field("SpinEdit2")->text(), QStringLiteral("9999"));
  EXPECT_EQ(field("SpinEdit3")->text(), QStringLiteral("2"));

  // 12345 set from the model is over the limit. Clicking SpinEdit2's down button leaves SpinEdit3,
  // which clamps to 9999, and steps SpinEdit2 from 9999 to 9998.
  m_calc->SpinEdit3.setText("12345");
  auto* down = widget("SpinEdit2")->findChild<QWidget*>(QStringLiteral("down"));
  ASSERT_NE(down, nullptr);
  QTest::mouseClick(down, Qt::LeftButton);
  EXPECT_EQ(focusedName(), "SpinEdit2");
  EXPECT_EQ(field("SpinEdit3")->text(), QStringLiteral("9999"));
  EXPECT_EQ(field("SpinEdit2")->text(), QStringLiteral("9998"));
}

}  // namespace
}  // namespace tintaro::test
