#pragma once
// Base64 text of bytes (the standard alphabet, "=" padding, no line breaks), as servers expect
// images inside form fields.
#include <string>
#include <string_view>

namespace rt {

std::string base64Encode(std::string_view bytes);

}  // namespace rt
