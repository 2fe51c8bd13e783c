#pragma once

#include "engine/core/behaviour.h"

namespace dv {

class Text;

namespace game {

// The ad test screen: one button per ad call of the AdsManager and a count of the rewards
// granted while it is enabled.
class SampleScene : public Behaviour {
 public:
  Text* rewardText = nullptr;  // set by the scene
  int countReward = 0;

  void onEnabled() override;
  void onDisabled() override;

  void RewardComplete();
  void ShowMainBanner();
  void ShowRectBanner();
  void ShowInterstitial();
  void ShowRewarded();
  void HideBanner();

  void inspect(Inspector& in) override;
};

}  // namespace game
}  // namespace dv
