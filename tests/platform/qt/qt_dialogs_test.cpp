#include "platform/qt/qt_dialogs.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <string>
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

}  // namespace
}  // namespace tintaro::test
