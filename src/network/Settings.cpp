/*
 * Keeps one server origin and one online default for the whole process and builds the app's
 * addresses from them. setServer() stores an address only after checkServer() has accepted it, and
 * cuts it to scheme and host so the fixed paths can be appended directly. The addresses are built
 * anew on each call, so a changed origin shows at once.
 */
#include "network/Settings.h"

#include <charconv>
#include <optional>

#include "runtime/http.h"

namespace {
std::string& currentOrigin() {
  static std::string origin(Settings::DEFAULT_ORIGIN);
  return origin;
}

bool& currentOnlineDefault() {
  static bool on = true;
  return on;
}

// The port of "host[:port]", "[v6]:port" or "user@host:port"; nothing when none is given.
std::optional<std::string_view> portOf(std::string_view authority) {
  // Without an '@', rfind gives npos, and npos + 1 wraps to 0, which keeps the whole text.
  std::string_view hostPort = authority.substr(authority.rfind('@') + 1);
  // The colons inside a bracketed address are not the port's: for "[::1]:80" the search starts at
  // 5.
  std::size_t hostEnd = hostPort.front() == '[' ? hostPort.find(']') + 1 : 0;
  std::size_t colon = hostPort.find(':', hostEnd);
  if (colon == std::string_view::npos) return std::nullopt;
  return hostPort.substr(colon + 1);
}
}  // namespace

const std::string& Settings::origin() { return currentOrigin(); }

rt::Status Settings::checkServer(std::string_view url) {
  if (!rt::isWebUrl(url)) return rt::Status::failure("not an http:// or https:// address with a host");
  std::size_t hostStart = url.find("://") + 3;
  std::size_t hostEnd = url.find_first_of("/?#", hostStart);
  if (hostEnd != std::string_view::npos && url.substr(hostEnd) != "/")
    return rt::Status::failure("more than a scheme and host: \"" + std::string(url.substr(hostEnd)) + "\"");
  // When hostEnd is npos the length is merely too large, and substr stops at the end of url.
  if (auto port = portOf(url.substr(hostStart, hostEnd - hostStart))) {
    unsigned number = 0;
    auto [end, ec] = std::from_chars(port->data(), port->data() + port->size(), number);
    // from_chars stops at a non-digit without an error, so only the comparison of end refuses
    // "80x".
    if (port->empty() || ec != std::errc() || end != port->data() + port->size() || number < 1 || number > 65535)
      return rt::Status::failure("the port must be a number from 1 to 65535, not \"" + std::string(*port) + "\"");
  }
  return {};
}

bool Settings::setServer(std::string_view url) {
  if (!checkServer(url)) return false;
  currentOrigin() = std::string(url.substr(0, url.find_first_of("/?#", url.find("://") + 3)));
  return true;
}

void Settings::resetToDefaults() {
  currentOrigin() = std::string(DEFAULT_ORIGIN);
  currentOnlineDefault() = true;
}

bool Settings::onlineByDefault() { return currentOnlineDefault(); }
void Settings::setOnlineByDefault(bool on) { currentOnlineDefault() = on; }

std::string Settings::serverURL() { return origin() + "/sp/app/platebook/"; }
std::string Settings::localServerURL() { return origin() + "/app/platebook/"; }
std::string Settings::mediaURL() { return origin() + "/media/"; }
std::string Settings::prizeURL() { return origin() + "/gallery/"; }
std::string Settings::adBaseURL() { return origin(); }
