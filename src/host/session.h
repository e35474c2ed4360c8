#pragma once
// What both hosts set up before their first frame: the storage root, the gallery server and
// whether it is reached by default, the pictures folder, the clip
// library with the app's classes and actions (loaded and checked as a whole), the player, and the
// app's root clip on the stage. The root clip makes the application on its 2nd frame. All of it
// is the session's: when it ends, a next session starts from the defaults, not from its run.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/library.h"
#include "runtime/player.h"
#include "runtime/result.h"
#include "runtime/storage.h"

namespace host {

struct SessionConfig {
  // Every field has its default written out, so that a caller names only the fields it sets.
  std::filesystem::path assets{};
  std::filesystem::path storage{};  // empty: the storage's own default
  bool virtualClock = true;
  std::optional<std::uint64_t> seed{};
  std::string server{};  // scheme and host of the gallery server; empty: the default
  bool online = true;    // online sharing while no parent has chosen (Settings::onlineByDefault)
  std::filesystem::path pictures{};  // where pictures kept for parents go; empty: the desktop's
};

struct Session {
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  // Declared first so it goes last: the player's clips make their parts through it.
  std::unique_ptr<rt::Library> library;
  std::unique_ptr<rt::Storage> storage;  // where the app's files go while the session runs
  std::unique_ptr<rt::Player> player;
};

// Fails with every problem of the library, one a line, with a server address it cannot use, or
// with what the stage could not show.
rt::Result<std::unique_ptr<Session>> startSession(const SessionConfig& config);

}  // namespace host
