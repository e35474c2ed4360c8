#pragma once
// Values as JSON text. Map order is kept both ways. JSON has no date, so a date is written as
// {"$date": milliseconds} and such a one-member object reads back as a date. Undefined is
// left out of maps and written as null in arrays; NaN and infinities become null.
#include <string>
#include <string_view>

#include "runtime/result.h"
#include "runtime/value.h"

namespace rt {

// indent < 0: compact on one line; otherwise pretty-printed with that many spaces.
std::string toJson(const Value& value, int indent = -1);
// The text must be exactly one JSON value. Nesting beyond maxDepth fails instead of
// building a tree too deep to walk.
Result<Value> fromJson(std::string_view text, int maxDepth = 64);

}  // namespace rt
