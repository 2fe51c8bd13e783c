/*
 * Assembles UI elements from scene objects and behaviours, one call per element. The builders
 * stack: child() makes an object with its layout rectangle, image() and text() add a graphic, and
 * panels, buttons and sticks build on those. Most return the main behaviour by reference, so the
 * caller can adjust it further.
 */
#include "engine/ui/ui_builder.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"

namespace dv::ui {

namespace {
// The layout rectangle is added here, before other behaviours, so later code such as joystick()
// can fetch it from the object.
SceneObject& child(SceneObject& parent, std::string name, const Layout& layout) {
  SceneObject& o = parent.world().createObject(std::move(name), &parent);
  o.addBehaviour<LayoutRect>(layout);
  return o;
}
}  // namespace

Canvas& canvas(World& world, std::string name, int sortOrder, SceneObject* parent) {
  // Gets no layout rectangle: LayoutRect::frame() stops at the object with the Canvas and takes it
  // as the whole canvas.
  SceneObject& o = world.createObject(std::move(name), parent);
  Canvas& c = o.addBehaviour<Canvas>();
  c.sortOrder = sortOrder;
  return c;
}

SceneObject& group(SceneObject& parent, std::string name, const Layout& layout) {
  return child(parent, std::move(name), layout);
}

Image& image(SceneObject& parent, std::string name, const Layout& layout, Color color,
             std::shared_ptr<Texture> sprite) {
  Image& i = child(parent, std::move(name), layout).addBehaviour<Image>();
  i.color = color;
  i.sprite = std::move(sprite);
  return i;
}

Image& icon(SceneObject& parent, std::string name, const Layout& layout, Icon which, Color color) {
  Image& i = image(parent, std::move(name), layout, color);
  i.icon = which;
  // Lets presses through to the control the icon decorates.
  i.raycastTarget = false;
  return i;
}

Image& panel(SceneObject& parent, std::string name, const Layout& layout, Color color,
             float radius) {
  Image& i = image(parent, std::move(name), layout, color);
  i.cornerRadius = radius;
  return i;
}

Image& backdrop(SceneObject& parent, std::string name) {
  return image(parent, std::move(name), Layout::fill(), ui_style::kBackdrop);
}

Text& text(SceneObject& parent, std::string name, const Layout& layout, std::string s, float size,
           Color color) {
  Text& t = child(parent, std::move(name), layout).addBehaviour<Text>(std::move(s));
  t.fontSize = size;
  t.color = color;
  return t;
}

Button& button(SceneObject& parent, std::string name, const Layout& layout, Color color,
               std::string handler, std::function<void()> run, float radius) {
  // The face and the Button share one object, so what is drawn is also what is pressed, and labels
  // and icons become its children.
  Image& face = panel(parent, std::move(name), layout, color, radius);
  Button& b = face.object().addBehaviour<Button>();
  b.onClick(std::move(handler), std::move(run));
  return b;
}

Text& label(Button& button, std::string s, float size, Color color) {
  // The inset leaves a margin around the text: a 200 by 80 button gives its label 176 by 56.
  Text& t = text(button.object(), "Label", Layout::fill(12), std::move(s), size, color);
  t.bold = true;
  return t;
}

Image& buttonIcon(Button& button, Icon which, float fraction, Color color) {
  auto* r = button.object().get<LayoutRect>();
  // Reads the size stored in the layout, which is the real size for a button anchored at one
  // point. At 200 by 80 a fraction of 0.5 gives an icon of 40; without a layout rectangle it is
  // 64.
  float side = r ? std::min(r->layout.size.x, r->layout.size.y) * fraction : 64;
  return icon(button.object(), "Icon", Layout::at({0.5f, 0.5f}, {0, 0}, {side, side}), which,
              color);
}

HoldButton& holdButton(SceneObject& parent, std::string name, const Layout& layout,
                       std::string buttonName, Icon which, std::string axis, float axisValue) {
  Image& pad = image(parent, std::move(name), layout, Color::hex(0x232A33, 0.55f));
  // Half the shorter side rounds the pad fully: a circle when square, a capsule otherwise.
  pad.cornerRadius = std::min(layout.size.x, layout.size.y) / 2;
  HoldButton& h =
      pad.object().addBehaviour<HoldButton>(std::move(buttonName), std::move(axis), axisValue);
  float side = std::min(layout.size.x, layout.size.y) * 0.6f;
  icon(pad.object(), "Icon", Layout::at({0.5f, 0.5f}, {0, 0}, {side, side}), which);
  return h;
}

Joystick& joystick(SceneObject& parent, std::string name, const Layout& layout) {
  Image& base = image(parent, std::move(name), layout, Color::hex(0x232A33, 0.45f));
  // The shorter side sets the scale of the stick: at 200 the base radius is 100, the knob 84
  // across, and its corner radius 42, half of that, which makes it round.
  float side = std::min(layout.size.x, layout.size.y);
  base.cornerRadius = side / 2;
  Joystick& j = base.object().addBehaviour<Joystick>();
  Image& knob =
      image(base.object(), "Knob", Layout::at({0.5f, 0.5f}, {0, 0}, {side * 0.42f, side * 0.42f}),
            Color::hex(0xF4F1EA, 0.85f));
  knob.cornerRadius = side * 0.21f;
  // The knob lies over the middle of the base, so it must let presses through for them to land on
  // the base, which holds the Joystick.
  knob.raycastTarget = false;
  // Links the knob's layout rectangle so the stick can move it.
  j.knob = knob.object().get<LayoutRect>();
  return j;
}

}  // namespace dv::ui
