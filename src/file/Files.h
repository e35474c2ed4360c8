#pragma once
// The directory codes every storage class uses, and the file steps they share: each failure is
// written to the trace under the caller's name and the caller sees only whether it worked.
#include <optional>
#include <string>
#include <string_view>

#include "runtime/storage.h"
#include "runtime/value.h"

class Files {
 public:
  static constexpr int DIR_DOCUMENT = rt::Storage::Documents;
  static constexpr int DIR_LIBRARY = rt::Storage::Library;
  static constexpr int DIR_CACHE = rt::Storage::Cache;

  static rt::Storage& storage() { return rt::Storage::current(); }
  static bool exists(int dir, std::string_view name) { return storage().exists(dir, name); }

  // The file's bytes; nothing (and a trace line) when it exists but cannot be read.
  static std::optional<std::string> readBytes(int dir, std::string_view name, std::string_view who);
  static bool writeBytes(int dir, std::string_view name, std::string_view bytes, std::string_view who);
  // A file holding one JSON object; anything else is traced and gives nothing.
  static std::optional<rt::Value> readJsonMap(int dir, std::string_view name, std::string_view who);

  // The debug listing of a map: "{", one TAB-indented "key : text" line per key (null and
  // undefined as their type name in brackets), "}", each line ended by newline.
  static std::string describe(const rt::Value& map, std::string_view newline);
};
