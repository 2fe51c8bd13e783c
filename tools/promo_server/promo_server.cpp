/*
 * Moves each connection round a cycle: the gate holds it until a header block is whole, a pool
 * thread answers that one request, and the connection returns to the gate or is closed. The socket
 * travels inside Connection, so whoever holds it last must pass it on or close it.
 */
#include "tools/promo_server/promo_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include "tools/promo_server/connection_stream.h"

namespace dv::promo {

namespace {

// The accepting thread hands each connection straight to the gate.
struct AtOnce : httplib::TaskQueue {
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

void closeConnection(int socket) {
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
}

}  // namespace

PromoServer::PromoServer(HeaderLimits limits)
    : gate_(limits,
            [this](Connection c) {
              answering_.enqueue([this, c = std::move(c)]() mutable { answer(std::move(c)); });
            }),
      answering_(CPPHTTPLIB_THREAD_POOL_COUNT) {
  new_task_queue = [] { return new AtOnce; };
  set_default_headers({{"Content-Security-Policy", kPagePolicy},
                       {"X-Frame-Options", "DENY"},
                       {"X-Content-Type-Options", "nosniff"}});
}

PromoServer::~PromoServer() {
  // The gate closes first, so that a connection still being answered is closed when it is admitted
  // again.
  gate_.close();
  answering_.shutdown();
}

bool PromoServer::bind_to_port(const std::string& host, int port, int socket_flags) {
  if (!httplib::Server::bind_to_port(host, port, socket_flags)) return false;
  // The base class already listens; a second listen() on the same socket only raises its backlog.
  return ::listen(svr_sock_, SOMAXCONN) == 0;
}

int PromoServer::bind_to_any_port(const std::string& host, int socket_flags) {
  int port = httplib::Server::bind_to_any_port(host, socket_flags);
  return port > 0 && ::listen(svr_sock_, SOMAXCONN) == 0 ? port : -1;
}

bool PromoServer::process_and_close_socket(socket_t sock) {
  // The socket stays open after this returns: the gate owns it now.
  gate_.admit({sock, {}, 0});
  return true;
}

void PromoServer::answer(Connection c) {
  using std::chrono::microseconds, std::chrono::seconds;
  ConnectionStream stream(c.socket, std::move(c.unread),
                          seconds(read_timeout_sec_) + microseconds(read_timeout_usec_),
                          seconds(write_timeout_sec_) + microseconds(write_timeout_usec_));
  // With a limit of 5, served == 4 makes this the last request.
  bool last = c.served + 1 >= keep_alive_max_count_ || svr_sock_ == INVALID_SOCKET;
  bool clientCloses = false;
  // Only the parsed ranges are cleared; the Range header stays for handlers to read.
  bool answered = process_request(stream, last, clientCloses,
                                  [](httplib::Request& req) { req.ranges.clear(); });
  // Bytes read past this request may start the next one, so they go back with the socket.
  if (answered && !last && !clientCloses)
    gate_.admit({c.socket, stream.takeUnread(), c.served + 1});
  else
    closeConnection(c.socket);
}

}  // namespace dv::promo
