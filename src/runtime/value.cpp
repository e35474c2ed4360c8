/*
 * Implements the dynamic value and its map. The as...() reads check the kind and fall back, the
 * to...() reads convert by script rules, and the mutable accessors replace a value of another kind
 * with an empty container before giving a reference. kind() is the variant's index, so Kind and
 * the variant's alternatives must keep the same order. MapBox owns a heap-allocated Map and copies
 * it in full. Map stores entries in a deque and, once large enough, a StringIndex of their
 * positions, which must be rebuilt whenever positions shift.
 */
#include "runtime/value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace rt {
namespace {

// at() returns a reference, so a miss needs an object that outlives the call; all misses share
// this one.
const Value& undefinedValue() {
  static const Value v = Value::undefined();
  return v;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Number("...") of a script: surrounding blanks ignored, "" is 0, hex with 0x, else decimal.
double parseNumber(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  if (s.empty()) return 0;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  // Tested before the sign is taken off: "0x10" is 16, while "-0x10" goes on to the decimal
  // parser, which stops at the x, and gives NaN.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    std::uint64_t u = 0;
    auto [end, ec] = std::from_chars(s.data() + 2, s.data() + s.size(), u, 16);
    return ec == std::errc() && end == s.data() + s.size() ? double(u) : nan;
  }
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s == "Infinity") return negative ? -INFINITY : INFINITY;
  // from_chars would also take "inf" and "nan", which a script does not.
  if (s.empty() || !(std::isdigit((unsigned char)s.front()) || s.front() == '.')) return nan;
  double d = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return negative ? -INFINITY : INFINITY;
  // The whole text has to be consumed: "12px" stops at the p and gives NaN, not 12.
  if (ec != std::errc() || end != s.data() + s.size()) return nan;
  return negative ? -d : d;
}

std::string numberText(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";
  // Whole numbers below 1e21 print without exponent or fraction, at most 21 digits and a sign,
  // which fits buf. 1e21 itself goes on to to_chars and becomes "1e+21".
  if (d == std::trunc(d) && std::fabs(d) < 1e21) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", d == 0 ? 0.0 : d);  // no "-0"
    return buf;
  }
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, ec == std::errc() ? end : buf);
}

std::string dateText(double ms) {
  // The range a script date can hold, which also keeps time_t and the year in bounds.
  if (!std::isfinite(ms) || std::fabs(ms) > 8.64e15) return "Invalid Date";
  // Rounding down rather than toward zero keeps the millisecond part at 0 to 999 before 1970: -1
  // gives secs -1 and 999 ms, hence 1969-12-31T23:59:59.999Z.
  double secs = std::floor(ms / 1000);
  std::time_t t = std::time_t(secs);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms - secs * 1000));
  return buf;
}

}  // namespace

Value::MapBox::MapBox() : map(std::make_unique<Map>()) {}
Value::MapBox::MapBox(Map m) : map(std::make_unique<Map>(std::move(m))) {}
Value::MapBox::MapBox(const MapBox& o) : map(std::make_unique<Map>(*o.map)) {}
Value::MapBox& Value::MapBox::operator=(const MapBox& o) {
  // The copy is complete before the old map is released, so o may be nested inside the map being
  // replaced.
  if (this != &o) map = std::make_unique<Map>(*o.map);
  return *this;
}
// Defined here because Map is still incomplete where the header declares MapBox, and unique_ptr
// needs the full type to delete it.
Value::MapBox::~MapBox() = default;
bool Value::MapBox::operator==(const MapBox& o) const { return *map == *o.map; }

// A default Value is null, so undefined has to be put in explicitly.
Value Value::undefined() {
  Value v;
  v.v_ = Undefined{};
  return v;
}

const char* Value::typeName() const {
  switch (kind()) {
    case Kind::Undefined: return "undefined";
    case Kind::Boolean: return "boolean";
    case Kind::Integer:
    case Kind::Double: return "number";
    case Kind::String: return "string";
    default: return "object";
  }
}

bool Value::asBool(bool fallback) const { return isBool() ? std::get<bool>(v_) : fallback; }

std::int64_t Value::asInt(std::int64_t fallback) const {
  if (isInteger()) return std::get<std::int64_t>(v_);
  // A double of 3.0 gives 3; 2.5 gives the fallback, and so does NaN, which is not equal to its
  // own truncation.
  if (isDouble()) {
    double d = std::get<double>(v_);
    // 2^63 itself is out of range; every double below it converts exactly.
    if (d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0) return std::int64_t(d);
  }
  return fallback;
}

double Value::asDouble(double fallback) const {
  if (isInteger()) return double(std::get<std::int64_t>(v_));
  if (isDouble()) return std::get<double>(v_);
  return fallback;
}

Value::Date Value::asDate(Date fallback) const { return isDate() ? std::get<Date>(v_) : fallback; }

const std::string& Value::asString() const {
  static const std::string empty;
  return isString() ? std::get<std::string>(v_) : empty;
}

const Value::Array& Value::asArray() const {
  static const Array empty;
  return isArray() ? std::get<Array>(v_) : empty;
}

const Value::Map& Value::asMap() const {
  static const Map empty;
  return isMap() ? *std::get<MapBox>(v_).map : empty;
}

double Value::toNumber() const {
  switch (kind()) {
    case Kind::Undefined: return std::numeric_limits<double>::quiet_NaN();
    case Kind::Null: return 0;
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Integer: return double(std::get<std::int64_t>(v_));
    case Kind::Double: return std::get<double>(v_);
    case Kind::String: return parseNumber(std::get<std::string>(v_));
    case Kind::Date: return std::get<Date>(v_).ms;
    case Kind::Array: {
      // A script turns an array into a number through its text: [] is 0, [7] is 7.
      const Array& a = std::get<Array>(v_);
      if (a.empty()) return 0;
      return a.size() == 1 ? parseNumber(a[0].toString()) : std::numeric_limits<double>::quiet_NaN();
    }
    case Kind::Map: return std::numeric_limits<double>::quiet_NaN();
  }
  return 0;
}

std::int64_t Value::toInt() const {
  if (isInteger()) return std::get<std::int64_t>(v_);
  double d = toNumber();
  if (!std::isfinite(d)) return 0;
  // This literal rounds to 2^63, the first double that the cast could not hold, so >= is needed.
  // Finite values beyond either end clamp instead of overflowing.
  if (d >= 9223372036854775807.0) return INT64_MAX;
  if (d <= -9223372036854775808.0) return INT64_MIN;
  return std::int64_t(d);
}

bool Value::toBool() const {
  switch (kind()) {
    case Kind::Undefined:
    case Kind::Null: return false;
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Integer: return std::get<std::int64_t>(v_) != 0;
    case Kind::Double: {
      double d = std::get<double>(v_);
      return d != 0 && !std::isnan(d);
    }
    case Kind::String: return !std::get<std::string>(v_).empty();
    // Dates, arrays and maps count as true, even an empty container or a date at 0 ms.
    default: return true;
  }
}

std::string Value::toString() const {
  switch (kind()) {
    case Kind::Undefined: return "undefined";
    case Kind::Null: return "null";
    case Kind::Boolean: return std::get<bool>(v_) ? "true" : "false";
    case Kind::Integer: return std::to_string(std::get<std::int64_t>(v_));
    case Kind::Double: return numberText(std::get<double>(v_));
    case Kind::String: return std::get<std::string>(v_);
    case Kind::Date: return dateText(std::get<Date>(v_).ms);
    case Kind::Array: {
      std::string out;
      const Array& a = std::get<Array>(v_);
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ',';
        // Null and undefined leave their place empty but keep the comma, and nested arrays
        // flatten: [1, null, [2, 3]] gives "1,,2,3".
        if (!a[i].isNullOrUndefined()) out += a[i].toString();
      }
      return out;
    }
    case Kind::Map: return "[object Object]";
  }
  return {};
}

// Discards the old content when the kind differs, so use asArray() for a mere look.
Value::Array& Value::mutableArray() {
  if (!isArray()) v_ = Array{};
  return std::get<Array>(v_);
}

Value::Map& Value::mutableMap() {
  if (!isMap()) v_ = MapBox();
  return *std::get<MapBox>(v_).map;
}

Value& Value::operator[](std::string_view key) { return mutableMap()[key]; }

const Value& Value::at(std::string_view key) const {
  const Value* v = find(key);
  return v ? *v : undefinedValue();
}

bool Value::has(std::string_view key) const { return isMap() && asMap().has(key); }

Value* Value::find(std::string_view key) { return isMap() ? std::get<MapBox>(v_).map->find(key) : nullptr; }

const Value* Value::find(std::string_view key) const { return isMap() ? asMap().find(key) : nullptr; }

bool Value::erase(std::string_view key) { return isMap() && std::get<MapBox>(v_).map->erase(key); }

Value& Value::operator[](std::size_t index) {
  Array& a = mutableArray();
  // The explicit filler matters, as a plain resize would add nulls. Index 3 on [7] makes four
  // elements, the last three undefined. Growing can reallocate, so earlier references to elements
  // may dangle, unlike those to map values.
  if (index >= a.size()) a.resize(index + 1, undefined());
  return a[index];
}

const Value& Value::at(std::size_t index) const {
  const Array& a = asArray();
  return index < a.size() ? a[index] : undefinedValue();
}

// v is taken by value, so an element of this same array is copied before the vector can
// reallocate.
void Value::push(Value v) { mutableArray().push_back(std::move(v)); }

std::size_t Value::size() const {
  if (isArray()) return asArray().size();
  if (isMap()) return asMap().size();
  return 0;
}

bool Value::operator==(const Value& o) const {
  if (isNumber() && o.isNumber()) {
    // Two integers compare exactly; a mixed pair goes through double, so the integer
    // 9007199254740993 (2^53 + 1) equals 9007199254740992.0.
    if (isInteger() && o.isInteger()) return std::get<std::int64_t>(v_) == std::get<std::int64_t>(o.v_);
    return asDouble() == o.asDouble();
  }
  // The variant compares kinds first, then contents, and comes back to this operator for the
  // elements of arrays and maps.
  return v_ == o.v_;
}

Value::Map::Map(std::initializer_list<std::pair<std::string, Value>> entries) {
  for (const auto& [k, v] : entries) set(k, v);
}

Value::Map& Value::Map::operator=(const Map& o) {
  if (this != &o) {
    // Entry has a const key and cannot be assigned, which rules out copy-assigning the deque; a
    // fresh copy is built and moved in.
    Map copy(o);
    *this = std::move(copy);
  }
  return *this;
}

std::uint32_t Value::Map::position(std::string_view key, std::uint32_t* hash) const {
  // On this path the index is empty and *hash stays unset, so a caller may use the hash only if
  // the map was already indexed.
  if (entries_.size() < kIndexFrom) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].first == key) return std::uint32_t(i);
    }
    return StringIndex::npos;
  }
  std::uint32_t h = StringIndex::hash(key);
  if (hash) *hash = h;
  return index_.find(key, h, [this](std::uint32_t i) -> std::string_view { return entries_[i].first; });
}

Value* Value::Map::find(std::string_view key) {
  std::uint32_t i = position(key);
  return i == StringIndex::npos ? nullptr : &entries_[i].second;
}

const Value* Value::Map::find(std::string_view key) const {
  std::uint32_t i = position(key);
  return i == StringIndex::npos ? nullptr : &entries_[i].second;
}

Value& Value::Map::operator[](std::string_view key) {
  std::uint32_t hash = 0;
  std::uint32_t i = position(key, &hash);
  if (i != StringIndex::npos) return entries_[i].second;
  // Noted before the append changes the size. The ninth entry makes reindex() build the index for
  // all nine; from the tenth on, only the new position is inserted, with the hash that position()
  // computed.
  bool indexed = entries_.size() >= kIndexFrom;
  Entry& e = entries_.emplace_back(std::string(key), Value());
  if (indexed) {
    index_.insert(hash, std::uint32_t(entries_.size() - 1));
  } else if (entries_.size() == kIndexFrom) {
    reindex();
  }
  return e.second;
}

void Value::Map::set(std::string_view key, Value v) { (*this)[key] = std::move(v); }

bool Value::Map::erase(std::string_view key) {
  if (!has(key)) return false;
  // Const keys also prevent shifting entries down in place, so the kept ones are rebuilt in a new
  // deque. References to values of this map end here.
  std::deque<Entry> kept;
  for (Entry& e : entries_) {
    if (e.first != key) kept.emplace_back(std::move(e));
  }
  entries_.swap(kept);
  // Entries behind the erased key are now one position lower, so the old index is stale. Going
  // from 9 entries to 8 leaves it empty, as position() then scans.
  reindex();
  return true;
}

void Value::Map::clear() {
  index_.clear();
  entries_.clear();
}

void Value::Map::reindex() {
  index_.clear();
  if (entries_.size() < kIndexFrom) return;
  index_.reserve(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) index_.insert(entries_[i].first, std::uint32_t(i));
}

bool Value::Map::operator==(const Map& o) const {
  if (size() != o.size()) return false;
  for (const auto& [k, v] : entries_) {
    // With equal sizes and unique keys, looking up in one direction is enough: o cannot have a key
    // left over.
    const Value* other = o.find(k);
    if (!other || !(*other == v)) return false;
  }
  return true;
}

}  // namespace rt
