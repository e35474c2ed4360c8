/*
 * Turns runtime values into JSON text and back. Writing goes through toTree, which copies the
 * value recursively into an ordered JSON tree that is then dumped. Reading builds no such tree:
 * the parser calls Builder for each token, and Builder fills root directly, with open_ pointing at
 * the containers not yet closed. Both directions share the date key, so a date with a finite time
 * survives the round trip.
 */
#include "runtime/value_json.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace rt {
namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kDateKey = "$date";

Json toTree(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Undefined:
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Boolean: return v.asBool();
    case Value::Kind::Integer: return v.asInt();
    case Value::Kind::Double: {
      double d = v.asDouble();
      return std::isfinite(d) ? Json(d) : Json(nullptr);
    }
    case Value::Kind::String: return v.asString();
    case Value::Kind::Date: {
      Json date = Json::object();
      double ms = v.asDate().ms;
      // A date without a finite time is written with null and reads back as a plain map, since
      // end_object needs a number to make a date.
      date[kDateKey] = std::isfinite(ms) ? Json(ms) : Json(nullptr);
      return date;
    }
    case Value::Kind::Array: {
      Json a = Json::array();
      for (const Value& e : v.asArray()) a.push_back(toTree(e));
      return a;
    }
    case Value::Kind::Map: {
      Json m = Json::object();
      for (const auto& [k, e] : v.asMap()) {
        if (!e.isUndefined()) m[k] = toTree(e);
      }
      return m;
    }
  }
  return nullptr;
}

// Builds the value while parsing, so the depth limit holds before any deep tree exists.
class Builder : public nlohmann::json_sax<Json> {
 public:
  explicit Builder(int maxDepth) : maxDepth_(maxDepth) {}

  Value root;
  std::string error;

  bool null() override { return add(nullptr); }
  bool boolean(bool b) override { return add(b); }
  bool number_integer(std::int64_t i) override { return add(i); }
  bool number_unsigned(std::uint64_t u) override { return add(u); }
  bool number_float(double d, const std::string&) override { return add(d); }
  bool string(std::string& s) override { return add(std::move(s)); }
  bool binary(Json::binary_t&) override { return add(nullptr); }  // never produced from text
  bool key(std::string& k) override {
    // Kept until the next value is placed. A nested object may overwrite it, because that object
    // already took its slot when it was opened.
    key_ = std::move(k);
    return true;
  }
  bool start_object(std::size_t) override { return open(Value::Map{}); }
  bool start_array(std::size_t) override { return open(Value::Array{}); }
  bool end_object() override {
    Value& m = *open_.back();
    const Value* ms = m.find(kDateKey);
    // The date replaces the map in its own slot, so the parent needs no change. {"$date": 0}
    // becomes a date, while {"$date": 0, "x": 1} stays a map.
    if (m.size() == 1 && ms && ms->isNumber()) m = Value::date(ms->asDouble());
    open_.pop_back();
    return true;
  }
  bool end_array() override {
    open_.pop_back();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  // Containers stay put while open: nothing is added to their parent until they close.
  Value* place(Value v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    Value& parent = *open_.back();
    if (parent.isArray()) {
      parent.push(std::move(v));
      return &parent.mutableArray().back();
    }
    Value& slot = parent.mutableMap()[key_];
    slot = std::move(v);
    return &slot;
  }
  bool add(Value v) {
    place(std::move(v));
    return true;
  }
  bool open(Value container) {
    // Tested before the container is placed: with maxDepth 2, [[1]] passes at sizes 0 and 1, and a
    // third "[" inside them finds size 2 and stops the parse.
    if (int(open_.size()) >= maxDepth_) {
      error = "nesting deeper than " + std::to_string(maxDepth_);
      return false;
    }
    open_.push_back(place(std::move(container)));
    return true;
  }

  int maxDepth_;
  std::vector<Value*> open_;
  std::string key_;
};

}  // namespace

std::string toJson(const Value& value, int indent) {
  // Invalid UTF-8 in a string cannot be JSON; it is replaced rather than failing the record.
  return toTree(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

Result<Value> fromJson(std::string_view text, int maxDepth) {
  Builder b(maxDepth);
  // A callback that returns false ends the parse, and so does text left over after the first
  // value. The root may then be half built and is dropped with b.
  bool ok = Json::sax_parse(text.begin(), text.end(), &b);
  if (!ok) return Result<Value>::failure(b.error.empty() ? "invalid JSON" : b.error);
  return std::move(b.root);
}

}  // namespace rt
