#pragma once
// Where the app's outside servers are: the gallery server (which also serves the contest pages
// and the house-ad lists), the local development server, the media host and the prize page.
// All of them share one scheme and host, by default the local gallery server that ./run starts;
// the host's --server replaces them, so a test can point the app at a server on any port. The
// paths are fixed. Whether the app reaches them at all, until a parent says otherwise in the
// option panel, is a setting too: the host's --offline turns it off for a run.
#include <string>
#include <string_view>

#include "runtime/result.h"

class Settings {
 public:
  static constexpr std::string_view DEFAULT_ORIGIN = "http://127.0.0.1:8642";

  // Scheme and host (with port), without a trailing "/".
  static const std::string& origin();
  // Accepts "http(s)://host[:port]" (a port from 1 to 65535) with an optional trailing "/" and
  // nothing else; anything else returns false and changes nothing.
  static bool setServer(std::string_view url);
  // What keeps url from being accepted by setServer, as a failure; success when nothing does.
  static rt::Status checkServer(std::string_view url);
  static void resetToDefaults();

  // Online sharing for an app record in which no parent has chosen yet (default true).
  static bool onlineByDefault();
  static void setOnlineByDefault(bool on);

  static std::string serverURL();       // the gallery server: ".../sp/app/platebook/"
  static std::string localServerURL();  // the development server: ".../app/platebook/"
  static std::string mediaURL();        // gallery pictures: ".../media/"
  static std::string prizeURL();        // the prize page: ".../gallery/"
  static std::string adBaseURL();       // the house-ad lists: origin, followed by their paths
};
