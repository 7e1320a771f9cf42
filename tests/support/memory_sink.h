#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/byte_sink.h"
#include "platform/base/errors.h"

namespace tintaro::test {

// Collects what an encoder writes. With a limit it behaves like a full disk: the write that
// would go past the limit stores what fits and raises StreamWriteError.
class MemorySink : public ByteSink {
 public:
  MemorySink() = default;
  explicit MemorySink(std::size_t failAfter) : m_limit(failAfter) {}

  void write(const void* data, std::size_t size) override {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    ++m_writes;
    if (size > m_limit - m_bytes.size()) {
      m_bytes.insert(m_bytes.end(), bytes, bytes + (m_limit - m_bytes.size()));
      throw StreamWriteError();
    }
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
  }
  using ByteSink::write;

  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  int writes() const { return m_writes; }

 private:
  std::size_t m_limit = std::numeric_limits<std::size_t>::max();
  std::vector<std::uint8_t> m_bytes;
  int m_writes = 0;
};

}  // namespace tintaro::test
