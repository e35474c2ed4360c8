/*
 * Holds a map in memory and moves it to and from one file, in the form that the type string
 * selects. Reading decodes the file and merges it over what data() already holds, so defaults must
 * be in place before read. Writing encodes the whole map. Upload works from the file, not from the
 * map.
 */
#include "core/SaveData.h"

#include "network/Network.h"
#include "runtime/amf3.h"
#include "runtime/http.h"
#include "runtime/trace.h"
#include "runtime/value_json.h"

namespace {
constexpr std::string_view kWho = "SaveData";
}

// The version given here is itself a default: a "version" key in the stored file replaces it on
// read.
SaveData::SaveData(int dir, std::string fileName, unsigned version, std::string type)
    : _dir(dir), _fileName(std::move(fileName)), _type(std::move(type)), _data(rt::Value::Map{{"version", version}}) {}

bool SaveData::read() {
  if (_type == TYPE_BINARY) return readBinary();
  if (_type == TYPE_JSON) return readJSON();
  return false;
}

bool SaveData::write() {
  if (_type == TYPE_BINARY) return writeBinary();
  if (_type == TYPE_JSON) return writeJSON();
  return false;
}

bool SaveData::readBinary() {
  // A missing file, as on a first run, gives false without a trace line; the failures further down
  // are traced.
  if (!Files::exists(_dir, _fileName)) return false;
  auto bytes = Files::readBytes(_dir, _fileName, kWho);
  if (!bytes) return false;
  auto decoded = rt::amf3::decode(*bytes);
  if (!decoded) {
    rt::trace(std::string(kWho) + ": cannot decode " + _fileName + ": " + decoded.error());
    return false;
  }
  return merge(decoded.value());
}

bool SaveData::readJSON() {
  if (!Files::exists(_dir, _fileName)) return false;
  auto stored = Files::readJsonMap(_dir, _fileName, kWho);
  return stored && merge(*stored);
}

bool SaveData::merge(const rt::Value& stored) {
  // Matters for the binary form, which can decode to any value; readJsonMap has already turned
  // away anything but a map.
  if (!stored.isMap()) {
    rt::trace(std::string(kWho) + ": " + _fileName + " holds a " + stored.typeName() + ", not a record");
    return false;
  }
  // The merge is one level deep. Defaults {a: 1, b: 2} and a stored {b: 5} give {a: 1, b: 5}, but
  // a nested map is replaced whole, so defaults inside it are lost.
  for (const auto& [key, value] : stored.asMap()) _data[key] = value;
  return true;
}

bool SaveData::writeBinary() {
  auto bytes = rt::amf3::encode(_data);
  if (!bytes) {
    rt::trace(std::string(kWho) + ": cannot encode " + _fileName + ": " + bytes.error());
    return false;
  }
  return Files::writeBytes(_dir, _fileName, bytes.value(), kWho);
}

bool SaveData::writeJSON() { return Files::writeBytes(_dir, _fileName, rt::toJson(_data), kWho); }

bool SaveData::remove() {
  if (!Files::exists(_dir, _fileName)) return false;
  rt::Status removed = Files::storage().remove(_dir, _fileName);
  if (!removed) rt::trace(std::string(kWho) + ": " + removed.error());
  return removed.ok();
}

void SaveData::upload(const std::string& url) {
  // Changes in data() that have not been written are not part of what is sent.
  if (!Files::exists(_dir, _fileName)) return;
  auto path = Files::storage().path(_dir, _fileName);
  if (!path) return;
  // The handler captures nothing, so this record may be gone by the time the answer comes.
  rt::Http::shared().upload(url, path.value(), Network::UPLOAD_FILE_FIELD, {}, [](rt::HttpResponse response) {
    if (response.ok()) return;
    // Refused is tested first, whatever the status. Otherwise status 0 means no answer came
    // ("transfer"), and a status such as 404 gives "answer".
    const char* phase = response.outcome == rt::HttpResponse::Outcome::Refused ? "refused"
                        : response.status == 0                                 ? "transfer"
                                                                               : "answer";
    rt::trace(std::string(kWho) + ": upload error " + std::to_string(response.status));
    rt::trace(std::string(kWho) + ": upload phase " + phase);
    rt::trace(std::string(kWho) + ": " + response.error);
  });
}

std::string SaveData::toString() const { return Files::describe(_data, "\r\n"); }
