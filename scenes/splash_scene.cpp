/*
 * Builds the splash screen: a camera that clears to the background's cream, a canvas with logo,
 * studio name and loading bar, and the handler object that goes with them. The movement is set up
 * here and then runs by itself, through an animator on the logo and one on the name, and a tween
 * on the bar.
 */
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_fill.h"
#include "engine/ui/ui_builder.h"
#include "game/frontend/splash_handler.h"
#include "scenes/bootstrap.h"
#include "scenes/frontend_art.h"
#include "scenes/frontend_scenes.h"
#include "scenes/frontend_ui.h"

namespace dv {

namespace {

constexpr Color kCream = Color::hex(0xEFE9DC);
constexpr Color kBarTrack = Color::hex(0xD8CFBD);
constexpr Color kBarFill = Color::hex(0x5E9A45);
// The bar fills over the whole wait for the menu.
constexpr float kLoadingSeconds = 7;

void appear(SceneObject& o, float seconds, float delay = 0) {
  auto& a = o.addBehaviour<Animator>();
  a.clip = frontend_ui::appearClip(seconds, delay);
  a.colorBinding = frontend_ui::graphicColor();
}

}  // namespace

void buildSplashScene(World& world) {
  createRunLongObjects(world);

  SceneObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.addBehaviour<Camera>();
  camera.clear = Camera::Clear::Color;
  camera.background = kCream;

  Canvas& canvas = ui::canvas(world, "SplashCanvas");
  SceneObject& c = canvas.object();
  ui::image(c, "Background", Layout::fill(), kCream);

  Image& logo = ui::image(c, "StudioLogo", Layout::at({0.5f, 0.5f}, {0, 90}, {440, 440}),
                          Color{1, 1, 1, 1}, studioLogoTexture());
  logo.raycastTarget = false;
  appear(logo.object(), 0.8f);

  Text& name = ui::text(c, "StudioName", Layout::at({0.5f, 0.5f}, {0, -200}, {1200, 90}),
                        "MEADOWLARK GAMES", ui_style::kTitleSize, ui_style::kDarkText);
  name.bold = true;
  appear(name.object(), 0.6f, 0.4f);

  ui::text(c, "LoadingText", Layout::at({0.5f, 0.5f}, {0, -290}, {600, 50}), "Loading",
           ui_style::kSmallSize, ui_style::kDarkText);
  // Track and bar share one layout. The bar is made second so that it lies over the track and
  // covers it as it fills.
  ui::panel(c, "LoadingTrack", Layout::at({0.5f, 0.5f}, {0, -345}, {600, 24}), kBarTrack, 12);
  Image& bar =
      ui::panel(c, "LoadingBar", Layout::at({0.5f, 0.5f}, {0, -345}, {600, 24}), kBarFill, 12);
  bar.setFill(0);
  // Linear easing keeps the bar's pace even, half full at 3.5 s. It follows the clock and reads no
  // loading progress.
  tweenFill(bar, 1, kLoadingSeconds).setEase(Ease::Linear);

  world.createObject("SplashHandler").addBehaviour<game::SplashHandler>();
}

}  // namespace dv
