/*
 * Checks how touches reach UI elements and what the elements make of them. Touch events are queued
 * and handled when the next frame runs, so a test injects, steps, then looks at counters,
 * listeners or input axes. A press goes to the topmost element that takes taps there, and that
 * element keeps the drags and the release until the finger lifts. Whether the release is a click
 * depends on the finger, the button's state and what lies over the button by then.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_listeners.h"
#include "tests/ui/ui_fixture.h"

namespace dv {
namespace {

// Pointer positions are screen pixels with y downwards, while layouts measure y upwards: an
// element 300 above the centre is tapped at 540 - 300 = 240.
constexpr Vec2 kCentre{960, 540};

// Centred on a point `position` away from the anchor (y upwards).
Layout around(Vec2 anchor, Vec2 position, Vec2 size) {
  // The middle pivot makes the position name the element's centre: anchor {1, 0} with position
  // {-150, 150} puts it at (1770, 930) on the screen.
  return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

class Taps : public UiTest {
 protected:
  // Buttons left at the default position share one centre, so tests can stack them. The counter is
  // captured by reference and must outlive the taps.
  Button& button(SceneObject& parent, const char* name, int& clicks, Vec2 at = {0, 0}) {
    return ui::button(parent, name, Layout::at({0.5f, 0.5f}, at, {300, 110}), ui_style::kConfirm,
                      std::string(name) + "()", [&clicks] { ++clicks; });
  }
};

TEST_F(Taps, TheTopmostShownButtonTakesTheTap) {
  int under = 0, over = 0;
  button(*hud, "Under", under);
  button(*hud, "Over", over);
  tap(kCentre);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);
}

TEST_F(Taps, ABackdropCatchesTapsSoNothingBehindItIsPressed) {
  int behind = 0, onPanel = 0;
  button(*hud, "Play", behind);
  SceneObject& modal = ui::group(*hud, "Modal", Layout::fill());
  ui::backdrop(modal);
  Image& panel = ui::panel(modal, "Panel", Layout::at({0.5f, 0.5f}, {0, 300}, {600, 300}));
  button(panel.object(), "Yes", onPanel);

  auto hit = ui.raycast(kCentre);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Backdrop");
  // The backdrop is hit but has no receiver; the tap stops there instead of falling through to the
  // button behind.
  EXPECT_EQ(hit->receiver, nullptr);
  tap(kCentre);
  EXPECT_EQ(behind, 0);
  tap({960, 240});
  EXPECT_EQ(onPanel, 1);

  modal.setActive(false);
  tap(kCentre);
  EXPECT_EQ(behind, 1);
}

// Switching a button off does not take it out of the raycast: it is still the receiver and its
// listeners get the down and the up. Just the click is held back.
TEST_F(Taps, ASwitchedOffButtonTakesTheTapAndRefusesOnlyItsClick) {
  int under = 0, off = 0;
  std::vector<std::string> presses;
  button(*hud, "Under", under);
  Button& b = button(*hud, "Off", off);
  auto& l = b.object().addBehaviour<PointerListeners>();
  l.onDown("Down", [&](const PointerEvent&) { presses.push_back("down"); });
  l.onUp("Up", [&](const PointerEvent&) { presses.push_back("up"); });
  b.setInteractable(false);
  auto hit = ui.raycast(kCentre);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->receiver, &b.object());
  tap(kCentre);
  EXPECT_EQ(off, 0);
  EXPECT_EQ(under, 0);  // nothing under a drawn button reacts
  EXPECT_EQ(presses, (std::vector<std::string>{"down", "up"}));
  b.setInteractable(true);
  tap(kCentre);
  EXPECT_EQ(off, 1);
  EXPECT_EQ(under, 0);
}

// The press handler runs before the button decides about the click, so enabling it there is in
// time for the same tap.
TEST_F(Taps, APressThatSwitchesAButtonOnLetsItsClickThrough) {
  int clicks = 0;
  Button& b = button(*hud, "Pause", clicks);
  b.object().addBehaviour<PointerListeners>().onDown(
      "PointerDown()", [&b](const PointerEvent&) { b.setInteractable(true); });
  b.setInteractable(false);
  tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Taps, AButtonThatMovesFromUnderAStillFingerAnswersTheTap) {
  int clicks = 0;
  Button& b = button(*hud, "Yes", clicks);
  auto* rect = b.object().get<LayoutRect>();
  finger(InputEvent::Type::TouchDown, kCentre);
  frame();
  // At the release the button is no longer under the finger, but the finger itself has not moved,
  // so the press still counts as a click.
  rect->setAnchoredPosition({0, 400});  // a panel sliding in carries it away
  finger(InputEvent::Type::TouchUp, kCentre);
  frame();
  EXPECT_EQ(clicks, 1);
}

// Each case lifts the finger where it went down. What decides the click is whether something that
// takes taps covers the button where it now is, not what is under the finger.
TEST_F(Taps, AStillFingerClicksOnlyWhenNothingHasComeOverItsButton) {
  const struct {
    const char* name;
    // What happens while the finger rests; the button is at the centre.
    std::function<void(World&, SceneObject& hud, Button&)> meanwhile;
    bool clicks;
  } cases[] = {
      {"nothing", [](World&, SceneObject&, Button&) {}, true},
      {"the button slides away",
       [](World&, SceneObject&, Button& b) {
         b.object().get<LayoutRect>()->setAnchoredPosition({0, 400});
       },
       true},
      {"an ad comes up on a higher canvas",
       [](World& w, SceneObject&, Button&) {
         ui::image(ui::canvas(w, "Ad", 5).object(), "AdView", Layout::fill(), {1, 1, 1});
       },
       false},
      {"a dialog's backdrop comes up above it",
       [](World&, SceneObject& hud, Button&) { ui::backdrop(hud); }, false},
      {"the button slides under a panel drawn above it",
       [](World&, SceneObject& hud, Button& b) {
         // The panel spans 250 to 550 above the centre, so it is not under the finger. The click
         // is refused because the panel covers the button's new place; without it this would be
         // the case of the button sliding away.
         ui::panel(hud, "Panel", Layout::at({0.5f, 0.5f}, {0, 400}, {600, 300}));
         b.object().get<LayoutRect>()->setAnchoredPosition({0, 400});
       },
       false},
      {"a picture that takes no taps comes over it",
       [](World&, SceneObject& hud, Button&) {
         ui::image(hud, "Glow", Layout::fill(), {1, 1, 1, 0.5f}).raycastTarget = false;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A world per case keeps one case's ad or panel from covering the next button. The events are
    // injected and stepped by hand because the fixture's helpers serve its own world.
    World w;
    SceneObject& hud = ui::canvas(w, "HUD").object();
    int clicks = 0, released = 0, cancelled = 0;
    Button& b = button(hud, "Rate", clicks);
    auto& l = b.object().addBehaviour<PointerListeners>();
    l.onUp("Up", [&](const PointerEvent&) { ++released; });
    l.onCancel("Cancel", [&](const PointerEvent&) { ++cancelled; });
    Input& fingers = w.service<Input>();
    fingers.inject(InputEvent::touch(InputEvent::Type::TouchDown, 0, kCentre));
    w.step(1.0f / 60);
    c.meanwhile(w, hud, b);
    w.step(1.0f / 60);
    fingers.inject(InputEvent::touch(InputEvent::Type::TouchUp, 0, kCentre));
    w.step(1.0f / 60);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    // The release reaches the button whatever came over it; a release that is no click cancels.
    EXPECT_EQ(released, 1);
    EXPECT_EQ(cancelled, c.clicks ? 0 : 1);
  }
}

TEST_F(Taps, APressThatSlidesOffIsCancelledAndATapOnItsButtonIsNot) {
  int clicks = 0, cancelled = 0;
  Button& b = button(*hud, "Pause", clicks);
  b.object().addBehaviour<PointerListeners>().onCancel("PointerUp()",
                                                       [&](const PointerEvent&) { ++cancelled; });
  tap(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cancelled, 0);
  finger(InputEvent::Type::TouchDown, kCentre);
  frame();
  finger(InputEvent::Type::TouchMove, {100, 100});
  frame();
  finger(InputEvent::Type::TouchUp, {100, 100});
  frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cancelled, 1);
  // A tap never runs a cancel binding, so the console's click does not look for it there.
  EXPECT_TRUE(ui.boundTo("PointerUp()").empty());
}

TEST_F(Taps, HiddenObjectsAndSwitchedOffImagesTakeNoTaps) {
  int under = 0, hidden = 0, noImage = 0;
  button(*hud, "Under", under);
  button(*hud, "Hidden", hidden).object().setActive(false);
  // The image is what makes a button hittable, so switching it off lets the tap through although
  // the object is still active.
  button(*hud, "NoImage", noImage).object().get<Image>()->setEnabled(false);
  tap(kCentre);
  EXPECT_EQ(hidden + noImage, 0);
  EXPECT_EQ(under, 1);
}

TEST_F(Taps, AHigherCanvasTakesTheTapBeforeALowerOne) {
  int low = 0, high = 0;
  Canvas& top = ui::canvas(world, "Top", 5);
  button(top.object(), "High", high);
  button(*hud, "Low", low);  // made later, but on the lower canvas
  tap(kCentre);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

TEST_F(Taps, AReleaseAwayFromTheButtonIsNoClick) {
  int clicks = 0;
  Button& b = button(*hud, "Play", clicks);
  finger(InputEvent::Type::TouchDown, kCentre);
  frame();
  EXPECT_TRUE(b.pressed());
  // Move and release are queued together and handled in one frame; the move still counts, so no
  // click follows.
  finger(InputEvent::Type::TouchMove, {100, 100});
  finger(InputEvent::Type::TouchUp, {100, 100});
  frame();
  EXPECT_FALSE(b.pressed());
  EXPECT_EQ(clicks, 0);
}

TEST_F(Taps, TheElementPressedGetsTheDragsAndTheRelease) {
  SceneObject& area = ui::image(*hud, "DragArea", Layout::fill(), {1, 1, 1, 0}).object();
  std::vector<std::string> seen;
  Vec2 total;
  auto& l = area.addBehaviour<PointerListeners>();
  l.onDown("PointerDown()", [&](const PointerEvent&) { seen.push_back("down"); });
  l.onDrag("OnDrag", [&](const PointerEvent& e) {
    seen.push_back("drag");
    total += e.delta;
  });
  l.onUp("PointerUp()", [&](const PointerEvent& e) {
    seen.push_back("up");
    EXPECT_EQ(e.pressPosition, (Vec2{100, 500}));
  });
  finger(InputEvent::Type::TouchDown, {100, 500});
  frame();
  finger(InputEvent::Type::TouchMove, {130, 490});
  frame();
  finger(InputEvent::Type::TouchMove, {2000, 480});  // off screen still drags
  finger(InputEvent::Type::TouchUp, {2000, 480});
  frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  // The two drags are {30, -10} and {1870, -10}. They add up to the last position minus the first,
  // with nothing clipped at the screen's edge at 1920.
  EXPECT_EQ(total, (Vec2{1900, -20}));
}

TEST_F(Taps, ADragAnElementTakesIsNotMouseMovementToo) {
  SceneObject& area =
      ui::image(*hud, "LookArea", Layout::at({0, 0.5f}, {0, 0}, {960, 1080}), {1, 1, 1, 0})
          .object();
  area.addBehaviour<PointerListeners>().onDrag("OnDrag", [](const PointerEvent&) {});
  const struct {
    Vec2 from;
    float mouseX;  // "Mouse X" in the frame of a 100-pixel move
  } cases[] = {
      {{400, 500}, 0},    // on the look area: the area's drag alone
      {{1400, 500}, 10},  // on open screen: the finger is the mouse
  };
  // The same move is made on either side of the area's edge at x = 960. Lifting the finger ends
  // the capture, so the next case's press finds its own target.
  for (const auto& c : cases) {
    finger(InputEvent::Type::TouchDown, c.from);
    frame();
    finger(InputEvent::Type::TouchMove, c.from + Vec2{100, 0});
    frame();
    EXPECT_FLOAT_EQ(input.axis("Mouse X"), c.mouseX) << c.from.x;
    finger(InputEvent::Type::TouchUp, c.from + Vec2{100, 0});
    frame();
  }
}

TEST_F(Taps, AJoystickFeedsTheNamedAxes) {
  Joystick& stick = ui::joystick(*hud, "Stick", around({0, 0}, {300, 300}, {300, 300}));
  Vec2 centre{300, 1080 - 300};
  finger(InputEvent::Type::TouchDown, centre);
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  // The stick is 300 wide, so the knob travels 150 at most: a pull of 400 is held at the rim and
  // reads as 1.
  finger(InputEvent::Type::TouchMove, centre + Vec2{400, 0});  // beyond the rim
  frame();
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 1);
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
  EXPECT_EQ(stick.knob->anchoredPosition(), (Vec2{150, 0}));
  finger(InputEvent::Type::TouchMove, centre + Vec2{0, -75});  // halfway up
  frame();
  // 75 of 150 is a raw 0.5. The first 0.08 is taken off and the rest stretched back to reach 1,
  // giving 0.42 / 0.92, about 0.457. Moving up lowers the screen y but raises the axis.
  EXPECT_NEAR(input.axis("Vertical"), (0.5f - 0.08f) / 0.92f, 1e-5);
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  finger(InputEvent::Type::TouchUp, centre + Vec2{0, -75});
  frame();
  EXPECT_FLOAT_EQ(input.axis("Vertical"), 0);
  EXPECT_EQ(stick.knob->anchoredPosition(), (Vec2{0, 0}));
}

TEST_F(Taps, HoldButtonsHoldTheirInputWhileFingersStayOnThem) {
  HoldButton& left = ui::holdButton(*hud, "SteerLeft", around({0, 0}, {150, 150}, {150, 150}),
                                    "SteerLeft", Icon::ArrowLeft, "Horizontal", -1);
  ui::holdButton(*hud, "Accelerate", around({1, 0}, {-150, 150}, {150, 150}), "Accelerate",
                 Icon::ArrowUp);
  // Different ids make these two separate fingers, so lifting finger 0 frees the steering and
  // leaves the other button held.
  finger(InputEvent::Type::TouchDown, {150, 930}, 0);
  finger(InputEvent::Type::TouchDown, {1770, 930}, 1);
  frame();
  EXPECT_TRUE(left.held());
  EXPECT_TRUE(input.buttonDown("SteerLeft"));
  EXPECT_TRUE(input.button("Accelerate"));
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), -1);
  finger(InputEvent::Type::TouchUp, {150, 930}, 0);
  frame();
  EXPECT_FALSE(input.button("SteerLeft"));
  EXPECT_TRUE(input.button("Accelerate"));
  EXPECT_FLOAT_EQ(input.axis("Horizontal"), 0);
  // Hiding a held control lets go of it.
  hud->findChild("Accelerate")->setActive(false);
  // No frame runs between the hiding and this check, so the release has to happen as the object is
  // switched off.
  EXPECT_FALSE(input.button("Accelerate"));
}

TEST_F(Taps, APressedButtonLooksPressedAndADisabledOneDimmed) {
  int clicks = 0;
  Button& b = button(*hud, "Play", clicks);
  ui::label(b, "Play");
  auto colourOf = [&](const std::vector<Quad2D>& quads) { return quads.front().color; };
  Color normal = colourOf(draw());
  Rect normalRect = draw().front().rect;

  finger(InputEvent::Type::TouchDown, kCentre);
  frame();
  auto pressed = draw();
  EXPECT_LT(colourOf(pressed).g, normal.g);
  // Narrower with the same centre: the pressed face shrinks about its middle, not towards a
  // corner.
  EXPECT_LT(pressed.front().rect.width, normalRect.width);
  EXPECT_NEAR(pressed.front().rect.center().x, normalRect.center().x, 0.01);
  finger(InputEvent::Type::TouchUp, kCentre);
  frame();

  b.setInteractable(false);
  auto dimmed = draw();
  ASSERT_GT(dimmed.size(), 1u);  // the face and the label's glyphs
  // The whole button fades, so the label's glyphs are held to the same half opacity as the face.
  for (const auto& q : dimmed) EXPECT_LE(q.color.a, 0.5f);
}

}  // namespace
}  // namespace dv
