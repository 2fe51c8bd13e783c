#pragma once

namespace dv {

class SceneObject;
class World;
namespace game {
class ServerIconAD;
}

// The cross-promotion keeper of the run and its more-games panel: a canvas over every scene's
// own, kept across scene loads, with the panel (five icon places and a close button) hidden
// until a more-games button opens it. Run once per run; a second keeper removes itself.
game::ServerIconAD& createCrossPromotion(World& world);

// Makes a scene's more-games button the keeper's while the button lives. When the button's
// scene goes, the keeper forgets it and closes the panel, which would otherwise stand over the
// next scene.
void linkMoreGamesButton(SceneObject& button);

}  // namespace dv
