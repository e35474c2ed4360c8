#pragma once
// Names for the cases of parameterised tests, as test output and ctest show them: the same at
// every build (never the bytes of a parameter), and fit for --gtest_filter and ctest -R.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testnames {

// The words of a description joined by underscores: "held 250 ms" -> "held_250_ms".
inline std::string caseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      gap = !name.empty();
      continue;
    }
    if (gap) name += '_';
    name += c;
    gap = false;
  }
  return name;
}

// Names each case by its name member.
struct ByName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return caseName(info.param.name);
  }
};

}  // namespace testnames
