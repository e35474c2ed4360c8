/*
 * Checks the AMF3 encoder and decoder against byte sequences written out by hand, against each
 * other, and against input that has to be refused. Cases are built as raw strings and pass through
 * two wrappers that report a failure with its reason and hand back a plain value, so most tests
 * are tables of input and expected result. Reference numbers in a case count from zero within that
 * input alone, so adding or moving an element inside it shifts the references after it. The last
 * tests cover limits on nesting and on the total size of decoded data.
 */
#include "runtime/amf3.h"

#include "print_value.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using rt::Value;

// Built byte by byte because the data holds zero bytes, at which a string made from a plain
// literal would stop. Taking ints lets values above 0x7F stand in the braces without narrowing
// errors.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(char(c));
  return s;
}

std::string hex(const std::string& s) {
  std::string out;
  char buf[4];
  // The unsigned type matters: a negative char would widen to ffffffff and be cut off by the
  // buffer, which has room for two digits, a space and the terminator.
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02x ", c);
    out += buf;
  }
  return out;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failure
// the caller goes on with undefined, so its own comparison usually fails as well.
Value decoded(const std::string& in) {
  auto r = rt::amf3::decode(in);
  EXPECT_TRUE(r.ok()) << r.error() << " for " << hex(in);
  return r.ok() ? r.value() : Value::undefined();
}

std::string encoded(const Value& v) {
  auto r = rt::amf3::encode(v);
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? r.value() : "";
}

// The integers sit on both sides of each length change: seven bits fit in each of the first three
// bytes and eight in the fourth, 29 in all. So 127 is 7F, while 128 becomes 81 00. Negative
// numbers wrap at 2^29, which makes -1 four FF bytes.
TEST(Amf3, ScalarsEncodeToThePublishedBytes) {
  struct Case {
    Value v;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {Value::undefined(), bytes({0x00})},
      {nullptr, bytes({0x01})},
      {false, bytes({0x02})},
      {true, bytes({0x03})},
      {0, bytes({0x04, 0x00})},
      {127, bytes({0x04, 0x7F})},
      {128, bytes({0x04, 0x81, 0x00})},
      {16383, bytes({0x04, 0xFF, 0x7F})},
      {16384, bytes({0x04, 0x81, 0x80, 0x00})},
      {2097151, bytes({0x04, 0xFF, 0xFF, 0x7F})},
      {2097152, bytes({0x04, 0x80, 0xC0, 0x80, 0x00})},
      {268435455, bytes({0x04, 0xBF, 0xFF, 0xFF, 0xFF})},
      {-1, bytes({0x04, 0xFF, 0xFF, 0xFF, 0xFF})},
      {-268435456, bytes({0x04, 0xC0, 0x80, 0x80, 0x00})},
      // Beyond 29 bits an integer goes as a double.
      {268435456, bytes({0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0})},
      {-268435457, bytes({0x05, 0xC1, 0xB0, 0, 0, 0x01, 0, 0, 0})},
      {0.5, bytes({0x05, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0})},
      {"", bytes({0x06, 0x01})},
      {"abc", bytes({0x06, 0x07, 'a', 'b', 'c'})},
      {Value::date(1.5e12), bytes({0x08, 0x01, 0x42, 0x75, 0xD3, 0xEF, 0x79, 0x80, 0x00, 0x00})},
      {Value::Array{1, true}, bytes({0x09, 0x05, 0x01, 0x04, 0x01, 0x03})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v.toString());
    EXPECT_EQ(hex(encoded(c.v)), hex(c.bytes));
    // Decodes the handwritten bytes, not the encoder's output, so that matching mistakes in the
    // two directions cannot cancel out.
    EXPECT_EQ(decoded(c.bytes), c.v);
  }
}

TEST(Amf3, MapIsAnAnonymousDynamicObjectWithStringReferences) {
  // "a2" is last although it would sort before "b", so the expected bytes also fix insertion
  // order. The inner map repeats its traits inline instead of referring to the outer ones, and the
  // empty class name takes no place in the string table.
  Value v = Value::Map{{"a", "x"}, {"b", "x"}, {"a2", Value::Map{{"b", 1}}}};
  // String table: "a" 0, "x" 1, "b" 2, "a2" 3; the second "x" and the inner "b" are references.
  std::string expected = bytes({0x0A, 0x0B, 0x01,                   // object, inline dynamic traits, class ""
                                0x03, 'a', 0x06, 0x03, 'x',         // a: "x"
                                0x03, 'b', 0x06, 0x02,              // b: ref 1
                                0x05, 'a', '2', 0x0A, 0x0B, 0x01,   // a2: {
                                0x04, 0x04, 0x01,                   //   ref 2: 1
                                0x01,                               // }
                                0x01});                             // end of members
  EXPECT_EQ(hex(encoded(v)), hex(expected));
  EXPECT_EQ(decoded(expected), v);
}

// These are forms the tests above do not expect from the encoder. References resolve to equal
// values, class names are dropped, and an array with named members becomes a map whose dense
// elements are keyed by index, hence "0".
TEST(Amf3, ReadsWhatOtherWritersProduce) {
  // The date 1.5e12 as a big-endian double. Dates share the object table with arrays and maps, so
  // in the reference case the array is 0, the date is 1, and the reference is written 1 << 1 =
  // 0x02.
  const std::string date = bytes({0x42, 0x75, 0xD3, 0xEF, 0x79, 0x80, 0x00, 0x00});
  struct Case {
    const char* what;
    std::string bytes;
    Value expected;
  };
  const std::vector<Case> cases = {
      {"object reference (table: array 0, object 1)",
       bytes({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01, 0x0A, 0x02}),
       Value::Array{Value::Map{{"a", 1}}, Value::Map{{"a", 1}}}},
      {"typed objects with sealed members, the second through a traits reference",
       bytes({0x09, 0x05, 0x01, 0x0A, 0x23, 0x03, 'P', 0x03, 'x', 0x03, 'y', 0x04, 0x01, 0x04, 0x02,
              0x0A, 0x01, 0x04, 0x03, 0x04, 0x04}),
       Value::Array{Value::Map{{"x", 1}, {"y", 2}}, Value::Map{{"x", 3}, {"y", 4}}}},
      {"sealed and dynamic members together",
       bytes({0x0A, 0x1B, 0x01, 0x03, 'x', 0x04, 0x05, 0x03, 'z', 0x04, 0x06, 0x01}),
       Value::Map{{"x", 5}, {"z", 6}}},
      {"array with an associative part",
       bytes({0x09, 0x03, 0x03, 'k', 0x06, 0x03, 'v', 0x01, 0x04, 0x07}), Value::Map{{"0", 7}, {"k", "v"}}},
      {"date reference", bytes({0x09, 0x05, 0x01, 0x08, 0x01}) + date + bytes({0x08, 0x02}),
       Value::Array{Value::date(1.5e12), Value::date(1.5e12)}},
      {"undefined and null", bytes({0x09, 0x05, 0x01, 0x00, 0x01}), Value::Array{Value::undefined(), nullptr}},
      {"a double where an integer was expected",
       bytes({0x0A, 0x0B, 0x01, 0x0F, 'v', 'e', 'r', 's', 'i', 'o', 'n', 0x05, 0x40, 0x08, 0, 0, 0, 0, 0, 0, 0x01}),
       Value::Map{{"version", 3}}},
      {"a member name reused as a string value",
       bytes({0x0A, 0x0B, 0x01, 0x03, 'k', 0x06, 0x00, 0x01}), Value::Map{{"k", "k"}}},
      {"a reference to an object holding references",
       bytes({0x09, 0x05, 0x01,                                   // [
              0x0A, 0x0B, 0x01, 0x03, 's', 0x06, 0x00,            //   {s: "s",
              0x03, 't', 0x0A, 0x01, 0x02, 0x06, 0x02, 0x01,      //    t: {ref "t": ref "t"} (traits ref 0)
              0x01, 0x0A, 0x02}),                                  //   }, object ref 1 ]
       Value::Array{Value::Map{{"s", "s"}, {"t", Value::Map{{"t", "t"}}}},
                    Value::Map{{"s", "s"}, {"t", Value::Map{{"t", "t"}}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decoded(c.bytes), c.expected);
  }
  // Equality treats the double 3.0 and the integer 3 as the same, so the stored kind needs its own
  // check. The index 6 picks the version case and must follow it if cases are inserted before it.
  EXPECT_TRUE(decoded(cases[6].bytes).at("version").isDouble());
}

TEST(Amf3, EveryKindRoundTrips) {
  const std::string japanese = "ケーキをつくろう";
  // "big" is 2^40, past the 29-bit range, so it travels as a double and must still equal the
  // integer. The Japanese text is both a value and a key at several depths, because keys and
  // values share one string table.
  Value record = Value::Map{
      {"version", 0},
      {"flag", true},
      {"off", false},
      {"nothing", nullptr},
      {"gone", Value::undefined()},
      {"big", std::int64_t(1) << 40},
      {"negative", -5},
      {"ratio", 0.1},
      {"name", japanese},
      {"again", japanese},
      {"when", Value::date(1703290000123.0)},
      {"uploaded", Value::Array{true, false, true}},
      {"good", Value::Map{{"12345", true}, {japanese, Value::Array{Value::Map{{"name", japanese}}}}}},
      {"empty", Value::Map{}},
      {"list", Value::Array{}},
  };
  std::string out = encoded(record);
  Value back = decoded(out);
  EXPECT_EQ(back, record);
  EXPECT_EQ(back.at("when").asDate().ms, 1703290000123.0);
  // The repeated text is stored once; later uses are references.
  EXPECT_EQ(out.find(japanese), out.rfind(japanese));
  // Key order survives.
  std::vector<std::string> keys;
  // Sorted keys would begin with "again" and end with "when", so the two ends are enough to tell
  // insertion order from sorting.
  for (const auto& [k, v] : back.asMap()) keys.push_back(k);
  EXPECT_EQ(keys.front(), "version");
  EXPECT_EQ(keys.back(), "list");
}

// In the format an empty key marks the end of an object's members, so writing one would cut the
// map short. The key sits in an inner map to show that nested levels are checked too.
TEST(Amf3, EmptyKeyCannotBeWritten) {
  auto r = rt::amf3::encode(Value::Map{{"a", Value::Map{{"", 1}}}});
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.error().find("empty"), std::string::npos);
}

TEST(Amf3, BadInputFailsWithAReason) {
  std::string absurd = bytes({0x06, 0xFF, 0xFF, 0xFF, 0xFF});  // a string of 2^28 - 1 bytes
  // Five bytes of marker and length leave 35 of the 40, the number the expected message names.
  absurd.resize(40, 'a');
  struct Case {
    std::string bytes;
    const char* reason;
  };
  // The low bits choose the table: after 0x0A, 0x04 is object reference 4 >> 1 = 2, but 0x05 is
  // traits reference 5 >> 2 = 1. The array that refers to itself points at entry 0 while that
  // entry is still being read.
  const std::vector<Case> cases = {
      {"", "unexpected end"},
      {bytes({0x05, 0x40}), "unexpected end"},
      {bytes({0x04, 0x81}), "unexpected end"},
      {bytes({0x06, 0x07, 'a', 'b'}), "exceeds the 2 bytes left"},
      {absurd, "string length 268435455 exceeds the 35 bytes left"},
      {bytes({0x09, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x01}), "array length"},
      {bytes({0x0A, 0xFF, 0xFF, 0xFF, 0xF3, 0x01}), "member count"},
      {bytes({0x06, 0x04}), "string reference 2 does not exist"},
      {bytes({0x0A, 0x04}), "object reference 2 does not exist"},
      {bytes({0x0A, 0x05}), "traits reference 1 does not exist"},
      {bytes({0x09, 0x03, 0x01, 0x09, 0x00}), "refers to itself"},
      {bytes({0x0A, 0x07, 0x03, 'C'}), "externalizable class 'C'"},
      {bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x04}), "unexpected end"},
      {bytes({0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01}), "unexpected end"},  // members never ended
      {bytes({0x0C, 0x03, 0x00}), "byte arrays"},
      {bytes({0x20}), "unknown marker 32 at byte 0"},
      {bytes({0x01, 0x01}), "1 bytes after the value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(hex(c.bytes));
    auto r = rt::amf3::decode(c.bytes);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find(c.reason), std::string::npos) << r.error();
  }
}

TEST(Amf3, DeepNestingStopsAtTheLimit) {
  std::string deep;
  // Each three-byte group opens an array of one element and nothing closes them. Without the limit
  // the input would fail for another reason, so the message is checked too.
  for (int i = 0; i < 200000; ++i) deep += bytes({0x09, 0x03, 0x01});  // [[[[...
  auto r = rt::amf3::decode(deep);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("nesting deeper than 64"), std::string::npos) << r.error();

  std::string shallow;
  // Exactly 64 arrays pass, and the null inside the innermost does not count as a further level.
  for (int i = 0; i < 64; ++i) shallow += bytes({0x09, 0x03, 0x01});
  shallow += bytes({0x01});
  EXPECT_TRUE(rt::amf3::decode(shallow).ok());
}

TEST(Amf3, ReferencesCannotMultiplyPastTheBudget) {
  // Each level is a pair of references to the level before: 2^40 leaves from a few hundred bytes.
  std::string in = bytes({0x09, 0x51, 0x01, 0x09, 0x03, 0x01, 0x06, 0x05, 'x', 'y'});
  // Level n sits at table index n + 1, so level << 1 refers to the level before it, and the
  // largest, 78, still fits in one byte. With level 0 these make the 40 elements announced by
  // 0x51, in 283 bytes. The arrays are written only two deep, so the budget has to stop this, not
  // the nesting limit.
  for (int level = 1; level < 40; ++level) {
    int ref = level << 1;  // object table: the outer array 0, level 0 at 1, ...
    in += bytes({0x09, 0x05, 0x01, 0x09, ref, 0x09, ref});
  }
  auto r = rt::amf3::decode(in);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("decoded data exceeds"), std::string::npos) << r.error();
}

}  // namespace
