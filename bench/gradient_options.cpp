// Times, inside one process, what a job with options adds to the classic job: reading the
// options from the command line and building the table along the stops in a perceptual
// space, beside the classic table. The process-level comparison is bench/run's case f; this
// shows where its difference comes from, free of the start-up's noise.
// Usage: gradient_options [ITERATIONS]   Prints microseconds per table, median of 15 rounds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gradient/gradient_table.h"
#include "ui/job_options.h"

namespace {

template <typename Work>
double microsecondsPer(int iterations, Work&& work) {
  std::vector<double> rounds;
  for (int round = 0; round < 15; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < iterations; ++i) {
      work();
    }
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    rounds.push_back(spent.count() / iterations);
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[rounds.size() / 2];
}

// The table as a job builds it, options read from its command line.
std::size_t jobTable(const tintaro::CommandLine& commandLine) {
  const tintaro::JobOptions options = tintaro::takeJobOptions(commandLine);
  const tintaro::GradientTable table = tintaro::buildGradientTable(
      options.arguments.paramStr(1), options.arguments.paramStr(2), options.gradient);
  return table.RedCodes[100].size();
}

}  // namespace

int main(int argc, char** argv) {
  const int iterations = argc > 1 ? std::atoi(argv[1]) : 2000;
  if (iterations < 1) {
    std::fprintf(stderr, "gradient_options: ITERATIONS must be at least 1\n");
    return 2;
  }
  const std::vector<std::string> job{"FF0000", "0000FF", "f.js", "256"};
  const auto line = [&job](std::vector<std::string> options) {
    options.insert(options.begin(), "tintaro");
    options.insert(options.end(), job.begin(), job.end());
    return tintaro::CommandLine(std::move(options));
  };
  std::vector<std::string> most{"--in", "oklab"};
  for (int i = 0; i < tintaro::kMaxExtraStops; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "%02X%02X%02X", i, 255 - i, i * 7 % 256);
    most.insert(most.end(), {"--stop", code});
  }
  const struct {
    const char* name;
    tintaro::CommandLine commandLine;
  } cases[] = {
      {"classic", line({})},
      {"oklab", line({"--in", "oklab"})},
      {"oklch + 3 stops",
       line({"--in", "oklch", "--stop", "FFFFFF@25", "--stop", "00FF00", "--stop", "FFCC00@75"})},
      {"oklab + 254 stops", line(most)},
  };
  std::size_t sink = 0;
  for (const auto& c : cases) {
    const double us = microsecondsPer(iterations, [&] { sink += jobTable(c.commandLine); });
    std::printf("%-20s %8.1f us per table\n", c.name, us);
  }
  return sink == 0 ? 1 : 0;
}
