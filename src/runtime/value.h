#pragma once
// The dynamic value: records, server answers and form fields are trees of these.
// Kinds follow what the app's data holds: undefined, null, boolean, integer, double, string,
// date (ms since 1970 UTC), array and string-keyed map that keeps insertion order.
// Nothing here throws on a kind mismatch: readers get a fallback, writers convert.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/string_index.h"

namespace rt {

class Value {
 public:
  enum class Kind { Undefined, Null, Boolean, Integer, Double, String, Date, Array, Map };
  struct Date {
    double ms = 0;  // milliseconds since 1970-01-01 00:00 UTC
    friend bool operator==(const Date&, const Date&) = default;
  };
  using Array = std::vector<Value>;
  class Map;

  Value() : v_(nullptr) {}  // null
  Value(std::nullptr_t) : v_(nullptr) {}
  Value(bool b) : v_(b) {}
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Value(T i) : v_(std::int64_t(i)) {
    if constexpr (std::unsigned_integral<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (i > T(INT64_MAX)) v_ = double(i);
    }
  }
  template <std::floating_point T>
  Value(T d) : v_(double(d)) {}
  Value(const char* s) : v_(std::string(s ? s : "")) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(Date d) : v_(d) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Map m);

  static Value undefined();
  static Value date(double ms) { return Value(Date{ms}); }

  Kind kind() const { return Kind(v_.index()); }
  // The script-level type name: "undefined", "object" (null, array, map, date), "boolean",
  // "number" (integer and double), "string".
  const char* typeName() const;
  bool isUndefined() const { return kind() == Kind::Undefined; }
  bool isNull() const { return kind() == Kind::Null; }
  bool isNullOrUndefined() const { return isNull() || isUndefined(); }
  bool isBool() const { return kind() == Kind::Boolean; }
  bool isInteger() const { return kind() == Kind::Integer; }
  bool isDouble() const { return kind() == Kind::Double; }
  bool isNumber() const { return isInteger() || isDouble(); }
  bool isString() const { return kind() == Kind::String; }
  bool isDate() const { return kind() == Kind::Date; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isMap() const { return kind() == Kind::Map; }

  // Kind-checked reads: the held value, or the fallback when the kind differs.
  bool asBool(bool fallback = false) const;
  // Integers, and doubles holding an exact integer (other writers store integers as doubles).
  std::int64_t asInt(std::int64_t fallback = 0) const;
  double asDouble(double fallback = 0) const;  // integer or double
  Date asDate() const { return asDate(Date{0}); }
  Date asDate(Date fallback) const;
  const std::string& asString() const;  // empty unless a string
  const Array& asArray() const;         // empty unless an array
  const Map& asMap() const;             // empty unless a map

  // Script-style conversions from any kind.
  double toNumber() const;  // int or double as is; bool 0/1; string parsed (NaN if not a number); null 0; undefined NaN
  std::int64_t toInt() const;  // toNumber truncated toward zero; NaN and infinities give 0
  bool toBool() const;         // false for undefined, null, false, 0, NaN and ""
  std::string toString() const;

  // Writable access: a value of another kind becomes an empty array or map first.
  Array& mutableArray();
  Map& mutableMap();

  // Map access. operator[] creates the key (as null) and turns a non-map into a map;
  // at() never changes anything and gives undefined for a missing key or a non-map.
  Value& operator[](std::string_view key);
  Value& operator[](const char* key) { return (*this)[std::string_view(key)]; }
  const Value& at(std::string_view key) const;
  bool has(std::string_view key) const;
  Value* find(std::string_view key);
  const Value* find(std::string_view key) const;
  bool erase(std::string_view key);

  // Array access. operator[] grows the array (with undefined) and turns a non-array into one;
  // at() gives undefined past the end or on a non-array.
  Value& operator[](std::size_t index);
  // Any integer type, so that v[0] is not taken for a null key. Indexes are never negative.
  template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, std::size_t>)
  Value& operator[](I index) {
    return (*this)[std::size_t(index)];
  }
  const Value& at(std::size_t index) const;
  void push(Value v);

  // Elements of an array or entries of a map; 0 for any other kind.
  std::size_t size() const;

  // Deep equality. Integer and double compare by numeric value; maps compare as sets of
  // entries, whatever their order; undefined and null are different.
  bool operator==(const Value& o) const;

 private:
  struct Undefined {
    bool operator==(const Undefined&) const = default;
  };
  // Copies deeply, so values behave like plain data.
  struct MapBox {
    std::unique_ptr<Map> map;
    MapBox();
    explicit MapBox(Map m);
    MapBox(const MapBox& o);
    MapBox(MapBox&&) noexcept = default;
    MapBox& operator=(const MapBox& o);
    MapBox& operator=(MapBox&&) noexcept = default;
    ~MapBox();
    bool operator==(const MapBox& o) const;
  };
  std::variant<Undefined, std::nullptr_t, bool, std::int64_t, double, std::string, Date, Array, MapBox> v_;
};

// Keys in insertion order. Small maps are searched in order; larger ones get a hash index
// of entry positions. Entries never move once added (a deque), so a reference to a value
// stays good while other keys are added; erasing rebuilds the map.
class Value::Map {
 public:
  using Entry = std::pair<const std::string, Value>;
  using iterator = std::deque<Entry>::iterator;
  using const_iterator = std::deque<Entry>::const_iterator;

  Map() = default;
  Map(std::initializer_list<std::pair<std::string, Value>> entries);
  Map(const Map& o) = default;
  Map(Map&&) noexcept = default;
  Map& operator=(const Map& o);
  Map& operator=(Map&&) noexcept = default;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool has(std::string_view key) const { return position(key) != StringIndex::npos; }
  Value* find(std::string_view key);
  const Value* find(std::string_view key) const;
  Value& operator[](std::string_view key);  // appends the key as null when missing
  // Replaces the value in place (keeping the key's position) or appends.
  void set(std::string_view key, Value v);
  bool erase(std::string_view key);
  void clear();

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  bool operator==(const Map& o) const;

 private:
  static constexpr std::size_t kIndexFrom = 9;  // entries; below that a scan is faster
  // The entry's position or npos; hash receives the key's hash when the index was used.
  std::uint32_t position(std::string_view key, std::uint32_t* hash = nullptr) const;
  void reindex();
  std::deque<Entry> entries_;
  StringIndex index_;
};

inline Value::Value(Map m) : v_(MapBox(std::move(m))) {}

}  // namespace rt
