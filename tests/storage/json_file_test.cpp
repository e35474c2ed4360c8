#include "file/JsonFile.h"

#include <gtest/gtest.h>

#include "../value/print_value.h"
#include "temp_storage.h"

namespace {

using rt::Value;

using JsonFileTest = TempStorage;

TEST_F(JsonFileTest, WritesAndReadsItsMap) {
  JsonFile f;
  f.set("name", "ゆうこ");
  f.set("list", Value::Array{1, true});
  ASSERT_TRUE(f.write());
  EXPECT_EQ(storage().read(rt::Storage::Library, "temp.json").value(), R"({"name":"ゆうこ","list":[1,true]})");

  JsonFile merged(Files::DIR_LIBRARY, "temp.json", Value::Map{{"keep", 1}, {"name", "x"}});
  ASSERT_TRUE(merged.read());
  EXPECT_EQ(merged.data(), (Value::Map{{"keep", 1}, {"name", "ゆうこ"}, {"list", Value::Array{1, true}}}));

  JsonFile replaced(Files::DIR_LIBRARY, "temp.json", Value::Map{{"keep", 1}});
  ASSERT_TRUE(replaced.read(true));
  EXPECT_FALSE(replaced.data().has("keep"));
  EXPECT_EQ(replaced.get("name"), "ゆうこ");
  EXPECT_TRUE(replaced.get("missing").isUndefined());
}

TEST_F(JsonFileTest, WriteAndReadRetargetOnlyWithCodeAndName) {
  JsonFile f(Files::DIR_LIBRARY, "a.json", Value::Map{{"n", 1}});
  ASSERT_TRUE(f.write(Files::DIR_DOCUMENT, "saved/b.json"));
  EXPECT_TRUE(storage().exists(rt::Storage::Documents, "saved/b.json"));
  f.set("n", 2);
  ASSERT_TRUE(f.write());  // the default code -1 keeps the new target
  ASSERT_TRUE(f.write(-1, "ignored.json"));
  ASSERT_TRUE(f.write(Files::DIR_CACHE, ""));
  EXPECT_FALSE(storage().exists(rt::Storage::Library, "a.json"));
  EXPECT_FALSE(storage().exists(rt::Storage::Library, "ignored.json"));
  EXPECT_FALSE(storage().exists(rt::Storage::Cache, ""));
  EXPECT_EQ(storage().read(rt::Storage::Documents, "saved/b.json").value(), R"({"n":2})");

  JsonFile g;
  EXPECT_TRUE(g.read(false, Files::DIR_DOCUMENT, "saved/b.json"));
  EXPECT_EQ(g.get("n"), 2);
  g.set("n", 3);
  ASSERT_TRUE(g.write());  // read retargeted too
  EXPECT_EQ(storage().read(rt::Storage::Documents, "saved/b.json").value(), R"({"n":3})");
}

TEST_F(JsonFileTest, MissingOrBadFileLeavesData) {
  JsonFile f(Files::DIR_LIBRARY, "c.json", Value::Map{{"n", 1}});
  EXPECT_FALSE(f.read());
  EXPECT_TRUE(traced.empty());
  for (const char* text : {"{\"n\": ", "[1]", "\"text\"", ""}) {
    SCOPED_TRACE(text);
    traced.clear();
    ASSERT_TRUE(storage().write(rt::Storage::Library, "c.json", text).ok());
    EXPECT_FALSE(f.read(true));
    EXPECT_EQ(f.data(), (Value::Map{{"n", 1}}));
    EXPECT_TRUE(tracedContaining("JsonFile: ")) << (traced.empty() ? "" : traced[0]);
  }
}

TEST_F(JsonFileTest, FailedWriteIsTracedAndKeepsTheOldFile) {
  JsonFile f(Files::DIR_LIBRARY, "c.json", Value::Map{{"n", 1}});
  ASSERT_TRUE(f.write());
  f.set("n", 2);
  EXPECT_TRUE(withReadOnlyDirectory(library(), [&] {
    traced.clear();
    return !f.write() && tracedContaining("JsonFile: cannot create") &&
           storage().read(rt::Storage::Library, "c.json").value() == R"({"n":1})";
  }));
}

TEST_F(JsonFileTest, ToStringListsEachKey) {
  JsonFile f(Files::DIR_LIBRARY, "t.json", Value::Map{{"a", 1.5}, {"b", nullptr}, {"c", Value::Map{}}});
  EXPECT_EQ(f.toString(), "{\n\ta : 1.5\n\tb : [object]\n\tc : [object Object]\n}\n");
}

}  // namespace
