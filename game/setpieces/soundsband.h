#pragma once

#include "engine/core/behaviour.h"

namespace dv {
class AudioSource;
}

namespace dv::game {

// Stops the machine sound 4.5 s of game time after the object first shows.
class soundsband : public Behaviour {
 public:
  AudioSource* Machs = nullptr;
  void onFirstFrame() override { startSequence(BandKro()); }
  void inspect(Inspector& in) override;

 private:
  Sequence BandKro();
};

}  // namespace dv::game
