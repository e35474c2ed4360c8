#pragma once
// A stand-in for a desktop program (xdg-open, lp) that writes down the arguments it was given,
// one a line after their count, beside itself.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace nettest {

class RecordingProgram {
 public:
  explicit RecordingProgram(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("fetelune_" + name + "_" + std::to_string(::getpid()))),
        program(dir / name) {
    std::filesystem::create_directories(dir);
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }
  ~RecordingProgram() { std::filesystem::remove_all(dir); }
  RecordingProgram(const RecordingProgram&) = delete;
  RecordingProgram& operator=(const RecordingProgram&) = delete;

  bool ran() const { return std::filesystem::exists(program.string() + ".args"); }
  std::string argsWritten() const {
    std::ifstream in(program.string() + ".args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  const std::filesystem::path dir;
  const std::filesystem::path program;
};

}  // namespace nettest
