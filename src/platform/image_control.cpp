/*
 * Keeps an image control's size in its own fields and its picture as an optional bitmap made
 * lazily at that size; setting or clearing the picture refreshes the view.
 */
#include "platform/image_control.h"

#include <utility>

namespace tintaro {

ImageControl::ImageControl(Form& owner, int width, int height, bool visible)
    : Control(owner), m_width(width), m_height(height) {
  setVisible(visible);
}

void ImageControl::setSize(int width, int height) {
  // Only the fields change: the view is not refreshed and an existing picture keeps its size.
  m_width = width;
  m_height = height;
}

RgbBitmap& ImageControl::canvas() {
  if (!m_picture) {
    // The bitmap takes the size current at first drawing.
    m_picture.emplace(m_width, m_height);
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
