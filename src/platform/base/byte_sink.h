#pragma once

#include <cstddef>
#include <string_view>

namespace tintaro {

// Where an encoder puts the bytes of a file. A failed write raises StreamWriteError.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const void* data, std::size_t size) = 0;
  void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }
};

}  // namespace tintaro
