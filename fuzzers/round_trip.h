#pragma once
// What must hold for any input the decoders accept: the value written back decodes again and
// writes the same bytes (the written forms are canonical). Shared by the fuzz targets and by
// the regression test that replays the inputs they once failed on.
#include <string>
#include <string_view>

#include "runtime/amf3.h"
#include "runtime/value_json.h"

namespace fuzz {

// A smaller output budget than the default: the same checks, but inputs that blow up through
// references cost milliseconds instead of tens, so far more inputs get tried.
inline constexpr rt::amf3::Limits kLimits{.maxDepth = 64, .maxDecodedBytes = std::size_t(1) << 18};

// An empty text when the property holds (or the input is rejected), else what broke.
inline std::string amf3RoundTrip(std::string_view input) {
  auto decoded = rt::amf3::decode(input, kLimits);
  if (!decoded) return decoded.error().empty() ? "rejected without a reason" : "";
  auto written = rt::amf3::encode(decoded.value());
  if (!written) return "";  // an empty key: refused, which is the documented outcome
  auto again = rt::amf3::decode(written.value());
  if (!again) return "own output does not decode: " + again.error();
  auto rewritten = rt::amf3::encode(again.value());
  if (!rewritten || rewritten.value() != written.value()) return "second encoding differs";
  return "";
}

inline std::string jsonRoundTrip(std::string_view input) {
  auto parsed = rt::fromJson(input);
  if (!parsed) return parsed.error().empty() ? "rejected without a reason" : "";
  std::string written = rt::toJson(parsed.value());
  auto again = rt::fromJson(written);
  if (!again) return "own output does not parse: " + again.error();
  if (rt::toJson(again.value()) != written) return "second text differs";
  return "";
}

}  // namespace fuzz
