#pragma once

#include "app/console_queue.h"

namespace dv {

class GameApp;

// The console of the browser page: window.dairyValley.console(text) hands its lines to this
// queue, and the page's frame callback lends them the game's frames; each call's printed
// output goes back to the promise it returned. Only one exists, for the running game.
class PageConsole {
 public:
  explicit PageConsole(GameApp& app);
  ~PageConsole();
  PageConsole(const PageConsole&) = delete;
  PageConsole& operator=(const PageConsole&) = delete;

  // The frame callback calls these around each frame of the game. After the first frame the
  // page's `ready` promise resolves.
  void beforeFrame() { queue_.beforeFrame(); }
  void afterFrame();

  // Runs `text` for the page's call number `id`.
  void submit(int id, const char* text);

  // The running game's page console, if any.
  static PageConsole* current();

 private:
  ConsoleQueue queue_;
  bool drawn_ = false;
};

}  // namespace dv
