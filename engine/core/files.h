#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace dv {

// The whole of a regular file of at most maxBytes. A folder, a file that cannot be opened or
// read, and one longer than the limit (an endless device included) give nothing, and
// `error` says why in a few words.
std::optional<std::string> readFileLimited(const std::string& path, size_t maxBytes,
                                           std::string& error);

// Writes bytes to path through a temporary file beside it that is renamed over path once every
// byte is written, so a full disk or a failed write leaves no truncated file behind. A path
// that is a folder, a device, a FIFO or a socket is refused and left as it is. False, with
// `error` set, when anything fails; path is then as it was.
bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace dv
