// The fetelune executable as its caller meets it: each way a run can go wrong gives one clear
// message and the status that says where to look: 2 for what was asked (flags, values, the
// script, the display), 1 for the run itself.
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Runs the built program as a child process, once for each row of a table, and compares its exit
// status, one whole line of standard error and, where given, one of standard output. The rows
// share one temporary folder, which holds the scripts, the captured output and the screenshots,
// and a local port that refuses connections stands in for the server. Placeholders in the
// arguments and expected lines are filled in just before each run, because the folder and port are
// known only then.
struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the built executable with exactly the given environment (and the sanitizers' settings of
// this run, which are no part of what is tested), its output into files in dir.
Outcome runFetelune(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& dir) {
  std::string exe = FETELUNE_BINARY_DIR "/src/host/fetelune";
  // The argument and environment arrays hold bare pointers into exe, argCopy and envCopy, so these
  // strings must stay alive and unmoved until the spawn. That is why the sanitizer settings are
  // appended to envCopy before any pointer is taken: a growing vector would move its strings.
  std::vector<char*> argv{exe.data()}, envp;
  std::vector<std::string> argCopy = args, envCopy = env;
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
    if (const char* value = std::getenv(name)) envCopy.push_back(std::string(name) + "=" + value);
  for (auto& a : argCopy) argv.push_back(a.data());
  for (auto& e : envCopy) envp.push_back(e.data());
  // posix_spawn finds the end of both arrays by a closing null pointer.
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Standard input is empty, and both output files are truncated on opening, so a run never shows
  // lines left by the one before it in the same folder.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Outcome o;
  int spawned = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns its error number directly. Without a child there is nothing to wait for,
  // and the status stays -1, which no row expects.
  if (spawned != 0) {
    o.err = "cannot start " + exe;
    return o;
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  // A child killed by a signal gets 128 plus the signal's number, as in a shell: an abort, signal
  // 6, gives 134 and cannot pass for the program's own 0, 1 or 2.
  o.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  o.out = readAll(out);
  o.err = readAll(err);
  return o;
}

// A loopback port that refuses every connection: bound, never listening, held until the end.
class RefusingPort {
 public:
  // The port in the zeroed address is 0, which lets the system pick a free one; getsockname then
  // reads back which it was. If either call fails, port_ stays 0.
  RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), size) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
      port_ = ntohs(a.sin_port);
  }
  // The socket has to stay open as long as the port is in use, since closing it would let another
  // program take the port. Copies are forbidden because each would close the same descriptor.
  ~RefusingPort() { ::close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_;
  int port_ = 0;
};

// {dir} in a row stands for the fixture's folder, {server} for the refusing server.
std::string fill(std::string text, const std::string& dir, const std::string& server) {
  // Each search starts again from the beginning until the key is gone, so a value must not contain
  // its own key, or the loop would not end.
  for (auto [key, value] : {std::pair<std::string, std::string>{"{dir}", dir}, {"{server}", server}})
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
  return text;
}

// One run and what it must give. The env list is the child's whole environment apart from the
// sanitizer settings, so a row that names no DISPLAY runs without one.
struct Row {
  const char* what;
  std::vector<std::string> args;
  std::vector<std::string> env;
  int status;
  std::string errLine;  // a whole line of standard error ("" when it stays empty)
  std::string outLine = "";  // a whole line of standard output, when one is expected
};

// The added newline in front lets the first line match too, and the newlines around the wanted
// line rule out partial matches: "b" is found in "a\nb\n" but not in "ab\n". A last line without
// its newline does not count.
bool hasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(Executable, SaysWhatItNeedsWithOneStatusPerKindOfFault) {
  testing::TempDir dir;
  RefusingPort server;
  auto write = [&](const char* name, const char* text) { std::ofstream(dir.path() / name) << text; };
  write("extra.script", "12 down 384 776 extra\n");
  write("late-shot.script", "# \"x\": a comment may hold anything\n40 shot late.png\n");
  write("shot.script", "1 down 10 10\n2 shot taken/a.png\n");
  write("back.script", "1 key back\n30 shot never.png\n");
  write("good.script", "# the title, after two frames\n2 shot title.png\n");
  // A plain file under the name that a row passes as --out, so making the folder taken/taken
  // inside it fails with "Not a directory".
  write("taken", "a file where the screenshot's folder should be");
  fs::create_directory(dir.path() / "folder.script");
  const std::vector<std::string> headless = {"--headless", "--storage", "{dir}/storage", "--server", "{server}"};
  // Puts the common flags before a row's own, so these runs need no display, keep their storage in
  // the temporary folder and talk only to the refusing port.
  auto plus = [&](std::vector<std::string> more) {
    more.insert(more.begin(), headless.begin(), headless.end());
    return more;
  };
  const std::string noDisplayHint = "set DISPLAY or WAYLAND_DISPLAY, or pass --headless";
  const Row rows[] = {
      {"no display and no --headless", {}, {}, 2, "fetelune: no display: " + noDisplayHint},
      {"a display SDL cannot open",
       {},
       {"DISPLAY=:4095", "SDL_VIDEODRIVER=x11"},
       2,
       "fetelune: no display (SDL has no video: x11 not available): " + noDisplayHint},
      {"only an invisible video driver",
       {},
       {"DISPLAY=:4095", "SDL_VIDEODRIVER=x11,offscreen"},
       2,
       "fetelune: no display (DISPLAY=:4095 did not answer; SDL offers only its invisible offscreen driver): " +
           noDisplayHint},
      {"a server that is no address", {"--server", "notaurl"}, {}, 2,
       "fetelune: --server notaurl: not an http:// or https:// address with a host"},
      {"a port out of range", {"--server", "http://127.0.0.1:99999"}, {}, 2,
       "fetelune: --server http://127.0.0.1:99999: the port must be a number from 1 to 65535, not \"99999\""},
      {"a clip library folder that is not there", plus({"--assets", "{dir}/no-assets"}), {}, 2,
       "fetelune: --assets {dir}/no-assets: no such folder"},
      {"a script that is not there", plus({"--script", "{dir}/missing.script"}), {}, 2,
       "fetelune: {dir}/missing.script: no such script"},
      {"a script that is a folder", plus({"--script", "{dir}/folder.script"}), {}, 2,
       "fetelune: {dir}/folder.script: a folder, not a script"},
      {"a line with a word too many", plus({"--script", "{dir}/extra.script"}), {}, 2,
       "fetelune: {dir}/extra.script:1: down wants x and y, not the extra \"extra\""},
      {"a screenshot after the frames asked for", plus({"--script", "{dir}/late-shot.script", "--frames", "5"}), {},
       2, "fetelune: {dir}/late-shot.script:2: the screenshot at frame 40 is never taken: --frames 5 ends the run "
          "before it"},
      {"a screenshot that cannot be written", plus({"--script", "{dir}/shot.script", "--out", "{dir}/taken"}), {}, 1,
       "fetelune: {dir}/shot.script:2: {dir}/taken/taken/a.png: cannot make its folder (Not a directory)"},
      {"a screenshot the run ends before", plus({"--script", "{dir}/back.script", "--out", "{dir}/shots"}), {}, 1,
       "fetelune: {dir}/back.script:2: the screenshot at frame 30 was not taken: the run ended after frame 0"},
      {"a run that does what it was asked", plus({"--script", "{dir}/good.script", "--out", "{dir}/shots"}), {}, 0,
       "", "screenshot {dir}/shots/title.png"},
      {"help", {"--help"}, {}, 0, "",
       "             reached); 2 not runnable as asked (a bad flag or value, an unusable script,"},
      {"version", {"--version"}, {}, 0, "", "fetelune " FETELUNE_VERSION},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<std::string> args;
    for (const auto& a : row.args) args.push_back(fill(a, dir.path().string(), server.url()));
    Outcome o = runFetelune(args, row.env, dir.path());
    EXPECT_EQ(o.status, row.status) << o.err;
    std::string errLine = fill(row.errLine, dir.path().string(), server.url());
    // An empty errLine is a demand of its own: standard error must then be completely empty, not
    // merely lack some line.
    if (errLine.empty()) {
      EXPECT_EQ(o.err, "");
    } else {
      EXPECT_TRUE(hasLine(o.err, errLine)) << "stderr:\n" << o.err;
    }
    if (!row.outLine.empty()) {
      EXPECT_TRUE(hasLine(o.out, fill(row.outLine, dir.path().string(), server.url()))) << "stdout:\n" << o.out;
    }
  }
  // Both scripts write to the same shots folder, so this checks after all the runs that the good
  // one left its picture and the one ended early by the back key did not.
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "shots/title.png"));
  EXPECT_FALSE(fs::exists(dir.path() / "shots/never.png"));
}

}  // namespace
}  // namespace host
