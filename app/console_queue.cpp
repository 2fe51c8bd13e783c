/*
 * Runs submitted batches of lines from the game's own frame loop, collecting what they print in
 * one shared buffer that is emptied between batches.
 */
#include "app/console_queue.h"

#include <utility>

#include "app/console_words.h"

namespace dv {

static_assert(ConsoleQueue::kMaxText <= kLongestScriptLine, "a batch's lines are never too long");

ConsoleQueue::ConsoleQueue(ConsoleHost& host) : console_(host, out_) {}

void ConsoleQueue::submit(std::string_view text, Done done) {
  if (text.size() > kMaxText) {
    done("error: console text of " + std::to_string(text.size()) + " bytes, over the limit of " +
         std::to_string(kMaxText) + "\n");
    return;
  }
  Batch batch;
  batch.done = std::move(done);
  std::istringstream in{std::string(text)};
  std::string line;
  bool tooLong = false;
  while (readScriptLine(in, line, tooLong)) batch.lines.push_back(line);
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
    // The callback is moved out, the batch removed and the buffer cleared before done is called,
    // so a callback that submits more text finds the queue consistent, and its new batch can start
    // in this same loop.
    Done done = std::move(batch.done);
    batches_.pop_front();
    std::string output = out_.str();
    out_.str("");
    done(std::move(output));
  }
}

}  // namespace dv
