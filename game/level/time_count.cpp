/*
 * Counts timeRemaining down by each frame's length and writes it to the text on its own object.
 * onFirstFrame resets the clock and starts it; onFrame does the rest, and on expiry clears
 * timerIsRunning, so the ending runs once. The sounds come from gameManager, and the countdown
 * runs silently without it.
 */
#include "game/level/time_count.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/text.h"
#include "game/core/pref_keys.h"
#include "game/level/game_manager.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<TimeCount>("TimeCount", &TimeCount::instance);
  return true;
}();
}  // namespace

std::string TimeCount::format(float seconds) {
  // Both parts round down: 75.5 gives 1 minute and 15 seconds, shown as 01:15.
  int minutes = static_cast<int>(std::floor(seconds / 60));
  int secs = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, secs);
  return buf;
}

void TimeCount::show(float seconds) {
  if (auto* text = object().get<Text>()) text->text = format(seconds);
}

void TimeCount::onFirstFrame() {
  TickSound = false;
  instance = this;
  timerIsRunning = true;
  timeRemaining = 300;
}

void TimeCount::onFrame() {
  if (!timerIsRunning || LevelCompleteBool) {
    LevelCompleteBool = false;
    return;
  }
  AudioSource* tick = gameManager ? gameManager->TimeOutttt : nullptr;
  // The running branch ends below 1 second, where the text already reads 00:00. From 1.01, a frame
  // of 0.02 leaves 0.99, and the next frame takes the expiry path.
  if (timeRemaining >= 1) {
    timeRemaining -= Time::frame;
    show(timeRemaining);
    // TickSound is a latch: without it the sound would restart on each of the last ten seconds'
    // frames.
    if (timeRemaining <= 10 && !TickSound) {
      TickSound = true;
      if (tick) tick->play();
    }
    return;
  }
  if (tick) tick->stop();
  timeRemaining = 0;
  timerIsRunning = false;
  TimeOver = true;
  if (keys::isOn(prefs(), keys::VibrateMode)) platform().vibrate();
  if (gameManager && gameManager->BGMSound) gameManager->BGMSound->stop();
  show(0);
}

// The static outlives the scene; a component that is gone must not be reached through it.
void TimeCount::onDestroyed() {
  if (instance == this) instance = nullptr;
}

void TimeCount::inspect(Inspector& in) {
  in.field("timeRemaining", timeRemaining);
  in.field("timerIsRunning", timerIsRunning);
  in.field("gameManager", gameManager);
  in.field("LevelCompleteBool", LevelCompleteBool);
  in.field("TimeOver", TimeOver);
  in.field("TickSound", TickSound);
}

}  // namespace dv::game
