#pragma once
// Counting, dumping and merging plain keyed objects (maps of the dynamic value).
#include <cstddef>
#include <string>

#include "runtime/value.h"

class ObjectUtils {
 public:
  static std::size_t GetLength(const rt::Value& object);
  // "{", then " key = value" per line in key order, nested maps indented by one more space, "}".
  static std::string Dump(const rt::Value& object, const std::string& indent = "");
  // Copies source's keys into target: all of them with overwrite, otherwise only where the
  // target's value counts as false (absent, null, false, 0, NaN, "").
  static void Merge(rt::Value& target, const rt::Value& source, bool overwrite = false);
};
