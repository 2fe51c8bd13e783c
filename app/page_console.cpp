/*
 * Carries console text from the page into the running game's queue and each call's output back
 * under the same id, or an error when no console exists.
 */
#include "app/page_console.h"

#include <emscripten.h>

#include <string>

#include "app/game_app.h"

namespace {

dv::PageConsole* running = nullptr;

// The halves in app/page_console.js.
EM_JS(void, answerPage, (int id, const char* text),
      { Module.dairyValleyAnswer(id, UTF8ToString(text)); });
EM_JS(void, tellPageDrawn, (), { Module.dairyValleyDrawn(); });

}  // namespace

// What window.dairyValley.console calls.
extern "C" EMSCRIPTEN_KEEPALIVE void dvPageConsole(int id, const char* text) {
  if (running)
    running->submit(id, text);
  else
    answerPage(id, "error: the game is not running\n");
}

namespace dv {

PageConsole::PageConsole(GameApp& app) : queue_(app) {
  app.addConsolePaths(queue_.console());
  running = this;
}

PageConsole::~PageConsole() {
  // A later console may have taken the pointer; clearing it would cut that one off.
  if (running == this) running = nullptr;
}

PageConsole* PageConsole::current() {
  return running;
}

void PageConsole::afterFrame() {
  if (drawn_) return;
  drawn_ = true;
  tellPageDrawn();
}

void PageConsole::submit(int id, const char* text) {
  // Captures only the id, so answering needs neither this object nor `text`.
  queue_.submit(text, [id](const std::string& output) { answerPage(id, output.c_str()); });
}

}  // namespace dv
