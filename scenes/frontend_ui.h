#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/tween/animator.h"
#include "engine/ui/icons.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/ui_style.h"

namespace dv {

class Button;
class SceneObject;
class Text;

// Pieces of the front end's screens, in the reference pixels of the UI.
namespace frontend_ui {

// A rounded button with a bold label, and an icon before it when one is given.
Button& labelButton(SceneObject& parent, std::string name, const Layout& layout, Color color,
                    std::string handler, std::function<void()> run, std::string label,
                    std::optional<Icon> icon = std::nullopt, float textSize = ui_style::kBodySize);
// A round button holding only an icon.
Button& iconButton(SceneObject& parent, std::string name, const Layout& layout, Color color,
                   std::string handler, std::function<void()> run, Icon icon);

// A modal dialog: a hidden screen-filling group with a backdrop that takes every tap, and a
// centred panel with a title and a message. Buttons go on the panel (returned through
// `panel`); the dialog's root object is what the components show and hide.
struct Dialog {
  SceneObject* root = nullptr;
  SceneObject* panel = nullptr;
  Text* message = nullptr;
};
Dialog dialog(SceneObject& canvas, std::string name, std::string title, std::string message,
              Vec2 size = {1100, 560});

// Places `count` buttons of `size` in a row centred at `y` on their parent, `gap` apart; the
// layout of button i.
Layout rowSlot(int i, int count, Vec2 size, float gap, float y, Vec2 anchor = {0.5f, 0.5f});

// Lets an animator colour the UI element (image or text) on its target.
Animator::ColorBinding graphicColor();

// A fade and a gentle grow of an element as it appears, after `delay` seconds: alpha 0 to 1
// and scale from `from` to 1.
std::shared_ptr<AnimationClip> appearClip(float seconds, float delay = 0, float from = 0.92f);

}  // namespace frontend_ui
}  // namespace dv
