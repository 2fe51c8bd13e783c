/*
 * Keeps one table of layer names for the whole process and translates between names, numbers and
 * masks.
 */
#include "engine/physics/layers.h"

#include <array>

namespace dv {

namespace {

std::array<std::string, kLayerCount>& names() {
  // Filled on first use, so it is ready even for a caller that runs during static initialisation.
  static std::array<std::string, kLayerCount> table = [] {
    std::array<std::string, kLayerCount> t;
    t[0] = "Default";
    t[8] = "Vehicle";
    t[9] = "Character";
    return t;
  }();
  return table;
}

}  // namespace

int layerNamed(std::string_view name) {
  // Unnamed layers hold empty text, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  auto& t = names();
  for (int i = 0; i < kLayerCount; ++i)
    if (t[i] == name) return i;
  return -1;
}

const std::string& layerName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? names()[layer] : none;
}

void setLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < kLayerCount) names()[layer] = std::move(name);
}

LayerMask layerMask(std::initializer_list<std::string_view> list) {
  LayerMask m = 0;
  // An unknown name gives -1, for which layerBit() returns 0. With the initial names, "Vehicle"
  // and "Character" give 0x300.
  for (auto n : list) m |= layerBit(layerNamed(n));
  return m;
}

}  // namespace dv
