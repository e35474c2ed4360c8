#pragma once
// Pictures kept outside the app for the grown-ups: PNG files in a Fetelune folder of the user's
// pictures folder, named by sub-game and date ("cupcake-2026-12-25.png", then "-2", "-3" ... on
// the same day). A file once kept is never replaced, and a picture appears whole or not at all.
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/result.h"

class KeptPictures {
 public:
  static constexpr const char* FOLDER = "Fetelune";

  explicit KeptPictures(std::filesystem::path picturesFolder);

  // Writes png as a new file; returns its path.
  rt::Result<std::filesystem::path> keep(std::string_view png, const std::string& name, const std::string& date) const;
  const std::filesystem::path& folder() const { return _folder; }

  // The local calendar date of a moment (ms since 1970 UTC) as "YYYY-MM-DD".
  static std::string localDate(double ms);

 private:
  std::filesystem::path _folder;
};
