#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/draw2d.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"

namespace dv {

// Keeps what a UI draw submits, to look at it.
class QuadRecorder : public Draw2D {
 public:
  void quad(const Quad2D& q) override { quads.push_back(q); }
  int screenWidth() const override { return Screen::width; }
  int screenHeight() const override { return Screen::height; }
  std::vector<Quad2D> quads;
};

// A world with a canvas on a 1920x1080 screen (one reference pixel a pixel), and fingers.
class UiTest : public ::testing::Test {
 protected:
  UiTest() : ui(world.service<UiSystem>()), input(world.service<Input>()) {
    Screen::width = 1920;
    Screen::height = 1080;
    hud = &ui::canvas(world, "HUD").object();
  }
  ~UiTest() override {
    Screen::width = 1280;
    Screen::height = 720;
  }

  void frame() { world.step(1.0f / 60); }
  void finger(InputEvent::Type t, Vec2 at, int id = 0) {
    input.inject(InputEvent::touch(t, id, at));
  }
  void tap(Vec2 at) {
    finger(InputEvent::Type::TouchDown, at);
    frame();
    finger(InputEvent::Type::TouchUp, at);
    frame();
  }
  std::vector<Quad2D> draw() {
    QuadRecorder r;
    ui.drawCanvases(CanvasOverlay::Interface, r);
    return r.quads;
  }

  World world;
  UiSystem& ui;
  Input& input;
  SceneObject* hud;
};

}  // namespace dv
