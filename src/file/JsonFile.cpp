/*
 * Moves one map of values between memory, a JSON file and an HTTP answer. write() and read() go
 * through Files at the current directory and name, which both may first retarget for this and
 * later calls. A download hands its answer to a callback ending in received(), which swaps the map
 * before it notifies listeners.
 */
#include "file/JsonFile.h"

#include "runtime/http.h"
#include "runtime/trace.h"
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

// Both parts must be given: a directory with the default empty name, or a name with the default
// -1, leaves the old target whole.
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
    // Stored values win and keys only in memory stay: {a:1, b:2} with a stored {b:3} becomes {a:1,
    // b:3}.
    for (const auto& [key, value] : stored->asMap()) _data[key] = value;
  }
  return true;
}

void JsonFile::download(const std::string& url, const rt::Value& fields, bool cache) {
  std::weak_ptr<bool> alive = _alive;
  rt::HttpHandler done = [this, alive](rt::HttpResponse response) {
    // The handler holds a bare this, so the check comes before any member is used.
    if (alive.expired()) return;
    if (!response.ok()) {
      rt::trace(std::string(kWho) + ": " + response.error);
      return;
    }
    received(response.body);
  };
  if (fields.size() == 0) {
    rt::Http::shared().get(url, std::move(done));
    return;
  }
  rt::FormFields form;
  for (const auto& [name, value] : fields.asMap()) form.emplace_back(name, value.toString());
  rt::Http::shared().postForm(url, form, std::move(done), cache);
}

void JsonFile::received(const std::string& answer) {
  if (answer.empty()) {
    _data = rt::Value::Map{};
  } else {
    rt::trace("json parse(" + answer + ")");
    auto parsed = rt::fromJson(answer);
    if (!parsed || !parsed.value().isMap()) {
      rt::trace(std::string(kWho) + ": the answer is not a JSON object" + (parsed ? "" : ": " + parsed.error()));
      return;
    }
    _data = std::move(parsed).value();
  }
  rt::Event complete(rt::events::COMPLETE);
  dispatchEvent(complete);
}

std::string JsonFile::toString() const { return Files::describe(_data, "\n"); }
