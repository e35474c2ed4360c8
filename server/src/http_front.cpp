#include "http_front.h"

#include <malloc.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace gallery {

namespace {

constexpr size_t kHeadMax = 16 << 10;      // a longer head is refused (the parser allows an 8 KB target)
constexpr size_t kFrontBuffer = 32 << 10;  // a head and a small body wait here; larger bodies go to a worker
constexpr size_t kDrainMax = 1 << 20;      // what a refused client may still send before it is cut off
constexpr auto kDrainTime = std::chrono::seconds(2);
constexpr auto kSweepEvery = std::chrono::milliseconds(250);
// A body read by a worker must average this rate after a grace, so slow senders free it in time.
constexpr uint64_t kBodyRate = 32 << 10;
constexpr auto kBodyGrace = std::chrono::seconds(10);
constexpr uint64_t kLargeBody = 1 << 20;
// How long a worker waits for a client's next request before it gives the connection back.
constexpr auto kLinger = std::chrono::milliseconds(1);

// Wakes the poll through an eventfd. The write fails only when the counter is already near its
// limit, so the poll is woken either way.
void wake(int eventFd) {
  uint64_t one = 1;
  [[maybe_unused]] auto sent = ::write(eventFd, &one, sizeof one);
}

std::string plainAnswer(const char* status, const std::string& text) {
  return std::string("HTTP/1.1 ") + status + "\r\nConnection: close\r\nContent-Type: text/plain\r\nContent-Length: " +
         std::to_string(text.size()) + "\r\n\r\n" + text;
}
const std::string kTooMany = plainAnswer("503 Service Unavailable", "too many connections from your address\n");
const std::string kTooSlow = plainAnswer("408 Request Timeout", "the request came too slowly\n");
const std::string kTooLong = plainAnswer("431 Request Header Fields Too Large", "the request head is too long\n");

enum class Arrival { Partial, Whole, BodyToCome, TooLong };

// How much of the next request has arrived. A small body is awaited with its head, so that a
// slow one holds no worker; the parser reads any other body itself (a large or chunked one,
// or one sent only after "100 Continue").
Arrival arrival(const Connection& c, RequestHead& head) {
  auto scanned = scanRequestHead(c.unread());
  if (!scanned) return c.unread().size() >= kHeadMax ? Arrival::TooLong : Arrival::Partial;
  head = *scanned;
  uint64_t whole = head.size + head.contentLength.value_or(0);
  if (head.chunked || head.ambiguous || head.expectsContinue || whole > kFrontBuffer) return Arrival::BodyToCome;
  return c.unread().size() >= whole ? Arrival::Whole : Arrival::Partial;
}

void sendNow(int fd, const std::string& bytes) { (void)::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT); }

// Idle connections cost a descriptor each: allow as many as the hard limit does.
void raiseDescriptorLimit() {
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    setrlimit(RLIMIT_NOFILE, &r);
  }
}

}  // namespace

HttpFront::HttpFront(FrontLimits limits, Serve serve) : limits_(limits), serve_(std::move(serve)) {
  if (limits_.workers == 0) limits_.workers = 1;
  maxBodyReaders_ = std::max<size_t>(1, limits_.workers / 2);
  raiseDescriptorLimit();
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epollFd_ < 0 || wakeFd_ < 0 || stopFd_ < 0) throw std::runtime_error("cannot set up the HTTP front");
}

HttpFront::~HttpFront() {
  for (auto& [_, c] : conns_) ::close(c->fd);
  for (int fd : {listenFd_, epollFd_, wakeFd_, stopFd_})
    if (fd >= 0) ::close(fd);
}

int HttpFront::bind(const std::string& host, int port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
  for (addrinfo* a = found; a && listenFd_ < 0; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // A wide backlog: with many clients connecting at once, handshakes beyond it would be dropped.
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1024) == 0) listenFd_ = fd;
    else ::close(fd);
  }
  freeaddrinfo(found);
  if (listenFd_ < 0) return -1;
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  std::string boundHost;
  int boundPort = 0;
  numericAddress(reinterpret_cast<sockaddr*>(&addr), len, boundHost, boundPort);
  return boundPort;
}

void HttpFront::stop() {
  stopping_ = true;
  wake(stopFd_);
}

void HttpFront::run() {
  if (listenFd_ < 0) throw std::logic_error("HttpFront::run before bind");
  for (size_t i = 0; i < limits_.workers; ++i) workers_.emplace_back([this] { work(); });
  for (int* fd : {&listenFd_, &wakeFd_, &stopFd_}) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.ptr = fd;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, *fd, &ev);
  }
  bool stopped = false;
  auto nextSweep = Clock::now() + kSweepEvery;
  epoll_event events[256];
  while (!stopped || !conns_.empty()) {
    auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextSweep - Clock::now()).count();
    int n = epoll_wait(epollFd_, events, 256, int(std::max<int64_t>(wait, 0)));
    for (int i = 0; i < n; ++i) {
      void* p = events[i].data.ptr;
      if (p == &listenFd_) {
        accept();
      } else if (p == &wakeFd_) {
        uint64_t count;
        // Only fails when nothing is due: the poll woke for it either way.
        [[maybe_unused]] auto got = ::read(wakeFd_, &count, sizeof count);
        takeReturns();
      } else if (p == &stopFd_) {
        beginStop();
        stopped = true;
      } else {
        onEvent(*static_cast<Connection*>(p));
      }
    }
    graveyard_.clear();  // connections closed in this round, which later events may still have named
    if (Clock::now() >= nextSweep) {
      sweep();
      graveyard_.clear();
      nextSweep = Clock::now() + kSweepEvery;
    }
  }
  {
    std::lock_guard lock(mu_);
    quit_ = true;
  }
  ready_.notify_all();
  for (auto& t : workers_) t.join();
  workers_.clear();
}

void HttpFront::accept() {
  for (;;) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors: stop listening until a connection closes (or the next sweep),
        // instead of being woken for the same waiting handshake again and again.
        epoll_ctl(epollFd_, EPOLL_CTL_DEL, listenFd_, nullptr);
        acceptPaused_ = true;
      }
      return;
    }
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    numericAddress(reinterpret_cast<sockaddr*>(&addr), len, c->peer, c->peerPort);
    size_t& held = perAddress_[c->peer];
    if (limits_.perAddress && held >= limits_.perAddress) {
      sendNow(fd, kTooMany);
      ::close(fd);
      continue;
    }
    ++held;
    // Small answers must not wait for Nagle's algorithm against the client's delayed ACK.
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    c->state = Connection::State::Reading;
    c->deadline = Clock::now() + limits_.headTimeout;
    Connection& ref = *c;
    conns_.emplace(&ref, std::move(c));
    watch(ref, EPOLLIN);
  }
}

void HttpFront::watch(Connection& c, uint32_t events) {
  if (c.watching == events) return;
  epoll_event ev{};
  ev.events = events;
  ev.data.ptr = &c;
  if (events == 0) epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
  else epoll_ctl(epollFd_, c.watching ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &ev);
  c.watching = events;
}

void HttpFront::onEvent(Connection& c) {
  if (c.fd < 0) return;  // closed earlier in this round
  if (c.state == Connection::State::Flushing) {
    if (!c.flush()) return close(c);
    if (c.pendingOut() == 0) afterAnswer(c);
    return;
  }
  bool draining = c.state == Connection::State::Draining, ended = false;
  char buf[16384];
  for (;;) {
    size_t room = draining ? sizeof buf : std::min(sizeof buf, kFrontBuffer - std::min(kFrontBuffer, c.in.size()));
    if (room == 0) break;
    ssize_t n = ::recv(c.fd, buf, room, 0);
    if (n > 0) {
      if (draining) {
        c.drained += size_t(n);
        if (c.drained > kDrainMax) return close(c);
        continue;
      }
      if (c.state == Connection::State::Waiting) {
        c.state = Connection::State::Reading;
        c.deadline = Clock::now() + limits_.headTimeout;
      }
      c.in.append(buf, size_t(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    ended = true;  // the client has finished sending (or its connection broke)
    break;
  }
  if (!draining) dispatchIfComplete(c);
  if (ended && c.state != Connection::State::Busy) close(c);
}

void HttpFront::dispatchIfComplete(Connection& c) {
  if (c.state != Connection::State::Reading) return;
  RequestHead head;
  Arrival arrived = arrival(c, head);
  if (arrived == Arrival::TooLong) return refuse(c, kTooLong);
  if (arrived == Arrival::Partial) return;
  watch(c, 0);
  c.state = Connection::State::Busy;
  c.head = head;
  c.bodyToCome = arrived == Arrival::BodyToCome;
  {
    std::lock_guard lock(mu_);
    (c.bodyToCome ? bodies_ : complete_).push_back(&c);
  }
  ready_.notify_one();
}

// Answers and shuts the connection for writing; what the client still sends is read and
// dropped for a moment, so that closing does not reset the connection before the answer is read.
void HttpFront::refuse(Connection& c, const std::string& answer) {
  sendNow(c.fd, answer);
  drain(c);
}

void HttpFront::drain(Connection& c) {
  ::shutdown(c.fd, SHUT_WR);
  c.state = Connection::State::Draining;
  c.deadline = Clock::now() + kDrainTime;
  c.drained = 0;
  c.in.clear();
  c.in.shrink_to_fit();
}

void HttpFront::sweep() {
  auto now = Clock::now();
  std::vector<Connection*> late;
  for (auto& [p, c] : conns_)
    if (c->state != Connection::State::Busy && now >= c->deadline) late.push_back(p);
  for (Connection* c : late) {
    if (c->state == Connection::State::Reading && !c->in.empty()) refuse(*c, kTooSlow);
    else close(*c);
  }
  resumeAccepting();
}

void HttpFront::resumeAccepting() {
  if (!acceptPaused_ || listenFd_ < 0) return;
  acceptPaused_ = false;
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.ptr = &listenFd_;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
}

// Stops accepting and drops every connection that has no request in progress (idle ones,
// half-sent heads, refused ones still draining); complete requests are still served, each with
// "Connection: close", and their answers sent.
void HttpFront::beginStop() {
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, stopFd_, nullptr);
  ::close(listenFd_);  // also leaves the epoll set
  listenFd_ = -1;
  auto graceEnd = Clock::now() + limits_.stopGrace;
  std::vector<Connection*> idle;
  for (auto& [p, c] : conns_) {
    if (c->state == Connection::State::Flushing) c->deadline = std::min(c->deadline, graceEnd);
    else if (c->state != Connection::State::Busy) idle.push_back(p);
  }
  for (Connection* c : idle) close(*c);
}

void HttpFront::takeReturns() {
  std::vector<std::pair<Connection*, Connection::Then>> back;
  {
    std::lock_guard lock(mu_);
    back.swap(returns_);
  }
  for (auto [c, then] : back) {
    c->then = then;
    afterAnswer(*c);
  }
}

// What the worker left of the answer is sent first; then the connection is kept for the next
// request, drained or closed.
void HttpFront::afterAnswer(Connection& c) {
  auto now = Clock::now();
  if (c.pendingOut() > 0 && c.then != Connection::Then::Close) {
    c.state = Connection::State::Flushing;
    c.deadline = now + limits_.silence + std::chrono::seconds(c.pendingOut() / kBodyRate);
    if (stopping_) c.deadline = std::min(c.deadline, now + limits_.stopGrace);
    return watch(c, EPOLLOUT);
  }
  switch (stopping_ ? Connection::Then::Close : c.then) {
    case Connection::Then::Close:
      return close(c);
    case Connection::Then::Drain:
      drain(c);
      return watch(c, EPOLLIN);
    case Connection::Then::KeepAlive: {
      // A next request may already be buffered (pipelining).
      bool started = !c.in.empty();
      c.state = started ? Connection::State::Reading : Connection::State::Waiting;
      c.deadline = now + (started ? limits_.headTimeout : limits_.keepAlive);
      watch(c, EPOLLIN);
      return dispatchIfComplete(c);
    }
  }
}

void HttpFront::close(Connection& c) {
  if (c.fd < 0) return;
  ::close(c.fd);  // also leaves the epoll set
  c.fd = -1;
  auto held = perAddress_.find(c.peer);
  if (held != perAddress_.end() && --held->second == 0) perAddress_.erase(held);
  graveyard_.push_back(std::move(conns_.extract(&c).mapped()));
  resumeAccepting();
}

void HttpFront::work() {
  for (;;) {
    Connection* c;
    bool readsBody = false;
    {
      std::unique_lock lock(mu_);
      ready_.wait(lock, [&] {
        return quit_ || !complete_.empty() || (!bodies_.empty() && readingBodies_ < maxBodyReaders_);
      });
      if (!complete_.empty()) {
        c = complete_.front();
        complete_.pop_front();
      } else if (!bodies_.empty() && readingBodies_ < maxBodyReaders_) {
        c = bodies_.front();
        bodies_.pop_front();
        ++readingBodies_;
        readsBody = true;
      } else {
        return;  // quitting, and nothing is left
      }
    }
    Connection::Then then = serveOne(*c);
    if (!readsBody)
      while (then == Connection::Then::KeepAlive && nextArrivesAtOnce(*c)) then = serveOne(*c);
    {
      std::lock_guard lock(mu_);
      returns_.emplace_back(c, then);
      if (readsBody) --readingBodies_;
    }
    if (readsBody) ready_.notify_one();  // a body waiting for a reader may go now
    wake(wakeFd_);
  }
}

// A client that sends its next request right after an answer keeps its worker for it, unless
// others wait for one: the round trip through the front is skipped where it costs the most.
bool HttpFront::nextArrivesAtOnce(Connection& c) {
  if (stopping_ || c.pendingOut() > 0) return false;
  {
    std::lock_guard lock(mu_);
    if (!complete_.empty()) return false;
  }
  auto until = Clock::now() + kLinger;
  for (;;) {
    Arrival arrived = arrival(c, c.head);
    if (arrived == Arrival::Whole) {
      c.bodyToCome = false;
      return true;
    }
    size_t room = kFrontBuffer - std::min(kFrontBuffer, c.in.size());
    auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    pollfd p{c.fd, POLLIN, 0};
    // Anything else is the front's: a body to come, a head too long, a slow one, an end.
    if (arrived != Arrival::Partial || room == 0 || left <= 0 || ::poll(&p, 1, int(left)) <= 0) return false;
    char buf[16384];
    ssize_t n = ::recv(c.fd, buf, std::min(room, sizeof buf), MSG_DONTWAIT);
    if (n <= 0) return false;
    c.in.append(buf, size_t(n));
  }
}

Connection::Then HttpFront::serveOne(Connection& c) {
  const RequestHead& h = c.head;
  // The connection is kept only where the end of this request is known for certain.
  bool reusable = !h.chunked && !h.ambiguous && !stopping_;
  uint64_t whole = h.size + (h.chunked ? 0 : h.contentLength.value_or(0));
  uint64_t toCome = h.chunked ? limits_.maxBody : whole > c.in.size() ? whole - c.in.size() : 0;
  auto readBy = Clock::now() + kBodyGrace + std::chrono::seconds(toCome / kBodyRate);
  ConnectionStream stream(c, {readBy, limits_.silence, limits_.stopGrace}, stopFd_);
  bool large = h.chunked || h.contentLength.value_or(0) > kLargeBody;
  if (large) ++largeInProgress_;
  bool closed = false, ok = false;
  try {
    ok = serve_(stream, !reusable, closed);
  } catch (...) {
    ok = false;
  }
  c.compact();
  // What large requests freed stays with the allocator for the next one; once the last one in
  // progress is done, it goes back to the kernel.
  if (large && --largeInProgress_ == 0) malloc_trim(0);
  if (!ok) return Connection::Then::Close;
  // A body left unread (refused from its length) or anything unclear: answer, then close.
  if (reusable && !closed && stream.consumed() == whole) return Connection::Then::KeepAlive;
  return Connection::Then::Drain;
}

}  // namespace gallery
