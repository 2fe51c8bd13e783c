/*
 * Builds the front end's shared widgets: buttons, a hidden dialog, places in a row, and the colour
 * access and clip for animating an element. Both button builders derive the ink from the face
 * colour, so callers choose only the face. Widgets are made under the parent passed in, and the
 * references and pointers handed back refer to them.
 */
#include "scenes/frontend_ui.h"

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

namespace dv::frontend_ui {

using namespace ui_style;

namespace {
// Light faces (the gold of coins) take dark text and icons; the others light ones.
Color inkFor(Color face) {
  // A weighted brightness: white gives 1 and takes dark ink, while pure green gives 0.7152 and
  // still takes light.
  float luma = 0.2126f * face.r + 0.7152f * face.g + 0.0722f * face.b;
  return luma > 0.72f ? kDarkText : kLightText;
}
}  // namespace

Button& labelButton(SceneObject& parent, std::string name, const Layout& layout, Color color,
                    std::string handler, std::function<void()> run, std::string label,
                    std::optional<Icon> icon, float textSize) {
  Button& b =
      ui::button(parent, std::move(name), layout, color, std::move(handler), std::move(run));
  Color ink = inkFor(color);
  Text& t = ui::label(b, std::move(label), textSize, ink);
  if (icon) {
    // A button 120 high gets an icon of 67.2; the cap takes over above a height of about 128. The
    // label's inset below depends on this side, leaving 8 between icon and label.
    float side = std::min(layout.size.y * 0.56f, 72.0f);
    ui::icon(b.object(), "Icon", Layout::at({0, 0.5f}, {28, 0}, {side, side}), *icon, ink);
    // The label takes the room right of the icon.
    t.object().get<LayoutRect>()->layout = {
        {0, 0}, {1, 1}, {0.5f, 0.5f}, {(side + 16) / 2, 0}, {-(side + 56), -12}};
  }
  return b;
}

Button& iconButton(SceneObject& parent, std::string name, const Layout& layout, Color color,
                   std::string handler, std::function<void()> run, Icon icon) {
  float radius = std::min(layout.size.x, layout.size.y) / 2;
  Button& b = ui::button(parent, std::move(name), layout, color, std::move(handler), std::move(run),
                         radius);
  ui::buttonIcon(b, icon, 0.62f, inkFor(color));
  return b;
}

Dialog dialog(SceneObject& canvas, std::string name, std::string title, std::string message,
              Vec2 size) {
  Dialog d;
  d.root = &ui::group(canvas, std::move(name), Layout::fill());
  ui::backdrop(*d.root);
  Image& p =
      ui::panel(*d.root, "Panel", Layout::at({0.5f, 0.5f}, {0, 0}, size), kPanel.withAlpha(1));
  d.panel = &p.object();
  Text& t = ui::text(p.object(), "Title", Layout::at({0.5f, 1}, {0, -40}, {size.x - 80, 80}),
                     std::move(title), kTitleSize);
  t.bold = true;
  t.verticalAlign = VerticalAlign::Top;
  // At the default height of 560 the message is 230 high, which leaves 195 under it for the
  // buttons and 15 up to the title.
  d.message = &ui::text(p.object(), "Message",
                        Layout::at({0.5f, 0.5f}, {0, 30}, {size.x - 120, size.y - 330}),
                        std::move(message), kBodySize);
  d.root->setActive(false);
  return d;
}

Layout rowSlot(int i, int count, Vec2 size, float gap, float y, Vec2 anchor) {
  float total = count * size.x + (count - 1) * gap;
  // The row is centred on x 0: two buttons 380 wide with a gap of 40 total 800, so their centres
  // fall at -400 + 190 = -210 and at 210.
  float x = -total / 2 + size.x / 2 + i * (size.x + gap);
  return Layout::at(anchor, {x, y}, size);
}

Animator::ColorBinding graphicColor() {
  return {[](SceneObject& o) {
            // An object without a Graphic reads as a default colour, and writes to it are dropped.
            auto* g = o.get<Graphic>();
            return g ? g->color : Color{};
          },
          [](SceneObject& o, const Color& c) {
            if (auto* g = o.get<Graphic>()) g->color = c;
          }};
}

std::shared_ptr<AnimationClip> appearClip(float seconds, float delay, float from) {
  auto clip = std::make_shared<AnimationClip>();
  AnimationTrack fade;
  fade.property = AnimationTrack::Property::Color;
  // The fade and the growth share their key times: a delay of 0.2 and 0.5 seconds put the keys at
  // 0.2 and 0.7.
  fade.channels[3] = Curve::linear(delay, 0, delay + seconds, 1);
  AnimationTrack grow;
  grow.property = AnimationTrack::Property::LocalScale;
  for (int i = 0; i < 3; ++i) grow.channels[i] = Curve{{delay, from}, {delay + seconds, 1}};
  clip->tracks = {fade, grow};
  return clip;
}

}  // namespace dv::frontend_ui
