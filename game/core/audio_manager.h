#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace dv {
class AudioSource;
}

namespace dv::game {

// One named sound of the player's table, filled in by the scene designer except `source`.
struct Sound {
  std::string name;  // compared exactly
  std::shared_ptr<const AudioClip> clip;
  float volum = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = false;
  AudioSource* source = nullptr;  // made by the manager at set-up, on its own object

  void inspect(Inspector& in);
};

// The named sound player. The first one created stays for the whole run (its object
// survives scene loads); a later one removes its own object as it is created. Callers reach
// it through `instance`.
class AudioManager : public Behaviour {
 public:
  static inline AudioManager* instance = nullptr;  // never cleared once set

  std::vector<Sound> sounds;  // entry 0 is the background track
  bool isSoundMute = false;
  bool canVibrate = true;

  // Plays the first entry with this name, unless muted.
  void Play(const std::string& name);
  // Stops the first entry with this name, muted or not.
  void Stop(const std::string& name);
  // Starts (true) or stops (false) entry 0; nothing happens when the table is empty.
  void BgController(bool play);
  // Stops every entry except entry 0.
  void KillAllSounds();
  // Flips canVibrate, and vibrates once when it is now true: every second call vibrates.
  void Vibrate();

  void onCreate() override;
  void inspect(Inspector& in) override;

 private:
  // The first entry with this name, or nullptr after logging that there is none.
  Sound* find(const std::string& name);
};

}  // namespace dv::game
