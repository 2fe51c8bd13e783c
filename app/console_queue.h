#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/console.h"

namespace dv {

// Console lines handed in while the game runs its own frames, as in the page: each batch of
// lines runs line after line, a line that needs frames taking them from the game's frames as
// they come, and once its last line is done the batch's printed output goes to its callback.
class ConsoleQueue {
 public:
  using Done = std::function<void(std::string output)>;
  // A batch longer than this is refused whole.
  static constexpr size_t kMaxText = 64 * 1024;

  explicit ConsoleQueue(ConsoleHost& host);

  Console& console() { return console_; }
  // Queues the lines of `text` (one a line, as in a script) behind the batches already queued.
  void submit(std::string_view text, Done done);
  // Call before each frame of the game: runs queued lines up to the first that needs the frame.
  void beforeFrame();
  bool idle() const { return batches_.empty(); }

 private:
  struct Batch {
    std::vector<std::string> lines;
    size_t next = 0;
    Done done;
  };

  std::ostringstream out_;
  Console console_;
  std::deque<Batch> batches_;
};

}  // namespace dv
