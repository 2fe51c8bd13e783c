#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dv::promo {

// What one request's header block (its request line, header lines and the blank line that ends
// them) may take.
struct HeaderLimits {
  // For the whole block, from when the server starts waiting for it.
  std::chrono::milliseconds deadline{10000};
  size_t maxLines = 100;  // header lines after the request line
  size_t maxBytes = 32 * 1024;
  // Connections waiting at once; one more is closed as it comes.
  size_t maxWaiting = 256;
};

// A connection between two requests: its socket, the bytes read from it that no request used
// yet, and how many requests it carried.
struct Connection {
  int socket = -1;
  std::string unread;
  size_t served = 0;
};

// Where connections wait for their next request's header block, all watched by one thread, so
// that a slow or silent client holds none of the threads that answer requests. A connection
// whose block arrived whole within the limits is handed to `ready` (called on the gate's
// thread: it should only queue the connection). One that ran out of time mid-block is answered
// 408, one whose block is too long or has too many lines 431, and either is then closed; one
// that sent nothing before the deadline, or hung up, is closed.
class HeaderGate {
 public:
  HeaderGate(HeaderLimits limits, std::function<void(Connection)> ready);
  ~HeaderGate();
  HeaderGate(const HeaderGate&) = delete;
  HeaderGate& operator=(const HeaderGate&) = delete;

  // Waits for the connection's next header block, whose start may already be in `unread`.
  // Thread-safe.
  void admit(Connection c);
  // Closes every waiting connection, and each one admitted from now on.
  void close();

 private:
  struct Waiting;
  void run();
  void examine(Waiting& w);
  void readFrom(Waiting& w);
  void refuse(Waiting& w, int status);
  void drop(Waiting& w);

  HeaderLimits limits_;
  std::function<void(Connection)> ready_;
  int wake_[2] = {-1, -1};  // a pipe: a byte written wakes the thread
  std::mutex mutex_;
  std::vector<Connection> arrived_;  // admitted, not yet watched
  size_t held_ = 0;                  // admitted and not yet handed on or closed
  bool closed_ = false;
  std::thread thread_;
};

}  // namespace dv::promo
