// libFuzzer target: any settings file is read without trouble, and what it sets obeys the
// settings' rules: addresses stay http or https, anchors stay on the screen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/core/settings.h"

namespace {
void check(bool holds) {
  if (!holds) __builtin_trap();
}

bool isWebAddress(const std::string& s) {
  return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dv::setLogSink([](dv::LogLevel, const std::string&) {});
  dv::Settings s;
  dv::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", s);
  for (const std::string* address : {&s.fetchURL, &s.storeURL, &s.privacyPolicyURL})
    check(isWebAddress(*address));
  check(s.bannerPosition >= 0 && s.bannerPosition <= 8);
  check(s.RectBannerPosition >= 0 && s.RectBannerPosition <= 8);
  return 0;
}
