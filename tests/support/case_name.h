#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tintaro::test {

// Names each row of a parameterised test after its `name` field.
struct CaseName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& row) const {
    return row.param.name;
  }
};

}  // namespace tintaro::test
