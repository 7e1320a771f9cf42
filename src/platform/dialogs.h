#pragma once

#include <string>
#include <utility>

#include "platform/color.h"
#include "platform/control.h"

namespace tintaro {

// A file save dialog as the program sees it: a file name and a filter index counted from 1.
// While the dialog is open and the user confirms a name, the can-close handler runs with the
// chosen path and filter already readable; the dialog then closes and keeps them.
class SaveDialog {
 public:
  explicit SaveDialog(std::string filter) : m_filter(std::move(filter)) {}

  const std::string& filter() const { return m_filter; }
  const std::string& fileName() const { return m_fileName; }
  void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
  int filterIndex() const { return m_filterIndex; }
  void setFilterIndex(int index) { m_filterIndex = index; }

  // The user confirmed `path` with filter `filterIndex`; returns whether the dialog closes.
  bool confirm(std::string path, int filterIndex);

  Handler onCanClose;

 private:
  std::string m_filter;
  std::string m_fileName;
  int m_filterIndex = 1;
};

// The colour dialog's state: the colour it offers and returns.
class ColorDialog {
 public:
  TColor color() const { return m_color; }
  void setColor(TColor color) { m_color = color; }
  Handler onClose;

 private:
  TColor m_color = clBlack;
};

// A timer: while enabled it runs its handler every `interval` milliseconds.
class Timer {
 public:
  explicit Timer(int interval) : m_interval(interval) {}
  int interval() const { return m_interval; }
  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  Handler onTimer;

 private:
  int m_interval;
  bool m_enabled = false;
};

}  // namespace tintaro
