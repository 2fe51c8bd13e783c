/*
 * Splits submitted text into lines and runs them through one console between the game's frames.
 * submit only queues, while beforeFrame does the running. The batches share one output stream,
 * which works because only the front batch runs and the stream is emptied before the next begins.
 */
#include "app/console_queue.h"

#include <utility>

namespace dv {

ConsoleQueue::ConsoleQueue(ConsoleHost& host) : console_(host, out_) {}

void ConsoleQueue::submit(std::string_view text, Done done) {
  if (text.size() > kMaxText) {
    done("error: console text of " + std::to_string(text.size()) + " bytes, over the limit of " +
         std::to_string(kMaxText) + "\n");
    return;
  }
  Batch batch;
  batch.done = std::move(done);
  size_t at = 0;
  // The `<=` keeps the empty piece after a final newline: "a\n" gives "a" and "", and empty text
  // gives one empty line.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    batch.lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  batches_.push_back(std::move(batch));
}

void ConsoleQueue::beforeFrame() {
  while (!batches_.empty()) {
    if (console_.wantsFrame()) return;
    Batch& batch = batches_.front();
    if (batch.next < batch.lines.size() && !console_.quitting()) {
      console_.start(batch.lines[batch.next++]);
      continue;
    }
    // `quit` ends its own batch; the next one runs.
    console_.clearQuit();
    // The callback is moved out and its batch removed before the call, so it may submit more text
    // without disturbing the batch being finished.
    Done done = std::move(batch.done);
    batches_.pop_front();
    std::string output = out_.str();
    out_.str("");
    done(std::move(output));
  }
}

}  // namespace dv
