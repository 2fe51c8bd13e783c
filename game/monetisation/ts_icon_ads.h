#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// One icon of the more-games panel, on an object with an image and a button: hidden and not
// tappable until the record at indexOfAd has its icon, then shows it and opens that game's
// store page when tapped. An index beyond the list leaves it hidden for the run. Hiding the icon
// stops its wait; shown again before it shows its record, it waits anew.
class TSIconAds : public Behaviour {
 public:
  int32_t indexOfAd = 0;
  bool showingAd = false;

  Sequence WaitForAdsToBeFetched();
  void ShowAdIcon();
  void onclick();

  void onFirstFrame() override;
  void onEnabled() override;
  void inspect(Inspector& in) override;

 private:
  void setWidgetsEnabled(bool on);
  bool waitStarted_ = false;
};

}  // namespace dv::game
