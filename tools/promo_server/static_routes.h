#pragma once

#include <httplib.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace dv::promo {

// Files larger than this are not served.
constexpr std::uintmax_t kMaxStaticFile = 64u << 20;

// The content type a file is served with, by its name's ending.
std::string_view contentType(const std::filesystem::path& file);

// Serves the files under `root` (a folder) for every GET that no other route answers: `/`
// and folders answer their index.html. A path that leaves the folder (`..`, a link that points
// out of it) or names a hidden file is refused with 404, as is anything that is not a regular
// file or is larger than `maxFile`. A Range header is answered as byte_ranges.h says.
void addStaticRoutes(httplib::Server& server, const std::filesystem::path& root,
                     std::uintmax_t maxFile = kMaxStaticFile);

}  // namespace dv::promo
