/*
 * Keeps an image control's size in its bounds and its picture as an optional bitmap. canvas()
 * makes the bitmap lazily, and setting or clearing the picture refreshes the view.
 */
#include "platform/controls/image_control.h"

#include <utility>

namespace tintaro {

ImageControl::ImageControl(Form& owner, int width, int height, bool visible) : Control(owner) {
  setBounds({0, 0, width, height});
  setVisible(visible);
}

void ImageControl::setSize(int width, int height) {
  Bounds bounds = this->bounds();
  bounds.width = width;
  bounds.height = height;
  setBounds(bounds);
}

RgbBitmap& ImageControl::canvas() {
  if (!m_picture) {
    // The bitmap takes the size the bounds have at first drawing; a later setSize leaves an
    // existing bitmap as it is.
    m_picture.emplace(width(), height());
  }
  return *m_picture;
}

void ImageControl::setPicture(RgbBitmap picture) {
  m_picture = std::move(picture);
  updateView();
}

void ImageControl::clearPicture() {
  if (m_picture) {
    m_picture.reset();
    updateView();
  }
}

}  // namespace tintaro
