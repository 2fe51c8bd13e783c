/*
 * Decodes UTF-8 in one pass without ever failing: a bad byte gives a replacement and decoding
 * resumes at the next byte.
 */
#include "engine/ui/utf8.h"

namespace dv {

std::vector<uint32_t> decodeUtf8(std::string_view s) {
  constexpr uint32_t kReplacement = 0xFFFD;
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    // Rejects a stray continuation byte or a sequence cut off by the end.
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // For C3 A9 the lead leaves 3, and 3 << 6 | 0x29 is 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (n & 0x3F);
    }
    // The least value per length rejects overlong forms such as C0 80.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace dv
