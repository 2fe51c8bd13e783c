#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/color.h"
#include "engine/ui/icons.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_style.h"

namespace dv {

class Button;
class Canvas;
class HoldButton;
class Image;
class Joystick;
class SceneObject;
class Text;
class Texture;
class World;

// Building blocks for the scene designer's HUDs and panels. Each makes a child object with a
// layout rectangle and returns its main component (its object() is the new object).
namespace ui {

Canvas& canvas(World& world, std::string name, int sortOrder = 0, SceneObject* parent = nullptr);
// An empty element to group others.
SceneObject& group(SceneObject& parent, std::string name, const Layout& layout);
Image& image(SceneObject& parent, std::string name, const Layout& layout, Color color,
             std::shared_ptr<Texture> sprite = nullptr);
Image& icon(SceneObject& parent, std::string name, const Layout& layout, Icon icon,
            Color color = ui_style::kLightText);
// A rounded panel.
Image& panel(SceneObject& parent, std::string name, const Layout& layout,
             Color color = ui_style::kPanel, float radius = ui_style::kPanelRadius);
// The soft dark cover behind a modal panel: fills the canvas and takes every tap on it.
Image& backdrop(SceneObject& parent, std::string name = "Backdrop");
Text& text(SceneObject& parent, std::string name, const Layout& layout, std::string text,
           float size = ui_style::kBodySize, Color color = ui_style::kLightText);
// A rounded button whose tap runs `run`, known to the console by `handler`.
Button& button(SceneObject& parent, std::string name, const Layout& layout, Color color,
               std::string handler, std::function<void()> run,
               float radius = ui_style::kPanelRadius);
// A label over the whole button (bold, centred).
Text& label(Button& button, std::string text, float size = ui_style::kBodySize,
            Color color = ui_style::kLightText);
// An icon centred on the button, `fraction` of its height.
Image& buttonIcon(Button& button, Icon icon, float fraction = 0.62f,
                  Color color = ui_style::kLightText);
// An on-screen hold control: a round pad with an icon holding an input button (and an axis).
HoldButton& holdButton(SceneObject& parent, std::string name, const Layout& layout,
                       std::string buttonName, Icon icon, std::string axis = {},
                       float axisValue = 0);
// An on-screen stick feeding "Horizontal" and "Vertical": a round base and its knob.
Joystick& joystick(SceneObject& parent, std::string name, const Layout& layout);

}  // namespace ui
}  // namespace dv
