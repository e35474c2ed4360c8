/*
 * Fixes the behaviour of the dynamic value type: which kind a C++ literal takes, how values
 * convert, and how maps and arrays are read, written, copied and compared. Two families of reads
 * are kept apart: the "as" methods return a fallback when the stored kind does not fit, while the
 * "to" methods convert by script rules. Access is split in the same way, since at() and find()
 * leave the value alone but the subscript operator may create members or change the kind.
 */
#include "runtime/value.h"

#include "print_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using rt::Value;

TEST(Value, LiteralsTakeTheirKinds) {
  struct Case {
    Value v;
    Value::Kind kind;
    const char* typeName;
  };
  // Null, dates, arrays and maps all report "object", so the type name cannot stand in for the
  // kind. An unsigned value beyond the signed 64-bit range becomes a double.
  const std::vector<Case> cases = {
      {Value(), Value::Kind::Null, "object"},
      {Value::undefined(), Value::Kind::Undefined, "undefined"},
      {true, Value::Kind::Boolean, "boolean"},
      {42, Value::Kind::Integer, "number"},
      {std::uint8_t(7), Value::Kind::Integer, "number"},
      {18446744073709551615ull, Value::Kind::Double, "number"},
      {0.5, Value::Kind::Double, "number"},
      {"text", Value::Kind::String, "string"},
      {std::string("text"), Value::Kind::String, "string"},
      {Value::date(1.5e12), Value::Kind::Date, "object"},
      {Value::Array{1, 2}, Value::Kind::Array, "object"},
      {Value::Map{{"a", 1}}, Value::Kind::Map, "object"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.kind(), c.kind) << c.v.toString();
    EXPECT_STREQ(c.v.typeName(), c.typeName) << c.v.toString();
  }
}

TEST(Value, ConversionsFollowScriptRules) {
  struct Case {
    Value v;
    double number;  // NaN where the script gives NaN
    bool boolean;
    const char* text;
  };
  const double nan = NAN;
  // Strings may have spaces around the number or use hex, but must be numeric as a whole: "12abc"
  // gives NaN, and so does "inf", though "Infinity" is read. Arrays give the number their joined
  // text would give: an empty one joins to "" and gives 0, {7} gives 7, and "1,,x" gives NaN.
  // Every array, map and date here is true, even when empty. A date out of range keeps its number
  // and only its text turns invalid.
  const std::vector<Case> cases = {
      {Value::undefined(), nan, false, "undefined"},
      {nullptr, 0, false, "null"},
      {false, 0, false, "false"},
      {true, 1, true, "true"},
      {0, 0, false, "0"},
      {-12, -12, true, "-12"},
      {2.5, 2.5, true, "2.5"},
      {3.0, 3, true, "3"},
      {-0.0, 0, false, "0"},
      {1e21, 1e21, true, "1e+21"},
      {nan, nan, false, "NaN"},
      {-INFINITY, -INFINITY, true, "-Infinity"},
      {"", 0, false, ""},
      {" 12 ", 12, true, " 12 "},
      {"0x1A", 26, true, "0x1A"},
      {"-1.5e3", -1500, true, "-1.5e3"},
      {"12abc", nan, true, "12abc"},
      {"inf", nan, true, "inf"},
      {"Infinity", INFINITY, true, "Infinity"},
      {Value::Array{}, 0, true, ""},
      {Value::Array{7}, 7, true, "7"},
      {Value::Array{1, nullptr, "x"}, nan, true, "1,,x"},
      {Value::Map{}, nan, true, "[object Object]"},
      {Value::date(86400000.0 + 1), 86400001, true, "1970-01-02T00:00:00.001Z"},
      {Value::date(1e300), 1e300, true, "Invalid Date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // NaN is unequal to itself, so it needs its own check.
    if (std::isnan(c.number)) {
      EXPECT_TRUE(std::isnan(c.v.toNumber()));
    } else {
      EXPECT_EQ(c.v.toNumber(), c.number);
    }
    EXPECT_EQ(c.v.toBool(), c.boolean);
    EXPECT_EQ(c.v.toString(), c.text);
  }
}

TEST(Value, KindCheckedReadsFallBack) {
  EXPECT_EQ(Value(5).asInt(), 5);
  EXPECT_EQ(Value(5.0).asInt(), 5);  // other writers store small integers as doubles
  // A double is accepted as an integer only when it has no fraction, so 5.5 gives the fallback.
  EXPECT_EQ(Value(5.5).asInt(-1), -1);
  EXPECT_EQ(Value(9.3e18).asInt(-1), -1);  // beyond int64
  EXPECT_EQ(Value("5").asInt(-1), -1);
  EXPECT_EQ(Value(3).asDouble(), 3.0);
  EXPECT_EQ(Value(true).asDouble(-1), -1);
  EXPECT_TRUE(Value(true).asBool());
  // Together with the next line this shows that 1 is not converted: the result follows the
  // fallback, which is false by default.
  EXPECT_TRUE(Value(1).asBool(true));
  EXPECT_FALSE(Value(1).asBool());
  EXPECT_EQ(Value(1).asString(), "");
  EXPECT_TRUE(Value("x").asArray().empty());
  EXPECT_TRUE(Value(1).asMap().empty());
  EXPECT_EQ(Value(2).asDate(Value::Date{9}).ms, 9);
  // Conversion cuts towards zero, so 12.9 gives 12 and -12.9 gives -12. NaN becomes 0, and a
  // number too large is held at the int64 maximum.
  EXPECT_EQ(Value("12.9").toInt(), 12);
  EXPECT_EQ(Value(-12.9).toInt(), -12);
  EXPECT_EQ(Value(NAN).toInt(), 0);
  EXPECT_EQ(Value(1e300).toInt(), INT64_MAX);
}

TEST(Value, MapKeepsInsertionOrderAcrossReplaceAndErase) {
  Value v;
  v["b"] = 1;
  v["a"] = 2;
  v["c"] = 3;
  v["b"] = 10;  // replacing keeps the position
  // The result tells whether the key was there, so erasing it again gives false.
  EXPECT_TRUE(v.erase("a"));
  EXPECT_FALSE(v.erase("a"));
  v["d"] = 4;
  std::vector<std::string> keys;
  for (const auto& [k, x] : v.asMap()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "c", "d"}));
  // Lookups still work after the erase rebuilt the index.
  EXPECT_EQ(v.at("b"), 10);
  EXPECT_EQ(v.at("d"), 4);
  EXPECT_FALSE(v.has("a"));
}

TEST(Value, MapSurvivesCopyMoveAndGrowth) {
  Value::Map m;
  for (int i = 0; i < 1000; ++i) m[std::to_string(i)] = i;
  Value copy(m);
  // The copy has to be taken before this, as the contents of m cannot be relied on after the move.
  Value moved(std::move(m));
  Value assigned;
  assigned = copy;
  for (const Value* v : {&copy, &moved, &assigned}) {
    ASSERT_EQ(v->size(), 1000u);
    EXPECT_EQ(v->at("0"), 0);
    EXPECT_EQ(v->at("999"), 999);
  }
  // Copies are deep.
  copy["0"] = "changed";
  // This value was assigned from the one just changed, so shared storage would show up here.
  EXPECT_EQ(assigned.at("0"), 0);
}

TEST(Value, MapAccessCreatesOnlyWhenWriting) {
  // Reading a missing key or index gives undefined, even on a null value, and find gives a null
  // pointer.
  const Value empty;
  EXPECT_TRUE(empty.at("x").isUndefined());
  EXPECT_TRUE(empty.at(3).isUndefined());
  EXPECT_EQ(empty.find("x"), nullptr);

  Value v = "text";
  v["a"]["b"] = true;  // a non-map becomes a map; nested keys are created
  EXPECT_TRUE(v.isMap());
  EXPECT_TRUE(v.at("a").at("b").asBool());
  // A subscript on a missing key adds it with null, even if nothing is assigned; at() would give
  // undefined and add nothing.
  EXPECT_TRUE(v["new"].isNull());
  EXPECT_TRUE(v.has("new"));
}

TEST(Value, ArrayAccessGrowsWithUndefined) {
  Value v;
  // Writing index 2 turns the null value into an array of three, with undefined in the two slots
  // before it.
  v[2] = "c";
  ASSERT_EQ(v.size(), 3u);
  EXPECT_TRUE(v.at(0).isUndefined());
  EXPECT_TRUE(v.at(1).isUndefined());
  v[0] = 0;  // a literal 0 is an index, not a null key
  EXPECT_EQ(v.at(0), 0);
  v.push(4);
  EXPECT_EQ(v.at(3), 4);
  EXPECT_TRUE(v.at(9).isUndefined());
  // Gives access to the stored array itself, so clearing it empties the value.
  v.mutableArray().clear();
  EXPECT_EQ(v.size(), 0u);
}

TEST(Value, EqualityIsDeepNumericAndOrderFree) {
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value(1.5));
  // Integers and doubles compare by number, but no other kinds are converted: 1 differs from true
  // and from "1", and a date differs from its milliseconds.
  EXPECT_NE(Value(1), Value(true));
  EXPECT_NE(Value(), Value::undefined());
  EXPECT_NE(Value("1"), Value(1));
  EXPECT_EQ(Value::date(5), Value::date(5));
  EXPECT_NE(Value::date(5), Value(5));
  // Map order does not matter and the numeric rule reaches nested members, so 1 matches 1.0 here;
  // array order does count.
  EXPECT_EQ((Value::Map{{"a", 1}, {"b", Value::Array{true, "x"}}}),
            (Value::Map{{"b", Value::Array{true, "x"}}, {"a", 1.0}}));
  EXPECT_NE((Value::Map{{"a", 1}}), (Value::Map{{"a", 1}, {"b", 2}}));
  EXPECT_NE((Value::Array{1, 2}), (Value::Array{2, 1}));
  EXPECT_TRUE(Value(3) == 3);
  EXPECT_TRUE("x" == Value("x"));
}

}  // namespace
