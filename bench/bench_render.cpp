// Frames drawn offscreen at 1280x720 on whatever GL the machine has (Mesa's software renderer
// on the build machines): the bare cost of clearing and presenting, then a field of boxes lit
// by a shadowing sun, loose and merged into a static batch.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"

namespace {

using namespace dv;

constexpr Color kPalette[] = {Color::hex(0xB5483A), Color::hex(0xE0823A), Color::hex(0x9A6B43),
                              Color::hex(0xEDEFF2)};

// A world with its display opened offscreen and a camera, plus a sun, ground and crates when
// `boxes` is above zero. The display is a service of `world`, so the pointer is good only as long
// as the scene lives.
struct Scene {
  World world;
  Display* display = nullptr;
  SceneObject* field = nullptr;

  explicit Scene(int boxes) {
    display = &world.service<Display>();
    DisplayOptions o;
    o.headless = true;
    o.width = 1280;
    o.height = 720;
    display->open(o);
    world.build([&] {
      SceneObject& cam = world.createObject("Main Camera");
      cam.transform().setPosition({0, 14, -30});
      cam.transform().lookAt({0, 0, 8});
      auto& c = cam.addBehaviour<Camera>();
      // With no boxes the scene ends at the camera: nothing is lit or meshed, and `field` stays
      // null, so such a scene must not be merged.
      if (boxes == 0) {
        c.clear = Camera::Clear::Color;
        return;
      }
      SceneObject& sun = world.createObject("Sun");
      sun.transform().setRotation(Quat::euler(40, 60, 0));
      sun.addBehaviour<Light>();
      SceneObject& ground = world.createObject("Ground");
      ground.addBehaviour<MeshRenderer>(
          std::make_shared<Mesh>(MeshBuilder::plane({120, 120}, Color::hex(0x7DB65A))),
          Material::make(), false);
      field = &world.createObject("Field");
      // All crates share this one mesh and the four materials below, so they differ only in place
      // and colour.
      auto mesh = std::make_shared<Mesh>(MeshBuilder::box({1.2f, 1.2f, 1.2f}, Color{}));
      std::vector<std::shared_ptr<Material>> materials;
      for (Color c : kPalette) materials.push_back(Material::make(c));
      for (int i = 0; i < boxes; ++i) {
        SceneObject& b = world.createObject("Crate", field);
        // Blocks of 100 crates, 20 across and 5 deep, each block one unit higher and 14 further
        // back than the last. The divisions by 20 and 100 are whole-number ones: crate 137 is in
        // column 17, row 1 of block 1, at (18.5, 1.6, 16.5).
        b.transform().setPosition(
            {static_cast<float>(i % 20) * 2.5f - 24, 0.6f + static_cast<float>(i / 100),
             static_cast<float>(i / 20 % 5) * 2.5f + static_cast<float>(i / 100) * 14});
        // Four colours divide evenly into rows of 20, so a crate's colour depends on its column
        // alone.
        b.addBehaviour<MeshRenderer>(mesh, materials[i % materials.size()]);
      }
    });
  }
};

// Copies the stats as they stand when called, after the timed loop; they are plain values, not
// rates.
void report(benchmark::State& state, const Display& display) {
  state.counters["drawCalls"] = display.stats().drawCalls;
  state.counters["triangles"] = display.stats().triangles;
}

void drawFrames(benchmark::State& state, Scene& scene) {
  if (!scene.display->hasRenderer()) {
    state.SkipWithError("no GL context");
    return;
  }
  scene.display->drawFrame();  // shaders and buffers are made on the first frame
  scene.display->finish();
  for (auto _ : state) {
    // Both calls are timed, so whatever `finish` waits for counts as part of the frame.
    scene.display->drawFrame();
    scene.display->finish();
  }
  report(state, *scene.display);
}

void BM_ClearAndPresent(benchmark::State& state) {
  Scene scene(0);
  drawFrames(state, scene);
}
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMillisecond);

void BM_BoxField(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  drawFrames(state, scene);
}
BENCHMARK(BM_BoxField)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_BoxFieldMerged(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  // Merged before the first draw, so neither the merge nor the first frame's set-up is timed. The
  // scene is otherwise that of BM_BoxField, which makes the two results comparable.
  StaticBatch::merge(*scene.field);
  drawFrames(state, scene);
}
BENCHMARK(BM_BoxFieldMerged)->Arg(300)->Unit(benchmark::kMillisecond);

// A screenshot: multisampled, resolved and read back.
void BM_BoxFieldPicture(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  // This first picture both tests for a renderer and takes the one-off costs out of the timed
  // loop.
  if (!scene.display->renderToImage()) {
    state.SkipWithError("no GL context");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(scene.display->renderToImage());
  report(state, *scene.display);
}
BENCHMARK(BM_BoxFieldPicture)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
