/*
 * Helpers that let handlers act on optional objects without testing them first, plus the click
 * sound, whose saved switch is read again at each call.
 */
#include "game/core/scene_actions.h"

#include "engine/core/scene_object.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/button.h"
#include "game/core/audio_manager.h"
#include "game/core/pref_keys.h"

namespace dv::game {

void show(SceneObject* o) {
  if (o) o->setActive(true);
}

void hide(SceneObject* o) {
  if (o) o->setActive(false);
}

void setShown(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

bool shown(const SceneObject* o) {
  return o && o->activeSelf();
}

void setUsable(SceneObject* o, bool usable) {
  if (!o) return;
  // An object without a button is left unchanged.
  if (auto* b = o->get<Button>()) b->setInteractable(usable);
}

bool soundsOn() {
  return keys::isOn(prefs(), keys::Sounds);
}

void playClick() {
  // Play still applies the manager's own mute.
  if (AudioManager::instance) AudioManager::instance->Play("ClickSound");
}

void click() {
  if (soundsOn()) playClick();
}

}  // namespace dv::game
