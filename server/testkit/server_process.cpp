/*
 * Starts child programs and ties their lives to the test's. spawn() does the fork and exec for a
 * ServerProcess, which stays up, and for runCommand(), which waits for the end and also serves
 * runAdmin(). ServerProcess learns its port from what the server prints on a pipe; afterwards its
 * signals go to pid_, where -1 means that the child has been reaped and its number may belong to
 * another process.
 */
#include "server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace gallery::testkit {

std::string serverExecutable() {
  if (const char* e = getenv("FETELUNE_SERVER")) return e;
  return FETELUNE_SERVER_EXE;
}

TempDir::TempDir(const std::string& prefix) {
  std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// A failed exec is not reported here: the caller still gets a pid, and the child exits with 127.
pid_t spawn(const std::vector<std::string>& argv, int stdoutFd) {
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The setting survives execv. Linux counts the thread that forked as the parent, so that
    // thread must live as long as the child is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that crashed
    // The copy made by dup2 lacks the close-on-exec flag, so descriptor 1 stays open in the new
    // program while the O_CLOEXEC pipe ends close.
    if (stdoutFd >= 0) dup2(stdoutFd, 1);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // _exit, unlike exit, runs no exit handlers and flushes no buffers copied from the test
    // process.
    _exit(127);
  }
  return pid;
}

ServerProcess::ServerProcess(const std::string& dataDir, const std::string& db, std::vector<std::string> extra) {
  std::vector<std::string> argv = {serverExecutable(), "--data", dataDir, "--port", "0", "--listen", "127.0.0.1"};
  if (!db.empty()) {
    argv.push_back("--db");
    argv.push_back(db);
  }
  argv.insert(argv.end(), extra.begin(), extra.end());
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_ = spawn(argv, fds[1]);
  close(fds[1]);
  // The first line says "fetelune-server listening on 127.0.0.1:PORT (...)".
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (line.find('\n') == std::string::npos) {
    int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count());
    pollfd p{fds[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) break;
    char buf[256];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, size_t(n));
  }
  close(fds[0]);
  auto colon = line.find("127.0.0.1:");
  if (colon != std::string::npos) port_ = std::atoi(line.c_str() + colon + 10);
  if (port_ <= 0) {
    kill(SIGKILL);
    throw std::runtime_error("fetelune-server did not start: " + line);
  }
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) kill(SIGTERM);
}

// The signal must be one that ends the process, as waitpid blocks until it has ended.
void ServerProcess::kill(int sig) {
  if (pid_ <= 0) return;
  ::kill(pid_, sig);
  resume();  // a stopped process would leave the signal pending
  int status;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

void ServerProcess::suspend() {
  if (pid_ <= 0 || suspended_) return;
  ::kill(pid_, SIGSTOP);
  int status = 0;
  // Without WUNTRACED, waitpid would report only the end of the process, not the stop.
  waitpid(pid_, &status, WUNTRACED);  // returns once every thread of it has stopped
  suspended_ = true;
}

void ServerProcess::resume() {
  if (pid_ > 0 && suspended_) ::kill(pid_, SIGCONT);
  suspended_ = false;
}

// A line "VmRSS: 20480 kB" gives 20480 / 1024 = 20. The result is -1 when the field or the process
// is not there.
double ServerProcess::memoryMb(const std::string& field) const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
  return -1;
}

int runAdmin(const std::string& dataDir, const std::string& db, const std::vector<std::string>& args,
             std::string* out) {
  std::vector<std::string> argv = {serverExecutable(), "admin", "--data", dataDir};
  if (!db.empty()) {
    argv.push_back("--db");
    argv.push_back(db);
  }
  argv.insert(argv.end(), args.begin(), args.end());
  return runCommand(argv, out);
}

int runCommand(const std::vector<std::string>& argv, std::string* out) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = spawn(argv, fds[1]);
  close(fds[1]);
  std::string text;
  char buf[4096];
  // Output is read to its end before waitpid: a child that filled the pipe would block on writing
  // and never exit.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

}  // namespace gallery::testkit
