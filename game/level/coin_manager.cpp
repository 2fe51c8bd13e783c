/*
 * Sends a touched coin to the HUD and back. PlayerManager funnels solid collisions and trigger
 * entries into touched(), which adds a CoinManager to the coin and starts its return timer. The
 * first frame then fixes the flight target and remembers the coin's pose, and physics steps move
 * and shrink it until the timer hides it and restores that pose. isDespawned is what ends the
 * flight.
 */
#include "game/level/coin_manager.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout_rect.h"

namespace dv::game {

namespace {
const bool registered = [] {
  InspectorRegistry::global().registerType<CoinManager>("CoinManager");
  return true;
}();

// Never overshoots: a gap of 10 with maxStep 2 moves a fifth of the way, while a gap of 1 lands
// exactly on the target. The tiny-length test keeps the division away from zero.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
  Vec3 d = to - from;
  float length = d.length();
  if (length <= maxStep || length < 1e-6f) return to;
  return from + d * (maxStep / length);
}
}  // namespace

void CoinManager::onFirstFrame() {
  mainCamera = Camera::main(world());
  if (!coinPosTrans) coinPosTrans = world().findWithTag("CoinTargetPos");
  if (coinPosTrans && mainCamera) {
    // A HUD element sits on the screen; anything else is taken where it stands.
    Vec3 screen;
    if (auto* rect = coinPosTrans->get<LayoutRect>()) {
      Vec2 c = rect->screenRect().center();
      screen = {c.x, c.y, 0};
    } else {
      screen = coinPosTrans->transform().position();
    }
    // The added z of 5 is the depth handed to the camera; a HUD element has z 0, so its target
    // uses depth 5. Without a camera or target object, worldPos keeps its default.
    worldPos = mainCamera->screenToWorld(screen + Vec3{0, 0, 5});
  }
  firstPosition = transform().position();
  firstRotation = transform().rotation();
  firstScale = transform().localScale();
}

void CoinManager::onPhysicsStep() {
  if (!isDespawned) MoveToCoinPos();
}

void CoinManager::MoveToCoinPos() {
  Transform& t = transform();
  // The shrink compounds per step: after 50 steps about 9% of the size is left.
  t.setLocalScale(t.localScale() / 1.05f);
  t.setPosition(moveTowards(t.position(), worldPos, 10 * Time::frame));
}

Sequence CoinManager::ReturnCoinPos(float duration) {
  co_await waitGame(duration);
  // Hidden before the pose is restored, so the jump back is not seen.
  object().setActive(false);
  ReturnFirstPos();
}

void CoinManager::Despawn(float duration) { startSequence(ReturnCoinPos(duration)); }

void CoinManager::ReturnFirstPos() {
  isDespawned = true;
  transform().setPosition(firstPosition);
  transform().setRotation(firstRotation);
  transform().setLocalScale(firstScale);
}

void CoinManager::MoveToCoinPos(float duration) {
  Vec3 local = transform().localPosition();
  Vec3 target = worldPos;
  // The tween runs in the parent's space, so the world target is converted when there is a parent.
  if (SceneObject* p = object().parent()) target = p->transform().inverseTransformPoint(worldPos);
  tweenLocalPath(object(), {local + Vec3{0.25f, 0.25f, 0}, target}, duration)
      .setEase(Ease::Linear);
}

void CoinManager::inspect(Inspector& in) {
  in.field("coinPosTrans", coinPosTrans);
  in.field("firstPosition", firstPosition);
  in.field("firstScale", firstScale);
  in.field("worldPos", worldPos);
  in.field("isDespawned", isDespawned);
}

void PlayerManager::onCollision(const Collision& collision) {
  if (collision.object) touched(*collision.object);
}

void PlayerManager::onTriggerEntered(Collider& other) { touched(other.object()); }

void PlayerManager::touched(SceneObject& other) {
  if (other.tag() != "Coin") return;
  auto& coin = other.addBehaviour<CoinManager>();
  coin.startSequence(coin.ReturnCoinPos(1));
}

}  // namespace dv::game
