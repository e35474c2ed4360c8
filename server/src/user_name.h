#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace gallery {

// A display name as setusername takes it: trimmed of spaces, 1 to 20 characters (an emoji
// sequence counts as one), nothing invisible outside valid emoji sequences, something that shows,
// and no contact details in any script or lookalike spelling: no e-mail or web address and no
// phone-like run of digits. Returns the trimmed name as sent, or nullopt with `why` set.
std::optional<std::string> checkUserName(std::string_view raw, std::string& why);

}  // namespace gallery
