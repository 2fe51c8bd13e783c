#include "scenes/game_hud.h"

#include <algorithm>

#include "engine/character/character_camera.h"
#include "engine/core/world.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/pointer_listeners.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/pref_keys.h"
#include "game/frontend/loading_screen.h"
#include "game/level/game_manager.h"
#include "game/level/level_trigger.h"
#include "game/level/progress_bar.h"
#include "game/level/time_count.h"
#include "game/monetisation/banner_clearance.h"
#include "game/monetisation/mrec_clearance.h"
#include "scenes/clock_warning.h"
#include "scenes/controls_hint.h"
#include "scenes/frontend_ui.h"
#include "scenes/level_layout.h"
#include "scenes/task_line.h"
#include "scenes/touch_steering.h"

namespace dv::farm {

namespace {

using namespace ui_style;
using frontend_ui::labelButton;
using game::GameManager;

// Panels that come up with the medium-rectangle ad stand against the right edge of the safe
// area, and shrink where a squarer screen leaves less room, so that the ad (at the left) covers
// none of them; their buttons are tall enough to stay a fingertip high when shrunk on a 4:3
// screen.
constexpr Vec2 kPanelButton{380, 140};
// The level-complete card and, after the last level, the game-ended panel under it hang from
// below the HUD's top row, their buttons low on them, so that the pair fits a 21:9 screen.
constexpr float kHungHeight = 400, kHungBelowHeight = 300, kHungGap = 16, kHungButtonsY = 30;
constexpr float kBesideAdWidth = 880;

// A modal panel on the canvas: the backdrop behind it is the scene's BGImage, so the panel
// itself is a plain rounded card. Hidden until its handler shows it.
SceneObject& card(SceneObject& canvas, const char* name, const char* title, Vec2 size,
                  Text** message = nullptr, const char* body = "", bool besideAd = false,
                  float y = 0) {
  Layout place = Layout::at({0.5f, 0.5f}, {0, y}, size);
  if (besideAd) {
    size.x = std::min(size.x, kBesideAdWidth);
    place = Layout::at({1, 0.5f}, {0, y}, size).inSafeArea();
  }
  Image& panel = ui::panel(canvas, name, place);
  if (besideAd) panel.object().addBehaviour<game::MRecClearance>();
  Text& t = ui::text(panel.object(), "Title", Layout::at({0.5f, 1}, {0, -36}, {size.x - 80, 90}),
                     title, kTitleSize);
  t.bold = true;
  t.verticalAlign = VerticalAlign::Top;
  if (message)
    *message =
        &ui::text(panel.object(), "Message",
                  Layout::at({0.5f, 0.5f}, {0, 40}, {size.x - 120, size.y - 340}), body, kBodySize);
  panel.object().setActive(false);
  return panel.object();
}

// Moves a card to hang `below` reference pixels under the top row of the HUD, in the safe area.
void hangBelowTopBar(SceneObject& card, float below) {
  auto* rect = card.get<LayoutRect>();
  Layout& l = rect->layout;
  Layout hung =
      Layout::at({l.anchorMin.x, 1}, {l.position.x, -(kTouchTarget + kHungGap) - below}, l.size);
  hung.safeArea = l.safeArea;
  l = hung;
}

// Puts every element under `root` where its mirror image across the screen's upright middle
// would be.
void mirrorLayouts(SceneObject& root) {
  if (auto* rect = root.get<LayoutRect>()) {
    Layout& l = rect->layout;
    const float anchorMin = l.anchorMin.x;
    l.anchorMin.x = 1 - l.anchorMax.x;
    l.anchorMax.x = 1 - anchorMin;
    l.pivot.x = 1 - l.pivot.x;
    l.position.x = -l.position.x;
  }
  for (SceneObject* child : root.children()) mirrorLayouts(*child);
}

Layout buttonSlot(int i, int count, float y = 70) {
  // Three to a row fill the card beside the ad, the least gap between them.
  Vec2 size = count > 2 ? Vec2{268, kPanelButton.y} : kPanelButton;
  return frontend_ui::rowSlot(i, count, size, count > 2 ? kTouchSpacing : kTouchSpacing * 2, y,
                              {0.5f, 0});
}

}  // namespace

void buildGameHud(World& w, GameManager& gm,
                  const std::function<void(SceneObject& driving)>& underControls) {
  GameManager* g = &gm;
  SceneObject& canvas = ui::canvas(w, "GameCanvas", 0).object();

  // The backdrop behind panels; it takes every tap so nothing under it is pressed.
  gm.BGImage = &ui::backdrop(canvas, "BGImage").object();
  gm.BGImage->setActive(false);

  // The HUD.
  SceneObject& hud = ui::group(canvas, "GameUI", Layout::fill().inSafeArea());
  gm.GameUI = &hud;

  // The thumb controls' groups come first, so that their look areas lie under everything
  // else on the HUD and take only the drags that start on open screen.
  SceneObject& car = ui::group(hud, "CarControls", Layout::fill());
  gm.CarControls = &car;
  underControls(car);
  SceneObject& walk = ui::group(hud, "TPSContorls", Layout::fill());
  gm.TPSContorls = &walk;
  // A drag on open screen turns the farmer's camera.
  if (auto* look = gm.CamCharacterl ? gm.CamCharacterl->get<CharacterCamera>() : nullptr) {
    Image& area = ui::image(walk, "LookArea", Layout::fill(), Color{1, 1, 1, 0});
    area.object().addBehaviour<PointerListeners>().onDrag("OnDrag", [look](const PointerEvent& e) {
      look->onDrag({e.delta.x, -e.delta.y});
    });
  }

  // The clock and the task prompts: the readouts of a level in play, which the finale and the
  // failure put away together.
  SceneObject& inPlay = ui::group(hud, "TimeDisplay", Layout::fill());
  gm.TimeDisplay = &inPlay;
  Image& clock = ui::panel(inPlay, "Clock", Layout::at({0, 1}, {0, 0}, {300, 120}));
  Text& timer = ui::text(clock.object(), "TimerObject", Layout::fill(10), "05:00", kTitleSize);
  timer.bold = true;
  gm.TimerObject = &timer.object();
  auto& count = timer.object().addBehaviour<game::TimeCount>();
  count.gameManager = g;
  clock.object().addBehaviour<ClockWarning>().figures = &timer;

  Text& levelLabel =
      ui::text(hud, "GameLevel", Layout::at({0, 1}, {0, -136}, {300, 60}), "Level", kHudTextSize);
  levelLabel.outlineWidth = 3;
  levelLabel.align = HorizontalAlign::Left;
  auto& levelName = levelLabel.object().addBehaviour<game::Level>();

  Image& coins = ui::panel(hud, "Coins", Layout::at({0.5f, 1}, {0, 0}, {300, 110}));
  Image& coinIcon = ui::icon(coins.object(), "CoinIcon", Layout::at({0, 0.5f}, {22, 0}, {70, 70}),
                             Icon::Coin, kCoins);
  coinIcon.object().setTag("CoinTargetPos");
  Text& cash = ui::text(coins.object(), "CoinsCollected",
                        Layout::at({1, 0.5f}, {-26, 0}, {180, 90}), "0", kTitleSize, kCoins);
  cash.bold = true;
  cash.align = HorizontalAlign::Right;
  gm.CoinsCollected = &cash;

  Button& options = frontend_ui::iconButton(
      hud, "OptionsButton", Layout::at({1, 1}, {0, 0}, {kTouchTarget, kTouchTarget}), kCancel,
      "GameOptions", [g] { g->GameOptions(); }, Icon::Pause);
  gm.OptionsButton = &options.object();
  // The brake and the stick switch the pause button off and on; pressing it switches it on
  // before its own click, so it pauses whatever was touched before. A press that ends in no
  // click (it slid off, or an ad came over the button) lets go as the brake does, so the
  // drag the press thickened does not hold the vehicles back.
  auto& pausing = options.object().addBehaviour<PointerListeners>();
  pausing.onDown("PointerDown()", [g](const PointerEvent&) { g->PointerDown(); });
  pausing.onCancel("PointerUp()", [g](const PointerEvent&) { g->PointerUp(); });
  Button& reset = frontend_ui::iconButton(
      hud, "ResetButton",
      Layout::at({1, 1}, {-(kTouchTarget + kTouchSpacing), 0}, {kTouchTarget, kTouchTarget}),
      kCancel, "ResetCarPosition", [g] { g->ResetCarPosition(); }, Icon::Replay);
  gm.ResetButton = &reset.object();
  labelButton(
      hud, "RateButton",
      Layout::at({1, 1}, {-2 * (kTouchTarget + kTouchSpacing), 0}, {150, kTouchTarget}), kCoins,
      "RateButton", [g] { g->RateButton(); }, "Rate", std::nullopt, kHudTextSize);

  Image& map = ui::panel(hud, "minimapimage", Layout::at({1, 1}, {0, -150}, {320, 320}),
                         Color::hex(0x1B2027, 0.9f), 24);
  gm.minimapimage = &map.object();
  Image& view = ui::image(map.object(), "Map", Layout::fill(10), {1, 1, 1});
  view.cornerRadius = 16;

  // The task prompts the levels' set pieces show.
  auto prompt = [&](const char* name, const char* words, Icon icon) {
    Image& p = ui::panel(inPlay, name, Layout::at({0.5f, 1}, {0, -130}, {900, 100}),
                         Color::hex(0x232A33, 0.85f));
    ui::icon(p.object(), "Icon", Layout::at({0, 0.5f}, {24, 0}, {60, 60}), icon, kConfirm);
    ui::text(p.object(), "Words", Layout::at({0.5f, 0.5f}, {36, 0}, {780, 90}), words,
             kHudTextSize);
    return &p.object();
  };
  gm.FillMilk = prompt("FillMilk", "Park in the ring to fill the tanker", Icon::ArrowDown);
  gm.UnloadImg = prompt("UnloadImg", "Unload the milk at the plant", Icon::ArrowRight);
  gm.Hotimg = prompt("Hotimg", "The cows are waiting to be milked", Icon::ArrowRight);
  gm.CollImg = prompt("CollImg", "Walk to the parlour door", Icon::ArrowUp);
  // Every level's task in a line, where no prompt says more.
  const auto& layouts = levelLayouts();
  const int level = GameManager::currentLevel;
  if (level >= 0 && level < static_cast<int>(layouts.size())) {
    auto& task = inPlay.addBehaviour<TaskLine>();
    // Under the level's name on the left, clear of the view ahead where the arrow rides.
    Image& line = ui::panel(inPlay, "TaskLine", Layout::at({0, 1}, {0, -200}, {960, 76}),
                            Color::hex(0x232A33, 0.85f));
    ui::icon(line.object(), "Icon", Layout::at({0, 0.5f}, {16, 0}, {44, 44}), Icon::Play, kConfirm);
    Text& words = ui::text(line.object(), "TaskWords", Layout::at({0, 0.5f}, {76, 0}, {868, 70}),
                           layouts[level].taskLine, kHudTextSize);
    words.align = HorizontalAlign::Left;
    task.line = &line.object();
    task.prompts = {gm.FillMilk, gm.UnloadImg, gm.Hotimg, gm.CollImg};
  }

  // The controls, under the readouts on the left, the first time each kind is used. Narrow enough
  // to keep out of the middle, where the arrow rides, on a 4:3 screen too. Driving left-handed,
  // the pedals and the camera button stand under the readouts: the line goes under the minimap.
  const bool leftHanded = keys::isOn(prefs(), keys::LeftHanded);
  const bool hintOnRight = leftHanded && GameManager::isVehicleLevel(level);
  Text& hintLine = ui::text(inPlay, "ControlsHint",
                            hintOnRight ? Layout::at({1, 1}, {0, -490}, {640, 150})
                                        : Layout::at({0, 1}, {0, -390}, {640, 150}),
                            "", kHudTextSize);
  hintLine.align = hintOnRight ? HorizontalAlign::Right : HorizontalAlign::Left;
  hintLine.verticalAlign = VerticalAlign::Top;
  hintLine.outlineWidth = 3;
  hintLine.object().setActive(false);
  auto& hint = inPlay.addBehaviour<ControlsHint>();
  hint.line = &hintLine;
  hint.driving = GameManager::isVehicleLevel(level);

  // Driving: steer on the left, brake and accelerate on the right, where thumbs rest, and the
  // handbrake over the brake, within the pedal thumb's reach and clear of the camera button
  // over the accelerator. On narrow screens the inner pads stand up out of the banner's way,
  // the brake with the handbrake as one column.
  const Vec2 pad{200, 200}, handbrakePad{150, 150};
  const float inner = pad.x + 40;
  SceneObject& brakes =
      ui::group(car, "Brakes",
                Layout::at({1, 0}, {-inner, 0}, {pad.x, pad.y + kTouchSpacing + handbrakePad.y}));
  HoldButton& steerLeft = ui::holdButton(car, "SteerLeft", Layout::at({0, 0}, {0, 0}, pad),
                                         "SteerLeft", Icon::ArrowLeft, "Horizontal", -1);
  HoldButton& steerRight = ui::holdButton(car, "SteerRight", Layout::at({0, 0}, {inner, 0}, pad),
                                          "SteerRight", Icon::ArrowRight, "Horizontal", 1);
  HoldButton& brake = ui::holdButton(brakes, "Brake", Layout::at({0.5f, 0}, {0, 0}, pad), "Brake",
                                     Icon::ArrowDown, "Vertical", -1);
  ui::holdButton(brakes, "Handbrake",
                 Layout::at({0.5f, 0}, {0, pad.y + kTouchSpacing}, handbrakePad), "Handbrake",
                 Icon::Handbrake);
  HoldButton& accelerate = ui::holdButton(car, "Accelerate", Layout::at({1, 0}, {0, 0}, pad),
                                          "Accelerate", Icon::ArrowUp, "Vertical", 1);
  for (SceneObject* o : {&steerLeft.object(), &steerRight.object(), &brakes, &accelerate.object()})
    o->addBehaviour<game::BannerClearance>();
  // Holding the brake thickens the vehicles' drag, so they pull up sooner.
  auto& braking = brake.object().addBehaviour<PointerListeners>();
  braking.onDown("PointerDown()", [g](const PointerEvent&) { g->PointerDown(); });
  braking.onUp("PointerUp()", [g](const PointerEvent&) { g->PointerUp(); });
  auto& steering = car.addBehaviour<TouchSteering>();
  steering.SteerLeft = &steerLeft.object();
  steering.SteerRight = &steerRight.object();

  // Walking: the stick on the left.
  Joystick& stick = ui::joystick(walk, "Joystick", Layout::at({0, 0}, {20, 20}, {320, 320}));
  stick.object().addBehaviour<game::BannerClearance>();
  stick.object().addBehaviour<PointerListeners>().onDown(
      "CharacterMovement()", [g](const PointerEvent&) { g->CharacterMovement(); });
  walk.setActive(false);

  // Left-handed: the same controls in the mirror, but for the steering pads, which change
  // places back so that the left arrow stays on the left.
  if (leftHanded) {
    mirrorLayouts(car);
    mirrorLayouts(walk);
    std::swap(steerLeft.object().get<LayoutRect>()->layout,
              steerRight.object().get<LayoutRect>()->layout);
  }

  // The start popup.
  Text* task = nullptr;
  SceneObject& popup = card(canvas, "startPopup", "Today's job", {1100, 620}, &task);
  gm.startPopup = &popup;
  gm.StartText = task;
  Button& ok = labelButton(
      popup, "OK", buttonSlot(0, 1), kConfirm, "PopUpOkBtn", [g] { g->PopUpOkBtn(); }, "Let's go",
      Icon::Play);
  ok.onClick("UpdateLevel", [&levelName] { levelName.UpdateLevel(); });

  // Options (pause) and its quit confirmation.
  SceneObject& pause = card(canvas, "OptionsInGame", "Paused", {900, 760}, nullptr, "", true);
  gm.OptionsInGame = &pause;
  const struct {
    const char* label;
    const char* handler;
    void (GameManager::*run)();
    Color color;
    Icon icon;
  } pauseButtons[] = {
      {"Resume", "CloseButton", &GameManager::CloseButton, kConfirm, Icon::Play},
      {"Restart", "RestartGame", &GameManager::RestartGame, kCoins, Icon::Replay},
      {"Menu", "Menu", &GameManager::Menu, kCancel, Icon::Home},
      {"Quit", "InGameQuit", &GameManager::InGameQuit, kWarning, Icon::ArrowRight},
  };
  for (int i = 0; i < 4; ++i) {
    const auto& b = pauseButtons[i];
    labelButton(
        pause, b.label,
        Layout::at({0.5f, 0.5f}, {i % 2 ? 210.0f : -210.0f, i < 2 ? 40.0f : -120.0f}, kPanelButton),
        b.color, b.handler, [g, run = b.run] { (g->*run)(); }, b.label, b.icon);
  }
  SceneObject& inGameQuit =
      card(canvas, "InGameQuitPanel", "Leave the farm?", {1000, 480}, nullptr, "", true);
  gm.InGameQuitPanel = &inGameQuit;
  labelButton(
      inGameQuit, "Yes", buttonSlot(0, 2), kWarning, "InGameYesButton",
      [g] { g->InGameYesButton(); }, "Quit");
  labelButton(
      inGameQuit, "No", buttonSlot(1, 2), kConfirm, "InGameNoButton", [g] { g->InGameNoButton(); },
      "Stay");

  // Level complete; after the last level the game-ended panel stands under it.
  Text* reward = nullptr;
  SceneObject& done = card(canvas, "PLAYNEXTLEVEL", "Job done!", {900, kHungHeight}, &reward,
                           "+100 coins for a job well done.", true);
  hangBelowTopBar(done, 0);
  gm.PLAYNEXTLEVEL = &done;
  labelButton(
      done, "Menu", buttonSlot(0, 3, kHungButtonsY), kCancel, "Menu", [g] { g->Menu(); }, "Menu",
      Icon::Home);
  labelButton(
      done, "Replay", buttonSlot(1, 3, kHungButtonsY), kCoins, "RestartLevel",
      [g] { g->RestartLevel(); }, "Replay", Icon::Replay);
  // After the last level there is no next one: the button plays the last level again.
  const bool lastLevel = level == static_cast<int>(layouts.size()) - 1;
  labelButton(
      done, "Next", buttonSlot(2, 3, kHungButtonsY), kConfirm, "Play_Next_Level",
      [g] { g->Play_Next_Level(); }, lastLevel ? "Again" : "Next",
      lastLevel ? Icon::Replay : Icon::ArrowRight);

  // Level failed.
  SceneObject& failed =
      card(canvas, "FailLevel", "Level failed", {900, 620}, &reward, "Time is up", true);
  gm.FailLevel = &failed;
  // A failure volume entered puts what went wrong there in its place.
  reward->object().setName("FailMessage");
  labelButton(
      failed, "Menu", buttonSlot(0, 2), kCancel, "Menu", [g] { g->Menu(); }, "Menu", Icon::Home);
  labelButton(
      failed, "Restart", buttonSlot(1, 2), kConfirm, "Restart", [g] { g->Restart(); }, "Retry",
      Icon::Replay);

  // After the last level, and its quit confirmation.
  SceneObject& ended = card(canvas, "GameEndedPanel", "Every job is done!", {900, kHungBelowHeight},
                            nullptr, "", true);
  hangBelowTopBar(ended, kHungHeight + kHungGap);
  gm.GameEndedPanel = &ended;
  labelButton(
      ended, "Menu", buttonSlot(0, 2, kHungButtonsY), kCancel, "Menu", [g] { g->Menu(); }, "Menu",
      Icon::Home);
  labelButton(
      ended, "Quit", buttonSlot(1, 2, kHungButtonsY), kWarning, "QuitGameButton",
      [g] { g->QuitGameButton(); }, "Quit");
  // In the game-ended panel's place, which it stands in for, under the level-complete card.
  SceneObject& quit =
      card(canvas, "QuitButtonPanel", "Quit the game?", {900, kHungBelowHeight}, nullptr, "", true);
  hangBelowTopBar(quit, kHungHeight + kHungGap);
  gm.QuitButtonPanel = &quit;
  labelButton(
      quit, "Yes", buttonSlot(0, 2, kHungButtonsY), kWarning, "Yes_Button",
      [g] { g->Yes_Button(); }, "Quit");
  labelButton(
      quit, "No", buttonSlot(1, 2, kHungButtonsY), kConfirm, "No_Button", [g] { g->No_Button(); },
      "Stay");

  // The restart loading panel: its bar fills over three seconds.
  Image& loading = ui::panel(canvas, "loadingPanel", Layout::fill(), Color::hex(0x1B2027), 0);
  gm.loadingPanel = &loading.object();
  Text& noNet =
      ui::text(loading.object(), "loadingText", Layout::at({0.5f, 0.5f}, {0, 90}, {1400, 80}),
               "Loading the farm...", kTitleSize);
  noNet.object().setActive(false);
  gm.loadingText = &noNet.object();
  Text& withNet =
      ui::text(loading.object(), "loadingAdText", Layout::at({0.5f, 0.5f}, {0, 90}, {1400, 80}),
               "Loading... a short ad may play", kTitleSize);
  withNet.object().setActive(false);
  gm.loadingAdText = &withNet.object();
  ui::panel(loading.object(), "BarBack", Layout::at({0.5f, 0.5f}, {0, -40}, {1000, 60}),
            Color::hex(0x39424E), 30);
  Image& bar = ui::image(loading.object(), "loadingBar",
                         Layout::at({0.5f, 0.5f}, {0, -40}, {1000, 60}), kConfirm);
  bar.cornerRadius = 30;
  bar.setFill(0);
  gm.loadingBar = &bar;
  loading.object().setActive(false);

  // The ad-loading popup of a failure.
  SceneObject& adPopup = card(canvas, "loadingAdPopUp", "Loading...", {700, 300});
  gm.loadingAdPopUp = &adPopup;

  // The overlay that takes the player back to the menu.
  SceneObject& overlay = ui::canvas(w, "LoadingCanvas", 10).object();
  ui::image(overlay, "Cover", Layout::fill(), Color::hex(0x1B2027));
  auto& screen = overlay.addBehaviour<game::LoadingScreen>();
  screen.LoadingAD = &ui::text(overlay, "LoadingAD", Layout::at({0.5f, 0.5f}, {0, 90}, {1400, 80}),
                               "Loading... a short ad may play", kTitleSize)
                          .object();
  screen.Loading = &ui::text(overlay, "Loading", Layout::at({0.5f, 0.5f}, {0, 90}, {1400, 80}),
                             "Heading back to the farmhouse...", kTitleSize)
                        .object();
  screen.LoadingAD->setActive(false);
  screen.Loading->setActive(false);
  ui::panel(overlay, "Track", Layout::at({0.5f, 0.5f}, {0, -40}, {1000, 60}), Color::hex(0x39424E),
            30);
  Image& fill =
      ui::image(overlay, "filling", Layout::at({0.5f, 0.5f}, {0, -40}, {1000, 60}), kConfirm);
  fill.cornerRadius = 30;
  fill.setFill(0);
  screen.filling = &fill.object();
  // The percentage under the bar: a progress readout whose own (unseen) gauge fills at the
  // loading screen's rate from the same start, so the two agree.
  Image& pace = ui::image(overlay, "Progress", Layout::at({0.5f, 0.5f}, {0, -40}, {1000, 60}),
                          Color{1, 1, 1, 0});
  pace.raycastTarget = false;
  pace.setFill(0);
  Text& percent = ui::text(overlay, "LoadingPercent",
                           Layout::at({0.5f, 0.5f}, {0, -120}, {400, 60}), "00%", kBodySize);
  percent.bold = true;
  auto& progress = overlay.addBehaviour<game::ProgressBar>();
  progress.FillImg = &pace.object();
  progress.TextObj = &percent;
  overlay.setActive(false);
  gm.LoadingCanvas = &overlay;
}

}  // namespace dv::farm
