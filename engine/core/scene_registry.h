#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

class World;

// The scenes of the game by build index and name. A builder creates a scene's objects.
class SceneRegistry {
 public:
  using Builder = std::function<void(World&)>;
  struct Entry {
    int index;
    std::string name;
    Builder build;
  };

  void add(int index, std::string name, Builder build);
  const Entry* byIndex(int index) const;
  const Entry* byName(std::string_view name) const;
  // An index in decimal digits or a name.
  const Entry* resolve(std::string_view indexOrName) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace dv
