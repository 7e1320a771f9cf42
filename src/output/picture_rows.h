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

// The key of the row an encoder last fetched, so that it fetches and converts a row only when
// it differs from that one.
class LastRowKey {
 public:
  // Whether `key` is the key remembered, which is never so before the first row; a different
  // key is remembered from then on.
  bool repeats(int key) {
    if (m_known && key == m_key) {
      return true;
    }
    m_known = true;
    m_key = key;
    return false;
  }

 private:
  bool m_known = false;
  int m_key = 0;
};

}  // namespace tintaro
