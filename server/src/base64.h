#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gallery {

std::string base64Encode(std::string_view bytes);

// Standard alphabet with padding. Line breaks are skipped; a space is read as '+', because
// a form decoder turns an unescaped '+' into a space. Anything else that is not Base64 fails.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace gallery
