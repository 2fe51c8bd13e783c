/*
 * Resolves a link by cutting the base address where the link takes over and joining the two as
 * text. schemeLength() decides whether a text counts as absolute. resolveLink() shortens the base
 * from the right, fragment, then query, then path, and returns as soon as the link's first
 * characters show how much to keep.
 */
#include "engine/net/url.h"

#include <cctype>

namespace dv {

namespace {

// The length of the text's scheme and its ':', or 0 when it starts with none.
size_t schemeLength(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
  for (size_t i = 1; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ':') return i + 1;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

}  // namespace

std::string urlScheme(std::string_view url) {
  std::string scheme(url.substr(0, schemeLength(url)));
  if (!scheme.empty()) scheme.pop_back();
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme;
}

std::string resolveLink(std::string_view base, std::string_view link) {
  size_t scheme = schemeLength(base);
  if (link.empty() || schemeLength(link) > 0 || scheme == 0 || base.substr(scheme, 2) != "//")
    return std::string(link);
  // Cut before anything else is searched for, since a fragment may itself contain '?' or '/'.
  base = base.substr(0, base.find('#'));
  if (link[0] == '#') return std::string(base) + std::string(link);
  std::string_view withoutQuery = base.substr(0, base.find('?'));
  if (link[0] == '?') return std::string(withoutQuery) + std::string(link);
  if (link.substr(0, 2) == "//") return std::string(base.substr(0, scheme)) + std::string(link);
  // Starts after the "//", so that the first '/' found begins the path.
  size_t pathAt = withoutQuery.find('/', scheme + 2);
  std::string_view origin = withoutQuery.substr(0, pathAt);
  if (link[0] == '/') return std::string(origin) + std::string(link);
  // With a base path of /a/b and the link c, the folder is /a/ and the result ends in /a/c. A base
  // without a path gets "/", which keeps the link apart from the host.
  std::string_view folder = pathAt == std::string_view::npos
                                ? std::string_view("/")
                                : withoutQuery.substr(pathAt, withoutQuery.rfind('/') - pathAt + 1);
  return std::string(origin) + std::string(folder) + std::string(link);
}

}  // namespace dv
