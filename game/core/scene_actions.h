#pragma once

namespace dv {
class SceneObject;
}

namespace dv::game {

// What the game's handlers do to the designer's objects. Each skips an empty reference.
void show(SceneObject* o);
void hide(SceneObject* o);
void setShown(SceneObject* o, bool on);
bool shown(const SceneObject* o);
// Switches the button on `o` between usable and not usable.
void setUsable(SceneObject* o, bool usable);

// The saved "Sounds" switch is on.
bool soundsOn();
// "ClickSound" through the named sound player, if there is one; no test of "Sounds".
void playClick();
// The usual button click: only when "Sounds" is on.
void click();

}  // namespace dv::game
