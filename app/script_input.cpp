/*
 * Feeds a stream from a descriptor through one buffer, waiting in short polls so a stop request
 * can end the input.
 */
#include "app/script_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace dv {

namespace {
constexpr int kStopCheckMs = 20;
}  // namespace

ScriptInput::ScriptInput(int fd, std::function<bool()> stopping)
    : fd_(fd), stopping_(std::move(stopping)) {}

ScriptInput::int_type ScriptInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  for (;;) {
    if (stopping_()) return traits_type::eof();
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, kStopCheckMs);
    if (ready < 0 && errno != EINTR) return traits_type::eof();
    // Zero is a timeout, negative an interrupting signal: both return to the stop check.
    if (ready <= 0) continue;
    const ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(*gptr());
  }
}

std::streamsize ScriptInput::showmanyc() {
  pollfd p{fd_, POLLIN, 0};
  // The zero timeout returns at once; a hang-up without POLLIN counts as nothing to read.
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN) ? 1 : 0;
}

}  // namespace dv
