#pragma once

#include "engine/core/behaviour.h"

namespace dv::game {

// One icon of the more-games panel, on an object with an image and a button: hidden and not
// tappable until the record for its place indexOfAd has its icon (see
// ServerIconAD::adForPlace: icons that fail leave their places to the next records), then
// shows it and opens that game's store page when tapped. A place that gets no record, the
// list being shorter or too few of its icons coming, stays hidden for the run. Hiding the
// icon stops its wait; shown again before it shows its record, it waits anew.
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
