#pragma once
// A save record: a map of values in one file, binary (AMF 3) or JSON. Owners construct it, put
// their defaults into data(), read, and write after each change that must survive.
#include <string>
#include <string_view>

#include "file/Files.h"
#include "runtime/value.h"

class SaveData {
 public:
  static constexpr int DIR_DOCUMENT = Files::DIR_DOCUMENT;
  static constexpr int DIR_LIBRARY = Files::DIR_LIBRARY;
  static constexpr int DIR_CACHE = Files::DIR_CACHE;
  static constexpr std::string_view TYPE_BINARY = "binary";
  static constexpr std::string_view TYPE_JSON = "json";

  SaveData(int dir, std::string fileName, unsigned version = 0, std::string type = std::string(TYPE_BINARY));

  rt::Value& data() { return _data; }
  const rt::Value& data() const { return _data; }
  void setData(rt::Value::Map data) { _data = std::move(data); }

  // False when there is no file, the form is unknown, or the file cannot be read or decoded
  // (traced); data() is then unchanged. Otherwise each stored top-level key replaces data()'s.
  bool read();
  bool readBinary();
  bool readJSON();
  // Replaces the file atomically. A failure is traced and leaves the old file; the result is
  // for whoever wants it, the app's owners go on either way.
  bool write();
  bool writeBinary();
  bool writeJSON();
  // Deletes the file; false when there was none. data() stays.
  bool remove();
  // Sends the file, if there is one, to the URL as a multipart file upload. A failure is only
  // traced, in three lines: the error number (the HTTP status, 0 without an answer), the phase
  // it failed in, and the error text.
  void upload(const std::string& url);

  std::string toString() const;

 private:
  bool merge(const rt::Value& stored);

  int _dir;
  std::string _fileName;
  std::string _type;
  rt::Value _data;
};
