#pragma once
// Shows values as JSON in test failures.
#include <ostream>

#include "runtime/value.h"
#include "runtime/value_json.h"

namespace rt {
inline void PrintTo(const Value& v, std::ostream* os) { *os << v.typeName() << " " << toJson(v); }
}  // namespace rt
