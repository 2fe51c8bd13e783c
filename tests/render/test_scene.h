#pragma once

#include <memory>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/display.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"

namespace dv::test {

// A lit box on a grass plane under a sun shining towards +x, seen from the front.
struct BoxScene {
  SceneObject* sun = nullptr;
  SceneObject* camera = nullptr;
  SceneObject* ground = nullptr;
  SceneObject* box = nullptr;
};

inline Vec3 sunDirection() {
  return (Quat::euler(50, 60, 0) * Vec3::forward()).normalized();
}

inline BoxScene buildBoxScene(World& world) {
  BoxScene s;
  world.build([&] {
    s.sun = &world.createObject("Sun");
    s.sun->transform().setRotation(Quat::euler(50, 60, 0));
    s.sun->addBehaviour<Light>();

    s.camera = &world.createObject("Main Camera");
    s.camera->transform().setPosition({-3.5f, 4, -8});
    s.camera->transform().lookAt({0, 0.5f, 0});
    s.camera->addBehaviour<Camera>();

    s.ground = &world.createObject("Ground");
    s.ground->addBehaviour<MeshRenderer>(
        std::make_shared<Mesh>(MeshBuilder::plane({40, 40}, Color::hex(0x7DB65A))),
        Material::make(), false);

    s.box = &world.createObject("Box");
    s.box->transform().setPosition({0, 0.75f, 0});
    s.box->addBehaviour<MeshRenderer>(
        std::make_shared<Mesh>(MeshBuilder::box({1.5f, 1.5f, 1.5f}, Color::hex(0xB5483A))),
        Material::make());
  });
  return s;
}

// A headless display's options, as the game has them with --headless.
inline DisplayOptions headlessOptions(int width, int height) {
  DisplayOptions o;
  o.headless = true;
  o.width = width;
  o.height = height;
  return o;
}

// Opens a headless display on a world, as the game does with --headless.
inline Display& openHeadless(World& world, int width, int height, bool gles = false) {
  Display& d = world.service<Display>();
  DisplayOptions o = headlessOptions(width, height);
  o.gles = gles;
  d.open(o);
  return d;
}

inline float luminance(const Color& c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

}  // namespace dv::test
