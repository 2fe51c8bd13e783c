/*
 * Holds scene entries in a list searched from the front, so the first of two equal names wins.
 * Adding an index again replaces its entry in place.
 */
#include "engine/core/scene_registry.h"

#include <charconv>

namespace dv {

void SceneRegistry::add(int index, std::string name, Builder build) {
  for (auto& e : entries_)
    if (e.index == index) {
      e.name = std::move(name);
      e.build = std::move(build);
      return;
    }
  entries_.push_back({index, std::move(name), std::move(build)});
}

const SceneRegistry::Entry* SceneRegistry::byIndex(int index) const {
  for (auto& e : entries_)
    if (e.index == index) return &e;
  return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::byName(std::string_view name) const {
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::resolve(std::string_view s) const {
  int index = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
  // The whole text must parse as a number: "12" looks up index 12, while "12a" is taken as a name.
  if (ec == std::errc() && end == s.data() + s.size() && !s.empty()) return byIndex(index);
  return byName(s);
}

}  // namespace dv
