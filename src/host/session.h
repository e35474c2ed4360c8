#pragma once
// What both hosts set up before their first frame: the storage root, the clip library (loaded
// and checked as a whole), the player, and what the stage shows.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "runtime/library.h"
#include "runtime/player.h"
#include "runtime/result.h"

class CAppBase;

namespace host {

struct SessionConfig {
  std::filesystem::path assets;
  std::filesystem::path storage;  // empty: the storage's own default
  bool virtualClock = true;
  std::optional<std::uint64_t> seed;
};

struct Session {
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  ~Session();

  // Declared first so it goes last: the player's clips make their parts through it.
  std::unique_ptr<rt::Library> library;
  std::unique_ptr<rt::Player> player;
  // The frame library's demo over the runtime demo (frame_demo.h).
  std::unique_ptr<CAppBase> frameDemo;
};

// Fails with every problem of the library, one a line, or with what the stage could not show.
rt::Result<std::unique_ptr<Session>> startSession(const SessionConfig& config);

}  // namespace host
