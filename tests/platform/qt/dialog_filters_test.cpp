/*
 * Checks that nameFilters turns a '|'-separated list of description and pattern pairs into one
 * name filter per pair, in order. Each pattern's semicolons become spaces inside parentheses after
 * the description.
 */
#include "platform/qt/dialog_filters.h"

#include <gtest/gtest.h>

namespace tintaro::qt {
namespace {

TEST(DialogFiltersTest, EachPairBecomesOneNameFilterInOrder) {
  struct Case {
    const char* name;
    const char* filter;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"picture filters",
       "JPEG-Grafikdatei (*.jpg)|*.jpg;*.jpeg|Bitmap (*.bmp)|*.bmp|PNG-Grafik (*.png)|*.png",
       {"JPEG-Grafikdatei (*.jpg) (*.jpg *.jpeg)", "Bitmap (*.bmp) (*.bmp)",
        "PNG-Grafik (*.png) (*.png)"}},
      {"script filter", "JavaScript-Dateien (*.js)|*.js", {"JavaScript-Dateien (*.js) (*.js)"}},
      {"description without pattern", "Alles", {"Alles (*)"}},
      {"no filter", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A lone description gets the pattern "*", and an empty string gives no filters.
    EXPECT_EQ(nameFilters(c.filter), c.expected);
  }
}

}  // namespace
}  // namespace tintaro::qt
