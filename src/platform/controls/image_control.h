#pragma once

#include <optional>

#include "platform/base/rgb_bitmap.h"
#include "platform/controls/control.h"

namespace tintaro {

// An image control that holds at most one picture. Drawing on it while it holds none first
// gives it a new white bitmap of the control's own size.
class ImageControl : public Control {
 public:
  ImageControl(Form& owner, int width, int height, bool visible);
  ControlKind kind() const override { return ControlKind::Image; }

  int width() const { return bounds().width; }
  int height() const { return bounds().height; }
  void setSize(int width, int height);

  bool hasPicture() const { return m_picture.has_value(); }
  const RgbBitmap* picture() const { return m_picture ? &*m_picture : nullptr; }
  // The drawing surface; makes the white bitmap when there is none.
  RgbBitmap& canvas();
  void setPicture(RgbBitmap picture);
  void clearPicture();

  // Shows the current picture at once while the window is on screen.
  void repaint() { updateView(); }

 private:
  std::optional<RgbBitmap> m_picture;
};

}  // namespace tintaro
