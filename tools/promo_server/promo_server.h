#pragma once

#include <httplib.h>

#include <string>

#include "tools/promo_server/header_gate.h"

namespace dv::promo {

// What the page may do, sent with every answer. app/web/index.html carries the same policy in
// a meta element for static hosts that send none, without frame-ancestors (which only a header
// can set). The one inline script it allows by hash is the canvas's context-menu handler.
inline constexpr const char* kPagePolicy =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval' 'unsafe-hashes' "
    "'sha256-cwPror8N/Ds4hiaerviPOQ1rJd1zjNrEPnNZvr5x7Z8='; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; "
    "form-action 'none'; frame-ancestors 'none'";

// The studio's HTTP server: cpp-httplib's routes and request handling, on connections of our
// own keeping. Every connection waits for each request's header block at a HeaderGate, so that
// slow clients hold no thread that answers; the others answer requests whose header block is
// whole. cpp-httplib's own answering of byte ranges is off (it answers any number of them):
// the routes that serve files answer them (byte_ranges.h). Every answer carries kPagePolicy,
// refuses framing and forbids content sniffing.
class PromoServer : public httplib::Server {
 public:
  explicit PromoServer(HeaderLimits limits = {});
  ~PromoServer() override;

  // As cpp-httplib's, but with room for SOMAXCONN connections that wait to be accepted instead
  // of its 5: in a burst, a connection past those waits a second or more to be let in.
  bool bind_to_port(const std::string& host, int port, int socket_flags = 0);
  int bind_to_any_port(const std::string& host, int socket_flags = 0);

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Answers the request whose header block is in c.unread, on one of the answering threads.
  void answer(Connection c);

  // The gate hands connections on only once the server listens, when both stand.
  HeaderGate gate_;
  httplib::ThreadPool answering_;
};

}  // namespace dv::promo
