#pragma once

#include <string>
#include <string_view>

namespace dv {

// The address a link in a document names, the document having come from `base` (an absolute
// http or https address): a link with a scheme stands as it is; "//host/x", "/x", "?q", "#f"
// and "x" take what they lack from `base`, a relative path replacing the part after base's
// last '/'. Dot segments are left for the fetch to settle. An empty link, or a base that is
// not absolute, gives the link unchanged.
std::string resolveLink(std::string_view base, std::string_view link);

// The scheme an absolute address starts with ("http" of "HTTP://x"), lower-cased; empty when
// the text starts with none (a relative address).
std::string urlScheme(std::string_view url);

}  // namespace dv
