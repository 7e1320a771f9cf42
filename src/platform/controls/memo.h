#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/control.h"

namespace tintaro {

// A multi-line text editor seen as a list of lines; its view always wraps long lines at the
// right edge.
class Memo : public Control {
 public:
  Memo(Form& owner, std::vector<std::string> lines);
  ControlKind kind() const override { return ControlKind::Memo; }

  const std::vector<std::string>& lines() const { return m_lines; }
  void clear();
  void append(std::string line);

  // The whole text: every line followed by a carriage return and a line feed.
  std::string text() const;
  // Replaces the lines by those of `text`, split at CR LF, LF or CR; a final line break ends
  // the last line rather than starting an empty one.
  void setText(std::string_view text);

  bool readOnly() const { return m_readOnly; }
  void setReadOnly(bool readOnly) { assign(m_readOnly, readOnly); }
  bool scrollBars() const { return m_scrollBars; }
  void setScrollBars(bool both) { assign(m_scrollBars, both); }
  int selStart() const { return m_selStart; }
  void setSelStart(int start) { assign(m_selStart, start); }
  int selLength() const { return m_selLength; }
  void setSelLength(int length) { assign(m_selLength, length); }

 private:
  std::vector<std::string> m_lines;
  bool m_readOnly = true;
  bool m_scrollBars = false;
  int m_selStart = 0;
  int m_selLength = 0;
};

}  // namespace tintaro
