#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/monetisation/icon_ad.h"

namespace dv {
class HttpClient;
class SceneObject;
}  // namespace dv

namespace dv::game {

// The cross-promotion panel's keeper, one per run on a canvas kept across scene loads: fetches
// the list of the studio's other games once, keeps the active ones that are not this game,
// downloads their icons, shows the icon places, answers the more-games and cancel buttons, and
// switches scenes on the back key in every scene. A second one removes itself. The objects it
// refers to (the panel, its icon places, the more-games button) belong to its own tree, which
// survives scene loads with it.
//
// A failing server is asked again after a wait that doubles from 1 s up to 60 s, so that it
// is not hammered; a record that cannot be read is skipped and the rest of the list is used.
//
// What a list can cost is bounded: only as many records are kept as there are icon places
// and a few spares, each icon address is fetched once and at most a few at a time, the
// decoded icons together have a budget of bytes, and an icon is decoded one slice of rows a
// frame, one icon at a time. The places take the records whose icons came, in list order.
class ServerIconAD : public Behaviour {
 public:
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 60;
  // Records kept beyond the icon places, to stand in for icons that fail.
  static constexpr size_t kSpareRecords = 3;
  static constexpr int kMostIconDownloads = 4;
  static constexpr size_t kIconPixelBudget = 16 * 1024 * 1024;

  std::vector<IconAd> fetchedAds;  // the kept records, in server order; filled once
  bool adsFetched = false;
  int32_t waitTime = 1;  // seconds; grows by 1 per offline wait, up to 10
  std::string fetchURL;  // from the settings unless the scene sets another
  SceneObject* AdsPanel = nullptr;
  std::vector<SceneObject*> iconsPlacements;  // place i shows when record i exists
  static inline ServerIconAD* serverAdInstance = nullptr;
  float lastEscape = 0;  // real time of the last back press that switched scenes
  SceneObject* moreGamesButton = nullptr;
  double retryDelay = kFirstRetrySeconds;  // before the next try at a failing server

  ServerIconAD();

  void SwitchScene();
  void ShowAdsPanel();
  void HideAdsPanel();
  void MoreGamesClicked();
  void CancelMoreGames();
  // Shows record `index` on this object's own image, its tap area the sprite's size.
  void ShowAdIcon(int index);

  // The record icon place `place` shows: the place-th record, in list order, whose icon came,
  // once every record before that one has its icon or has failed. Nothing until then;
  // `settled` (when given) says whether the answer is final.
  const IconAd* adForPlace(int place, bool* settled = nullptr) const;

  void onCreate() override;
  void onFrame() override;
  void onDestroyed() override;
  void inspect(Inspector& in) override;

  // Our canvases draw straight to the screen and take no render camera, so there is no
  // first-frame camera to set.

 private:
  Sequence GetRequest(std::string uri);
  // Fetches and decodes one icon address, for every record that has it.
  Sequence GetTextureForAds(std::string link);
  void keepListed(std::vector<IconAd> records);
  void markIconFailed(const std::string& link, const std::string& why);
  HttpClient& http();

  int iconDownloads_ = 0;
  int decoders_ = 0;           // at most one
  size_t iconPixelBytes_ = 0;  // of the icons decoded so far
};

}  // namespace dv::game
