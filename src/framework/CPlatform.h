#pragma once
// Platform codes, derived from the operating-system description the runtime reports.
#include <string_view>

class CPlatform {
 public:
  static constexpr const char* ANDROID = "and";
  static constexpr const char* IOS = "ios";
  static constexpr const char* WINDOWS = "windows";

  // "i..." (iPhone OS) is iOS, "W..." is Windows; everything else runs the Android build.
  static const char* fromOs(std::string_view os) {
    if (!os.empty() && os.front() == 'i') return IOS;
    if (!os.empty() && os.front() == 'W') return WINDOWS;
    return ANDROID;
  }
};
