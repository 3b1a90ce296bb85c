// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/net_line.h"

namespace {

// Holds queued lines with their CRLF; a line that would overrun it is refused whole rather than
// sent in part.
constexpr int BUFFER_BYTES = 8192;
// Pumps (frames) between attempts to connect.
constexpr int RETRY_PUMPS = 300;

// The one connection, shared by every function here: named means NetLineOpen found an address, fd
// is -1 whenever no socket is open, and connected is set only once the connect has finished.
struct NetLineRecord {
  bool named = false;
  sockaddr_storage address{};
  socklen_t address_size = 0;
  int fd = -1;
  bool connected = false;
  int wait = 0;  // pumps until the next attempt
  char buffer[BUFFER_BYTES];
  int used = 0;
};
NetLineRecord net_link;

// Closes the socket and discards any lines still queued, then makes NetLinePump wait RETRY_PUMPS
// calls before it tries again.
void Drop() {
  if (net_link.fd >= 0) close(net_link.fd);
  net_link.fd = -1;
  net_link.connected = false;
  net_link.used = 0;
  net_link.wait = RETRY_PUMPS;
}

// The socket is non-blocking, so connect returns at once, either done or with EINPROGRESS, which
// CheckConnect polls later; any other error drops the link and waits.
void StartConnect() {
  net_link.fd = socket(net_link.address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (net_link.fd < 0) {
    Drop();
    return;
  }
  const int one = 1;
  setsockopt(net_link.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  if (connect(net_link.fd, reinterpret_cast<const sockaddr*>(&net_link.address),
              net_link.address_size) == 0) {
    net_link.connected = true;
  } else if (errno != EINPROGRESS) {
    Drop();
  }
}

// The background connect's outcome, once it has one.
void CheckConnect() {
  // A zero timeout means poll only looks; while the socket is not yet writable the connect is
  // still pending, and the next pump asks again.
  pollfd p{net_link.fd, POLLOUT, 0};
  if (poll(&p, 1, 0) <= 0) return;
  int error = 0;
  socklen_t size = sizeof error;
  if (getsockopt(net_link.fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
    Drop();
    return;
  }
  net_link.connected = true;
}

// Sends from the front of the buffer until it is empty or the socket is full; after 60 of 100
// bytes go out, the other 40 move to offset 0.
void Flush() {
  while (net_link.used > 0) {
    const ssize_t sent = send(net_link.fd, net_link.buffer, static_cast<size_t>(net_link.used),
                              MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
      Drop();
      return;
    }
    std::memmove(net_link.buffer, net_link.buffer + sent,
                 static_cast<size_t>(net_link.used - sent));
    net_link.used -= static_cast<int>(sent);
  }
}

// A server that closed its end reads as end of file; what it says is not needed.
void CheckClosed() {
  char scrap[256];
  for (;;) {
    // Whatever arrives is thrown away, so only a 0 return (the server closed) or a real error
    // drops the link; an empty socket leaves it alone.
    const ssize_t got = recv(net_link.fd, scrap, sizeof scrap, MSG_DONTWAIT);
    if (got > 0) continue;
    if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) Drop();
    return;
  }
}

}  // namespace

// Keeps only the first address found; wait is set to 0 so the next pump starts connecting at once.
bool NetLineOpen(const char* host, int port) {
  NetLineClose();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  char service[16];
  std::snprintf(service, sizeof service, "%d", port);
  addrinfo* found = nullptr;
  if (getaddrinfo(host, service, &hints, &found) != 0 || !found) return false;
  if (found->ai_addrlen <= sizeof net_link.address) {
    std::memcpy(&net_link.address, found->ai_addr, found->ai_addrlen);
    net_link.address_size = found->ai_addrlen;
    net_link.named = true;
  }
  freeaddrinfo(found);
  net_link.wait = 0;
  return net_link.named;
}

bool NetLineSend(const char* line) {
  if (!net_link.named || !net_link.connected) return false;
  const int length = static_cast<int>(std::strlen(line));
  // The 2 is the CRLF: with 8180 bytes used, an 11-character line needs 8193 and is dropped.
  if (net_link.used + length + 2 > BUFFER_BYTES) return false;
  std::memcpy(net_link.buffer + net_link.used, line, static_cast<size_t>(length));
  net_link.buffer[net_link.used + length] = '\r';
  net_link.buffer[net_link.used + length + 1] = '\n';
  net_link.used += length + 2;
  return true;
}

void NetLinePump() {
  if (!net_link.named) return;
  if (net_link.fd < 0) {
    if (net_link.wait > 0) {
      --net_link.wait;
      return;
    }
    StartConnect();
    if (net_link.fd < 0) return;
  }
  if (!net_link.connected) {
    CheckConnect();
    if (!net_link.connected) return;
  }
  // CheckClosed may drop the link and close fd, hence the check before Flush.
  CheckClosed();
  if (net_link.fd >= 0) Flush();
}

int NetLineConnected() {
  return net_link.connected ? 1 : 0;
}

void NetLineClose() {
  if (net_link.fd >= 0) {
    if (net_link.connected) Flush();
    close(net_link.fd);
  }
  net_link.fd = -1;
  net_link.connected = false;
  net_link.used = 0;
  net_link.named = false;
}
