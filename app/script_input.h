#pragma once

#include <functional>
#include <streambuf>

namespace dv {

// Reads a script from a file descriptor (standard input) without ever blocking past a stop
// request: while it waits for the next line it checks `stopping` every few milliseconds and
// ends the input once it holds, so a signal that arrives just before a read still stops.
class ScriptInput : public std::streambuf {
 public:
  ScriptInput(int fd, std::function<bool()> stopping);

 protected:
  int_type underflow() override;
  // 1 when a read would not wait: what has come but is not yet read.
  std::streamsize showmanyc() override;

 private:
  int fd_;
  std::function<bool()> stopping_;
  char buffer_[4096];
};

}  // namespace dv
