#pragma once
// AMF 3, the binary object encoding the app's records are kept in: one value, no header.
//
// Writing: maps as anonymous dynamic objects with inline traits, integers that fit 29 bits as
// integers (others as doubles), strings through the string reference table, dates as
// milliseconds, arrays with a dense part only.
// Reading takes whatever another AMF 3 writer makes of such data: string, object and trait
// references, typed objects with sealed members (read as maps), arrays with an associative
// part (read as maps, dense elements under "0", "1", ...), undefined and null.
#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/result.h"
#include "runtime/value.h"

namespace rt::amf3 {

struct Limits {
  int maxDepth = 64;  // nesting of arrays and objects
  // Estimated size of the decoded tree; references can repeat a value many times over.
  std::size_t maxDecodedBytes = std::size_t(32) << 20;
};

// Fails for a map holding the empty key, which the object encoding cannot carry.
Result<std::string> encode(const Value& value);
// The bytes must hold exactly one value.
Result<Value> decode(std::string_view bytes, const Limits& limits = {});

}  // namespace rt::amf3
