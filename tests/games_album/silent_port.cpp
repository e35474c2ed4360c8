/*
 * Holds a listening loopback socket that is never accepted from. Closing and listening again reuse
 * one port number, since listen() stores the one it was given.
 */
#include "silent_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace albumtest {

SilentPort::SilentPort(int port) : port_(port) { listen(); }

SilentPort::~SilentPort() { close(); }

void SilentPort::close() {
  if (fd_ < 0) return;
  ::close(fd_);  // connections never accepted are reset
  fd_ = -1;
}

bool SilentPort::listen() {
  close();
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<unsigned short>(port_));
  socklen_t length = sizeof address;
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 64) != 0 ||
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close();
    return false;
  }
  // With port 0 the system picks a free port; keeping its number lets a later listen() bind the
  // same one.
  port_ = ntohs(address.sin_port);
  return true;
}

}  // namespace albumtest
