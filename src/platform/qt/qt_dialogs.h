#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

#include "platform/base/window_system.h"

namespace tintaro::qt {

// Where the colour dialog's outer frame goes: centred across the monitor, a third of the free
// height above it. The frame is the client area grown by the window manager's `frame`.
QPoint colourDialogFramePosition(const QRect& monitor, const QSize& clientSize,
                                 const QMargins& frame);

// The file save dialogs and the colour dialog, always the toolkit's own widgets: a desktop's
// native dialog would ignore where it is put and act on the file by itself.
class QtDialogs : public DialogService {
 public:
  explicit QtDialogs(std::function<QWidget*(Form&)> windowOf) : m_windowOf(std::move(windowOf)) {}

  bool runSaveDialog(Form& owner, SaveDialog& dialog, bool withPicturePreview) override;
  std::optional<TColor> runColorDialog(Form& owner, TColor initial) override;
  // In qt_stop_list_dialog.cpp.
  bool runStopListDialog(Form& owner, StopListDialog& dialog) override;

 private:
  std::function<QWidget*(Form&)> m_windowOf;
};

}  // namespace tintaro::qt
