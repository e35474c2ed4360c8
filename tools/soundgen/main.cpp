// Makes the app's sounds: every effect and tune as an Ogg Vorbis file, and the library file that
// names them as sound symbols, for the title (S_) and each sub-game (S0_ .. S3_).
//   fetelune-soundgen OUTPUT_DIR
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ogg_writer.h"
#include "sounds.h"

namespace {

using namespace soundgen;

struct Owner {
  const char* prefix;  // of its symbols
  const char* tune;
  std::vector<const char*> effects;  // every id it registers besides "bgm"
};

const Owner OWNERS[] = {
    {"S", "title", {"button", "remove"}},
    {"S0", "s0", {"button", "finish", "put", "do", "change", "remove"}},
    {"S1", "s1", {"button", "put", "do", "finish", "fanfare", "remove", "change", "cream", "tab", "done"}},
    {"S2", "s2",
     {"button", "put", "remove", "back", "fanfare", "finish", "scene", "mix", "boil", "oven",
      "ovenFinish", "switch", "door", "change"}},
    {"S3", "s3", {"button", "put", "do", "finish", "fanfare", "bubble", "remove", "change", "tab", "done"}},
};

constexpr float EFFECT_QUALITY = 0.4f;
constexpr float MUSIC_QUALITY = 0.5f;

std::string effectFile(const std::string& id) { return "se_" + id + ".ogg"; }
std::string tuneFile(const std::string& name) { return "bgm_" + name + ".ogg"; }

// "ovenFinish" -> "OvenFinish", the symbol's part after the prefix.
std::string capitalised(std::string id) {
  id[0] = char(std::toupper(static_cast<unsigned char>(id[0])));
  return id;
}

std::uint32_t serialOf(const std::string& name) {
  std::uint32_t h = 2166136261u;  // FNV-1a: a fixed stream number per file
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

bool write(const std::filesystem::path& dir, const std::string& file, const Samples& s, float quality) {
  std::string error = writeOgg((dir / file).string(), s, quality, serialOf(file));
  if (!error.empty()) std::fprintf(stderr, "soundgen: %s\n", error.c_str());
  return error.empty();
}

bool writeLibrary(const std::filesystem::path& dir) {
  std::string text =
      "# The app's sounds, made by tools/soundgen (do not edit: run it again).\n"
      "# S_ the title, S0_ to S3_ the sub-games; symbols of one effect share its file.\n";
  for (const auto& owner : OWNERS) {
    text += "\n";
    text += std::string("sound ") + owner.prefix + "_Bgm file=" + tuneFile(owner.tune) + "\n";
    for (const char* id : owner.effects)
      text += std::string("sound ") + owner.prefix + "_" + capitalised(id) + " file=" + effectFile(id) + "\n";
  }
  auto path = dir / "sounds.clips", temp = dir / "sounds.clips.tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  bool ok = true;
  for (const auto& [id, make] : effects()) ok &= write(dir, effectFile(id), make(), EFFECT_QUALITY);
  for (const auto& [name, make] : tunes()) ok &= write(dir, tuneFile(name), make(), MUSIC_QUALITY);
  if (!writeLibrary(dir)) {
    std::fprintf(stderr, "soundgen: cannot write %s\n", (dir / "sounds.clips").c_str());
    ok = false;
  }
  return ok ? 0 : 1;
}
