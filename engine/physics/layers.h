#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dv {

// A set of the 32 object layers, one bit each (bit i is layer i).
using LayerMask = uint32_t;

constexpr int kLayerCount = 32;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask layerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
}

// Layer names, shared by every world of the process. Layer 0 is "Default"; the vehicles'
// layer is "Vehicle" and the farmer's "Character" unless a scene renames them.
int layerNamed(std::string_view name);    // -1 for a name no layer has
const std::string& layerName(int layer);  // empty for an unnamed or invalid layer
void setLayerName(int layer, std::string name);
// The layers with these names (unknown names add nothing).
LayerMask layerMask(std::initializer_list<std::string_view> names);

}  // namespace dv
