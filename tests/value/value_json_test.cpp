/*
 * Pins down how values become JSON text and how text becomes values again. Round trips compare
 * kinds and key order as well as content, because equality alone overlooks both. Other cases fix
 * what the writer does with values JSON has no form for, and what the reader makes of number
 * forms, dates and repeated keys. Malformed or too deeply nested text has to come back as a failed
 * result with a reason.
 */
#include "runtime/value_json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "print_value.h"

namespace {

using rt::Value;

// A parse failure is recorded with its text but does not stop the test: the caller gets undefined,
// and the error result's value is not read.
Value parsed(const std::string& text) {
  auto r = rt::fromJson(text);
  EXPECT_TRUE(r.ok()) << r.error() << " for " << text;
  return r.ok() ? r.value() : Value::undefined();
}

TEST(ValueJson, EveryKindRoundTrips) {
  const std::string japanese = "カップケーキ「いちご」";
  Value record = Value::Map{
      {"version", 0},
      {"flag", true},
      {"nothing", nullptr},
      {"big", std::int64_t(1) << 60},
      {"ratio", 0.1},
      {"whole", 3.0},
      {"name", japanese},
      {"when", Value::date(1703290000123.0)},
      {"nested", Value::Map{{"list", Value::Array{1, "two", Value::Map{{japanese, false}}}}}},
      {"empty", Value::Map{}},
  };
  for (int indent : {-1, 2}) {
    Value back = parsed(rt::toJson(record, indent));
    // Equality takes 3 and 3.0 as the same and ignores key order, so the kinds and the order are
    // checked separately below.
    EXPECT_EQ(back, record);
    EXPECT_TRUE(back.at("when").isDate());
    EXPECT_EQ(back.at("when").asDate().ms, 1703290000123.0);
    EXPECT_TRUE(back.at("whole").isDouble());  // kinds survive, not just numeric values
    EXPECT_TRUE(back.at("version").isInteger());
    std::vector<std::string> keys;
    for (const auto& [k, v] : back.asMap()) keys.push_back(k);
    EXPECT_EQ(keys.front(), "version");
    EXPECT_EQ(keys.back(), "empty");
  }
}

TEST(ValueJson, WritesWhatJsonCannotHoldAsNull) {
  // An undefined map member is left out altogether, while an undefined array element is written as
  // null, which keeps later elements at their index.
  Value v = Value::Map{{"u", Value::undefined()}, {"nan", NAN}, {"a", Value::Array{Value::undefined(), INFINITY}}};
  EXPECT_EQ(rt::toJson(v), R"({"nan":null,"a":[null,null]})");
  EXPECT_EQ(rt::toJson(Value::Map{{"s", "a\"\n\x01"}}), R"({"s":"a\"\n\u0001"})");
  // Bytes that are not UTF-8 are replaced instead of making the text unreadable.
  EXPECT_EQ(rt::toJson(Value("a\xff")), "\"a\xEF\xBF\xBD\"");
}

TEST(ValueJson, ReadsNumbersByTheirForm) {
  EXPECT_TRUE(parsed("12").isInteger());
  EXPECT_TRUE(parsed("-12").isInteger());
  EXPECT_TRUE(parsed("12.0").isDouble());
  EXPECT_TRUE(parsed("1e3").isDouble());
  // Too large for a signed 64-bit integer, so the number is read as the nearest double.
  EXPECT_EQ(parsed("18446744073709551615"), Value(18446744073709551615.0));
  EXPECT_EQ(parsed(R"({"$date": 5})"), Value::date(5));
  // Only a lone numeric "$date" member is a date.
  EXPECT_TRUE(parsed(R"({"$date": 5, "x": 1})").isMap());
  EXPECT_TRUE(parsed(R"({"$date": "5"})").isMap());
  // With a repeated key the last value wins.
  EXPECT_EQ(parsed(R"({"a":1,"a":2})"), (Value::Map{{"a", 2}}));
  EXPECT_EQ(parsed(" \"\\u30b1\" "), Value("ケ"));
}

TEST(ValueJson, BadTextFailsWithAReason) {
  // Two of these are well formed but still refused: 1e400 overflows a double, and the quoted 0xFF
  // byte is not UTF-8. The writer replaces such a byte; the reader rejects it.
  for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul", "1 2", "{\"a\":1}x", "\"\xff\"", "1e400", "'a'"}) {
    SCOPED_TRACE(text);
    auto r = rt::fromJson(text);
    ASSERT_FALSE(r.ok());
    EXPECT_FALSE(r.error().empty());
  }
}

TEST(ValueJson, DeepNestingStopsAtTheLimit) {
  // These brackets are never closed, so the text would fail anyway; the message shows that the
  // depth limit was the cause.
  std::string deep(200000, '[');
  auto r = rt::fromJson(deep);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("nesting deeper than 64"), std::string::npos) << r.error();
  // The limit is inclusive: 64 nested arrays still parse.
  EXPECT_TRUE(rt::fromJson(std::string(64, '[') + std::string(64, ']')).ok());
  EXPECT_FALSE(rt::fromJson(std::string(65, '{') , 64).ok());
}

}  // namespace
