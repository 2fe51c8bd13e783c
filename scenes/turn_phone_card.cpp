/*
 * Compares the screen's height with its width every frame and, when the answer changes, shows or
 * hides a full-screen card and stops or restores the global time scale. createTurnPhoneCard builds
 * the canvas, the hidden card and the behaviour that watches; the static instance, set in onCreate
 * and cleared in onDestroyed, keeps a second call from building another.
 */
#include "scenes/turn_phone_card.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listeners.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/level/game_manager.h"

namespace dv {

namespace {

using namespace ui_style;

// Over the house ads (1000), which would otherwise take taps through it.
constexpr int kSortOrder = 2000;

}  // namespace

void TurnPhoneCard::onCreate() {
  instance = this;
}

void TurnPhoneCard::onFirstFrame() {
  follow();
}

void TurnPhoneCard::onFrame() {
  follow();
}

void TurnPhoneCard::onDestroyed() {
  if (instance == this) instance = nullptr;
  // Time::scale is global, so a card destroyed while showing has to give the held scale back, or
  // time would stay at 0.
  if (showing_) Time::scale = heldScale_;
}

void TurnPhoneCard::follow() {
  const bool upright = Screen::height > Screen::width;
  // Only a change goes further: a second pass while upright would save the 0 set below as
  // heldScale_ and lose the real scale. A square screen, say 1080x1080, counts as wide.
  if (upright == showing_) return;
  showing_ = upright;
  if (card) card->setActive(upright);
  if (!upright) {
    Time::scale = heldScale_;
    return;
  }
  heldScale_ = Time::scale;
  Time::scale = 0;
  if (auto* level = game::GameManager::instance) level->PauseWhileAway();
}

void createTurnPhoneCard(World& world) {
  if (TurnPhoneCard::instance) return;
  Canvas& canvas = ui::canvas(world, "TurnPhoneCanvas", kSortOrder);
  canvas.overlay = CanvasOverlay::Ads;
  SceneObject& c = canvas.object();
  c.keepAcrossLoads();

  Image& card = ui::image(c, "TurnPhone", Layout::fill(), Color::hex(0x1B2027));
  // Its drags too, so that nothing under it (the free camera) turns.
  card.object().addBehaviour<PointerListeners>().onDrag("TurnPhone", [](const PointerEvent&) {});
  ui::icon(card.object(), "Drawing", Layout::at({0.5f, 0.5f}, {0, 200}, {480, 480}),
           Icon::TurnPhone);
  Text& line = ui::text(card.object(), "Message", Layout::at({0.5f, 0.5f}, {0, -170}, {860, 200}),
                        "Turn your phone sideways to play", kTitleSize);
  line.bold = true;
  card.object().setActive(false);

  auto& turn = c.addBehaviour<TurnPhoneCard>();
  turn.card = &card.object();
}

}  // namespace dv
