#pragma once
// One map of values kept in one JSON file, or fetched as a JSON answer over HTTP.
#include <memory>
#include <string>
#include <string_view>

#include "file/Files.h"
#include "runtime/event.h"
#include "runtime/value.h"

class JsonFile : public rt::EventDispatcher {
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

  // Fetches the URL: a form post of the fields (a map; each value as its text) when there are
  // any, else a plain GET; cache lets a form post take a cached answer. Between frames the answer
  // replaces data() (an empty answer leaves an empty map) and rt::events::COMPLETE is sent. A
  // failed transfer, or an answer that is not a JSON object, is traced and nothing is sent.
  void download(const std::string& url, const rt::Value& fields = rt::Value(), bool cache = false);

  std::string toString() const;

 private:
  void retarget(int dir, std::string fileName);
  void received(const std::string& answer);

  // Answers check it, so that one arriving after this file is gone is dropped.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

  int _dir;
  std::string _fileName;
  rt::Value _data;
};
