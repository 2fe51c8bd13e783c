/*
 * Holds the fixed table of promoted games and turns it into the JSON list, one flat record per row
 * in table order.
 */
#include "tools/promo_server/promo_catalog.h"

#include <nlohmann/json.hpp>

namespace dv::promo {

namespace {

// A slug becomes part of an icon path and of route patterns, so it must be unique and hold no
// slash or regex character.
constexpr PromoGame kGames[] = {
    {1, "Tractor Rush", "tractor-rush", "com.dairyvalley.tractorrush", IconArt::Tractor, true},
    {2, "Dairy Valley", "dairy-valley", "com.dairyvalley.farm", IconArt::Dairy, true},
    {3, "Orchard Days", "orchard-days", "com.dairyvalley.orcharddays", IconArt::Orchard, true},
    {4, "Pumpkin Patch", "pumpkin-patch", "com.dairyvalley.pumpkinpatch", IconArt::Pumpkin, false},
    {5, "Sheep Dash", "sheep-dash", "com.dairyvalley.sheepdash", IconArt::Sheep, true},
    {6, "Harbour Haul", "harbour-haul", "com.dairyvalley.harbourhaul", IconArt::Harbour, true},
};

}  // namespace

std::span<const PromoGame> promoGames() {
  return kGames;
}

std::string promoList() {
  // dump() writes no spaces, which is what the game's reader expects between records.
  nlohmann::json list = nlohmann::json::array();
  for (const PromoGame& g : kGames) {
    std::string icon = "icons/" + std::string(g.slug) + ".png";
    // Pairs that start with a string make nlohmann::json build an object, whose keys are dumped
    // alphabetically: active comes first, image_url last.
    list.push_back({{"id", g.id},
                    {"bundle_id", g.bundleId},
                    {"image_url", icon},
                    {"active", g.active},
                    {"image_link", icon},
                    {"hit_link", "hit/" + std::string(g.slug)}});
  }
  return list.dump();
}

}  // namespace dv::promo
