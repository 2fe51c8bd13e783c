#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/tween/curve.h"

namespace dv {
class Texture;
}

namespace dv::game {

// A black cover over the whole screen that fades out along FadeCurve (opacity over seconds
// of its own clock), drawn in the GUI pass until the opacity reaches 0.
class FadeCamera : public Behaviour {
 public:
  Curve FadeCurve{{0, 1}, {0.6f, 0.7f, -1.8f, -1.2f}, {1, 0}};
  float _alpha = 1;
  std::shared_ptr<Texture> _texture;  // the 1x1 cover, made on first use
  bool _done = false;
  float _time = 0;  // seconds

  void onGuiPass() override;
  void inspect(Inspector& in) override;

  // Fades again from full black; the clock restarts at 2 seconds, not 0.
  void RedoFade();
  void Reset() { RedoFade(); }
};

}  // namespace dv::game
