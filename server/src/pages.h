#pragma once
// The HTML the server shows: contest pages (in the app's 600 x 800 web view), the prize page and
// plain error pages. Everything that came from a user is HTML-escaped.
#include <optional>
#include <string>
#include <vector>

#include "store.h"

namespace gallery {

std::string contestPage(const Contest& c, const std::vector<Entry>& recent, const std::string& now);
std::string prizePage();
std::string indexPage();
std::string notFoundPage();

}  // namespace gallery
