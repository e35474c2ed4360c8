/*
 * Runs nginx as a child process on a configuration generated for the test. The constructor picks a
 * port, writes nginx.conf into the caller's folder, spawns nginx with its standard output on a
 * pipe and reads that pipe until nginx reports that it is up, so a caller can connect as soon as
 * the object exists. The destructor ends the process and reaps it; the folder stays the caller's
 * to remove.
 */
#include "nginx_front.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "server_process.h"

namespace gallery::testkit {
namespace {

// Binding to port 0 lets the kernel choose an unused port, which getsockname reads back into `a`.
// The socket is closed before returning, as nginx could not bind the port while it is held.
int freeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
    throw std::runtime_error("no free loopback port");
  close(fd);
  return ntohs(a.sin_port);
}

std::string config(const std::string& dir, const std::vector<int>& serverPorts, const std::string& mediaDir,
                   int port, NginxShape shape) {
  std::string servers;
  // Ports 8001 and 8002 give two server lines. With several servers, one failed attempt keeps a
  // server out of the rotation for 30 s.
  for (int p : serverPorts) servers += "    server 127.0.0.1:" + std::to_string(p) + " max_fails=1 fail_timeout=30s;\n";
  if (shape.keepalive > 0) servers += "    keepalive " + std::to_string(shape.keepalive) + ";\n";
  std::string processes = shape.workers > 0 ? "worker_processes " + std::to_string(shape.workers) + ";\n"
                                            : std::string("master_process off;\n");
  // Workers of a master started by root would run as nobody, who cannot read the test's folders.
  if (shape.workers > 0 && geteuid() == 0) processes += "user root;\n";
  // Its notices go to standard output: the limit of open files is told once the listening
  // sockets are open, which tells the test that nginx is ready.
  return "daemon off;\n" + processes + "pid " + dir + "/nginx.pid;\n"
         "error_log " + dir + "/error.log warn;\nerror_log /dev/stdout notice;\n"
         "events { worker_connections 4096; }\n"
         "http {\n  access_log off;\n"
         "  client_body_temp_path " + dir + "/body;\n  proxy_temp_path " + dir + "/proxy;\n"
         "  fastcgi_temp_path " + dir + "/fastcgi;\n  uwsgi_temp_path " + dir + "/uwsgi;\n"
         "  scgi_temp_path " + dir + "/scgi;\n"
         "  upstream fetelune_gallery {\n" + servers + "  }\n"
         "  server {\n    listen 127.0.0.1:" + std::to_string(port) + ";\n"
         "    set $fetelune_media " + mediaDir + ";\n"
         + (shape.staticDir.empty() ? "" : "    location /static/ { alias " + shape.staticDir + "/; keepalive_requests 100000000; }\n") +
         "    include " FETELUNE_DEPLOY_DIR "/fetelune-locations.conf;\n  }\n}\n";
}

}  // namespace

std::string NginxFront::executable() {
  for (const char* path : {"/usr/sbin/nginx", "/usr/local/sbin/nginx"})
    if (access(path, X_OK) == 0) return path;
  return "";
}

NginxFront::NginxFront(const std::string& dir, const std::vector<int>& serverPorts, const std::string& mediaDir,
                       NginxShape shape) {
  port_ = freeLoopbackPort();
  std::string conf = dir + "/nginx.conf";
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before nginx reads it.
  std::ofstream(conf) << config(dir, serverPorts, mediaDir, port_, shape);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // "daemon off" in the configuration keeps nginx in this very process; if it went to the
  // background, pid_ would name a launcher that had already exited.
  pid_ = spawn({executable(), "-p", dir, "-c", conf, "-e", dir + "/error.log"}, fds[1]);
  // With the parent's copy of the write end closed, read returns 0 as soon as nginx dies, instead
  // of the loop waiting out the deadline.
  close(fds[1]);
  std::string text;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The word may arrive split over two reads, so the whole text is searched each time. The 30 s
  // cover the whole start: after 12 s, poll gets at most 18000 ms.
  while (text.find("getrlimit") == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fds[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) break;
    char buf[512];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, size_t(n));
  }
  close(fds[0]);
  // Timeout, a failed poll and end of file all leave the loop without the word and end here. The
  // child is reaped on the spot because the destructor does not run when a constructor throws.
  if (text.find("getrlimit") == std::string::npos) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    std::ifstream log(dir + "/error.log");
    std::string errors((std::istreambuf_iterator<char>(log)), {});
    throw std::runtime_error("nginx did not start: " + text + errors);
  }
}

NginxFront::~NginxFront() {
  ::kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace gallery::testkit
