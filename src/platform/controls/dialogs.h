#pragma once

#include <string>
#include <utility>

#include "platform/base/color.h"
#include "platform/controls/control.h"

namespace tintaro {

class Form;

// A file save dialog as the program sees it: a file name and a filter index counted from 1.
// While the dialog is open and the user confirms a name, the can-close handler runs with the
// chosen path and filter already readable; the dialog then closes and keeps them. After
// Cancel both keep their earlier values.
class SaveDialog {
 public:
  SaveDialog(Form& owner, std::string filter, bool withPicturePreview = false)
      : m_owner(owner), m_filter(std::move(filter)), m_withPicturePreview(withPicturePreview) {}

  const std::string& filter() const { return m_filter; }
  // The picture save dialog shows a preview of the picture file under the cursor.
  bool withPicturePreview() const { return m_withPicturePreview; }
  const std::string& fileName() const { return m_fileName; }
  void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
  int filterIndex() const { return m_filterIndex; }
  void setFilterIndex(int index) { m_filterIndex = index; }

  // Shows the dialog modal to its form through the application's dialog service. Returns
  // whether it closed with a confirmed name; without a dialog service nothing opens and the
  // result is false.
  bool execute();

  // The user confirmed `path` with filter `filterIndex`; returns whether the dialog closes.
  bool confirm(std::string path, int filterIndex);

  Handler onCanClose;

 private:
  Form& m_owner;
  std::string m_filter;
  bool m_withPicturePreview;
  std::string m_fileName;
  int m_filterIndex = 1;
};

// The colour dialog: the colour it offers and returns.
class ColorDialog {
 public:
  explicit ColorDialog(Form& owner) : m_owner(owner) {}

  TColor color() const { return m_color; }
  void setColor(TColor color) { m_color = color; }

  // Shows the dialog with the colour preselected. The close notification runs as the dialog
  // window goes, after OK and Cancel alike and before the chosen colour is stored, so it
  // still sees the colour from before; the colour is stored after OK only. Returns whether
  // the user chose OK; without a dialog service nothing opens and the result is false.
  bool execute();

  Handler onClose;

 private:
  Form& m_owner;
  TColor m_color = clBlack;
};

}  // namespace tintaro
