#pragma once
// application/x-www-form-urlencoded bodies. The HTTP library refuses such bodies above 8 KB, far
// below a picture upload, so the handler reads the body itself and decodes it here.
#include <map>
#include <string>
#include <string_view>

namespace gallery {

using Form = std::multimap<std::string, std::string>;

// Decodes "a=1&b=x%20y+z"; '+' is a space, bad percent escapes are kept as they stand.
Form parseForm(std::string_view body);

}  // namespace gallery
