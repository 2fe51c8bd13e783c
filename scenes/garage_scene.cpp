/*
 * Builds the garage, where the player browses the four vehicles and buys or picks one. One
 * VehicleSelection behaviour is the hub: it is created first, then the showroom builder gives it
 * the vehicle list and the camera, and the interface builder gives it pointers to the widgets it
 * works on. Control comes back the other way, as the buttons' callbacks call methods of that same
 * object. The code here lays things out and connects them, and leaves the browsing, buying and
 * selecting to VehicleSelection.
 */
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/render_settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/frontend/fade_camera.h"
#include "game/frontend/vehicle_selection.h"
#include "scenes/frontend_scenes.h"
#include "scenes/frontend_ui.h"
#include "scenes/panel_slide.h"
#include "scenes/scene_kit.h"
#include "scenes/sounds.h"
#include "scenes/vehicles.h"

namespace dv {

namespace {

using namespace ui_style;
using frontend_ui::labelButton;
using game::VehicleSelection;

// The showroom's vehicles in the gameplay scene's order, so that "EquipedItem" indexes both.
struct Showpiece {
  VehicleModel model;
  // The position inside is left empty in the table; buildShowroom sets itemPos in the copy it
  // hands to the garage.
  game::SelectedModelCharacteristics specs;
};
constexpr float kBaySpacing = 14;  // metres between turntables along x
// A row's index is also its bay number and its place in ModelSpecs, so reordering rows changes
// which vehicle a saved index means. The loop in buildShowroom runs to a fixed 4 and the room is
// centred on four bays, so adding a row means changing those too.
const Showpiece kShowroom[] = {
    {VehicleModel::MilkTanker, {40, 45, 55, 0, {}}},
    {VehicleModel::Tractor, {35, 70, 90, 400, {}}},
    {VehicleModel::Pickup, {85, 75, 70, 800, {}}},
    {VehicleModel::DeliveryTruck, {70, 80, 75, 1200, {}}},
};
constexpr Vec3 kCameraAngles{12, 20, 0};  // pitch down, yaw right; the glide keeps them
constexpr float kTurntableSeconds = 18;   // one slow turn of a vehicle on display
constexpr Color kFloor = Color::hex(0xB7BCC2);
constexpr Color kBayLine = Color::hex(0xF2C230);
constexpr Color kWall = Color::hex(0xE4E1D8);
constexpr Color kPilaster = Color::hex(0xD3CFC4);
constexpr Color kSkirting = Color::hex(0x6F747C);
constexpr Color kBarTrack = Color::hex(0x12161C, 0.7f);

// A drivable model shown as a model only: its body, colliders, controller and engine sound
// stay switched off, so nothing drives or falls.
SceneObject& showroomModel(World& world, VehicleModel model, SceneObject& turntable) {
  // Built as a child of the turntable, the model turns with it and needs no animation of its own.
  SceneObject& v = buildVehicle(world, model, &turntable);
  // Without a special tag, a display model can't be picked up by a lookup for the vehicle in play.
  v.setTag("Untagged");
  // This goes by no type: a renderer sitting among these behaviours would be switched off as well,
  // so the visible meshes have to be on child objects.
  for (const auto& b : v.behaviours()) b->setEnabled(false);
  return v;
}

// Fills ModelSpecs, Items and StoreCamera of the garage. It appends to ModelSpecs and later aims
// the camera at entry 0, so it expects the list to be empty on entry and must run once for a
// garage.
void buildShowroom(World& world, VehicleSelection& garage) {
  auto& look = world.service<RenderSettings>();
  look.fog = RenderSettings::Fog::None;
  look.ambientIntensity = 0.7f;

  SceneObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({52, -35, 0});
  sun.addBehaviour<Light>().shadowDistance = 45;

  SceneObject& room = world.createObject("Showroom");
  // The turntables stand at x = 0, 14, 28 and 42, so their middle is 14 * 1.5 = 21. A width of 160
  // then runs from -59 to 101, well past the outer bays on both sides.
  const float middle = kBaySpacing * 1.5f, width = 160;
  // Boxes are centred on their position: 0.2 thick at y = -0.1 puts the floor's top at exactly 0,
  // the height the other pieces are measured from.
  kit::meshObject(world, &room, "Floor", MeshBuilder::box({width, 0.2f, 60}, kFloor),
                  {middle, -0.1f, 0}, 0, false);
  kit::meshObject(world, &room, "BackWall", MeshBuilder::box({width, 40, 0.6f}, kWall),
                  {middle, 20, 14});
  // The wall's front face is at 14 - 0.3 = 13.7. The skirting spans z 13.45 to 13.75, so it stands
  // 0.25 out from the wall and sinks 0.05 into it, leaving no gap. The pilasters reach out to
  // 13.25 and so stand proud of the skirting.
  kit::meshObject(world, &room, "Skirting", MeshBuilder::box({width, 0.8f, 0.3f}, kSkirting),
                  {middle, 0.4f, 13.6f}, 0, false);
  // Pilasters between the bays.
  for (int i = -4; i <= 7; ++i)
    kit::meshObject(world, &room, "Pilaster" + std::to_string(i),
                    MeshBuilder::box({0.8f, 40, 0.5f}, kPilaster),
                    {(i + 0.5f) * kBaySpacing, 20, 13.5f});
  for (int i = 0; i < 4; ++i) {
    float x = i * kBaySpacing;
    // 0.24 tall and centred at 0.12, the plinth ends at y = 0.24, where the turntable is placed
    // below. Change the three together or the vehicle floats or sinks.
    kit::meshObject(world, &room, "Plinth" + std::to_string(i),
                    MeshBuilder::cylinder(4.6f, 0.24f, 40, kit::palette::steel), {x, 0.12f, 0}, 0,
                    false);
    // Wider than the plinth and half as tall, so it shows as a coloured ring round its foot.
    kit::meshObject(world, &room, "PlinthRim" + std::to_string(i),
                    MeshBuilder::cylinder(4.8f, 0.12f, 40, kBayLine), {x, 0.06f, 0}, 0, false);

    SceneObject& turntable = world.createObject("Turntable" + std::to_string(i), &room);
    turntable.transform().setLocalPosition({x, 0.24f, 0});
    showroomModel(world, kShowroom[i].model, turntable);
    // A reference to the turntable's own transform, not a local copy, because the tween's callback
    // goes on using it after this function has returned. startYaw is a local and is captured by
    // value for the same reason.
    Transform& t = turntable.transform();
    // The camera's yaw is 20, so 20 + 180 = 200 points the turntable's forward axis back towards
    // the viewer at the start.
    float startYaw = 200;
    t.setLocalEulerAngles({0, startYaw, 0});
    // Runs an added angle from 0 to 360, 20 degrees a second; after 4.5 seconds the yaw is 200 +
    // 90 = 290. A full turn ends in the pose it began with and the linear ease keeps the speed
    // even, so the repeat shows no jump or pause.
    tweenFloat(
        turntable, [] { return 0.0f; },
        [&t, startYaw](float a) {
          t.setLocalEulerAngles({0, startYaw + a, 0});
        },
        360, kTurntableSeconds)
        .setEase(Ease::Linear)
        .setLoops(-1);

    game::SelectedModelCharacteristics specs = kShowroom[i].specs;
    // The point the camera is aimed at: the middle of the bay, 1.2 above the floor and so roughly
    // at the vehicle's body, not at its wheels.
    specs.itemPos = {x, 1.2f, 0};
    garage.ModelSpecs.push_back(specs);
  }
  // Taken from the finished list, so the count and the entries agree.
  garage.Items = static_cast<int>(garage.ModelSpecs.size());

  SceneObject& cam = world.createObject("StoreCamera");
  cam.setTag("MainCamera");
  // Must come before the position is worked out, since forward() below depends on this rotation.
  cam.transform().setEulerAngles(kCameraAngles);
  // Starts a little back, so that the first view glides in.
  Vec3 settled =
      garage.ModelSpecs[0].itemPos - cam.transform().forward() * 15 + garage.cameraOffset;
  // Backing 15 away from the first vehicle along the view gives about (-5.0, 4.3, -13.8) before
  // cameraOffset; the start lies a further 3 left, 1.5 up and 4 back.
  cam.transform().setPosition(settled + Vec3{-3, 1.5f, -4});
  auto& camera = cam.addBehaviour<Camera>();
  camera.fieldOfView = 42;
  garage.StoreCamera = &camera;
}

// Places button i of count in a row along the bottom of a dialog: 0 and 1 of 2 for a pair, 0 of 1
// for a lone button. The handler is a name passed along as text; run is the code to call.
Button& dialogButton(SceneObject& panel, int i, int count, std::string name, Color color,
                     std::string handler, std::function<void()> run, std::string label) {
  return labelButton(panel, std::move(name),
                     frontend_ui::rowSlot(i, count, {300, kTouchTarget}, 60, 50, {0.5f, 0}), color,
                     std::move(handler), std::move(run), std::move(label));
}

// Creates the widgets and stores pointers to them in g. The callbacks capture g by reference, so
// the VehicleSelection must live as long as the buttons do.
void buildInterface(World& world, VehicleSelection& g) {
  Canvas& canvas = ui::canvas(world, "GarageCanvas");
  SceneObject& c = canvas.object();

  // The top bar: back, the title and the coin balance.
  SceneObject& hud = ui::group(c, "hud", Layout::fill());
  g.hud = &hud;
  labelButton(
      hud, "BackButton", Layout::at({0, 1}, {20, -20}, {260, kTouchTarget}).inSafeArea(), kCancel,
      "Back_Scene", [&g] { g.Back_Scene(); }, "BACK", Icon::ArrowLeft);
  Text& heading = ui::text(hud, "Title", Layout::at({0.5f, 1}, {0, -30}, {700, 90}).inSafeArea(),
                           "GARAGE", kTitleSize);
  heading.bold = true;
  heading.outlineWidth = 3;
  Image& wallet = ui::panel(hud, "CoinBalance",
                            Layout::at({1, 1}, {-20, -20}, {330, kTouchTarget}).inSafeArea());
  ui::icon(wallet.object(), "Coin", Layout::at({0, 0.5f}, {22, 0}, {72, 72}), Icon::Coin, kCoins);
  Text& cash = ui::text(wallet.object(), "totalCashText",
                        Layout::at({1, 0.5f}, {-24, 0}, {200, 80}), "0", kBodySize);
  cash.bold = true;
  cash.align = HorizontalAlign::Right;
  g.totalCashText = &cash;

  // Sits under the coin balance: 20 down to the balance, its height kTouchTarget, and another 20
  // as the gap.
  Button& watch = labelButton(
      c, "WatchAdd",
      Layout::at({1, 1}, {-20, -(40 + kTouchTarget)}, {330, kTouchTarget}).inSafeArea(), kCoins,
      "WatchVideo", [&g] { g.WatchVideo(); }, "+100 COINS", Icon::Play, kSmallSize);
  g.WatchAdd = &watch.object();

  // The browsing controls: arrows, the ratings, the price, buy and select.
  SceneObject& sel = ui::group(c, "SelectionPanel", Layout::fill());
  // Arrows, ratings, price, buy and select hang under this one group, so switching it off hides
  // them together. The top bar, the video button and the dialogs are on the canvas itself and are
  // not affected.
  g.SelectionPanel = &sel;
  Button& prev = frontend_ui::iconButton(
      sel, "PreviousButton", Layout::at({0, 0.5f}, {30, 40}, {140, 140}).inSafeArea(),
      Color::hex(0x232A33, 0.85f), "Previous", [&g] { g.Previous(); }, Icon::ArrowLeft);
  Button& next = frontend_ui::iconButton(
      sel, "NextButton", Layout::at({1, 0.5f}, {-30, 40}, {140, 140}).inSafeArea(),
      Color::hex(0x232A33, 0.85f), "Next", [&g] { g.Next(); }, Icon::ArrowRight);
  g.previousButton = &prev.object();
  g.nextButton = &next.object();

  Image& specs = ui::panel(sel, "Specs", Layout::at({0, 0}, {20, 20}, {620, 250}).inSafeArea());
  // The order must match the fills below and the order in which specsSlider is filled: 0 speed, 1
  // brakes, 2 road grip.
  const char* names[3] = {"SPEED", "BRAKES", "ROAD GRIP"};
  const Color fills[3] = {kCoins, kWarning, kConfirm};
  for (int k = 0; k < 3; ++k) {
    // Measured from the panel's middle: the rows sit at 80, 5 and -70, inside the 125 there is
    // above and below.
    float y = 80 - k * 75.0f;
    Text& label = ui::text(specs.object(), names[k], Layout::at({0, 0.5f}, {30, y}, {220, 60}),
                           names[k], kSmallSize);
    label.bold = true;
    label.align = HorizontalAlign::Left;
    // Track and fill share this layout so that the fill covers the track exactly. It ends at 260 +
    // 330 = 590, leaving the same margin of 30 as on the left.
    Layout bar = Layout::at({0, 0.5f}, {260, y}, {330, 30});
    ui::panel(specs.object(), std::string(names[k]) + "Track", bar, kBarTrack, 15);
    Image& fill = ui::panel(specs.object(), std::string(names[k]) + "Bar", bar, fills[k], 15);
    // Empty until the garage sets a rating through specsSlider.
    fill.setFill(0);
    g.specsSlider.push_back(&fill);
  }

  Image& tag = ui::panel(sel, "PriceTag", Layout::at({1, 0}, {-20, 160}, {330, 100}).inSafeArea());
  ui::icon(tag.object(), "Coin", Layout::at({0, 0.5f}, {22, 0}, {64, 64}), Icon::Coin, kCoins);
  Text& price = ui::text(tag.object(), "PriceText", Layout::at({1, 0.5f}, {-24, 0}, {200, 80}), "0",
                         kBodySize, kCoins);
  price.bold = true;
  price.align = HorizontalAlign::Right;
  g.PriceTag = &tag.object();
  g.PriceText = &price;

  // Buy and select take the same spot, so just one of them may be active at a time. The price tag
  // starts at 160, which clears them while kTouchTarget stays below 140.
  Layout action = Layout::at({1, 0}, {-20, 20}, {330, kTouchTarget}).inSafeArea();
  Button& buy = labelButton(
      sel, "BuyButton", action, kCoins, "Buy", [&g] { g.Buy(); }, "BUY");
  Button& select = labelButton(
      sel, "SelectButton", action, kConfirm, "Select", [&g] { g.Select(); }, "SELECT", Icon::Play);
  g.buyButton = &buy.object();
  g.selectButton = &select.object();
  // Leaves select as the button showing at first.
  g.buyButton->setActive(false);

  // Never shown: the level starts from the select button.
  Button& play = labelButton(
      c, "Play", Layout::at({0.5f, 0}, {0, 20}, {300, kTouchTarget}).inSafeArea(), kConfirm,
      "Next_Scene", [&g] { g.Next_Scene(); }, "PLAY");
  g.Play = &play;

  // The dialogs.
  auto confirm =
      frontend_ui::dialog(c, "ConfirmBuy", "BUY VEHICLE?", "The price is taken from your coins.");
  dialogButton(
      *confirm.panel, 0, 2, "Yes", kConfirm, "Yes", [&g] { g.Yes(); }, "YES");
  dialogButton(
      *confirm.panel, 1, 2, "No", kCancel, "No", [&g] { g.No(); }, "NO");
  // The garage gets the dialog's root, while the buttons and the slide belong to the panel inside
  // it.
  g.ConfirmBuy = confirm.root;
  slideInOnOpen(buy, *confirm.panel);

  auto poor = frontend_ui::dialog(c, "NECMessage", "NOT ENOUGH COINS",
                                  "Finish levels or watch a video to earn more coins.");
  dialogButton(
      *poor.panel, 0, 1, "Ok", kConfirm, "OKButton", [&g] { g.OKButton(); }, "OK");
  g.NECMessage = poor.root;
  // Tied to the buy button like the confirmation, as a press on buy can lead to either dialog.
  slideInOnOpen(buy, *poor.panel);

  auto ask = frontend_ui::dialog(c, "PermissionForAd", "FREE COINS",
                                 "Watch a short video to earn 100 coins?");
  dialogButton(
      *ask.panel, 0, 2, "Yes", kConfirm, "WatchVideo_yes", [&g] { g.WatchVideo_yes(); }, "WATCH");
  dialogButton(
      *ask.panel, 1, 2, "No", kCancel, "WatchVideo_No", [&g] { g.WatchVideo_No(); }, "NO THANKS");
  g.PermissionForAd = ask.root;
  slideInOnOpen(watch, *ask.panel);

  // Unlike the dialogs above, this one and the reward below are tied to no button's slide.
  auto offline = frontend_ui::dialog(c, "CheckInternet", "NO CONNECTION",
                                     "No video is available right now. Check your internet "
                                     "connection and try again.");
  dialogButton(
      *offline.panel, 0, 1, "Ok", kConfirm, "Ok_CheckInternet", [&g] { g.Ok_CheckInternet(); },
      "OK");
  g.CheckInternet = offline.root;

  // The 100 here is plain text, repeated on the video button and in the question before the video;
  // the three have to change together with the amount paid out.
  auto reward = frontend_ui::dialog(c, "youAreRewarded", "WELL DONE!", "You earned 100 coins.");
  ui::icon(*reward.panel, "Coin", Layout::at({0.5f, 0.5f}, {0, -40}, {90, 90}), Icon::Coin, kCoins);
  // Shares OKButton with the not-enough-coins dialog, so a change to that method affects both.
  dialogButton(
      *reward.panel, 0, 1, "Ok", kConfirm, "OKButton", [&g] { g.OKButton(); }, "OK");
  g.youAreRewarded = reward.root;
}

}  // namespace

void buildGarageScene(World& world) {
  // Created before the rest because both builders write into it.
  auto& garage = world.createObject("VehicleSelection").addBehaviour<VehicleSelection>();
  buildShowroom(world, garage);
  buildInterface(world, garage);

  auto& bgm = world.createObject("GarageMusic").addBehaviour<AudioSource>();
  bgm.clip = gameSound("GarageMusic");
  bgm.loop = true;
  garage.BGMSound = &bgm;

  // The garage comes in from black.
  world.createObject("FadeCamera").addBehaviour<game::FadeCamera>();
}

}  // namespace dv
