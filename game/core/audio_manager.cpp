/*
 * Builds one audio source per table entry when the first manager is created, and keeps a pointer
 * to it in the entry for later calls. Play and Stop look entries up by name, while the background
 * track is reached by its position. Until onCreate has run the pointers are null, and calls then
 * do nothing audible.
 */
#include "game/core/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"

namespace dv::game {

void Sound::inspect(Inspector& in) {
  in.field("name", name);
  in.field("volum", volum);
  in.field("loop", loop);
  in.field("playOnAwake", playOnAwake);
  in.field("source", source);
}

void AudioManager::onCreate() {
  // A second manager leaves before it builds any sources, so the first one's table stays in
  // charge.
  if (instance) {
    object().destroy();
    return;
  }
  instance = this;
  object().keepAcrossLoads();
  for (Sound& s : sounds) {
    auto& source = object().addBehaviour<AudioSource>();
    source.clip = s.clip;
    source.volume = s.volum;
    source.loop = s.loop;
    source.playOnStart = s.playOnAwake;
    s.source = &source;
    // A source added outside a scene build has already been enabled, before its settings.
    if (s.playOnAwake && !source.playing()) source.play();
  }
}

Sound* AudioManager::find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  logError("Sound " + name + " not found");
  return nullptr;
}

void AudioManager::Play(const std::string& name) {
  Sound* s = find(name);
  // The lookup comes before the mute test, so an unknown name is logged even when muted.
  if (!s || isSoundMute) return;
  if (s->source) s->source->play();
}

void AudioManager::Stop(const std::string& name) {
  Sound* s = find(name);
  if (s && s->source) s->source->stop();
}

void AudioManager::BgController(bool play) {
  if (sounds.empty() || !sounds[0].source) return;
  // isSoundMute is not consulted here; it holds back Play alone.
  play ? sounds[0].source->play() : sounds[0].source->stop();
}

void AudioManager::KillAllSounds() {
  for (size_t i = 1; i < sounds.size(); ++i)
    if (sounds[i].source) sounds[i].source->stop();
}

void AudioManager::Vibrate() {
  canVibrate = !canVibrate;
  if (canVibrate) platform().vibrate();
}

void AudioManager::inspect(Inspector& in) {
  in.field("sounds", sounds);
  in.field("isSoundMute", isSoundMute);
  in.field("canVibrate", canVibrate);
}

}  // namespace dv::game
