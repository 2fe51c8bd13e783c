#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace dv::test {

// A real HTTP server on 127.0.0.1 at a port the system picks, running on its own thread for
// the life of the object. Add routes through server() before start().
template <class Server = httplib::Server>
class LoopbackServerOf {
 public:
  template <class... Args>
  explicit LoopbackServerOf(Args&&... args) : server_(std::forward<Args>(args)...) {
    server_.set_tcp_nodelay(true);  // small answers go out at once
  }
  ~LoopbackServerOf() { stop(); }

  Server& server() { return server_; }
  // Picks the port (before start, for routes that need to know their own address).
  int bind() {
    if (port_ == 0) port_ = server_.bind_to_any_port("127.0.0.1");
    return port_;
  }
  void start() {
    bind();
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::string url(const std::string& path) const { return base() + path; }
  std::string base() const {
    return std::string(std::is_base_of_v<httplib::SSLServer, Server> ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_);
  }

 private:
  Server server_;
  std::thread thread_;
  int port_ = 0;
};

using LoopbackServer = LoopbackServerOf<>;

// A port that takes connections (the kernel completes them from its backlog) and never
// reads or answers: a server that hangs.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 16);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// A loopback port with nothing listening on it.
inline std::string closedPortUrl(const std::string& path) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + path;
}

}  // namespace dv::test
