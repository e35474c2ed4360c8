/*
 * Starts programs directly from an argument list and delivers their exit status through a future
 * that a detached thread fulfils. A separate lookup tells beforehand whether a name can be
 * executed.
 */
#include "runtime/spawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "runtime/trace.h"

extern char** environ;

namespace rt {

std::future<int> spawnProgram(const std::string& program, const std::vector<std::string>& args) {
  std::promise<int> ended;
  std::future<int> status = ended.get_future();
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into words, which must not change or go away before the spawn call
  // returns.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ); err != 0) {
    trace("cannot start " + program + ": " + std::strerror(err));
    ended.set_value(-1);
    return status;
  }
  // Reaps the program without holding up the frame loop.
  std::thread([pid, ended = std::move(ended)]() mutable {
    int st = 0;
    if (waitpid(pid, &st, 0) < 0) st = -1;
    // An exit with code 3 gives 3; a program killed by a signal, or a failed wait, gives -1.
    ended.set_value(st >= 0 && WIFEXITED(st) ? WEXITSTATUS(st) : -1);
  }).detach();
  return status;
}

bool programExists(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  // The <= lets a trailing empty entry count: "/bin:" yields "/bin", then "", which means the
  // current directory.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (dir.empty()) dir = ".";
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace rt
