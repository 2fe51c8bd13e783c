// libFuzzer target: any body the cross-promotion server might send is cut and read without
// trouble, and what the reader keeps obeys the list's rules.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/monetisation/icon_list.h"

namespace {
void check(bool holds) {
  if (!holds) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace dv::game;
  std::string_view body(reinterpret_cast<const char*>(data), size);
  size_t braces = 0;
  for (char c : body) braces += c == '}';

  std::vector<std::string> pieces = cutIconRecords(body);
  check(pieces.size() == braces);
  for (const std::string& p : pieces) check(p.empty() || p.back() == '}');

  IconList list = readIconList(body);
  check(list.records.size() + list.unreadable.size() == pieces.size());
  for (const IconAd& ad : list.records) {
    check(!ad.ready && !ad.myTexture);
    IconFilter f = filterIconAd(ad, "com.dairyvalley.farm");
    if (f == IconFilter::Kept) {
      check(ad.active && ad.bundle_id != "com.dairyvalley.farm");
      check(isPackageIdentifier(ad.bundle_id));
      for (char c : ad.bundle_id)
        check((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.');
    }
  }
  return 0;
}
