#pragma once
// The real fetelune-server as a child process on a free loopback port.
#include <sys/types.h>

#include <string>
#include <vector>

namespace gallery::testkit {

std::string serverExecutable();

// A fresh empty directory under /tmp, removed by the destructor.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "fetelune-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class ServerProcess {
 public:
  // Starts `fetelune-server --data DIR --port 0 --listen 127.0.0.1 [--db DB] extra...` and waits
  // until it says which port it listens on.
  ServerProcess(const std::string& dataDir, const std::string& db = "", std::vector<std::string> extra = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  void kill(int sig);  // sends the signal and reaps the process
  // A memory figure of the process from /proc/PID/status ("VmRSS", "VmHWM"), in MB.
  double memoryMb(const std::string& field) const;
  bool running() const { return pid_ > 0; }
  // Stops the process (SIGSTOP) or lets it go on: requests sent meanwhile wait in its sockets,
  // unanswered, until it goes on.
  void suspend();
  void resume();

 private:
  pid_t pid_ = -1;
  bool suspended_ = false;
  int port_ = 0;
};

// Runs `fetelune-server admin --data DIR [--db DB] args...`; returns its exit code, and its
// standard output in `out` when given.
int runAdmin(const std::string& dataDir, const std::string& db, const std::vector<std::string>& args,
             std::string* out = nullptr);
// Starts a program (argv[0] a path) that dies with the test process, its standard output into
// stdoutFd when that is not -1.
pid_t spawn(const std::vector<std::string>& argv, int stdoutFd);
// Runs a program and waits for it; its exit code (128 when a signal ended it), and its standard
// output in `out` when given.
int runCommand(const std::vector<std::string>& argv, std::string* out = nullptr);

}  // namespace gallery::testkit
