/*
 * Turns a Value tree into AMF 3 bytes and back. Both directions are recursive walks,
 * Writer::value() and Reader::value(), that handle one marker byte and then its payload.
 * References are plain table indexes, so the reader must register strings, objects and traits in
 * exactly the order in which they first appear in the data. The reader's errors are thrown as
 * Failure from any depth and become a failed Result in decode(); the writer notes its error in a
 * field that encode() checks at the end.
 */
#include "runtime/amf3.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "runtime/string_index.h"

namespace rt::amf3 {
namespace {

// The byte that begins each value and decides how the rest is read. The writer uses those up to
// kString, then kDate, kArray and kObject; the reader refuses the others by name.
enum Marker : std::uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDoc = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUint = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

// The range of a 29-bit two's complement number, -268435456 to 268435455. An integer outside it is
// written as a double and so comes back as Kind::Double.
constexpr std::int64_t kMinInt = -(std::int64_t(1) << 28);
constexpr std::int64_t kMaxInt = (std::int64_t(1) << 28) - 1;
// Inline, not externalizable, dynamic, no sealed members.
constexpr std::uint32_t kAnonymousDynamicTraits = 0x0B;

class Writer {
 public:
  std::string out;

  void value(const Value& v) {
    switch (v.kind()) {
      case Value::Kind::Undefined: byte(kUndefined); break;
      case Value::Kind::Null: byte(kNull); break;
      case Value::Kind::Boolean: byte(v.asBool() ? kTrue : kFalse); break;
      case Value::Kind::Integer: {
        std::int64_t i = v.asInt();
        if (i >= kMinInt && i <= kMaxInt) {
          byte(kInteger);
          // The mask keeps the low 29 bits of a negative number: -1 becomes 0x1FFFFFFF, which the
          // reader extends back to -1.
          u29(std::uint32_t(i) & 0x1FFFFFFF);
        } else {
          number(double(i));
        }
        break;
      }
      case Value::Kind::Double: number(v.asDouble()); break;
      case Value::Kind::String:
        byte(kString);
        string(v.asString());
        break;
      case Value::Kind::Date:
        byte(kDate);
        u29(1);  // inline: this writer never refers back to objects
        float64(v.asDate().ms);
        break;
      case Value::Kind::Array:
        byte(kArray);
        u29(std::uint32_t(v.asArray().size()) << 1 | 1);
        string("");  // no associative part
        for (const Value& e : v.asArray()) value(e);
        break;
      case Value::Kind::Map:
        byte(kObject);
        u29(kAnonymousDynamicTraits);
        string("");  // class name
        for (const auto& [k, e] : v.asMap()) {
          // An empty string marks the end of the members, so an empty key would cut the object
          // short for a reader.
          if (k.empty()) {
            error = "a map key is empty, which the object encoding cannot hold";
            return;
          }
          string(k);
          value(e);
        }
        string("");  // end of dynamic members
        break;
    }
  }

  // Set when a map has an empty key. Only the innermost value() call returns on it while the
  // enclosing ones go on writing, so out must not be used unless this is empty.
  std::string error;

 private:
  void byte(std::uint8_t b) { out.push_back(char(b)); }

  // Seven bits to a byte, high bits first, with 0x80 set while more follow; 300 becomes 0x82 0x2C.
  // A fourth byte has no such flag and carries eight bits, which gives 29 in all. n must fit in
  // those.
  void u29(std::uint32_t n) {
    if (n < 0x80) {
      byte(n);
    } else if (n < 0x4000) {
      byte(n >> 7 | 0x80);
      byte(n & 0x7F);
    } else if (n < 0x200000) {
      byte(n >> 14 | 0x80);
      byte((n >> 7 & 0x7F) | 0x80);
      byte(n & 0x7F);
    } else {
      byte(n >> 22 | 0x80);
      byte((n >> 15 & 0x7F) | 0x80);
      byte((n >> 8 & 0x7F) | 0x80);
      byte(n & 0xFF);
    }
  }

  void number(double d) {
    byte(kDouble);
    float64(d);
  }

  void float64(double d) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    // Most significant byte first, whatever the machine's own order: 1.0 begins 0x3F 0xF0.
    for (int shift = 56; shift >= 0; shift -= 8) byte(std::uint8_t(bits >> shift));
  }

  // The empty string is never put in the reference table. The strings live in the value
  // being written, so the table can point at them.
  void string(std::string_view s) {
    if (!s.empty()) {
      std::uint32_t hash = StringIndex::hash(s);
      // The index holds only hashes and ids, so it asks for the text of a candidate through the
      // callback. The id is the position in strings_, which is also the reference number the
      // reader will count to.
      std::uint32_t id = index_.find(s, hash, [this](std::uint32_t i) { return strings_[i]; });
      if (id != StringIndex::npos) {
        // A clear low bit means a reference, a set one an inline length: the second "abc" of a
        // document whose first string it was is the single byte 0, while the first was 7 followed
        // by the text.
        u29(id << 1);
        return;
      }
      index_.insert(hash, std::uint32_t(strings_.size()));
      strings_.push_back(s);
    }
    u29(std::uint32_t(s.size()) << 1 | 1);
    out += s;
  }

  std::vector<std::string_view> strings_;
  StringIndex index_;
};

struct Failure {
  std::string text;
};

struct Traits {
  std::vector<std::string_view> sealed;
  bool dynamic = false;
};

// Objects, arrays and dates are held as values, not shared, so a reference to one decodes
// that earlier one again from where it began. Nothing is copied unless it is referred to, and
// the output budget stops references from multiplying a small file into a huge tree.
class Reader {
 public:
  Reader(std::string_view in, const Limits& limits) : in_(in), limits_(limits) {}

  Value document() {
    Value v = value(0);
    if (pos_ != in_.size()) fail(std::to_string(in_.size() - pos_) + " bytes after the value");
    return v;
  }

 private:
  struct ObjectEntry {
    std::size_t offset;  // of the value's marker
    bool complete;
  };

  [[noreturn]] void fail(const std::string& what) const {
    throw Failure{what + " at byte " + std::to_string(pos_)};
  }

  std::size_t remaining() const { return in_.size() - pos_; }

  std::uint8_t byte() {
    if (pos_ >= in_.size()) fail("unexpected end of data");
    return std::uint8_t(in_[pos_++]);
  }

  // The reverse of Writer::u29(): up to three bytes of seven bits, each with a flag for more, then
  // a fourth taken whole. It cannot read more than four bytes, so the result stays below 2^29.
  std::uint32_t u29() {
    std::uint32_t n = 0;
    for (int i = 0; i < 3; ++i) {
      std::uint8_t b = byte();
      if (!(b & 0x80)) return n << 7 | b;
      n = n << 7 | (b & 0x7F);
    }
    return n << 8 | byte();
  }

  double float64() {
    if (remaining() < 8) fail("unexpected end of data");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | std::uint8_t(in_[pos_++]);
    return std::bit_cast<double>(bits);
  }

  void spend(std::size_t bytes) {
    // Compares with what is left of the budget instead of adding first, so that no sum can
    // overflow. With a limit of 100 and 90 spent, 10 more pass and 11 fail.
    if (bytes > limits_.maxDecodedBytes - std::min(spent_, limits_.maxDecodedBytes)) {
      fail("decoded data exceeds " + std::to_string(limits_.maxDecodedBytes) + " bytes");
    }
    spent_ += bytes;
  }

  std::string_view string() {
    std::uint32_t u = u29();
    std::size_t n = u >> 1;
    if (!(u & 1)) {
      if (n >= strings_.size()) fail("string reference " + std::to_string(n) + " does not exist");
      // A reference costs as much as the text it stands for, because the caller may copy it into
      // the tree.
      spend(strings_[n].size());
      return strings_[n];
    }
    if (n > remaining()) {
      fail("string length " + std::to_string(n) + " exceeds the " + std::to_string(remaining()) + " bytes left");
    }
    std::string_view s = in_.substr(pos_, n);
    pos_ += n;
    spend(n);
    // Empty strings take no table index, as in the writer. In a replay the string was registered
    // the first time round, and a second entry would shift the numbers of all later ones.
    if (n && !replaying_) strings_.push_back(s);
    return s;
  }

  // The reference-or-inline header that objects, arrays and dates share: for a reference,
  // the earlier value decoded again; for an inline value nothing, once it is registered
  // (under the table index put in entry) so that later references can find it.
  std::optional<Value> objectReference(std::uint32_t u, std::size_t markerOffset, int depth, std::size_t& entry) {
    if (!(u & 1)) {
      std::size_t index = u >> 1;
      if (index >= objects_.size()) fail("object reference " + std::to_string(index) + " does not exist");
      if (!objects_[index].complete) fail("object reference " + std::to_string(index) + " refers to itself");
      return replay(objects_[index].offset, depth);
    }
    entry = objects_.size();
    // Registered before its contents are read, so an outer value gets a lower index than those
    // inside it. Until completed() is called, a reference to it comes from within itself and would
    // replay without end, so it is refused.
    if (!replaying_) objects_.push_back({markerOffset, false});
    return std::nullopt;
  }

  void completed(std::size_t entry) {
    if (!replaying_) objects_[entry].complete = true;
  }

  // Decodes the value at offset again, then goes on after the reference. The tables stay frozen
  // meanwhile, and wasReplaying keeps them so when a replay meets a further reference. The depth
  // is that of the reference, so chains of references count towards maxDepth, and everything
  // decoded is charged to the budget again.
  Value replay(std::size_t offset, int depth) {
    std::size_t saved = pos_;
    bool wasReplaying = replaying_;
    pos_ = offset;
    replaying_ = true;
    Value v = value(depth);
    pos_ = saved;
    replaying_ = wasReplaying;
    return v;
  }

  Value value(int depth) {
    if (depth > limits_.maxDepth) fail("nesting deeper than " + std::to_string(limits_.maxDepth));
    spend(sizeof(Value));
    std::size_t start = pos_;
    std::uint8_t marker = byte();
    switch (marker) {
      case kUndefined: return Value::undefined();
      case kNull: return nullptr;
      case kFalse: return false;
      case kTrue: return true;
      case kInteger: {
        std::uint32_t u = u29();
        // Bit 28 is the sign. When it is set, the three bits above are filled in to make a
        // negative 32-bit number: 0x1FFFFFFF becomes 0xFFFFFFFF, which is -1.
        return std::int64_t(u & 0x10000000 ? std::int32_t(u | 0xE0000000) : std::int32_t(u));
      }
      case kDouble: return float64();
      case kString: return std::string(string());
      case kDate: {
        std::size_t entry = 0;
        if (auto ref = objectReference(u29(), start, depth, entry)) return std::move(*ref);
        Value d = Value::date(float64());
        completed(entry);
        return d;
      }
      case kArray: return array(start, depth);
      case kObject: return object(start, depth);
      case kXmlDoc:
      case kXml: fail("XML values are not supported");
      case kByteArray: fail("byte arrays are not supported");
      case kVectorInt:
      case kVectorUint:
      case kVectorDouble:
      case kVectorObject: fail("vectors are not supported");
      case kDictionary: fail("dictionaries are not supported");
      // Steps back so that the message gives the position of the marker itself.
      default: --pos_; fail("unknown marker " + std::to_string(marker));
    }
  }

  Value array(std::size_t start, int depth) {
    std::uint32_t u = u29();
    std::size_t entry = 0;
    if (auto ref = objectReference(u, start, depth, entry)) return std::move(*ref);
    std::size_t count = u >> 1;
    Value::Map named;
    // The associative part comes before the dense one and ends at an empty key, so an array
    // without named members has just that empty string here.
    for (std::string_view key = string(); !key.empty(); key = string()) named.set(key, value(depth + 1));
    // Every element takes at least one byte, so a larger count cannot be true.
    if (count > remaining()) {
      fail("array length " + std::to_string(count) + " exceeds the " + std::to_string(remaining()) + " bytes left");
    }
    Value::Array dense;
    dense.reserve(count);
    for (std::size_t i = 0; i < count; ++i) dense.push_back(value(depth + 1));
    completed(entry);
    if (named.empty()) return dense;
    // A Value is either an array or a map, so named members turn the whole into a map: dense
    // elements 7 and 8 with a member "x" give the keys "0", "1" and "x".
    Value::Map all;
    for (std::size_t i = 0; i < dense.size(); ++i) all.set(std::to_string(i), std::move(dense[i]));
    for (auto& [k, v] : named) all.set(k, std::move(v));
    return all;
  }

  Value object(std::size_t start, int depth) {
    std::uint32_t u = u29();
    std::size_t entry = 0;
    if (auto ref = objectReference(u, start, depth, entry)) return std::move(*ref);
    Traits traits;
    // The header's bits from the lowest: inline object, inline traits, externalizable, dynamic,
    // then the count of sealed members. So 0x13 is an inline object with new traits, not dynamic,
    // with one sealed member. With traits by reference, the index starts at the third bit: 0x05
    // means entry 1.
    if (!(u & 2)) {
      std::size_t index = u >> 2;
      if (index >= traits_.size()) fail("traits reference " + std::to_string(index) + " does not exist");
      // A copy, since reading the members can add to traits_ and move its entries.
      traits = traits_[index];
    } else {
      std::string_view className = string();
      if (u & 4) fail("externalizable class '" + std::string(className) + "' cannot be read");
      traits.dynamic = u & 8;
      std::size_t sealedCount = u >> 4;
      // Each name takes at least one byte, so a false count is refused before the loop starts.
      if (sealedCount > remaining()) {
        fail("member count " + std::to_string(sealedCount) + " exceeds the " + std::to_string(remaining()) +
             " bytes left");
      }
      for (std::size_t i = 0; i < sealedCount; ++i) traits.sealed.push_back(string());
      // Must come before the members are read, as objects nested in them may already refer to
      // these traits.
      if (!replaying_) traits_.push_back(traits);
    }
    Value::Map members;
    // Sealed members carry only their values here, in the order of the names in the traits.
    for (std::string_view name : traits.sealed) members.set(name, value(depth + 1));
    if (traits.dynamic) {
      for (std::string_view key = string(); !key.empty(); key = string()) members.set(key, value(depth + 1));
    }
    completed(entry);
    return members;
  }

  std::string_view in_;
  const Limits& limits_;
  std::size_t pos_ = 0;
  std::size_t spent_ = 0;
  bool replaying_ = false;
  std::vector<std::string_view> strings_;
  std::vector<ObjectEntry> objects_;
  std::vector<Traits> traits_;
};

}  // namespace

Result<std::string> encode(const Value& value) {
  Writer w;
  w.value(value);
  if (!w.error.empty()) return Result<std::string>::failure(w.error);
  return std::move(w.out);
}

Result<Value> decode(std::string_view bytes, const Limits& limits) {
  // Nothing thrown as Failure leaves this function. The reader keeps views into bytes, but the
  // tree gets its own copies of string values.
  try {
    return Reader(bytes, limits).document();
  } catch (const Failure& f) {
    return Result<Value>::failure(f.text);
  } catch (const std::bad_alloc&) {
    return Result<Value>::failure("out of memory while decoding");
  }
}

}  // namespace rt::amf3
