#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tintaro::fuzz {

// A broken property travels as this, not as a std::exception, so that no handler of the
// program can take it for an error of its own.
struct BrokenProperty {
  std::string_view what;
};

inline void require(bool holds, std::string_view what) {
  if (!holds) {
    throw BrokenProperty{what};
  }
}

// Runs the checks of one input. A broken property ends the run like a crash, once the
// objects of the input have been cleaned up, so that libFuzzer keeps the input and the
// script reports it as a finding.
template <typename Checks>
int runChecks(Checks&& checks) {
  try {
    return checks();
  } catch (const BrokenProperty& broken) {
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(broken.what.size()),
                 broken.what.data());
    std::abort();
  }
}

}  // namespace tintaro::fuzz
