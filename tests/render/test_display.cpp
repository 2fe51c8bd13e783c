#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/render_bounds.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/sky_table.h"
#include "engine/render/static_batch.h"
#include "engine/render/texture.h"
#include "tests/render/test_scene.h"

namespace dv {
namespace {

using test::luminance;

Color at(const Picture& img, Vec2 p) {
  return img.color(static_cast<int>(p.x), static_cast<int>(p.y));
}

// A dark rounded panel with a green button on it, as a canvas draws them.
struct PanelOverlay : OverlayLayer {
  Rect panel{40, 30, 220, 120};
  Rect button{70, 90, 160, 40};
  int overlayOrder() const override { return kOverlayCanvases; }
  void drawOverlay(Draw2D& d) override {
    Quad2D p;
    p.rect = panel;
    p.color = Color::hex(0x1E2328, 0.85f);
    p.cornerRadius = 28;
    d.quad(p);
    Quad2D b;
    b.rect = button;
    b.color = Color::hex(0x47D16C);
    b.cornerRadius = 16;
    d.quad(b);
  }
};

// On desktop GL or GL ES, at a quality.
class BoxSceneTest : public ::testing::TestWithParam<std::tuple<bool, Quality>> {};

TEST_P(BoxSceneTest, PictureShowsTheBoxItsShadowAndThePanel) {
  auto [gles, quality] = GetParam();
  World world;
  Display& display = test::openHeadless(world, 640, 360, gles);
  ASSERT_TRUE(display.hasRenderer());
  EXPECT_EQ(display.gles(), gles);
  display.setQuality(quality);
  test::BoxScene s = test::buildBoxScene(world);
  PanelOverlay panel;
  display.addOverlay(&panel);
  world.step(1.0f / 60);
  auto img = display.renderToImage();
  display.removeOverlay(&panel);
  ASSERT_TRUE(img);
  ASSERT_EQ(img->width, 640);
  ASSERT_EQ(img->height, 360);
  std::string path = ::testing::TempDir() + "box_scene_" + (gles ? "gles_" : "gl_") +
                     qualityName(quality) + ".png";
  ASSERT_TRUE(img->writePng(path));

  Camera& cam = *s.camera->get<Camera>();
  auto screen = [&](Vec3 p) {
    Vec3 q = cam.worldToScreen(p);
    return Vec2{q.x, q.y};
  };
  // The box's top: barn red, lit.
  Color top = at(*img, screen({0, 1.5f, 0}));
  EXPECT_GT(top.r, 0.45f);
  EXPECT_GT(top.r, top.g * 1.8f);
  // The sun shines towards +x: the ground on the far side of the box is in its shadow, the
  // ground on the near side and further in front is lit alike.
  Color shade = at(*img, screen({1.5f, 0, 0.1f}));
  Color litSide = at(*img, screen({-1.5f, 0, 0.1f}));
  Color litFront = at(*img, screen({1.5f, 0, -3}));
  EXPECT_GT(shade.g, shade.r);
  EXPECT_LT(luminance(shade), 0.8f * luminance(litSide));
  EXPECT_NEAR(luminance(litFront), luminance(litSide), 0.1f * luminance(litSide));
  // The sky above the horizon is pale blue.
  Color sky = at(*img, {320, 5});
  EXPECT_GT(sky.b, sky.r);
  EXPECT_GT(luminance(sky), 0.6f);
  // The panel is dark, its button green, and its rounded corner shows the sky.
  EXPECT_LT(luminance(at(*img, {panel.panel.x + 20, panel.panel.y + 30})), 0.25f);
  Color button = at(*img, panel.button.center());
  EXPECT_NEAR(button.r, 0x47 / 255.0f, 0.02f);
  EXPECT_NEAR(button.g, 0xD1 / 255.0f, 0.02f);
  EXPECT_NEAR(button.b, 0x6C / 255.0f, 0.02f);
  EXPECT_GT(luminance(at(*img, {panel.panel.x + 2, panel.panel.y + 2})), 0.6f);

  EXPECT_EQ(display.glErrors(), 0);

  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

INSTANTIATE_TEST_SUITE_P(DesktopAndEsAtEachQuality, BoxSceneTest,
                         ::testing::Combine(::testing::Values(false, true),
                                            ::testing::Values(Quality::Low, Quality::Medium,
                                                              Quality::High)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "GlEs3" : "Gl33") + "_" +
                                  qualityName(std::get<1>(info.param));
                         });

float srgbToLinear(float c) {
  return std::pow(c, 2.2f);
}
float linearToSrgb(float c) {
  return std::pow(c, 1 / 2.2f);
}

// Each kind of material (plain, textured, seen from behind, fogged) against its colour worked
// out here, at every quality, so that no shader variant draws a kind of surface wrong.
class MaterialKindsTest : public ::testing::TestWithParam<Quality> {};

TEST_P(MaterialKindsTest, EachKindShowsTheColourItsLightAndFogGive) {
  World world;
  Display& display = test::openHeadless(world, 640, 360);
  ASSERT_TRUE(display.hasRenderer());
  display.setQuality(GetParam());
  auto& settings = world.service<RenderSettings>();
  settings.fog = RenderSettings::Fog::Exponential;
  settings.fogDensity = 0.005f;
  const Color red = Color::hex(0xC04030), tint = Color::hex(0x808080);
  const uint8_t texel[4] = {200, 120, 40, 255};
  const uint8_t texels[16] = {200, 120, 40, 255, 200, 120, 40, 255,
                              200, 120, 40, 255, 200, 120, 40, 255};
  Camera* cam = nullptr;
  world.build([&] {
    auto& sun = world.createObject("Sun");
    // From behind the camera and above: the sides facing the camera are lit.
    sun.transform().setRotation(Quat::euler(30, 0, 0));
    sun.addBehaviour<Light>().castShadows = false;
    auto& c = world.createObject("Camera");
    c.transform().setPosition({0, 1, -10});
    c.transform().lookAt({0, 1, 0});
    cam = &c.addBehaviour<Camera>();
    auto add = [&](const char* name, Mesh mesh, std::shared_ptr<Material> m, Vec3 at, Quat turn) {
      auto& o = world.createObject(name);
      o.transform().setPosition(at);
      o.transform().setRotation(turn);
      o.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), m, false);
    };
    auto box = [&] { return MeshBuilder::box({1.6f, 1.6f, 1.6f}, Color{1, 1, 1, 1}); };
    add("Unlit", box(), Material::make(red, false), {-3, 1, 0}, {});
    auto textured = Material::make(tint, false);
    textured->texture = Texture::fromPixels(2, 2, texels);
    add("Textured", box(), textured, {-1, 1, 0}, {});
    add("Front", box(), Material::make(red), {1, 1, 0}, {});
    // A sheet facing away from the camera: only its back shows, lit as the front of the box.
    Quat away = Quat::euler(90, 0, 0);
    if ((away * Vec3::up()).z < 0) away = Quat::euler(-90, 0, 0);
    auto sheet = Material::make(red);
    sheet->doubleSided = true;
    add("Back", MeshBuilder::plane({1.6f, 1.6f}, Color{1, 1, 1, 1}), sheet, {3, 1, -0.8f}, away);
    // Far off, in the fog.
    add("Far", MeshBuilder::box({30, 30, 30}, Color{1, 1, 1, 1}), Material::make(red, false),
        {0, 1, 190}, {});
  });
  world.step(1.0f / 60);
  auto img = display.renderToImage();
  ASSERT_TRUE(img);
  auto seen = [&](Vec3 p) {
    Vec3 q = cam->worldToScreen(p);
    return at(*img, {q.x, q.y});
  };
  auto expectColour = [](Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 3 / 255.0f) << what;
    EXPECT_NEAR(got.g, want.g, 3 / 255.0f) << what;
    EXPECT_NEAR(got.b, want.b, 3 / 255.0f) << what;
  };
  auto fogged = [&](Color c, float distance) {
    float d = settings.fogDensity * distance, keep = std::exp(-d * d);
    auto mix = [&](float f, float s) {
      return linearToSrgb(srgbToLinear(f) * (1 - keep) + srgbToLinear(s) * keep);
    };
    return Color{mix(settings.fogColor.r, c.r), mix(settings.fogColor.g, c.g),
                 mix(settings.fogColor.b, c.b), 1};
  };
  Vec3 eye{0, 1, -10};
  expectColour(seen({-3, 1, -0.8f}), fogged(red, distance(eye, {-3, 1, -0.8f})), "unlit");
  Color product{tint.r * texel[0] / 255.0f, tint.g * texel[1] / 255.0f,
                tint.b * texel[2] / 255.0f, 1};
  expectColour(seen({-1, 1, -0.8f}), fogged(product, distance(eye, {-1, 1, -0.8f})), "textured");
  Color front = seen({1, 1, -0.8f}), back = seen({3, 1, -0.8f});
  EXPECT_GT(front.r, front.g * 1.8f);
  expectColour(back, front, "the back of a two-sided sheet");
  expectColour(seen({0, 1, 175}), fogged(red, distance(eye, {0, 1, 175})), "far in the fog");
}

INSTANTIATE_TEST_SUITE_P(AtEachQuality, MaterialKindsTest,
                         ::testing::Values(Quality::Low, Quality::Medium, Quality::High),
                         [](const auto& info) { return std::string(qualityName(info.param)); });

// The sky seen in the picture, direction by direction, against the colour the sky's curves
// give there: its table and the directions the pixels get from the corners must agree.
TEST(Display, TheSkyShowsItsGradientAndTheSunWhereTheyAre) {
  World world;
  Display& display = test::openHeadless(world, 640, 360);
  ASSERT_TRUE(display.hasRenderer());
  auto& settings = world.service<RenderSettings>();
  Camera* cam = nullptr;
  Light* sun = nullptr;
  world.build([&] {
    auto& s = world.createObject("Sun");
    s.transform().setRotation(Quat::euler(10, 30, 0));  // low: in the view, above the horizon
    sun = &s.addBehaviour<Light>();
    auto& c = world.createObject("Camera");
    c.transform().setPosition({0, 2, 0});
    c.transform().setRotation(Quat::lookRotation(-sun->direction() + Vec3{0, 0.1f, 0}, Vec3::up()));
    cam = &c.addBehaviour<Camera>();
  });
  world.step(1.0f / 60);
  auto img = display.renderToImage();
  ASSERT_TRUE(img);
  auto linearOf = [](Color c) {
    return Vec3{srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)};
  };
  SkyLook look{linearOf(settings.skyTop), linearOf(settings.skyHorizon),
               linearOf(settings.skyBelow), linearOf(sun->color) * sun->intensity};
  Vec3 toSun = -sun->direction().normalized();
  Vec3 eye = cam->transform().position();
  for (Vec2 p : {Vec2{320, 180}, Vec2{10, 10}, Vec2{630, 350}, Vec2{100, 300}, Vec2{500, 40}}) {
    Vec3 ahead = cam->screenToWorld({p.x, p.y, 10});
    Vec3 dir = (ahead - eye).normalized();
    Vec3 want = skyColor(look, dir.y, dot(dir, toSun));
    Color got = at(*img, p);
    EXPECT_NEAR(got.r, want.x, 4 / 255.0f) << p.x << "," << p.y;
    EXPECT_NEAR(got.g, want.y, 4 / 255.0f) << p.x << "," << p.y;
    EXPECT_NEAR(got.b, want.z, 4 / 255.0f) << p.x << "," << p.y;
  }
  // The sun's disc is brighter than the sky round it.
  Vec3 atSun = cam->worldToScreen(eye + toSun * 100);
  EXPECT_GT(luminance(at(*img, {atSun.x, atSun.y})), luminance(at(*img, {atSun.x + 80, atSun.y})));
}

TEST(Display, HeadlessAutoDrawsAtHighAndFixedQualitiesAtTheirOwn) {
  World world;
  Display& display = test::openHeadless(world, 64, 64);
  ASSERT_TRUE(display.hasRenderer());
  display.setQuality(Quality::Auto);
  EXPECT_STREQ(display.level().name, "high");
  for (int i = 0; i < 200; ++i) display.drawFrame();  // a headless frame never judges itself
  EXPECT_STREQ(display.level().name, "high");
  display.setQuality(Quality::Low);
  EXPECT_STREQ(display.level().name, "low");
  EXPECT_EQ(display.quality(), Quality::Low);
}

// Each pass's GPU time of a picture, with the passes waited for (software GL draws at the end).
// A view without meshes (a menu) is neither multisampled nor scaled, so it is not resolved.
TEST(Display, TimesEachPassOfAPicture) {
  struct Case {
    Quality quality;
    bool meshes, resolves;
  };
  int timed = 0;
  for (bool gles : {false, true})
    for (Case c : {Case{Quality::High, true, true}, Case{Quality::Medium, true, true},
                   Case{Quality::Low, true, true}, Case{Quality::High, false, false},
                   Case{Quality::Low, false, false}}) {
      World world;
      Display& display = test::openHeadless(world, 320, 200, gles);
      ASSERT_TRUE(display.hasRenderer());
      SCOPED_TRACE(gles ? "GL ES" : "GL");
      if (!display.gpuTimer().available()) continue;  // no timer queries on this GL
      ++timed;
      display.gpuTimer().setSync(true);
      display.setQuality(c.quality);
      test::BoxScene scene = test::buildBoxScene(world);
      PanelOverlay panel;
      display.addOverlay(&panel);
      // The picture before, without meshes, does not decide this one's.
      auto showMeshes = [&](bool on) {
        scene.ground->setActive(on);
        scene.box->setActive(on);
        world.step(1.0f / 60);
      };
      showMeshes(false);
      ASSERT_TRUE(display.renderToImage());
      showMeshes(c.meshes);
      ASSERT_TRUE(display.renderToImage());
      display.removeOverlay(&panel);
      const RenderStats& s = display.stats();
      SCOPED_TRACE(qualityName(c.quality) + std::string(c.meshes ? "" : ", no meshes"));
      EXPECT_TRUE(s.gpuTimed);
      EXPECT_GT(s.gpu(GpuPass::Shadow), 0);
      EXPECT_GT(s.gpu(GpuPass::Opaque), 0);
      EXPECT_GT(s.gpu(GpuPass::Ui), 0);
      // Nothing blended in the scene; a view with meshes comes onto the picture from its own
      // framebuffer, one without draws straight on.
      EXPECT_EQ(s.gpu(GpuPass::Transparent), 0);
      EXPECT_EQ(s.gpu(GpuPass::Resolve) > 0, c.resolves);
      // A picture is not presented.
      EXPECT_EQ(s.gpu(GpuPass::Present), 0);
    }
  if (!timed) GTEST_SKIP() << "no timer queries on this GL";
}

// The screen (and a picture) has no depth buffer of its own: the 3D view draws offscreen with
// one. A far wall drawn after the near box it stands behind (one material: near to far) stays
// hidden behind it at every quality, as auto steps between them on one display.
TEST(Display, ANearMeshHidesAFarOneDrawnAfterItAtEveryQuality) {
  for (bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GL ES" : "GL");
    World world;
    Display& display = test::openHeadless(world, 320, 180, gles);
    ASSERT_TRUE(display.hasRenderer());
    SceneObject* camera = nullptr;
    world.build([&] {
      world.createObject("Sun").addBehaviour<Light>();
      camera = &world.createObject("Camera");
      camera->transform().setPosition({0, 0, -6});
      camera->transform().lookAt({0, 0, 0});
      camera->addBehaviour<Camera>();
      auto material = Material::make({}, false);  // unlit: the vertex colours as they are
      SceneObject& box = world.createObject("Near box");
      box.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::box({1, 1, 1}, Color::hex(0xD02020))), material);
      SceneObject& wall = world.createObject("Far wall");
      wall.transform().setPosition({0, 0, 4});
      wall.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::box({8, 6, 0.2f}, Color::hex(0x2040D0))), material);
    });
    Camera& cam = *camera->get<Camera>();
    for (Quality q : {Quality::High, Quality::Low, Quality::Medium, Quality::High, Quality::Low}) {
      SCOPED_TRACE(qualityName(q));
      display.setQuality(q);
      world.step(1.0f / 60);
      auto img = display.renderToImage();
      ASSERT_TRUE(img);
      Vec3 boxAt = cam.worldToScreen({0, 0, -0.5f}), wallAt = cam.worldToScreen({2, 1, 3.9f});
      Color box = at(*img, {boxAt.x, boxAt.y}), wall = at(*img, {wallAt.x, wallAt.y});
      EXPECT_NEAR(box.r, 0xD0 / 255.0f, 0.02f);
      EXPECT_NEAR(box.b, 0x20 / 255.0f, 0.02f);
      EXPECT_NEAR(wall.b, 0xD0 / 255.0f, 0.02f);
      EXPECT_NEAR(wall.r, 0x20 / 255.0f, 0.02f);
    }
  }
}

TEST(Display, HeadlessFramesDrawNothingUntilAPictureIsAsked) {
  World world;
  Display& display = test::openHeadless(world, 320, 180);
  ASSERT_TRUE(display.hasRenderer());
  EXPECT_EQ(Screen::width, 320);
  EXPECT_EQ(Screen::height, 180);
  test::buildBoxScene(world);
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
  EXPECT_EQ(display.stats().drawCalls, 0);
  ASSERT_TRUE(display.renderToImage());
  // Shadow of the box, sky, ground, box.
  EXPECT_EQ(display.stats().drawCalls, 4);
  EXPECT_EQ(display.stats().triangles, 12 + 1 + 2 + 12);
}

TEST(Display, WithoutGlEverythingButDrawingWorks) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  World world;
  Display& display = test::openHeadless(world, 400, 200);
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(display.hasRenderer());
  EXPECT_EQ(display.rendererName(), "none");
  EXPECT_EQ(Screen::width, 400);
  test::BoxScene s = test::buildBoxScene(world);
  world.step(1.0f / 60);
  EXPECT_FALSE(display.renderToImage());
  Camera* cam = Camera::main(world);
  ASSERT_EQ(cam, s.camera->get<Camera>());
  Vec3 p = cam->worldToScreen({0, 0.5f, 0});
  EXPECT_NEAR(p.x, 200, 0.5f);
  EXPECT_NEAR(p.y, 100, 0.5f);
  auto texture = Texture::fromPixels(4, 2, nullptr);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->glTexture(), 0u);
  EXPECT_TRUE(Texture::renderTarget(8, 8)->isRenderTarget());
}

// A texture and a render target shown over the top-left of the screen.
struct TwoTextures : OverlayLayer {
  std::shared_ptr<Texture> stripe, map;
  int overlayOrder() const override { return kOverlayCanvases; }
  void drawOverlay(Draw2D& d) override {
    Quad2D q;
    q.rect = {0, 0, 64, 32};
    q.texture = stripe;
    d.quad(q);
    q.rect = {0, 40, 64, 64};
    q.texture = map;
    d.quad(q);
  }
};

// The box scene with textures made and changed before the first picture, as a scene load
// makes them; `onDemand` leaves the context for that picture.
Picture pictureWithEarlyTextures(bool onDemand) {
  World world;
  Display& display = world.service<Display>();
  DisplayOptions o = test::headlessOptions(320, 180);
  o.contextOnDemand = onDemand;
  EXPECT_TRUE(display.open(o));
  EXPECT_EQ(Screen::width, 320);
  test::buildBoxScene(world);
  const uint8_t redBlue[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  const uint8_t greenYellow[8] = {0, 255, 0, 255, 255, 255, 0, 255};
  TwoTextures overlay;
  overlay.stripe = Texture::fromPixels(2, 1, redBlue, false);
  overlay.stripe->setPixels(greenYellow);
  overlay.map = Texture::renderTarget(64, 64);
  auto blank = Texture::fromPixels(4, 4, nullptr);
  world.build([&] {
    SceneObject& o = world.createObject("Map Camera");
    o.transform().setPosition({0, 1, -15});
    o.addBehaviour<Camera>().target = overlay.map;
  });
  display.addOverlay(&overlay);
  for (int i = 0; i < 3; ++i) world.step(1.0f / 60);
  EXPECT_EQ(display.stats().drawCalls, 0);
  if (onDemand) {
    EXPECT_FALSE(display.hasRenderer());
    EXPECT_FALSE(GlContext::current());
    EXPECT_EQ(overlay.stripe->glTexture(), 0u);
    EXPECT_EQ(overlay.map->glFramebuffer(), 0u);
  }
  auto img = display.renderToImage();
  display.removeOverlay(&overlay);
  EXPECT_TRUE(display.hasRenderer());
  // A texture made without pixels stays for its owner to fill once there is a context.
  if (onDemand) {
    EXPECT_EQ(blank->glTexture(), 0u);
  }
  return img ? *img : Picture{};
}

TEST(Display, AContextOnDemandOpensForTheFirstPictureAndDrawsWhatWasMadeBefore) {
  Picture eager = pictureWithEarlyTextures(false);
  Picture late = pictureWithEarlyTextures(true);
  ASSERT_EQ(late.width, 320);
  ASSERT_EQ(late.height, 180);
  // The stripe shows the pixels it was last given, the map its camera's view.
  Color left = at(late, {16, 16}), right = at(late, {48, 16});
  EXPECT_GT(left.g, 0.9f);
  EXPECT_LT(left.r, 0.1f);
  EXPECT_GT(right.r, 0.9f);
  EXPECT_GT(right.g, 0.9f);
  Color up = at(late, {32, 50}), down = at(late, {32, 95});
  EXPECT_GT(up.b, up.g);
  EXPECT_GT(down.g, down.b);
  EXPECT_TRUE(late.rgba == eager.rgba) << "the same picture as with the context opened at once";
}

std::vector<std::string> loggedErrors;

TEST(Display, AContextOnDemandThatCannotOpenIsTriedOnceAndLoggedOnce) {
  loggedErrors.clear();
  setLogSink([](LogLevel level, const std::string& text) {
    if (level == LogLevel::Error) loggedErrors.push_back(text);
  });
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  World world;
  Display& display = world.service<Display>();
  DisplayOptions o;
  o.headless = true;
  o.contextOnDemand = true;
  EXPECT_TRUE(display.open(o));
  unsetenv("SDL_VIDEODRIVER");
  test::buildBoxScene(world);
  world.step(1.0f / 60);
  EXPECT_FALSE(display.renderToImage());
  EXPECT_FALSE(display.renderToImage());
  EXPECT_FALSE(display.hasRenderer());
  setLogSink(nullptr);
  EXPECT_EQ(loggedErrors.size(), 1u);
}

// Ten boxes in a row in front of the camera, and one behind it.
struct Row {
  std::vector<SceneObject*> boxes;
  SceneObject* behind = nullptr;
};

Row buildRow(World& world, SceneObject* parent = nullptr) {
  Row row;
  auto mesh = std::make_shared<Mesh>(MeshBuilder::box({1, 1, 1}, Color::hex(0xE0823A)));
  auto material = Material::make();
  world.build([&] {
    for (int i = 0; i < 10; ++i) {
      SceneObject& b = world.createObject("Crate " + std::to_string(i), parent);
      b.transform().setPosition({static_cast<float>(i) * 1.6f - 7.2f, 0.5f, 3});
      b.addBehaviour<MeshRenderer>(mesh, material);
      row.boxes.push_back(&b);
    }
    row.behind = &world.createObject("Behind", parent);
    row.behind->transform().setPosition({0, 0.5f, -20});
    row.behind->addBehaviour<MeshRenderer>(mesh, material);
  });
  return row;
}

TEST(Display, HiddenObjectsAndThoseOutOfViewDrawNothing) {
  World world;
  Display& display = test::openHeadless(world, 320, 180);
  test::BoxScene s = test::buildBoxScene(world);
  s.box->setActive(false);
  Row row = buildRow(world);
  ASSERT_TRUE(display.renderToImage());
  int all = display.stats().drawCalls;
  // The box behind the camera is culled: ground and ten boxes.
  EXPECT_EQ(display.stats().renderers, 11);

  for (int i = 0; i < 5; ++i) row.boxes[i]->setActive(false);
  row.boxes[5]->get<MeshRenderer>()->setEnabled(false);
  ASSERT_TRUE(display.renderToImage());
  // Each box costs a shadow draw and a draw.
  EXPECT_EQ(display.stats().drawCalls, all - 12);
  EXPECT_EQ(display.stats().renderers, 5);

  s.camera->setActive(false);
  ASSERT_TRUE(display.renderToImage());
  EXPECT_EQ(display.stats().drawCalls, 0);
  s.camera->setActive(true);
  ASSERT_TRUE(display.renderToImage());
  EXPECT_EQ(display.stats().drawCalls, all - 12);
}

// Handing a frame to the GL in parts (the opaque pass every few thousand triangles, the 3D
// view before the UI) shows the same picture, at a level that stretches its 3D view over the
// screen and at one that resolves it. (Software GL may blend a stretched view's texels by
// another path when the view goes on its own, a level or two apart.)
TEST(Display, AFrameHandedOverInPartsShowsTheSamePicture) {
  struct Drawn {
    std::optional<Picture> picture;
    int flushes = 0;
  };
  auto draw = [](bool inParts, Quality quality) {
    World world;
    Display& display = world.service<Display>();
    DisplayOptions o = test::headlessOptions(640, 360);
    o.flushInParts = inParts;
    display.open(o);
    display.setQuality(quality);
    test::buildBoxScene(world);
    // Four hilly patches of 4,800 triangles each around the box, clear of the ground (where
    // they would cross it, software GL with 4x multisampling does not always give the same
    // pixels, however drawn).
    world.build([&] {
      for (int i = 0; i < 4; ++i) {
        auto& patch = world.createObject("Patch");
        patch.transform().setPosition({i % 2 ? 3.0f : -3.0f, 0.35f, i < 2 ? 2.0f : -2.0f});
        patch.addBehaviour<MeshRenderer>(
            std::make_shared<Mesh>(MeshBuilder::flatShaded(MeshBuilder::terrain(
                {5, 3}, 60, 40, [](float x, float z) { return 0.3f * std::sin(x * 3 + z * 2); },
                Color::hex(0x8C6A3F)))),
            Material::make());
      }
    });
    PanelOverlay panel;
    display.addOverlay(&panel);
    Drawn d{display.renderToImage(), display.stats().flushes};
    display.removeOverlay(&panel);
    return d;
  };
  for (Quality quality : {Quality::Low, Quality::High}) {
    SCOPED_TRACE(qualityName(quality));
    Drawn whole = draw(false, quality), parts = draw(true, quality);
    ASSERT_TRUE(whole.picture && parts.picture);
    EXPECT_EQ(whole.flushes, 0);
    // The opaque pass in two parts or more (larger ones when multisampled), then the view
    // before the UI.
    EXPECT_GE(parts.flushes, 3);
    int most = 0;
    for (size_t i = 0; i < whole.picture->rgba.size(); ++i)
      most = std::max(most, std::abs(whole.picture->rgba[i] - parts.picture->rgba[i]));
    EXPECT_LE(most, 2);
  }
}

TEST(Display, StaticBatchingCutsDrawCallsAndKeepsThePicture) {
  World world;
  Display& display = test::openHeadless(world, 320, 180);
  test::buildBoxScene(world);
  SceneObject& scenery = world.createObject("Scenery");
  scenery.transform().setPosition({0, 0, 1});
  Row row = buildRow(world, &scenery);
  Vec3 min0, max0;
  ASSERT_TRUE(renderBounds(scenery, min0, max0));
  auto before = display.renderToImage();
  ASSERT_TRUE(before);
  int callsBefore = display.stats().drawCalls;
  int trianglesBefore = display.stats().triangles;

  EXPECT_EQ(StaticBatch::merge(scenery), 1);
  auto after = display.renderToImage();
  ASSERT_TRUE(after);
  // Eleven crates (one culled before) become one mesh: 20 draws fewer, with the batch's
  // shadow and draw, the box's shadow and draw, sky and ground left.
  EXPECT_EQ(display.stats().drawCalls, 6);
  EXPECT_LT(display.stats().drawCalls, callsBefore - 10);
  EXPECT_GE(display.stats().triangles, trianglesBefore);
  for (SceneObject* b : row.boxes) EXPECT_TRUE(b->get<MeshRenderer>()->batched());

  int differing = 0;
  for (size_t i = 0; i < before->rgba.size(); ++i)
    if (std::abs(before->rgba[i] - after->rgba[i]) > 3) ++differing;
  EXPECT_LT(differing, static_cast<int>(before->rgba.size() / 1000));

  Vec3 min1, max1;
  ASSERT_TRUE(renderBounds(scenery, min1, max1));
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(min0[k], min1[k], 1e-4f);
    EXPECT_NEAR(max0[k], max1[k], 1e-4f);
  }
  // Merging twice changes nothing.
  EXPECT_EQ(StaticBatch::merge(scenery), 0);
}

// Shows a render target texture over the top-left of the screen.
struct TextureOverlay : OverlayLayer {
  std::shared_ptr<Texture> texture;
  int overlayOrder() const override { return kOverlayCanvases; }
  void drawOverlay(Draw2D& d) override {
    Quad2D q;
    q.rect = {0, 0, 128, 128};
    q.texture = texture;
    d.quad(q);
  }
};

TEST(Display, RenderTargetCameraDrawsFirstAndUpright) {
  World world;
  Display& display = test::openHeadless(world, 320, 180);
  test::buildBoxScene(world);
  auto target = Texture::renderTarget(64, 64);
  ASSERT_NE(target->glFramebuffer(), 0u);
  world.build([&] {
    SceneObject& o = world.createObject("Map Camera");
    o.transform().setPosition({0, 1, -15});
    auto& c = o.addBehaviour<Camera>();
    c.target = target;
    c.depth = 5;  // above the main camera, still drawn before it
  });
  TextureOverlay overlay;
  overlay.texture = target;
  display.addOverlay(&overlay);
  auto img = display.renderToImage();
  display.removeOverlay(&overlay);
  ASSERT_TRUE(img);
  // Looking level: sky in the upper half of its picture, grass in the lower.
  Color up = at(*img, {64, 16}), down = at(*img, {64, 112});
  EXPECT_GT(up.b, up.g);
  EXPECT_GT(down.g, down.b);
  EXPECT_GT(down.g, down.r);
}

// A camera draws only colour into a texture, so one whose clear covers the whole texture leaves
// it opaque: its picture hides what lies below it on screen, whatever the alpha of the colours
// drawn into it, opaque or blended. One that clears only depth, or part of it, does not.
TEST(Display, ATextureIsOpaqueOnceItsCameraHasClearedItWhole) {
  struct Case {
    const char* name;
    Camera::Clear clear;
    Rect viewport;
    bool opaque;
  };
  const Case cases[] = {
      {"the sky", Camera::Clear::Sky, {0, 0, 1, 1}, true},
      {"a colour", Camera::Clear::Color, {0, 0, 1, 1}, true},
      {"depth only", Camera::Clear::DepthOnly, {0, 0, 1, 1}, false},
      {"half of it", Camera::Clear::Color, {0, 0, 0.5f, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Display& display = test::openHeadless(world, 64, 64);
    auto target = Texture::renderTarget(30, 30);
    world.build([&] {
      auto& cam = world.createObject("Map Camera");
      cam.transform().setPosition({0, 0, -4});
      auto& camera = cam.addBehaviour<Camera>();
      camera.target = target;
      camera.clear = c.clear;
      camera.viewport = c.viewport;
      // A box whose colour says a third of alpha, and a see-through pane before it.
      auto& box = world.createObject("Box");
      box.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::box({2, 2, 2}, Color{0.8f, 0.3f, 0.2f, 0.3f})),
          Material::make());
      auto& pane = world.createObject("Pane");
      pane.transform().setPosition({0.5f, 0, -1.5f});
      auto glass = Material::make({0.3f, 0.5f, 0.9f, 0.4f}, false);
      glass->blended = true;
      pane.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::box({1.5f, 1.5f, 0.1f}, Color{1, 1, 1, 1})), glass);
    });
    // The texture over a flat colour on screen (too small for that to be cut away below it).
    struct Over : OverlayLayer {
      std::shared_ptr<Texture> picture;
      Color under;
      int overlayOrder() const override { return kOverlayCanvases; }
      void drawOverlay(Draw2D& d) override {
        Quad2D below;
        below.rect = {0, 0, 30, 30};
        below.color = under;
        d.quad(below);
        Quad2D q;
        q.rect = below.rect;
        q.texture = picture;
        q.cornerRadius = 0.001f;  // too small to show, but blended: an opaque one is not
        d.quad(q);
      }
    } over;
    over.picture = target;
    display.addOverlay(&over);
    over.under = Color{1, 0, 0, 1};
    auto onRed = display.renderToImage();
    over.under = Color{0, 0, 1, 1};
    auto onBlue = display.renderToImage();
    display.removeOverlay(&over);
    ASSERT_TRUE(onRed && onBlue);
    EXPECT_EQ(target->opaque(), c.opaque);
    if (!c.opaque) continue;
    int differ = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x)
        for (int k = 0; k < 3; ++k)
          if (onRed->pixel(x, y)[k] != onBlue->pixel(x, y)[k]) ++differ;
    EXPECT_EQ(differ, 0);
  }
}

// Where frames are dear, a camera that draws into a texture redraws every other frame (the
// texture keeps its picture between); a new one draws at once, and a picture (which may come
// long after the frame before) redraws them all. At high it draws every frame.
TEST(Display, RenderTargetsRedrawEveryOtherFrameAtTheLowLevelsAndAtOnceWhenNewOrInAPicture) {
  for (Quality quality : {Quality::Low, Quality::High}) {
    SCOPED_TRACE(qualityName(quality));
    World world;
    Display& display = test::openHeadless(world, 320, 180);
    display.setQuality(quality);
    auto& settings = world.service<RenderSettings>();
    settings.fog = RenderSettings::Fog::None;
    world.build([&] {
      auto& box = world.createObject("Box");
      box.transform().setPosition({0, 0, 5});
      box.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::box({1, 1, 1}, Color::hex(0xC04030))),
          Material::make(), false);
    });
    auto addMap = [&] {
      world.build([&] {
        auto& o = world.createObject("Map Camera");
        auto& c = o.addBehaviour<Camera>();
        c.target = Texture::renderTarget(32, 32);
        c.clear = Camera::Clear::Color;
      });
    };
    addMap();  // the only camera: each frame's draws are its box and its clear
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i) {
      display.drawFrame();
      draws.push_back(display.stats().drawCalls);
    }
    if (quality == Quality::High) {
      EXPECT_EQ(draws, (std::vector<int>{1, 1, 1, 1}));
    } else {
      EXPECT_EQ(draws, (std::vector<int>{1, 0, 1, 0}));
      // Frame 5 is a redraw; on frame 6 only the new camera, which has no picture yet, draws.
      display.drawFrame();
      addMap();
      display.drawFrame();
      EXPECT_EQ(display.stats().drawCalls, 1);
      // Frame 7 is a redraw; a picture after it redraws both.
      display.drawFrame();
      ASSERT_TRUE(display.renderToImage());
      EXPECT_EQ(display.stats().drawCalls, 2);
    }
  }
}

// Shadows reach as far at every level: the floor under a roof 50 m off (of a sun whose shadows
// reach 60 m) is shaded at each, as far under it as beside it in the sun at high.
TEST(Display, EveryQualityShadesWhatTheOthersShade) {
  for (Quality quality : {Quality::Low, Quality::Medium, Quality::High}) {
    SCOPED_TRACE(qualityName(quality));
    World world;
    Display& display = test::openHeadless(world, 320, 180);
    display.setQuality(quality);
    world.service<RenderSettings>().fog = RenderSettings::Fog::None;
    Camera* camera = nullptr;
    world.build([&] {
      auto& sun = world.createObject("Sun");
      sun.transform().setRotation(Quat::euler(50, 60, 0));
      sun.addBehaviour<Light>();
      auto& eye = world.createObject("Main Camera");
      eye.transform().setPosition({0, 2, 0});
      eye.transform().lookAt({0, 0, 50});
      camera = &eye.addBehaviour<Camera>();
      auto& ground = world.createObject("Ground");
      ground.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::plane({200, 200}, Color::hex(0x9A9A9A))),
          Material::make(), false);
      auto& roof = world.createObject("Roof");
      roof.transform().setPosition({0, 4, 50});
      roof.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::box({60, 0.2f, 30}, Color::hex(0x606060))),
          Material::make());
    });
    world.step(1.0f / 60);
    auto img = display.renderToImage();
    ASSERT_TRUE(img);
    auto seen = [&](Vec3 p) {
      Vec3 q = camera->worldToScreen(p);
      return luminance(at(*img, {q.x, q.y}));
    };
    float under = seen({0, 0, 50}), beside = seen({-42, 0, 50});
    EXPECT_LT(under, 0.8f * beside) << "under the roof " << under << ", in the sun " << beside;
    EXPECT_EQ(display.glErrors(), 0);
  }
}

// A mesh wholly where the fog leaves next to nothing of it is not drawn: at high where it
// leaves less than one level in 255, at low where it leaves less than 5 %.
TEST(Display, MeshesLostInTheFogAreNotDrawn) {
  struct Case {
    Quality quality;
    float distance;  // m to the box's near face
    bool drawn;
  };
  // Exponential fog of 0.0045 per metre leaves 5 % at 385 m and 1/255 at 523 m.
  const Case cases[] = {{Quality::High, 500, true},  {Quality::High, 540, false},
                        {Quality::Low, 370, true},   {Quality::Low, 400, false},
                        {Quality::Medium, 500, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(qualityName(c.quality)) + " at " + std::to_string(c.distance));
    World world;
    Display& display = test::openHeadless(world, 320, 180);
    display.setQuality(c.quality);
    auto& settings = world.service<RenderSettings>();
    settings.fog = RenderSettings::Fog::Exponential;
    settings.fogDensity = 0.0045f;
    world.build([&] {
      auto& cam = world.createObject("Camera");
      auto& camera = cam.addBehaviour<Camera>();
      camera.clear = Camera::Clear::Color;
      auto& box = world.createObject("Box");
      box.transform().setPosition({0, 0, c.distance + 10});
      box.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::box({20, 20, 20}, Color::hex(0xC04030))),
          Material::make(), false);
    });
    ASSERT_TRUE(display.renderToImage());
    EXPECT_EQ(display.stats().renderers, c.drawn ? 1 : 0);
  }
}

// A camera over the whole screen that clears it or draws its sky hides the screen cameras
// below it, which then draw nothing; one that leaves some of the screen, or only clears depth,
// hides nothing. The player's camera draws its sky over all of the screen.
TEST(Display, ACameraThatFillsTheScreenHidesTheCamerasBelowIt) {
  struct Case {
    const char* name;
    Camera::Clear clear;
    Rect viewport;
    int depth;  // the player's camera has 0
    bool playerDrawn;
    int screenCameras;  // drawn
  };
  const Case cases[] = {
      {"a clear colour over all", Camera::Clear::Color, {0, 0, 1, 1}, 5, false, 1},
      {"the sky over all", Camera::Clear::Sky, {0, 0, 1, 1}, 5, false, 1},
      {"an inset", Camera::Clear::Color, {0.6f, 0.6f, 0.4f, 0.4f}, 5, true, 2},
      {"depth only", Camera::Clear::DepthOnly, {0, 0, 1, 1}, 5, true, 2},
      {"beneath the player's", Camera::Clear::Color, {0, 0, 1, 1}, -1, true, 1},
  };
  const Color shotBackground = Color::hex(0x203040);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Display& display = test::openHeadless(world, 320, 180);
    test::buildBoxScene(world);
    world.build([&] {
      // A shot looking up at an empty sky.
      SceneObject& o = world.createObject("Shot");
      o.transform().setPosition({0, 50, 0});
      o.transform().lookAt({0, 100, 1});
      auto& shot = o.addBehaviour<Camera>();
      shot.clear = c.clear;
      shot.background = shotBackground;
      shot.viewport = c.viewport;
      shot.depth = static_cast<float>(c.depth);
    });
    auto img = display.renderToImage();
    ASSERT_TRUE(img);
    EXPECT_EQ(display.stats().screenCameras, c.screenCameras);
    // The box and the ground, seen only by the player's camera.
    EXPECT_EQ(display.stats().renderers, c.playerDrawn ? 2 : 0);
    if (c.clear == Camera::Clear::Color && c.depth > 0) {
      Color corner = at(*img, {316, 176});
      EXPECT_NEAR(corner.b, shotBackground.b, 0.02f);
      EXPECT_NEAR(corner.r, shotBackground.r, 0.02f);
    }
  }
}

// Under a sun towards +x and down, seen by a camera 40 m up looking 33 m out along +z: a grass
// field from `nearZ` to `farZ` along the view. Call in a world's build.
struct SunlitField {
  Camera* camera;
  MeshRenderer* field;
};
SunlitField sunlitField(World& world, float nearZ, float farZ, float width) {
  auto& sun = world.createObject("Sun");
  sun.transform().setRotation(Quat::lookRotation(Vec3{1, -1, 0}.normalized(), Vec3::up()));
  sun.addBehaviour<Light>().shadowDistance = 60;
  auto& cam = world.createObject("Camera");
  cam.transform().setPosition({0, 40, 0});
  cam.transform().lookAt({0, 0, 33});
  auto& field = world.createObject("Field");
  field.transform().setPosition({0, 0, (nearZ + farZ) / 2});
  return {&cam.addBehaviour<Camera>(),
          &field.addBehaviour<MeshRenderer>(std::make_shared<Mesh>(MeshBuilder::plane(
                                                {width, farZ - nearZ}, Color::hex(0x7DB65A))),
                                            Material::make(), false)};
}

// A slab 3 m up at `at`: the sun of sunlitField lays its shadow 3 m to its +x side.
SceneObject& slab(World& world, const char* name, SceneObject* parent, Vec3 at) {
  auto& o = world.createObject(name, parent);
  o.transform().setPosition(at);
  o.addBehaviour<MeshRenderer>(
      std::make_shared<Mesh>(MeshBuilder::box({3, 0.2f, 3}, Color::hex(0xB5483A))),
      Material::make());
  return o;
}

// Shadows reach to the sun's shadow distance from the camera, however far the receiving mesh
// runs on beyond it: a long field whose middle lies far out still shows the shadow cast on
// its near end. A mesh that takes no shadows shows none, nor does an unlit one.
TEST(Display, AShadowShowsOnAReceiverThatRunsOnBeyondTheShadowDistance) {
  struct Case {
    const char* name;
    float nearZ, farZ;  // of the receiver, m along the view
    bool receives, lit;
    bool shaded;
  };
  // The shadow falls some 52 m from the camera, within the 60 m that shadows reach at high.
  const Case cases[] = {
      {"a field from the shadow out to 130 m", 30, 130, true, true, true},
      {"a patch around the shadow", 23, 43, true, true, true},
      {"a field that takes no shadows", 30, 130, false, true, false},
      {"an unlit field", 30, 130, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    Display& display = test::openHeadless(world, 320, 180);
    display.setQuality(Quality::High);
    Camera* camera = nullptr;
    world.build([&] {
      SunlitField scene = sunlitField(world, c.nearZ, c.farZ, 40);
      camera = scene.camera;
      scene.field->receiveShadows = c.receives;
      scene.field->material->lit = c.lit;
      slab(world, "Slab", nullptr, {0, 3, 33});
    });
    auto img = display.renderToImage();
    ASSERT_TRUE(img);
    auto pixel = [&](Vec3 p) {
      Vec3 q = camera->worldToScreen(p);
      return at(*img, {q.x, q.y});
    };
    float shadow = luminance(pixel({3, 0, 33})), lit = luminance(pixel({-3, 0, 33}));
    if (c.shaded)
      EXPECT_LT(shadow, 0.85f * lit);
    else
      EXPECT_NEAR(shadow, lit, 0.02f);
  }
}

// Static scenery's shadows are kept from frame to frame while the shadow map stays put, and what
// moves casts anew each frame: the kept picture is the same as a fresh one, a moving caster's
// shadow follows it, and a static caster that goes takes its shadow with it.
TEST(Display, KeptShadowsOfStaticSceneryStayRightAsCastersMoveAndGo) {
  for (bool gles : {false, true}) {
    SCOPED_TRACE(gles ? "GL ES" : "desktop GL");
    World world;
    Display& display = test::openHeadless(world, 320, 180, gles);
    ASSERT_EQ(display.gles(), gles);
    display.setQuality(Quality::High);
    Camera* camera = nullptr;
    SceneObject* still = nullptr;
    SceneObject* moving = nullptr;
    world.build([&] {
      camera = sunlitField(world, 15, 55, 60).camera;
      auto& scenery = world.createObject("Scenery");
      still = &slab(world, "Shed Roof", &scenery, {-10, 3, 33});
      moving = &slab(world, "Trailer Roof", nullptr, {6, 3, 33});
      StaticBatch::merge(scenery);
    });
    ASSERT_TRUE(still->get<MeshRenderer>()->staticScenery());
    auto render = [&] {
      auto img = display.renderToImage();
      EXPECT_TRUE(img);
      return img;
    };
    auto shaded = [&](const Picture& img, Vec3 p) {
      Vec3 q = camera->worldToScreen(p);
      Vec3 l = camera->worldToScreen({0, 0, 42});  // lit ground between the two
      return luminance(at(img, {q.x, q.y})) < 0.85f * luminance(at(img, {l.x, l.y}));
    };

    auto first = render();
    int firstDraws = display.stats().drawCalls;
    EXPECT_TRUE(shaded(*first, {-7, 0, 33}));
    EXPECT_TRUE(shaded(*first, {9, 0, 33}));

    auto kept = render();
    // Only the still slab's shadow draw is saved, and the picture is the same.
    EXPECT_EQ(display.stats().drawCalls, firstDraws - 1);
    EXPECT_EQ(kept->rgba, first->rgba);

    moving->transform().setPosition({6, 3, 26});
    auto moved = render();
    EXPECT_EQ(display.stats().drawCalls, firstDraws - 1);
    EXPECT_TRUE(shaded(*moved, {-7, 0, 33}));
    EXPECT_TRUE(shaded(*moved, {9, 0, 26}));
    EXPECT_FALSE(shaded(*moved, {9, 0, 33}));
    // Back where it was, it gives the first picture again: nothing of where it went is left.
    moving->transform().setPosition({6, 3, 33});
    auto back = render();
    EXPECT_EQ(display.stats().drawCalls, firstDraws - 1);
    EXPECT_EQ(back->rgba, first->rgba);

    still->setActive(false);
    auto gone = render();
    EXPECT_FALSE(shaded(*gone, {-7, 0, 33}));
    EXPECT_TRUE(shaded(*gone, {9, 0, 33}));

    // A smaller shadow map (at medium) is drawn afresh, with both slabs' shadows.
    still->setActive(true);
    display.setQuality(Quality::Medium);
    render();
    auto medium = render();
    EXPECT_TRUE(shaded(*medium, {-7, 0, 33}));
    EXPECT_TRUE(shaded(*medium, {9, 0, 33}));
  }
}

// An orthographic view has no eye point: its fog goes by depth, so flat ground reads the same
// at its middle and at its edges, and a block far out at the side is as fogged as one below.
TEST(Display, AnOrthographicViewFogsByDepth) {
  World world;
  Display& display = test::openHeadless(world, 320, 180);
  display.setQuality(Quality::Low);  // drops what the fog leaves less than 5 % of
  auto& settings = world.service<RenderSettings>();
  settings.fog = RenderSettings::Fog::Exponential;
  settings.fogDensity = 0.0045f;
  Camera* camera = nullptr;
  world.build([&] {
    auto& o = world.createObject("Camera");
    o.transform().setPosition({0, 150, 0});
    o.transform().setRotation(Quat::euler(90, 0, 0));
    camera = &o.addBehaviour<Camera>();
    camera->projection = Camera::Projection::Orthographic;
    camera->orthographicSize = 200;
    camera->farClip = 300;
    camera->clear = Camera::Clear::Color;
    auto& ground = world.createObject("Ground");
    ground.addBehaviour<MeshRenderer>(
        std::make_shared<Mesh>(MeshBuilder::plane({800, 800}, Color::hex(0x7DB65A))),
        Material::make(), false);
    // Some 350 m from the camera, but only 150 m below it.
    auto& block = world.createObject("Block");
    block.transform().setPosition({300, 0.5f, 0});
    block.addBehaviour<MeshRenderer>(
        std::make_shared<Mesh>(MeshBuilder::box({20, 1, 20}, Color::hex(0x7DB65A))),
        Material::make(), false);
  });
  auto img = display.renderToImage();
  ASSERT_TRUE(img);
  EXPECT_EQ(display.stats().renderers, 2) << "the block is not lost in the fog";
  Color middle = at(*img, {160, 90}), edge = at(*img, {4, 4});
  Vec3 onScreen = camera->worldToScreen({300, 1, 0});
  Color block = at(*img, {onScreen.x, onScreen.y});
  for (Color c : {edge, block}) {
    EXPECT_NEAR(c.r, middle.r, 0.02f);
    EXPECT_NEAR(c.g, middle.g, 0.02f);
    EXPECT_NEAR(c.b, middle.b, 0.02f);
  }
  EXPECT_LT(middle.g - middle.b, Color::hex(0x7DB65A).g - Color::hex(0x7DB65A).b)
      << "fogged at all";
}

}  // namespace
}  // namespace dv
