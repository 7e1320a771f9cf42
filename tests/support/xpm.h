#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tintaro::test {

// A picture in XPM 3 form with one character per pixel. Colours are kept as written
// ("#RRGGBB" or "None"), so a check can also see how a file spells them.
struct XpmPicture {
  int width = 0;
  int height = 0;
  std::map<char, std::string> colours;
  std::vector<std::string> rows;

  // The colour of one pixel as its file spells it.
  const std::string& colourAt(int x, int y) const;
};

// Throws std::runtime_error naming `source`, the line and the offending value when the
// text is no well-formed XPM: wrong header, colour or row count, a row of the wrong
// length, an undefined or repeated key, or a colour that is neither "#RRGGBB" nor "None".
XpmPicture parseXpm(std::string_view text, const std::string& source);

XpmPicture readXpm(const std::string& path);

}  // namespace tintaro::test
