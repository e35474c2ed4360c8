/*
 * Reads the command line into HostOptions by looking each word up in two tables, one for flags
 * that stand alone and one for flags that take a value. parseArgs() walks the words once, the
 * table entries write into the options, and the first problem ends the parse with its message.
 * Rules that involve several flags are checked after the walk, so the flags may come in any order.
 */
#include "host/host_options.h"

#include <charconv>
#include <functional>
#include <map>

#include "network/Settings.h"

namespace host {

#ifndef FETELUNE_ONLINE_DEFAULT
// Used only when the build does not define the macro itself; a build that defines it as 0 starts
// with sharing off.
#define FETELUNE_ONLINE_DEFAULT 1
#endif
const bool HostOptions::ONLINE_BY_DEFAULT = FETELUNE_ONLINE_DEFAULT;

namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
  // The number must fill the whole text: "12x" stops at the x and is refused, as are an empty text
  // and a value too large for T. A leading plus is not accepted either, nor a minus when T is
  // unsigned.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Flags on their own: each sets what it stands for.
using Switch = std::function<void(HostOptions&)>;

// To add a switch, add an entry here and a line in usageText(), which is written by hand.
const std::map<std::string, Switch>& switchFlags() {
  static const std::map<std::string, Switch> flags = {
      {"--headless", [](HostOptions& o) { o.headless = true; }},
      {"--help", [](HostOptions& o) { o.help = true; }},
      {"-h", [](HostOptions& o) { o.help = true; }},
      {"--version", [](HostOptions& o) { o.version = true; }},
      {"--offline", [](HostOptions& o) { o.online = false; }},
  };
  return flags;
}

// Flags that take a value: each stores it, or returns why it cannot.
using Setter = std::function<std::string(HostOptions&, const std::string&)>;

// An empty string means the value was taken; anything else is the complete error message that
// parseArgs() returns. A flag given twice keeps its last value.
const std::map<std::string, Setter>& valuedFlags() {
  static const std::map<std::string, Setter> flags = {
      {"--script", [](HostOptions& o, const std::string& v) { o.script = v; return std::string(); }},
      {"--storage", [](HostOptions& o, const std::string& v) { o.storage = v; return std::string(); }},
      {"--out", [](HostOptions& o, const std::string& v) { o.out = v; return std::string(); }},
      {"--assets", [](HostOptions& o, const std::string& v) { o.assets = v; return std::string(); }},
      {"--pictures", [](HostOptions& o, const std::string& v) { o.pictures = v; return std::string(); }},
      {"--server",
       [](HostOptions& o, const std::string& v) {
         // Checked before it is stored, so a bad address stops the program at the command line
         // rather than at the first request.
         if (auto usable = Settings::checkServer(v); !usable) return "--server " + v + ": " + usable.error();
         o.server = v;
         return std::string();
       }},
      {"--frames",
       [](HostOptions& o, const std::string& v) {
         int n = 0;
         // Zero is allowed and is still different from leaving the flag out, which keeps the
         // optional empty.
         if (!parseNumber(v, n) || n < 0) return "--frames wants a whole number of frames, not " + v;
         o.frames = n;
         return std::string();
       }},
      {"--seed",
       [](HostOptions& o, const std::string& v) {
         std::uint64_t n = 0;
         if (!parseNumber(v, n)) return "--seed wants a whole number, not " + v;
         o.seed = n;
         return std::string();
       }},
  };
  return flags;
}

}  // namespace

rt::Result<HostOptions> parseArgs(const std::vector<std::string>& args) {
  using R = rt::Result<HostOptions>;
  HostOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (auto on = switchFlags().find(flag); on != switchFlags().end()) {
      on->second(o);
    } else if (auto it = valuedFlags().find(flag); it != valuedFlags().end()) {
      // The next word is taken as the value whatever it looks like: in "--frames --headless" the
      // second word is read as the number and refused. An empty word counts as no value.
      if (i + 1 == args.size() || args[i + 1].empty()) return R::failure(flag + " needs a value");
      // The increment steps over the value, so that the loop does not read it as a flag.
      if (std::string error = it->second(o, args[++i]); !error.empty()) return R::failure(error);
    } else {
      return R::failure("unknown option " + flag);
    }
  }
  // Frames is tested for being present, not for being nonzero, so "--frames 0" also needs
  // --headless.
  if (!o.headless && (!o.script.empty() || o.frames))
    return R::failure("--script and --frames belong to --headless runs");
  return o;
}

const char* usageText() {
  return "usage: fetelune [--headless] [--script FILE] [--frames N] [--storage DIR] [--seed N]\n"
         "                [--out DIR] [--assets DIR] [--server URL] [--offline] [--pictures DIR]\n"
         "                [--version]\n"
         "  --headless      no window: the virtual clock, input from --script\n"
         "  --script FILE   input script to replay (see README)\n"
         "  --frames N      frames to run (default: up to the script's last line)\n"
         "  --storage DIR   root of the app's storage directories\n"
         "  --seed N        seed of the random\n"
         "  --out DIR       directory that screenshot paths are relative to (default: .)\n"
         "  --assets DIR    clip library to load instead of the one found beside the program\n"
         "  --server URL    the gallery server, http://host[:port] (default: the local one)\n"
         "  --offline       online sharing off (nothing is sent) where no parent has chosen in the\n"
         "                  option panel\n"
         "  --pictures DIR  where pictures kept for parents go (default: the desktop's pictures folder)\n"
         "  --version       print the version and stop\n"
         "exit status: 0 done; 1 the run failed (no clip library, a screenshot not written or not\n"
         "             reached); 2 not runnable as asked (a bad flag or value, an unusable script,\n"
         "             no display)\n";
}

}  // namespace host
