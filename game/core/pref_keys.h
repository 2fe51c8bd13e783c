#pragma once

#include <string>

#include "engine/math/saturate.h"
#include "engine/platform/preference_store.h"

// The saved keys, spelled exactly as they are stored; keys are case-sensitive. Every key
// holds an int except Speed, which holds a float.
namespace keys {

inline constexpr const char* FirstTime = "FirstTime";
inline constexpr const char* Sounds = "Sounds";
inline constexpr const char* Music = "Music";
inline constexpr const char* VibrateMode = "VibrateMode";
inline constexpr const char* OnceOnly = "OnceOnly";
inline constexpr const char* PehliBaar = "PehliBaar";
inline constexpr const char* IsWeRated = "IsWeRated";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* coins = "coins";
inline constexpr const char* levelAt = "levelAt";
inline constexpr const char* EquipedItem = "EquipedItem";
inline constexpr const char* BuyItem = "BuyItem_";
inline constexpr const char* Speed = "Speed";
// The touch controls: 1 steers by tilting the device instead of with the arrow pads; 1 puts the
// steering on the right and the pedals and the walking stick on the left.
inline constexpr const char* TiltSteering = "TiltSteering";
inline constexpr const char* LeftHanded = "LeftHanded";

// "BuyItem_0" for the first garage model: decimal digits, no leading zeros.
inline std::string buyItemKey(int i) {
  return BuyItem + std::to_string(i);
}

// The bare model index, written beside its BuyItem_ key on purchase; nothing reads it.
inline std::string ownedIndexKey(int i) {
  return std::to_string(i);
}

// Booleans are stored as 1 and 0; any value other than 1 counts as off.
inline bool isOn(const dv::PreferenceStore& store, const char* key) {
  return store.getInt(key) == 1;
}

// Adds coins to a saved count (a negative amount spends them), stopping at the largest or
// smallest value a key holds instead of wrapping round; returns the new count.
inline int addCoins(dv::PreferenceStore& store, const char* key, long long amount) {
  const int saved = dv::saturatingAdd(store.getInt(key), amount);
  store.setInt(key, saved);
  return saved;
}

// Progress only grows: stores candidate only when it is above the saved levelAt.
inline void raiseLevelAt(dv::PreferenceStore& store, int candidate) {
  if (store.getInt(levelAt) < candidate) store.setInt(levelAt, candidate);
}

}  // namespace keys
