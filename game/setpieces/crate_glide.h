#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace dv::game {

// Groups of bottle crates gliding to their places on the dairy plant's line, half a second
// after the object first shows (ChaloBhai). BottlesL6 has three groups, BottlesMove two.
class BottlesL6 : public Behaviour {
 public:
  std::vector<SceneObject*> crates;
  std::vector<SceneObject*> crates22;
  std::vector<SceneObject*> crates3;
  void onFirstFrame() override { startSequence(ChaloBhai()); }
  void inspect(Inspector& in) override;

 private:
  Sequence ChaloBhai();
};

class BottlesMove : public Behaviour {
 public:
  std::vector<SceneObject*> crates;
  std::vector<SceneObject*> crates22;
  void onFirstFrame() override { startSequence(ChaloBhai()); }
  void inspect(Inspector& in) override;

 private:
  Sequence ChaloBhai();
};

// Moves every object of a group to one local position over a duration.
void moveGroup(const std::vector<SceneObject*>& group, Vec3 to, float seconds);

}  // namespace dv::game
