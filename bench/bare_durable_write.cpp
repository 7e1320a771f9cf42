// The least a program can do to replace a file of N bytes so that a crash leaves the old file
// or the new one: a temporary file beside it, large writes of a ready buffer, fsync, rename
// over the target, fsync of the folder.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bare_durable_write N out.bin\n");
    return 2;
  }
  char* end = nullptr;
  const long long total = std::strtoll(argv[1], &end, 10);
  if (*end != '\0' || total < 0) {
    std::fprintf(stderr, "bare_durable_write: N must be a byte count\n");
    return 2;
  }
  const std::string target = argv[2];
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    std::perror(temp.c_str());
    return 1;
  }
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  auto left = static_cast<unsigned long long>(total);
  // A small file touches no more memory than it needs.
  std::vector<char> buffer(left < kChunk ? static_cast<std::size_t>(left) : kChunk, 'x');
  while (left > 0) {
    const std::size_t size = left < kChunk ? static_cast<std::size_t>(left) : kChunk;
    const ssize_t written = ::write(fd, buffer.data(), size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      std::perror(temp.c_str());
      ::unlink(temp.c_str());
      return 1;
    }
    left -= static_cast<unsigned long long>(written);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.c_str(), target.c_str()) != 0) {
    std::perror(target.c_str());
    ::unlink(temp.c_str());
    return 1;
  }
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::fsync(dir) != 0) {
    std::perror(folder.c_str());
    return 1;
  }
  ::close(dir);
  return 0;
}
