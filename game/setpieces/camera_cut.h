#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// A cut from one scene camera to another a fixed time after the object first shows.
// Cutscript cuts after 2.5 s (Startkro), LASTSCRIPT after 1.5 s (CamON).
class Cutscript : public Behaviour {
 public:
  SceneObject* cam1 = nullptr;
  SceneObject* cam2 = nullptr;
  void onFirstFrame() override { startSequence(Startkro()); }
  void inspect(Inspector& in) override;

 private:
  Sequence Startkro();
};

class LASTSCRIPT : public Behaviour {
 public:
  SceneObject* cam1 = nullptr;
  SceneObject* cam2 = nullptr;
  void onFirstFrame() override { startSequence(CamON()); }
  void inspect(Inspector& in) override;

 private:
  Sequence CamON();
};

}  // namespace dv::game
