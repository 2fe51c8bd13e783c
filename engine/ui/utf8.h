#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dv {

// The code points of UTF-8 text; a malformed sequence becomes U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

}  // namespace dv
