/*
 * Lets cpp-httplib talk over a connected socket whose first bytes were already received. Reads use
 * up those bytes before they touch the socket, with `at_` marking how far they got. After that
 * each recv or send first waits in poll() for its timeout. The socket is not closed here; that
 * stays with the owner.
 */
#include "tools/promo_server/connection_stream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dv::promo {

namespace {

bool waitFor(int socket, short events, std::chrono::microseconds timeout) {
  pollfd p{socket, events, 0};
  // Rounded up, since a timeout below a millisecond would become 0 and not wait at all.
  int ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(timeout).count());
  int n;
  do n = ::poll(&p, 1, ms);
  while (n < 0 && errno == EINTR);
  // A hang-up or error counts as ready, so the following recv or send reports it.
  return n > 0 && (p.revents & (events | POLLHUP | POLLERR));
}

// `name` is getpeername or getsockname. On failure ip and port keep their values; the numeric
// flags avoid a name lookup.
void addressOf(int (*name)(int, sockaddr*, socklen_t*), int socket, std::string& ip, int& port) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  char host[NI_MAXHOST];
  char service[NI_MAXSERV];
  if (name(socket, reinterpret_cast<sockaddr*>(&a), &len) != 0 ||
      ::getnameinfo(reinterpret_cast<sockaddr*>(&a), len, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
    return;
  ip = host;
  port = std::atoi(service);
}

}  // namespace

ConnectionStream::ConnectionStream(int socket, std::string unread,
                                   std::chrono::microseconds readTimeout,
                                   std::chrono::microseconds writeTimeout)
    : socket_(socket),
      unread_(std::move(unread)),
      readTimeout_(readTimeout),
      writeTimeout_(writeTimeout) {}

bool ConnectionStream::is_readable() const {
  return at_ < unread_.size() || waitFor(socket_, POLLIN, readTimeout_);
}

bool ConnectionStream::is_writable() const {
  return waitFor(socket_, POLLOUT, writeTimeout_);
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (at_ < unread_.size()) {
    // May return less than asked for: kept bytes are never topped up from the socket, which could
    // mean a wait.
    size_t n = std::min(size, unread_.size() - at_);
    std::memcpy(ptr, unread_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
  }
  if (!is_readable()) return -1;
  ssize_t n;
  do n = ::recv(socket_, ptr, size, 0);
  while (n < 0 && errno == EINTR);
  // 0 means that the peer closed its side; a timeout has already returned -1 above.
  return n;
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (!is_writable()) return -1;
  ssize_t n;
  // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE. Fewer
  // than `size` bytes may be sent.
  do n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
  while (n < 0 && errno == EINTR);
  return n;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  addressOf(::getpeername, socket_, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  addressOf(::getsockname, socket_, ip, port);
}

}  // namespace dv::promo
