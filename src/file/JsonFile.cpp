#include "file/JsonFile.h"

#include "runtime/value_json.h"

namespace {
constexpr std::string_view kWho = "JsonFile";
}

JsonFile::JsonFile(int dir, std::string fileName, rt::Value::Map data)
    : _dir(dir), _fileName(std::move(fileName)), _data(std::move(data)) {}

void JsonFile::setDir(int dir, std::string fileName) {
  _dir = dir;
  _fileName = std::move(fileName);
}

void JsonFile::retarget(int dir, std::string fileName) {
  if (dir >= 0 && !fileName.empty()) setDir(dir, std::move(fileName));
}

bool JsonFile::write(int dir, std::string fileName) {
  retarget(dir, std::move(fileName));
  return Files::writeBytes(_dir, _fileName, rt::toJson(_data), kWho);
}

bool JsonFile::read(bool replace, int dir, std::string fileName) {
  retarget(dir, std::move(fileName));
  if (!Files::exists(_dir, _fileName)) return false;
  auto stored = Files::readJsonMap(_dir, _fileName, kWho);
  if (!stored) return false;
  if (replace) {
    _data = std::move(*stored);
  } else {
    for (const auto& [key, value] : stored->asMap()) _data[key] = value;
  }
  return true;
}

std::string JsonFile::toString() const { return Files::describe(_data, "\n"); }
