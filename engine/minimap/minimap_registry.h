#pragma once

#include <vector>

namespace dv {

class MinimapItem;
class World;

// The running minimap items of a world, kept by their own enable and disable hooks.
struct MinimapRegistry {
  explicit MinimapRegistry(World&) {}
  std::vector<MinimapItem*> items;
};

}  // namespace dv
