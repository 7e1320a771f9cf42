#pragma once

#include <cstdint>

namespace tintaro {

// A picture that is made row by row as an encoder asks for it, so that no picture of the
// full size is ever held. Rows are numbered from the top; each is width() pixels of red,
// green and blue bytes. Rows with the same key have the same pixels, which lets an encoder
// reuse work for repeated rows.
class PictureRows {
 public:
  virtual ~PictureRows() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual int rowKey(int y) const = 0;
  // Valid until the next call.
  virtual const std::uint8_t* row(int y) = 0;
};

}  // namespace tintaro
