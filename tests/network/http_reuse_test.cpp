// A kept-alive connection that the server closes just as the client reuses it: the request goes
// again on a new connection when nothing of it was handled, and only then.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <strings.h>
#include <thread>
#include <vector>

#include "runtime/http.h"
#include "runtime/timer.h"
#include "scripted_server.h"

namespace {

// A raw loopback server, one connection after another. Each connection answers `answers`
// requests and then is reset the moment the next request starts to arrive, unread: what a
// server's close of an idle connection does when it meets a client's reuse.
class ResettingServer {
 public:
  explicit ResettingServer(int answers) : answers_(answers) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(listen_, 8) != 0 ||
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      ADD_FAILURE() << "cannot listen";
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~ResettingServer() {
    ::shutdown(listen_, SHUT_RDWR);
    thread_.join();
    ::close(listen_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/h"; }
  int connections() const { return connections_; }
  // The body sizes of the requests answered, in order.
  std::vector<std::size_t> answered() const {
    std::lock_guard lock(mutex_);
    return answered_;
  }

 private:
  void serve() {
    for (;;) {
      int c = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      ++connections_;
      int n = 0;
      while (n < answers_ && answerOne(c)) ++n;
      if (n == answers_) {
        pollfd readable{c, POLLIN, 0};
        ::poll(&readable, 1, -1);
        linger reset{1, 0};
        ::setsockopt(c, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      }
      ::close(c);
    }
  }
  // Reads one request whole and answers it, keeping the connection; false at its end.
  bool answerOne(int c) {
    std::string in;
    std::size_t headEnd;
    while ((headEnd = in.find("\r\n\r\n")) == std::string::npos)
      if (!readMore(c, in)) return false;
    std::size_t length = 0;
    for (std::size_t at = in.find("\r\n"); at < headEnd; at = in.find("\r\n", at + 2))
      if (::strncasecmp(in.c_str() + at + 2, "Content-Length:", 15) == 0) length = std::stoul(in.substr(at + 17));
    while (in.size() < headEnd + 4 + length)
      if (!readMore(c, in)) return false;
    {
      std::lock_guard lock(mutex_);
      answered_.push_back(length);
    }
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok";
    return ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL) == ssize_t(reply.size());
  }
  static bool readMore(int c, std::string& in) {
    char buf[65536];
    ssize_t n = ::recv(c, buf, sizeof buf, 0);
    if (n <= 0) return false;
    in.append(buf, std::size_t(n));
    return true;
  }

  const int answers_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<int> connections_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::size_t> answered_;
  std::thread thread_;
};

class HttpReuseTest : public ::testing::Test {
 protected:
  void SetUp() override { rt::resetScheduler(); }

  rt::HttpResponse post(rt::Http& http, const std::string& url, const std::string& value) {
    std::optional<rt::HttpResponse> got;
    http.postForm(url, {{"image", value}}, [&](rt::HttpResponse r) { got = std::move(r); });
    EXPECT_TRUE(nettest::pumpUntilIdle(http));
    return got.value_or(rt::HttpResponse{});
  }

  // Far more than the socket buffers hold unread: the body's send is still under way when the
  // server resets the connection.
  const std::string upload = std::string(8 << 20, 'a');
  static constexpr std::size_t kUploadBody = std::size_t(8 << 20) + 6;  // "image=" and the value
};

TEST_F(HttpReuseTest, AnUploadOnAConnectionClosedAsItIsReusedGoesAgainOnANewOne) {
  // Whether curl meets the reset in a send or in a read (and then sends again by itself) is the
  // kernel's timing; the send, which failed the upload, comes in about one round in seven here, so
  // there are many rounds. In each a small post takes the kept connection (curl sends it again by
  // itself when that is reset), and the upload follows on the one the small post was answered on.
  constexpr int kRounds = 50;
  ResettingServer server(1);
  rt::Http http;
  std::vector<std::size_t> handled;
  for (int round = 0; round < kRounds; ++round) {
    ASSERT_TRUE(post(http, server.url(), "small").ok()) << "round " << round;
    auto r = post(http, server.url(), upload);
    EXPECT_TRUE(r.ok()) << "round " << round << ": " << r.error;
    EXPECT_EQ(r.body, "ok");
    handled.insert(handled.end(), {11, kUploadBody});
  }
  EXPECT_EQ(server.connections(), 2 * kRounds);
  EXPECT_EQ(server.answered(), handled);  // each request handled once
}

TEST_F(HttpReuseTest, ABrokenSendOnANewConnectionFailsOnce) {
  ResettingServer server(0);
  rt::Http http;
  auto r = post(http, server.url(), upload);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(server.connections(), 1);
  EXPECT_TRUE(server.answered().empty());
}

}  // namespace
