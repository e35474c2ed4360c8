#include "network/Settings.h"

#include "runtime/http.h"

namespace {
std::string& currentOrigin() {
  static std::string origin(Settings::DEFAULT_ORIGIN);
  return origin;
}
}  // namespace

const std::string& Settings::origin() { return currentOrigin(); }

bool Settings::setServer(std::string_view url) {
  if (!rt::isWebUrl(url)) return false;
  std::size_t hostStart = url.find("://") + 3;
  std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  if (hostEnd != std::string_view::npos && url.substr(hostEnd) != "/") return false;
  currentOrigin() = std::string(url.substr(0, hostEnd));
  return true;
}

void Settings::resetToDefaults() { currentOrigin() = std::string(DEFAULT_ORIGIN); }

std::string Settings::serverURL() { return origin() + "/sp/app/platebook/"; }
std::string Settings::localServerURL() { return origin() + "/app/platebook/"; }
std::string Settings::mediaURL() { return origin() + "/media/"; }
std::string Settings::prizeURL() { return origin() + "/gallery/"; }
std::string Settings::adBaseURL() { return origin(); }
