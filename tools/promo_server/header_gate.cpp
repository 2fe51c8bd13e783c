/*
 * Holds new connections on one thread until their header block is complete, then passes them to
 * `ready_` with the bytes read so far. admit() queues a connection and wakes the thread through a
 * pipe; run() polls the pipe and the sockets, and examine() decides whether to wait, refuse or
 * hand on. `mutex_` guards `arrived_`, `held_` and `closed_`, while the Waiting entries belong to
 * the thread alone. `ready_` runs on that thread too, so a slow callback delays the other
 * connections.
 */
#include "tools/promo_server/header_gate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <system_error>

namespace dv::promo {

namespace {

using Clock = std::chrono::steady_clock;

// After an error answer the client's further bytes are read and dropped for this long, or up
// to this many, so that closing does not reset the connection before the answer is read.
constexpr auto kLinger = std::chrono::seconds(1);
constexpr size_t kMostDropped = 256 * 1024;

std::string errorAnswer(int status) {
  const char* reason = status == 408 ? "Request Timeout" : "Request Header Fields Too Large";
  std::string body = status == 408 ? "the request's header block took too long\n"
                                   : "the request's header block is too large\n";
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

// One connection in the thread's care. `deadline` first limits the header block and, after a
// refusal, the time for dropping input.
struct HeaderGate::Waiting {
  Connection c;
  Clock::time_point deadline;
  size_t scanned = 0;     // bytes of c.unread searched for the block's end
  size_t lines = 0;       // line ends among them
  bool answered = false;  // refused: what still comes is dropped
  size_t dropped = 0;
  bool gone = false;  // closed, or handed on
};

HeaderGate::HeaderGate(HeaderLimits limits, std::function<void(Connection)> ready)
    : limits_(limits), ready_(std::move(ready)) {
  // Non-blocking, so that a full pipe cannot stall admit() under the lock and the loop that
  // empties it can end.
  if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::system_error(errno, std::generic_category(), "promo-server: pipe");
  thread_ = std::thread([this] { run(); });
}

HeaderGate::~HeaderGate() {
  // Joins the thread first, as it polls the pipe closed below.
  close();
  ::close(wake_[0]);
  ::close(wake_[1]);
}

// Takes over the socket: when the gate is closed or full, it is closed without an answer.
void HeaderGate::admit(Connection c) {
  {
    std::lock_guard lock(mutex_);
    if (!closed_ && held_ < limits_.maxWaiting) {
      // Refused connections count until they are dropped, so they take up places too.
      ++held_;
      arrived_.push_back(std::move(c));
      char byte = 0;
      (void)!::write(wake_[1], &byte, 1);  // a full pipe is a thread already woken
      return;
    }
  }
  ::close(c.socket);
}

void HeaderGate::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    char byte = 0;
    (void)!::write(wake_[1], &byte, 1);
  }
  // A second call finds nothing to join, so the destructor may follow an explicit close(). Not to
  // be called from `ready_`, which runs on the thread being joined.
  if (thread_.joinable()) thread_.join();
}

void HeaderGate::run() {
  std::vector<Waiting> waiting;
  std::vector<pollfd> watched;
  for (;;) {
    std::vector<Connection> arrived;
    {
      std::lock_guard lock(mutex_);
      if (closed_) break;
      // Swapped out so that examine() and `ready_` run without the lock.
      arrived.swap(arrived_);
    }
    for (Connection& c : arrived) {
      waiting.push_back({std::move(c), Clock::now() + limits_.deadline});
      // The block may already be complete in the bytes that came along, and poll() would not
      // report those.
      examine(waiting.back());
    }
    // Erased before `watched` is built, so that watched[i + 1] belongs to waiting[i] for the rest
    // of the turn.
    if (size_t left = std::erase_if(waiting, [](const Waiting& w) { return w.gone; })) {
      std::lock_guard lock(mutex_);
      held_ -= left;
    }

    watched.assign(1, pollfd{wake_[0], POLLIN, 0});
    auto next = Clock::time_point::max();
    for (const Waiting& w : waiting) {
      watched.push_back({w.c.socket, POLLIN, 0});
      next = std::min(next, w.deadline);
    }
    int timeout = -1;
    if (!waiting.empty()) {
      // Rounded up, or the last fraction of a millisecond would give a timeout of 0 and a busy
      // loop. A deadline already past gives 0.
      auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
      timeout = static_cast<int>(std::clamp<decltype(wait)>(wait, 0, INT_MAX));
    }
    if (::poll(watched.data(), watched.size(), timeout) < 0 && errno != EINTR)
      throw std::system_error(errno, std::generic_category(), "promo-server: poll");
    if (watched[0].revents) {
      char bytes[64];
      while (::read(wake_[0], bytes, sizeof bytes) > 0) {
      }
    }
    auto now = Clock::now();
    for (size_t i = 0; i < waiting.size(); ++i) {
      Waiting& w = waiting[i];
      // Hang-ups and errors go this way too; recv() then tells what happened.
      if (watched[i + 1].revents) readFrom(w);
      if (w.gone || now < w.deadline) continue;
      // A client that sent nothing is closed without an answer; one that sent part of a block gets
      // a 408.
      if (w.answered || w.c.unread.empty())
        drop(w);
      else
        refuse(w, 408);
    }
  }
  // Connections handed on are left alone: their sockets belong to the receiver.
  for (Waiting& w : waiting)
    if (!w.gone) ::close(w.c.socket);
  std::lock_guard lock(mutex_);
  for (Connection& c : arrived_) ::close(c.socket);
  arrived_.clear();
  held_ = 0;
}

void HeaderGate::readFrom(Waiting& w) {
  char bytes[16 * 1024];
  ssize_t n = ::recv(w.c.socket, bytes, sizeof bytes, MSG_DONTWAIT);
  // Nothing to read after all; the next poll() covers it.
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
  if (n <= 0) {
    drop(w);
    return;
  }
  if (w.answered) {
    w.dropped += static_cast<size_t>(n);
    if (w.dropped > kMostDropped) drop(w);
    return;
  }
  w.c.unread.append(bytes, static_cast<size_t>(n));
  examine(w);
}

void HeaderGate::examine(Waiting& w) {
  const std::string& s = w.c.unread;
  size_t end = std::string::npos;
  // Resumes where the last search stopped. The comparison looks back three bytes, so an end split
  // between two reads ("\r\n\r", then "\n") is still found.
  for (size_t i = w.scanned; i < s.size() && end == std::string::npos; ++i) {
    if (s[i] != '\n') continue;
    ++w.lines;
    if (i >= 3 && s.compare(i - 3, 4, "\r\n\r\n") == 0) end = i + 1;
  }
  // The request line and the blank line that ends the block are no header lines.
  bool complete = end != std::string::npos;
  // A complete block with one header has three line ends, and 3 - 2 = 1. The min keeps the count
  // from wrapping below zero before the first line end.
  size_t headerLines = w.lines - std::min(w.lines, complete ? size_t{2} : size_t{1});
  // In a complete block, bytes after its end do not count towards the limit.
  if ((complete ? end : s.size()) > limits_.maxBytes || headerLines > limits_.maxLines) {
    refuse(w, 431);
    return;
  }
  if (!complete) {
    w.scanned = s.size();
    return;
  }
  // Marked as gone without closing the socket, which moves on with the connection.
  w.gone = true;
  ready_(std::move(w.c));
}

// Sends the answer and ends the sending side, but keeps the socket open so that readFrom() can
// drop what still comes.
void HeaderGate::refuse(Waiting& w, int status) {
  std::string answer = errorAnswer(status);
  (void)!::send(w.c.socket, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  ::shutdown(w.c.socket, SHUT_WR);
  w.answered = true;
  // Swapping with an empty string releases the memory, which clear() need not do.
  std::string().swap(w.c.unread);
  w.deadline = Clock::now() + kLinger;
}

void HeaderGate::drop(Waiting& w) {
  ::close(w.c.socket);
  // Only marks the entry; run() may be looping over the vector and erases it on its next turn.
  w.gone = true;
}

}  // namespace dv::promo
