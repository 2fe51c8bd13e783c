#pragma once

#include <httplib.h>

#include <chrono>
#include <string>

namespace dv::promo {

// A connected socket as cpp-httplib reads and writes a request on it, the bytes already read
// from it first. Each wait for the socket lasts at most its timeout.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(int socket, std::string unread, std::chrono::microseconds readTimeout,
                   std::chrono::microseconds writeTimeout);

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

  // What was read from the socket and not used (the start of a next request).
  std::string takeUnread() { return unread_.substr(at_); }

 private:
  int socket_;
  std::string unread_;
  size_t at_ = 0;
  std::chrono::microseconds readTimeout_;
  std::chrono::microseconds writeTimeout_;
};

}  // namespace dv::promo
