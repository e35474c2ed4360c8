#pragma once
// One map of values kept in one JSON file.
#include <string>
#include <string_view>

#include "file/Files.h"
#include "runtime/value.h"

class JsonFile {
 public:
  explicit JsonFile(int dir = Files::DIR_LIBRARY, std::string fileName = "temp.json", rt::Value::Map data = {});

  rt::Value& data() { return _data; }
  const rt::Value& data() const { return _data; }
  void set(std::string_view key, rt::Value value) { _data[key] = std::move(value); }
  const rt::Value& get(std::string_view key) const { return _data.at(key); }

  void setDir(int dir, std::string fileName);
  // A directory code of 0 or more together with a non-empty name first retargets the file.
  // Writes atomically; a failure is traced and leaves the old file.
  bool write(int dir = -1, std::string fileName = "");
  // False for a missing file, and for one that is not a JSON object (traced); data() is then
  // unchanged. Otherwise the stored map replaces data() (replace) or its keys are copied in.
  bool read(bool replace = false, int dir = -1, std::string fileName = "");

  std::string toString() const;

 private:
  void retarget(int dir, std::string fileName);

  int _dir;
  std::string _fileName;
  rt::Value _data;
};
