// Reading a settings file just under the size limit: one that makes a key 512 levels deep and
// deletes it again, over and over, against one of the same size that holds plain values.
// Prints the median time of each, on the clock and in processor time (which a busy machine
// disturbs less). With two file names it writes the two files instead, so
// that bench/run can time the program loading them.
//
//   registry_load [RUNS]
//   registry_load --write CRAFTED PLAIN

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "platform/system/registry/registry_text.h"

namespace {

constexpr std::size_t kTargetSize = std::size_t{15} << 20;

std::string craftedText() {
  std::string deep = "HKEY_CURRENT_USER";
  for (int level = 0; level < 512; ++level) {
    deep += "\\a";
  }
  const std::string cycle = "[" + deep + "]\r\n[-HKEY_CURRENT_USER\\a]\r\n";
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
  while (text.size() + cycle.size() < kTargetSize) {
    text += cycle;
  }
  return text;
}

std::string plainText() {
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\P]\r\n";
  const std::string filler(1000, 'x');
  for (int i = 0; text.size() + filler.size() + 32 < kTargetSize; ++i) {
    text += "\"v" + std::to_string(i) + "\"=\"" + filler + "\"\r\n";
  }
  return text;
}

struct Times {
  double wallMs;
  double cpuMs;
};

Times medianMilliseconds(const std::string& text, int runs) {
  std::vector<double> times;
  std::vector<double> cpuTimes;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    const tintaro::RegistryParseResult result = tintaro::parseRegistryText(text);
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    cpuTimes.push_back(1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    if (result.problem != tintaro::RegistryParseResult::Problem::none) {
      std::fprintf(stderr, "registry_load: the text does not read (line %d)\n", result.line);
      std::exit(1);
    }
    times.push_back(elapsed.count());
  }
  std::sort(times.begin(), times.end());
  std::sort(cpuTimes.begin(), cpuTimes.end());
  return {times[times.size() / 2], cpuTimes[cpuTimes.size() / 2]};
}

bool writeFile(const char* name, const std::string& text) {
  std::ofstream out(name, std::ios::binary);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
    if (!writeFile(argv[2], craftedText()) || !writeFile(argv[3], plainText())) {
      std::fprintf(stderr, "registry_load: cannot write the files\n");
      return 1;
    }
    return 0;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string crafted = craftedText();
  const std::string plain = plainText();
  const Times craftedMs = medianMilliseconds(crafted, runs);
  const Times plainMs = medianMilliseconds(plain, runs);
  std::printf("512-level key made and deleted (%.1f MB): %8.1f ms, %8.1f ms processor\n",
              static_cast<double>(crafted.size()) / 1e6, craftedMs.wallMs, craftedMs.cpuMs);
  std::printf("plain values of the same size (%.1f MB):   %8.1f ms, %8.1f ms processor\n",
              static_cast<double>(plain.size()) / 1e6, plainMs.wallMs, plainMs.cpuMs);
  std::printf("ratio: %.2f, processor %.2f\n", craftedMs.wallMs / plainMs.wallMs,
              craftedMs.cpuMs / plainMs.cpuMs);
  return 0;
}
