#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <memory>
#include "platform/byte_sink.h"

namespace tintaro {

// Writes a new version of a file into a temporary file beside it and renames it over the
// target only when complete, so a failure leaves an existing file as it was and no temporary
// file behind. The new file keeps an existing file's permissions; a link is written through
// to the file it names.
class SafeFileWriter : public ByteSink {
 public:
  // `durable` flushes the data to the disk before the rename. Raises FileCreateError naming
  // `fileName` when the target cannot be created.
  explicit SafeFileWriter(std::string fileName, bool durable = false);
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;
  ~SafeFileWriter() override;

  // Raises StreamWriteError when the data cannot be written.
  void write(const void* data, std::size_t size) override;
  using ByteSink::write;

  // Completes the file and puts it in place; without this the target stays untouched.
  void commit();

 private:
  void flushBuffer();
  void writeOut(const void* data, std::size_t size);
  void discard();

  std::string m_fileName;
  std::string m_targetPath;
  std::string m_tempPath;
  int m_fd = -1;
  bool m_durable;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_used = 0;
};

// Replaces a file by the given bytes.
void replaceFile(const std::string& fileName, std::string_view content, bool durable = false);

}  // namespace tintaro
