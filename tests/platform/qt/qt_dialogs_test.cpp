#include "platform/qt/qt_dialogs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/case_name.h"
#include "support/files.h"
#include "window_fixture.h"

namespace tintaro::test {
namespace {

struct PlaceCase {
  const char* name;
  QRect monitor;
  QSize client;
  QMargins frame;
  QPoint expected;
};

class ColourDialogPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// The outer frame, title bar included, is what is centred and put a third of the way down.
TEST_P(ColourDialogPlaceTest, PlacesTheOuterFrame) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(qt::colourDialogFramePosition(c.monitor, c.client, c.frame), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourDialogPlaceTest,
    ::testing::Values(
        PlaceCase{"NoFrame", {0, 0, 1024, 768}, {522, 400}, {}, {251, 122}},
        // A 20-pixel title bar and 1-pixel borders: 2 pixels further left and 7 higher than the
        // client area alone would put it.
        PlaceCase{"TitleBarAndBorders", {0, 0, 1024, 768}, {522, 400}, {1, 20, 1, 1}, {250, 115}},
        PlaceCase{"SecondMonitor", {1920, 100, 1280, 1024}, {522, 400}, {4, 24, 4, 4}, {2295, 298}},
        PlaceCase{"LargerThanTheMonitor", {0, 0, 400, 300}, {522, 400}, {0, 20, 0, 0}, {-61, -40}}),
    CaseName());

// The save dialogs open large enough to read every column, with sizes and dates in German
// whatever the locale of the environment is.
TEST_F(WindowTest, SaveDialogIsLargeAndShowsSizesAndDatesInGerman) {
  const std::string file = m_dir.file("alt.js");
  writeFile(file, std::string(1536, 'x'));
  const QDateTime modified(QDate(2026, 3, 5), QTime(14, 7));
  {
    QFile stamp(QString::fromStdString(file));
    ASSERT_TRUE(stamp.open(QIODevice::ReadWrite));
    ASSERT_TRUE(stamp.setFileTime(modified, QFileDevice::FileModificationTime));
  }
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  m_calc->SaveDialog1.setFileName(m_dir.file("neu.js"));
  QSize size;
  QString shownSize;
  QString shownDate;
  std::vector<std::string> cutColumns;
  onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
    size = dialog->size();
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    const auto row = [&] {
      for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        if (model->index(r, 0, list->rootIndex()).data() == QStringLiteral("alt.js")) {
          return r;
        }
      }
      return -1;
    };
    if (QTest::qWaitFor([&] { return row() >= 0; })) {
      shownSize = model->index(row(), 1, list->rootIndex()).data().toString();
      shownDate = model->index(row(), 3, list->rootIndex()).data().toString();
      // Every column is at least as wide as its header and its texts need.
      QHeaderView* columns = list->header();
      for (int c = 0; c < columns->count(); ++c) {
        if (columns->sectionSize(c) <
            std::max(static_cast<QAbstractItemView*>(list)->sizeHintForColumn(c),
                     columns->sectionSizeHint(c))) {
          cutColumns.push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
        }
      }
    }
    dialog->reject();
  });
  QTest::mouseClick(widget("BitBtn3"), Qt::LeftButton);
  EXPECT_GE(size.width(), 800);
  EXPECT_GE(size.height(), 500);
  EXPECT_EQ(shownSize, QStringLiteral("1,50 KiB"));
  EXPECT_EQ(shownDate, QStringLiteral("05.03.26 14:07"));
  EXPECT_TRUE(cutColumns.empty()) << cutColumns.front();
}

// A named pipe whose writer waits for a reader: whoever opens it to read is seen. Opened and
// read, it would also be a file that blocks on reading until the writer writes.
class WatchedPipe {
 public:
  explicit WatchedPipe(std::string path) : m_path(std::move(path)) {
    if (::mkfifo(m_path.c_str(), 0600) != 0) {
      ADD_FAILURE() << "mkfifo " << m_path;
      return;
    }
    m_writer = std::thread([this] {
      const int fd = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
      if (!m_stopping) {
        m_readerSeen = true;
      }
      if (fd >= 0) {
        ::close(fd);
      }
    });
  }
  WatchedPipe(const WatchedPipe&) = delete;
  WatchedPipe& operator=(const WatchedPipe&) = delete;
  ~WatchedPipe() { stop(); }

  // Whether anything but this watch opened the pipe; ends the watch.
  bool readerSeen() {
    stop();
    return m_readerSeen;
  }

 private:
  void stop() {
    if (!m_writer.joinable()) {
      return;
    }
    m_stopping = true;
    // The watch's own reader lets the waiting writer go.
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    m_writer.join();
    if (fd >= 0) {
      ::close(fd);
    }
  }

  std::string m_path;
  std::thread m_writer;
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_readerSeen{false};
};

// Ends the test run with a message when the window stops answering: a hang fails, rather than
// waits for the test's time limit.
class HangGuard {
 public:
  explicit HangGuard(const char* what) : m_what(what) {
    m_guard = std::thread([this] {
      for (int tenth = 0; tenth < 300 && !m_done; ++tenth) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      if (!m_done) {
        std::fprintf(stderr, "%s: the window stopped answering for 30 s\n", m_what);
        std::_Exit(1);
      }
    });
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;
  ~HangGuard() {
    m_done = true;
    m_guard.join();
  }

 private:
  const char* m_what;
  std::atomic<bool> m_done{false};
  std::thread m_guard;
};

// The file list of an open save dialog: each name shown with its type, once the dialog has
// them.
std::map<std::string, std::string> shownTypes(QFileDialog* dialog) {
  std::map<std::string, std::string> types;
  auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  if (list == nullptr) {
    return types;
  }
  QAbstractItemModel* model = list->model();
  for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
    types[model->index(row, 0, list->rootIndex()).data().toString().toStdString()] =
        model->index(row, 2, list->rootIndex()).data().toString().toStdString();
  }
  return types;
}

struct PipeCase {
  const char* name;
  const char* button;
  const char* startName;  // the remembered name, in the folder with the pipes
};

class SaveDialogPipeTest : public WindowTest, public ::testing::WithParamInterface<PipeCase> {};

void PrintTo(const PipeCase& c, std::ostream* os) {
  *os << c.name;
}

// A folder with a named pipe, and a pipe named like a picture that blocks whoever reads it:
// the dialog shows both at once, by their names, and opens neither, also not for the
// picture preview of the remembered name.
TEST_P(SaveDialogPipeTest, ListsAFolderWithPipesWithoutOpeningThem) {
  const PipeCase& c = GetParam();
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  WatchedPipe pipe(m_dir.file("pipe"));
  WatchedPipe picture(m_dir.file("bild.png"));
  m_calc->SaveDialog1.setFileName(m_dir.file(c.startName));
  m_calc->SavePictureDialog1.setFileName(m_dir.file(c.startName));
  bool listed = false;
  std::map<std::string, std::string> types;
  QImage painted;
  {
    const HangGuard guard(c.name);
    onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
      // The dialog looks at every file of the folder, but lists neither pipes nor the files
      // its filter leaves out: the test shows them all, to see when they have been looked at.
      dialog->setNameFilter(QStringLiteral("*"));
      dialog->setFilter(dialog->filter() | QDir::System);
      listed = QTest::qWaitFor(
          [&] {
            types = shownTypes(dialog);
            return types.count("pipe") > 0 && types.count("bild.png") > 0 && !types["pipe"].empty();
          },
          1000);
      // The user selects the pipe named like a picture: the preview must not read it either.
      Q_EMIT dialog->currentChanged(QString::fromStdString(m_dir.file("bild.png")));
      painted = dialog->grab().toImage();
      dialog->reject();
    });
    QTest::mouseClick(widget(c.button), Qt::LeftButton);
  }
  EXPECT_TRUE(listed);
  EXPECT_FALSE(painted.isNull());
  EXPECT_EQ(types["bild.png"], "PNG-Bild");
  EXPECT_EQ(types["pipe"], "Datei");
  EXPECT_FALSE(pipe.readerSeen()) << "the pipe was opened";
  EXPECT_FALSE(picture.readerSeen()) << "the pipe named bild.png was opened";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SaveDialogPipeTest,
                         ::testing::Values(PipeCase{"ScriptDialog", "BitBtn3", "pipe"},
                                           PipeCase{"PictureDialog", "BitBtn2", "bild.png"}),
                         CaseName());

// /proc, remembered as the folder of the picture, holds files that block whoever reads them.
TEST_F(WindowTest, PictureDialogOpensOnProc) {
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  m_calc->SavePictureDialog1.setFileName("/proc/bild.jpg");
  bool listed = false;
  std::map<std::string, std::string> types;
  {
    const HangGuard guard("PictureDialogOpensOnProc");
    onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
      dialog->setNameFilter(QStringLiteral("*"));
      listed = QTest::qWaitFor(
          [&] {
            types = shownTypes(dialog);
            return types.count("kmsg") > 0 && !types["kmsg"].empty();
          },
          1000);
      dialog->reject();
    });
    QTest::mouseClick(widget("BitBtn2"), Qt::LeftButton);
  }
  EXPECT_TRUE(listed);
  EXPECT_EQ(types["kmsg"], "Datei");
}

// The file types in German: the program's own by name, the desktop's German names otherwise.
TEST_F(WindowTest, SaveDialogNamesTypesInGerman) {
  for (const char* name : {"bild.jpg", "bild.jpeg", "x.png", "x.bmp", "a.js", "s.css", "n.txt"}) {
    writeFile(m_dir.file(name), "x");
  }
  ASSERT_EQ(::mkdir(m_dir.file("fotos").c_str(), 0700), 0);
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  m_calc->SaveDialog1.setFileName(m_dir.file("neu.js"));
  std::map<std::string, std::string> types;
  onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
    dialog->setNameFilter(QStringLiteral("*"));
    EXPECT_TRUE(QTest::qWaitFor([&] {
      types = shownTypes(dialog);
      return types.size() == 8 && !types["n.txt"].empty();
    }));
    dialog->reject();
  });
  QTest::mouseClick(widget("BitBtn3"), Qt::LeftButton);
  const std::map<std::string, std::string> expected = {{"bild.jpg", "JPEG-Bild"},
                                                       {"bild.jpeg", "JPEG-Bild"},
                                                       {"x.png", "PNG-Bild"},
                                                       {"x.bmp", "Bitmap-Bild"},
                                                       {"a.js", "JavaScript-Datei"},
                                                       {"s.css", "CSS-Stylesheet"},
                                                       {"n.txt", "Einfaches Textdokument"},
                                                       {"fotos", "Ordner"}};
  EXPECT_EQ(types, expected);
}

// Another file type keeps the typed name as typed; the save then adds the extension of the
// type chosen: bild.png with the JPEG entry is written as bild.png.jpg.
TEST_F(WindowTest, TypedNameStaysWhenTheFileTypeChanges) {
  QTest::mouseClick(widget("BitBtn1"), Qt::LeftButton);
  std::vector<std::string> namesSeen;
  onModalDialog<QFileDialog>([&](QFileDialog* dialog) {
    dialog->setDirectory(QString::fromStdString(m_dir.path()));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(types, nullptr);
    name->clear();
    QTest::keyClicks(name, QStringLiteral("bild.png"));
    // The user picks Bitmap, then JPEG again, with the keyboard.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
      QTest::keyClick(types, key);
      namesSeen.push_back(types->currentText().toStdString() + ": " + name->text().toStdString());
    }
    QTest::keyClick(name, Qt::Key_Return);
  });
  QTest::mouseClick(widget("BitBtn2"), Qt::LeftButton);
  EXPECT_EQ(namesSeen, (std::vector<std::string>{"Bitmap (*.bmp): bild.png",
                                                 "JPEG-Grafikdatei (*.jpg): bild.png"}));
  EXPECT_EQ(readFile(m_dir.file("bild.png.jpg")).substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(m_dir.listing(), "bild.png.jpg");
}

}  // namespace
}  // namespace tintaro::test
