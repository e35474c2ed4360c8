#pragma once
// The command line of the fetelune executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/result.h"

namespace host {

struct HostOptions {
  bool headless = false;
  bool help = false;
  bool version = false;               // --version: print the version and stop
  std::string script;                // --script FILE: input to replay (headless)
  std::optional<int> frames;         // --frames N: how many frames a headless run lasts
  std::string storage;               // --storage DIR: the root of the app's storage
  std::optional<std::uint64_t> seed;  // --seed N: the random's seed
  std::string out = ".";             // --out DIR: where screenshots go
  std::string assets;                // --assets DIR: the clip library, instead of the usual one
  std::string server;                // --server URL: scheme and host of the gallery server
  std::string pictures;              // --pictures DIR: where pictures kept for parents go
  // Online sharing until a parent chooses in the option panel: the build's default
  // (FETELUNE_ONLINE_DEFAULT), off with --offline.
  bool online = ONLINE_BY_DEFAULT;

  static const bool ONLINE_BY_DEFAULT;
};

// Everything after the program name. A bad or unknown flag fails with a message naming it.
rt::Result<HostOptions> parseArgs(const std::vector<std::string>& args);

const char* usageText();

}  // namespace host
