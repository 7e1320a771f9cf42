// The least a program can do to produce a file of N bytes: large writes of a ready buffer.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bare_write N out.bin\n");
    return 2;
  }
  char* end = nullptr;
  const long long total = std::strtoll(argv[1], &end, 10);
  if (*end != '\0' || total < 0) {
    std::fprintf(stderr, "bare_write: N must be a byte count\n");
    return 2;
  }
  const int fd = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) {
    std::perror(argv[2]);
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
      std::perror(argv[2]);
      return 1;
    }
    left -= static_cast<unsigned long long>(written);
  }
  if (::close(fd) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
