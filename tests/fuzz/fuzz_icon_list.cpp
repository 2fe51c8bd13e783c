// libFuzzer target: any body the cross-promotion server might send is cut and read without
// trouble, what the reader keeps obeys the list's rules and the game's cap on records, and the
// list is summed up in one short line. run_fuzz lets bodies grow to the game's size limit and
// makes a slow or bloated input a finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/monetisation/icon_list.h"

namespace {
void check(bool holds) {
  if (!holds) __builtin_trap();
}
// Records kept of a list: the panel's five places and its spares.
constexpr size_t kMostKept = 8;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv::game;
  std::string_view body(reinterpret_cast<const char*>(data), size);
  size_t braces = 0;
  for (char c : body) braces += c == '}';

  std::vector<std::string> pieces = cutIconRecords(body);
  check(pieces.size() == braces);
  for (const std::string& p : pieces) check(p.empty() || p.back() == '}');

  IconList list = readIconList(body, "com.dairyvalley.farm", kMostKept);
  check(list.records.size() <= kMostKept);
  check(list.records.size() + list.dropped() + list.unread == pieces.size());
  check(list.unread == 0 || list.records.size() == kMostKept);
  check(list.firstDrops.size() == std::min(list.dropped(), IconList::kNamedDrops));
  std::string summary = list.summary();
  check(summary.size() < 1024 && summary.find('\n') == std::string::npos);
  for (const IconAd& ad : list.records) {
    check(!ad.ready && !ad.myTexture);
    check(filterIconAd(ad, "com.dairyvalley.farm") == IconFilter::Kept);
    check(ad.active && ad.bundle_id != "com.dairyvalley.farm");
    check(isPackageIdentifier(ad.bundle_id));
    for (char c : ad.bundle_id)
      check((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '_' || c == '.');
  }
  return 0;
}
