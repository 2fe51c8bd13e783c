/*
 * Keeps each enabled item listed in its world's MinimapRegistry, adding it on enable and erasing
 * it on disable, and shows two settings to the inspector.
 */
#include "engine/minimap/minimap_item.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/minimap/minimap_registry.h"

namespace dv {

void MinimapItem::onEnabled() {
  world().service<MinimapRegistry>().items.push_back(this);
}

void MinimapItem::onDisabled() {
  if (auto* r = world().findService<MinimapRegistry>()) std::erase(r->items, this);
}

void MinimapItem::inspect(Inspector& in) {
  in.field("marked", marked);
  in.field("clampToEdge", clampToEdge);
}

}  // namespace dv
