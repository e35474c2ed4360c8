#pragma once
// What must hold for anything a caller sends the gallery server: the upload check, the form and
// Base64 decoders and the name check. Each returns an empty text when the property holds, else
// what broke. Shared by the fuzz targets and the test that replays the inputs they once failed on.
#include <string>
#include <string_view>

#include "base64.h"
#include "form.h"
#include "png_check.h"
#include "png_round_trip.h"
#include "runtime/png.h"
#include "text.h"
#include "user_name.h"

namespace fuzz {

// What the server accepts as a picture, the app must be able to show: same size, decodes.
inline std::string pngCheckOnce(std::string_view bytes) {
  gallery::PngInfo info = gallery::checkPng(bytes);
  if (!info.ok) return info.error.empty() ? "refused without a reason" : "";
  if (info.width == 0 || info.height == 0 || info.width > 1024 || info.height > 1024)
    return "accepted a size beyond the limits";
  auto shown = rt::decodePNG(bytes);
  if (!shown) return "accepted a picture the app cannot decode: " + shown.error();
  if (unsigned(shown.value()->width()) != info.width || unsigned(shown.value()->height()) != info.height)
    return "the app reads another size";
  return "";
}

// As sent, and with the chunk checksums mended so that mutations reach the chunks' contents.
inline std::string pngCheckProperty(std::string_view input) {
  std::string broken = pngCheckOnce(input);
  return broken.empty() ? pngCheckOnce(withMendedChecksums(input)) : broken;
}

// Every byte but the unreserved ones as %XX: a form any decoder reads one way.
inline std::string percentEncoded(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A form written back from what was read reads the same; a field that decodes as Base64 is the
// encoding of what it decodes to (line breaks left out, spaces read as '+'); any bytes encode
// to Base64 that decodes to them.
inline std::string formProperty(std::string_view body) {
  gallery::Form form = gallery::parseForm(body);
  std::string written;
  for (const auto& [key, value] : form) written += (written.empty() ? "" : "&") + percentEncoded(key) + "=" + percentEncoded(value);
  if (gallery::parseForm(written) != form) return "the form written back reads differently";
  for (const auto& [key, value] : form) {
    auto bytes = gallery::base64Decode(value);
    if (!bytes) continue;
    std::string canonical;
    for (char c : value)
      if (c != '\r' && c != '\n') canonical += c == ' ' ? '+' : c;
    if (gallery::base64Encode(*bytes) != canonical) return "decoded Base64 does not encode back to the field";
  }
  auto back = gallery::base64Decode(gallery::base64Encode(body));
  if (!back || *back != body) return "Base64 of the body does not decode to it";
  return "";
}

// An accepted name is the input trimmed, valid UTF-8, and accepted as it is when sent again.
inline std::string userNameProperty(std::string_view raw) {
  std::string why;
  auto name = gallery::checkUserName(raw, why);
  if (!name) return why.empty() ? "refused without a reason" : "";
  if (name->empty() || raw.find(*name) == std::string_view::npos) return "the accepted name is not the input trimmed";
  if (!gallery::validUtf8(*name)) return "accepted invalid UTF-8";
  auto again = gallery::checkUserName(*name, why);
  if (!again) return "the accepted name is refused when sent again: " + why;
  if (*again != *name) return "the accepted name changes when sent again";
  return "";
}

}  // namespace fuzz
