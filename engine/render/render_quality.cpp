/*
 * Turns quality choices into names and indices of kQualityLevels; parseQuality() finds its answer
 * by comparing with what qualityName() returns, so the two cannot disagree about a name.
 */
#include "engine/render/render_quality.h"

namespace dv {

const char* qualityName(Quality quality) {
  switch (quality) {
    case Quality::Auto:
      return "auto";
    case Quality::Lowest:
      return "lowest";
    case Quality::Low:
      return "low";
    case Quality::Medium:
      return "medium";
    case Quality::High:
      return "high";
  }
  return "auto";
}

// The match is exact: "High" or an empty name gives nullopt, and the caller picks the default.
std::optional<Quality> parseQuality(std::string_view name) {
  for (Quality q : {Quality::Auto, Quality::Lowest, Quality::Low, Quality::Medium, Quality::High})
    if (name == qualityName(q)) return q;
  return std::nullopt;
}

int qualityLevelIndex(Quality quality) {
  switch (quality) {
    case Quality::Lowest:
      return 0;
    case Quality::Low:
      return 1;
    case Quality::Medium:
      return 2;
    case Quality::Auto:
    case Quality::High:
      return kHighestLevel;
  }
  return kHighestLevel;
}

}  // namespace dv
