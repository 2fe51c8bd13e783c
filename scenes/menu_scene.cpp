/*
 * Builds the main menu's world: camera, music, a canvas holding the start screen, the three level
 * pages, the settings, the privacy notice and two dialogs, and a second canvas with the cover that
 * darkens on a level pick. The helpers lay out one piece each and buildMenuScene puts them
 * together. It stores the objects' pointers in MainMenu, MainMenuCanvas and ControlSettings, and
 * the buttons' handlers call back into these behaviours, so they are created before the buttons
 * that capture them. Order also counts among siblings, as later ones are drawn over earlier ones.
 */
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/tween/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/frontend/control_settings.h"
#include "game/frontend/fade_camera.h"
#include "game/frontend/fade_scenes.h"
#include "game/frontend/main_menu.h"
#include "game/frontend/main_menu_canvas.h"
#include "game/level/game_manager.h"
#include "game/monetisation/server_icon_ad.h"
#include "scenes/completed_badge.h"
#include "scenes/cross_promo_panel.h"
#include "scenes/frontend_scenes.h"
#include "scenes/frontend_ui.h"
#include "scenes/graphics_setting.h"
#include "scenes/menu_backdrop.h"
#include "scenes/panel_slide.h"
#include "scenes/sounds.h"
#include "scenes/usable_like.h"

namespace dv {

namespace {

using namespace ui_style;
using frontend_ui::labelButton;
using game::MainMenu;

// Sizes menu.greenbuttons, which levelPage then fills by level index, so it has to cover the last
// level that the page tables reach: 8 + 2 = 10.
constexpr int kLevels = 10;
// Level pages: the first level shown on each, and how many. Every page lays its cards out in
// the same row of kPageSlots; the slots the last page has no level for hold one closing card.
constexpr int kPageFirst[3] = {0, 4, 8};
// Each page has to start where the one before it ends (0 + 4 = 4, 4 + 4 = 8), or a level would be
// skipped or get two cards. No count may be above kPageSlots.
constexpr int kPageCount[3] = {4, 4, 2};
constexpr int kPageSlots = 4;
// Four cards and three gaps take 4 * 300 + 3 * 48 = 1344 units, within the 1662 of the narrowest
// screen.
constexpr Vec2 kCardSize{300, 340};
constexpr float kCardGap = 48;
constexpr Vec2 kNavSize{300, kTouchTarget};
constexpr Color kCard = Color::hex(0x2B5E8C, 0.95f);
constexpr Color kCardBase = Color::hex(0x1C2630);
constexpr Color kLockVeil = Color::hex(0x161B22, 0.45f);
constexpr Color kNotice = Color::hex(0x1F2A33);

// A title at the top of a screen (in the safe area) or of a panel.
Text& title(SceneObject& parent, std::string name, std::string s, Vec2 at, bool screen) {
  Layout l = Layout::at({0.5f, 1}, at, {1400, 90});
  // Only a title placed straight on a screen can run under a notch or a rounded corner; one on a
  // centred panel just follows its panel.
  if (screen) l = l.inSafeArea();
  Text& t = ui::text(parent, std::move(name), l, std::move(s), kTitleSize);
  t.bold = true;
  t.outlineWidth = 3;
  return t;
}

// What each level asks of the player: drive a vehicle or walk on foot.
const char* levelKind(int level) {
  // The level layouts take their `driven` flag from the same function, so the word on the card
  // agrees with how the level is played.
  return game::GameManager::isVehicleLevel(level) ? "DRIVE" : "ON FOOT";
}

// What levelPage hands back for buildMenuScene to pass on to MainMenu. The objects belong to the
// scene, these are only pointers to them, and `arrow` stays null on the last page, which has no
// next button.
struct LevelPageParts {
  SceneObject* page = nullptr;
  SceneObject* back = nullptr;
  SceneObject* arrow = nullptr;
  SceneObject* select = nullptr;
};

// Over the card slots from `firstFree` to the row's end: one card that closes the list.
void closingCard(SceneObject& page, int firstFree) {
  Layout from = frontend_ui::rowSlot(firstFree, kPageSlots, kCardSize, kCardGap, 20);
  Layout to = frontend_ui::rowSlot(kPageSlots - 1, kPageSlots, kCardSize, kCardGap, 20);
  // Starting from a copy of the first free slot keeps the row's anchor, height and y, so only x
  // and the width need working out: the middle between the two outer slots, and their distance
  // plus one card. With slots 348 apart, two free ones give 348 + 300 = 648. A single free slot
  // gives just a card's width.
  Layout span = from;
  span.position.x = (from.position.x + to.position.x) / 2;
  span.size.x = to.position.x - from.position.x + kCardSize.x;
  Image& card = ui::panel(page, "LastJobs", span, kCardBase.withAlpha(0.9f));
  card.raycastTarget = false;
  SceneObject& c = card.object();
  Text& heading = ui::text(c, "Heading", Layout::at({0.5f, 1}, {0, -70}, {span.size.x - 60, 70}),
                           "THE LAST JOBS", kBodySize);
  heading.bold = true;
  ui::text(c, "Note", Layout::at({0.5f, 0.5f}, {0, -30}, {span.size.x - 80, 150}),
           "Finish these two and every job in the valley is done.", kSmallSize,
           Color::hex(0xCFE3F2));
}

// One level page: its cards with highlights and locks, and the back, next-page and play row.
LevelPageParts levelPage(SceneObject& canvas, int pageIndex, MainMenu& menu,
                         game::MainMenuCanvas& unlocks, game::Fade_Scenes& transition) {
  // Needs menu.greenbuttons sized to kLevels beforehand. The click handlers keep references to
  // `menu` and `transition`, so both have to live as long as the page's buttons.
  LevelPageParts parts;
  const std::string n = std::to_string(pageIndex + 1);
  SceneObject& page = ui::group(canvas,
                                pageIndex == 0   ? "ButtonPanel"
                                : pageIndex == 1 ? "NewButtonPanel"
                                                 : "ButtonPanel3",
                                Layout::fill());
  parts.page = &page;
  ui::image(page, "Shade", Layout::fill(), Color::hex(0x0E1116, 0.35f)).raycastTarget = false;
  title(page, "Title", "SELECT LEVEL", {0, -30}, true);
  ui::text(page, "PageNumber", Layout::at({0.5f, 1}, {0, -125}, {400, 50}).inSafeArea(),
           "Page " + n + " of 3", kSmallSize);

  for (int k = 0; k < kPageCount[pageIndex]; ++k) {
    // Levels count from 0 in the code and from 1 on screen: on the second page k = 2 gives level 4
    // + 2 = 6, whose card reads 7 and calls LevelSelected(6).
    int level = kPageFirst[pageIndex] + k;
    Layout slot = frontend_ui::rowSlot(k, kPageSlots, kCardSize, kCardGap, 20);
    Layout glow = slot;
    // The glow sticks out 14 units on each side of the card. Two neighbours use 28 of the 48 units
    // between cards, so their glows don't touch. It is made before the base and the card, which
    // cover its middle and leave a green border.
    glow.size = {kCardSize.x + 28, kCardSize.y + 28};
    Image& highlight = ui::panel(page, "Highlight" + std::to_string(level + 1), glow, kConfirm, 40);
    highlight.raycastTarget = false;
    highlight.object().setActive(false);
    // Stored by level index rather than appended, so the place in the list is the level's number
    // whatever page it is on.
    menu.greenbuttons[level] = &highlight.object();

    // An opaque base, so that a dimmed locked card does not show the landscape through it.
    ui::panel(page, "Base" + std::to_string(level + 1), slot, kCardBase).raycastTarget = false;
    Button& card = ui::button(page, "Level" + std::to_string(level + 1), slot, kCard,
                              "LevelSelected(" + std::to_string(level) + ")",
                              [&menu, level] { menu.LevelSelected(level); });
    // The screen darkens over the half second before the garage opens.
    card.onClick("LoadLevel", [&transition] { transition.LoadLevel(); });
    SceneObject& c = card.object();
    ui::text(c, "Caption", Layout::at({0.5f, 1}, {0, -30}, {260, 50}), "LEVEL", kSmallSize);
    Text& number = ui::text(c, "Number", Layout::at({0.5f, 0.5f}, {0, 10}, {260, 130}),
                            std::to_string(level + 1), 96);
    number.bold = true;
    ui::text(c, "Kind", Layout::at({0.5f, 0}, {0, 36}, {260, 50}), levelKind(level), kSmallSize,
             Color::hex(0xCFE3F2));
    // A green tick in the corner once the job is done.
    Image& tick = ui::panel(c, "Done" + std::to_string(level + 1),
                            Layout::at({0, 1}, {14, -14}, {56, 56}), kConfirm, 28);
    // The decorations on a card leave taps alone, so that the whole card works as one button.
    tick.raycastTarget = false;
    Text& mark = ui::text(tick.object(), "Tick", Layout::fill(), "\u2713", 40, kDarkText);
    mark.bold = true;
    auto& done = c.addBehaviour<CompletedBadge>();
    done.level = level;
    done.badge = &tick.object();
    // Everything after this line is for locking, so level 0 gets no veil and no entry in the
    // unlock lists.
    if (level == 0) continue;  // the first level is always open
    card.setInteractable(false);
    Image& lock = ui::panel(c, "Lock", Layout::fill(), kLockVeil, kPanelRadius);
    lock.raycastTarget = false;
    ui::icon(lock.object(), "LockIcon", Layout::at({1, 1}, {-20, -20}, {64, 64}), Icon::Lock);
    // The two lists grow together, so one index means the same card in both. Level 0 is left out,
    // which puts level n at index n - 1: level 4, the first card of the second page, is at index
    // 3. This holds only while the pages are built in ascending order.
    unlocks.lvlButtons.push_back(&card);
    unlocks.LockedImage.push_back(&lock.object());
  }

  // Only the last page is short: its two levels fill slots 0 and 1, and the closing card starts at
  // slot 2.
  if (kPageCount[pageIndex] < kPageSlots) closingCard(page, kPageCount[pageIndex]);

  // Back, next and play in the same places on every page; the last one has no next.
  const bool first = pageIndex == 0, last = pageIndex == 2;
  // The row is measured for three buttons even on the last page, where slot 1 stays empty, so that
  // back and play don't move when the player turns pages.
  auto slot = [&](int i) {
    return frontend_ui::rowSlot(i, 3, kNavSize, 60, 90, {0.5f, 0}).inSafeArea();
  };
  // The first page goes back through BackButtons, the same handler the settings screen uses, while
  // the later pages go through BackLevels.
  Button& back = labelButton(
      page, "Back", slot(0), kCancel, first ? "BackButtons" : "BackLevels",
      [&menu, first] { first ? menu.BackButtons() : menu.BackLevels(); }, "BACK", Icon::ArrowLeft);
  parts.back = &back.object();
  if (!last) {
    Button& next = labelButton(
        page, "NextPage", slot(1), kCancel, "ArrowButton", [&menu] { menu.ArrowButton(); }, "NEXT",
        Icon::ArrowRight);
    parts.arrow = &next.object();
  }
  Button& play = labelButton(
      page, "Select" + std::to_string(pageIndex + 1), slot(2), kConfirm, "PlayGame",
      [&menu] { menu.PlayGame(); }, "PLAY", Icon::Play);
  parts.select = &play.object();
  // Pages are built hidden, and each is reached later through the pointer that MainMenu is given.
  page.setActive(false);
  return parts;
}

// The settings rows stand in two columns, each row its icon, its name and its switch, about
// the column's centre x.
constexpr float kSettingsColumn = 380;
// The rows are 152 units apart, measured from the panel's centre, with up as positive.
constexpr float kSettingRows[3] = {200, 48, -104};

// The icon spans -358 to -274 about the column's centre and the label -226 to 114, which leaves 5
// units before the switch begins at 119. A wider label would run under the switch.
void settingName(SceneObject& panel, const std::string& name, Icon icon, Vec2 at) {
  ui::icon(panel, name + "Icon", Layout::at({0.5f, 0.5f}, {at.x - 316, at.y}, {84, 84}), icon);
  Text& label = ui::text(panel, name + "Label",
                         Layout::at({0.5f, 0.5f}, {at.x - 56, at.y}, {340, 80}), name, kBodySize);
  label.bold = true;
  label.align = HorizontalAlign::Left;
}

// Shared by settingRow and graphicsRow so that all switches line up. It spans 119 to 359 from the
// column's centre; with the columns at -380 and 380 a row ends at 739, inside the panel's half
// width of 770.
Layout switchSlot(Vec2 at) {
  return Layout::at({0.5f, 0.5f}, {at.x + 239, at.y}, {240, kTouchTarget});
}

// A settings row: the setting's icon and name, and its switch as an indicator pair: the "on"
// switch turns the setting off when tapped, the "off" one turns it on.
void settingRow(SceneObject& panel, std::string name, Icon icon, Vec2 at, std::string handler,
                std::function<void(bool)> set, SceneObject*& on, SceneObject*& off,
                const char* onWord = "ON", const char* offWord = "OFF") {
  settingName(panel, name, icon, at);
  Layout slot = switchSlot(at);
  // Makes one of the two pills. Both take the same slot and both are left active here; which of
  // them shows is up to the behaviour that receives the pointers.
  auto pill = [&](bool isOn) -> SceneObject& {
    // `set` is captured by value because the handler outlives settingRow and its parameters. A
    // pill always asks for the opposite of the state it shows: the "on" pill calls set(false).
    Button& b = ui::button(
        panel, name + (isOn ? "On" : "Off"), slot, isOn ? kConfirm : kCancel,
        handler + (isOn ? "(false)" : "(true)"), [set, isOn] { set(!isOn); }, 55);
    // The word sits at the end opposite the knob: on the left when on, with the knob at the right,
    // and mirrored when off.
    Text& t =
        ui::text(b.object(), "State",
                 Layout::at({isOn ? 0.0f : 1.0f, 0.5f}, {isOn ? 24.0f : -24.0f, 0}, {110, 80}),
                 isOn ? onWord : offWord, kSmallSize);
    t.bold = true;
    ui::panel(b.object(), "Knob",
              Layout::at({isOn ? 1.0f : 0.0f, 0.5f}, {isOn ? -12.0f : 12.0f, 0}, {86, 86}),
              kLightText, 43)
        .raycastTarget = false;
    return b.object();
  };
  // `on` and `off` are references to the caller's pointers, so these assignments write straight
  // into fields such as menu.SoundsOn.
  on = &pill(true);
  off = &pill(false);
}

// The graphics quality: a button that steps through auto, low, medium and high.
void graphicsRow(SceneObject& panel, World& world, Vec2 at) {
  settingName(panel, "Graphics", Icon::Gear, at);
  // The label is made after the button that rewrites it.
  auto state = std::make_shared<Text*>(nullptr);
  // The handler shares ownership of `state`, which keeps the slot alive after this function
  // returns. The slot is filled right after the button is made, before a tap can read it. Each tap
  // moves on to the next quality and shows the name of the one it got.
  Button& b = ui::button(
      panel, "Graphics", switchSlot(at), kCancel, "GraphicsSettings",
      [&world, state] { (*state)->text = qualityLabel(nextQuality(world)); }, 55);
  *state = &ui::label(b, qualityLabel(savedQuality()), kSmallSize);
}

// A black cover over the menu that darkens while a level pick waits for the garage.
game::Fade_Scenes& transitionCover(World& world) {
  // The higher order puts this canvas above the menu's own, so the fade covers every page.
  Canvas& canvas = ui::canvas(world, "TransitionCanvas", 10);
  Image& cover = ui::image(canvas.object(), "Cover", Layout::fill(), Color::hex(0x0E1116, 0));
  // The cover spans the whole screen even while it is clear, and would otherwise take every tap
  // meant for the menu.
  cover.raycastTarget = false;
  auto clip = std::make_shared<AnimationClip>();
  AnimationTrack darken;
  darken.property = AnimationTrack::Property::Color;
  // Channel 3 is the alpha: it climbs from 0 to 1 in 0.45 seconds, so the screen is fully dark
  // just before the half second's wait is over.
  darken.channels[3] = Curve::linear(0, 0, 0.45f, 1);
  clip->tracks = {darken};
  auto& animator = cover.object().addBehaviour<Animator>();
  animator.clip = clip;
  animator.colorBinding = frontend_ui::graphicColor();
  // Left off, so that building the menu doesn't start the fade. Fade_Scenes goes on the same
  // object as the animator.
  animator.setEnabled(false);
  return cover.object().addBehaviour<game::Fade_Scenes>();
}

}  // namespace

// Fills an empty world with the menu. `world` is also captured by the graphics button's handler,
// so it has to outlive the scene's buttons.
void buildMenuScene(World& world) {
  SceneObject& cam = world.createObject("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.addBehaviour<Camera>();
  camera.clear = Camera::Clear::Color;
  camera.background = Color::hex(0x9CC4E4);

  SceneObject& music = world.createObject("MenuMusic");
  auto& bgm = music.addBehaviour<AudioSource>();
  bgm.clip = gameSound("MenuMusic");
  bgm.loop = true;

  Canvas& canvas = ui::canvas(world, "MenuCanvas");
  SceneObject& c = canvas.object();
  auto& unlocks = c.addBehaviour<game::MainMenuCanvas>();
  auto& menu = world.createObject("MainMenu").addBehaviour<MainMenu>();
  menu.BGMSound = &bgm;
  // Must come before the pages are built, as levelPage writes to this list by index and never
  // makes it longer.
  menu.greenbuttons.assign(kLevels, nullptr);

  // The first child of the canvas, so everything else is drawn over it. White leaves the
  // landscape's own colours untinted once MenuBackdrop has set the sprite.
  Image& background = ui::image(c, "MainMenuImage", Layout::fill(), Color{1, 1, 1, 1});
  background.raycastTarget = false;
  background.object().addBehaviour<MenuBackdrop>().image = &background;
  menu.MainMenuImage = &background.object();

  // The start screen.
  SceneObject& start = ui::group(c, "Starting", Layout::fill());
  menu.Starting = &start;
  Image& banner =
      ui::panel(start, "TitleBanner", Layout::at({0.5f, 1}, {0, -20}, {980, 170}).inSafeArea(),
                Color::hex(0xB5483A), 40);
  Text& name =
      ui::text(banner.object(), "GameTitle", Layout::fill(10), "DAIRY VALLEY", 88, kLightText);
  name.bold = true;
  name.outlineWidth = 4;
  labelButton(
      start, "PlayButton", Layout::at({0.5f, 0.5f}, {0, 0}, {460, 160}), kConfirm, "StartButton",
      [&menu] { menu.StartButton(); }, "PLAY", Icon::Play, kTitleSize);

  // Five in a row fit the narrowest screen, 4:3 (1662 reference pixels wide).
  const Vec2 rowSize{300, kTouchTarget};
  // Makes one button of the bottom row and returns its object, for the callers that attach more to
  // it. Five buttons take 5 * 300 = 1500 units, which leaves 162 for the four gaps on the
  // narrowest screen, so kTouchSpacing can't go much above 40.
  auto rowButton = [&](int i, std::string objName, Color color, std::string handler,
                       std::function<void()> run, std::string label, std::optional<Icon> icon) {
    Layout l = frontend_ui::rowSlot(i, 5, rowSize, kTouchSpacing, 40, {0.5f, 0}).inSafeArea();
    return &labelButton(start, std::move(objName), l, color, std::move(handler), std::move(run),
                        std::move(label), icon, kSmallSize)
                .object();
  };
  SceneObject* settingsButton = rowButton(
      0, "SettingsButton", kCancel, "SettingsButton", [&menu] { menu.SettingsButton(); },
      "SETTINGS", Icon::Gear);
  rowButton(
      1, "RateButton", kCoins, "RateButton", [&menu] { menu.RateButton(); }, "RATE US",
      std::nullopt);
  rowButton(
      2, "PrivacyButton", kCancel, "PolicyMenu", [&menu] { menu.PolicyMenu(); }, "PRIVACY",
      std::nullopt);
  // Opens the run's cross-promotion panel, which stands over the menu on a canvas of its own.
  linkMoreGamesButton(*rowButton(
      3, "MoreGamesButton", Color::hex(0x3A6EA5), "MoreGamesClicked()",
      [] {
        // Looked up at the tap, not when the menu is built, so an instance that appears or goes
        // away later is handled; with none, the tap does nothing.
        if (auto* keeper = game::ServerIconAD::serverAdInstance) keeper->MoreGamesClicked();
      },
      "MORE GAMES", std::nullopt));
  SceneObject* quitButton = rowButton(
      4, "QuitButton", kWarning, "QuitButton", [&menu] { menu.QuitButton(); }, "QUIT",
      std::nullopt);

  // The three level pages.
  LevelPageParts pages[3];
  // Made ahead of the pages because every level card keeps a reference to it.
  game::Fade_Scenes& transition = transitionCover(world);
  // Ascending order matters here: it is what makes the unlock lists in MainMenuCanvas run from
  // level 1 upwards.
  for (int p = 0; p < 3; ++p) pages[p] = levelPage(c, p, menu, unlocks, transition);
  menu.ButtonPanel = pages[0].page;
  menu.NewButtonPanel = pages[1].page;
  menu.ButtonPanel3 = pages[2].page;
  menu.Back1 = pages[0].back;
  menu.Back2 = pages[1].back;
  menu.Arrow12 = pages[0].arrow;
  menu.Selectbutton = pages[0].select;
  menu.Select2 = pages[1].select;
  // The last page's play button is usable exactly when the second page's is.
  pages[2].select->addBehaviour<UsableLike>().model = pages[1].select->get<Button>();

  // Settings.
  SceneObject& settingsScreen = ui::group(c, "Settings_Menu", Layout::fill());
  menu.Settings_Menu = &settingsScreen;
  Image& sp = ui::panel(settingsScreen, "Panel", Layout::at({0.5f, 0.5f}, {0, 0}, {1540, 820}),
                        kPanel.withAlpha(1));
  title(sp.object(), "Title", "SETTINGS", {0, -30}, false);
  // Only the x of each column; the row's height is added per setting, so MUSIC, in the second row
  // on the left, lands at (-380, 48).
  const Vec2 left{-kSettingsColumn, 0}, right{kSettingsColumn, 0};
  settingRow(
      sp.object(), "SOUND", Icon::Speaker, left + Vec2{0, kSettingRows[0]}, "SoundSet",
      [&menu](bool on) { menu.SoundSet(on); }, menu.SoundsOn, menu.SoundsOff);
  settingRow(
      sp.object(), "MUSIC", Icon::Note, left + Vec2{0, kSettingRows[1]}, "MusicSettings",
      [&menu](bool on) { menu.MusicSettings(on); }, menu.MusicOn, menu.MusicOff);
  settingRow(
      sp.object(), "VIBRATION", Icon::Vibration, left + Vec2{0, kSettingRows[2]}, "Vibration",
      [&menu](bool on) { menu.Vibration(on); }, menu.VibrateOn, menu.VibrateOff);
  graphicsRow(sp.object(), world, right + Vec2{0, kSettingRows[0]});
  // Steering and left-handed controls are kept by a behaviour of their own on the menu's object,
  // so the rows below bind to `controls` and not to `menu`.
  auto& controls = menu.object().addBehaviour<game::ControlSettings>();
  // Here "on" means tilt: the pill reading TILT calls TiltSteering(false), which asks for the
  // pads, and the one reading PADS calls TiltSteering(true).
  settingRow(
      sp.object(), "STEERING", Icon::SteeringWheel, right + Vec2{0, kSettingRows[1]},
      "TiltSteering", [&controls](bool tilt) { controls.TiltSteering(tilt); }, controls.TiltOn,
      controls.TiltOff, "TILT", "PADS");
  settingRow(
      sp.object(), "LEFT-HANDED", Icon::SwapSides, right + Vec2{0, kSettingRows[2]}, "LeftHanded",
      [&controls](bool on) { controls.LeftHanded(on); }, controls.LeftHandedOn,
      controls.LeftHandedOff);
  labelButton(
      sp.object(), "Back", Layout::at({0.5f, 0}, {0, 50}, kNavSize), kCancel, "BackButtons",
      [&menu] { menu.BackButtons(); }, "BACK", Icon::ArrowLeft);
  settingsScreen.setActive(false);
  // The slide is tied to the button that opens the screen and moves the panel only, not the
  // full-screen group around it.
  slideInOnOpen(*settingsButton->get<Button>(), sp.object());

  // The privacy notice: a screen of its own over everything of the menu.
  SceneObject& policy = ui::group(c, "PolicyPanel", Layout::fill());
  menu.PolicyPanel = &policy;
  // Unlike the other full-screen images here, this one stays a raycast target, so taps beside the
  // notice's buttons don't reach the menu under it.
  ui::image(policy, "Background", Layout::fill(), kNotice);
  title(policy, "Title", "PRIVACY POLICY", {0, -40}, true);
  ui::icon(policy, "Lock", Layout::at({0.5f, 0.5f}, {0, 190}, {110, 110}), Icon::Lock, kCoins);
  ui::text(policy, "Message", Layout::at({0.5f, 0.5f}, {0, 0}, {1240, 240}),
           "Dairy Valley shows ads from advertising partners, who may use your device's "
           "advertising identifier to choose them. We never ask for your name or contact "
           "details. Read the full policy to learn more.",
           kBodySize);
  labelButton(
      policy, "ReadPolicy",
      frontend_ui::rowSlot(0, 2, {400, kTouchTarget}, 60, 60, {0.5f, 0}).inSafeArea(), kCancel,
      "VisitWeb", [&menu] { menu.VisitWeb(); }, "READ POLICY");
  labelButton(
      policy, "Accept",
      frontend_ui::rowSlot(1, 2, {400, kTouchTarget}, 60, 60, {0.5f, 0}).inSafeArea(), kConfirm,
      "AcceptMenu", [&menu] { menu.AcceptMenu(); }, "ACCEPT");
  policy.setActive(false);

  // The quit dialog and the no-level popup.
  auto quit = frontend_ui::dialog(c, "QuitOption", "QUIT GAME?",
                                  "The cows will miss you. Leave the farm now?");
  // A dialog comes in two parts: MainMenu gets the root, to show or hide the whole, while the
  // slide and the buttons go on the panel inside it.
  menu.QuitOption = quit.root;
  slideInOnOpen(*quitButton->get<Button>(), *quit.panel);
  labelButton(
      *quit.panel, "Yes", frontend_ui::rowSlot(0, 2, {300, kTouchTarget}, 60, 50, {0.5f, 0}),
      kWarning, "YesButton", [&menu] { menu.YesButton(); }, "YES");
  labelButton(
      *quit.panel, "No", frontend_ui::rowSlot(1, 2, {300, kTouchTarget}, 60, 50, {0.5f, 0}),
      kConfirm, "NoButton", [&menu] { menu.NoButton(); }, "NO");

  auto noLevel =
      frontend_ui::dialog(c, "NoLevelSelected", "NO LEVEL PICKED", "Pick a level to play first.");
  menu.NoLevelSelected = noLevel.root;
  labelButton(
      *noLevel.panel, "Ok", Layout::at({0.5f, 0}, {0, 50}, {300, kTouchTarget}), kConfirm,
      "NoLevelPopup", [&menu] { menu.NoLevelPopup(); }, "OK");

  // The menu comes in from black.
  world.createObject("FadeCamera").addBehaviour<game::FadeCamera>();
}

}  // namespace dv
