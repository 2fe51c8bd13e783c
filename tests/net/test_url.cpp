/*
 * Checks resolveLink and urlScheme with tables of cases. The first must complete a link with the
 * parts it lacks, taken from the address of the document that holds it; the second must pick the
 * scheme off an absolute address. Rows are judged with EXPECT, so one failing row does not hide
 * the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/net/url.h"

namespace dv {
namespace {

TEST(ResolveLink, ALinkTakesWhatItLacksFromTheDocumentsAddress) {
  struct Case {
    const char* base;
    const char* link;
    const char* resolved;
  };
  // The base loses its query, fragment and last path segment before a relative link is appended:
  // /promo/v2/games.json?x=1#top with icons/a.png gives /promo/v2/icons/a.png.
  const Case cases[] = {
      {"http://10.0.0.2:8642/games.json", "icons/a.png", "http://10.0.0.2:8642/icons/a.png"},
      {"https://cdn.example/promo/v2/games.json?x=1#top", "icons/a.png",
       "https://cdn.example/promo/v2/icons/a.png"},
      {"https://cdn.example/promo/games.json", "/icons/a.png", "https://cdn.example/icons/a.png"},
      {"https://cdn.example/promo/games.json", "//other.example/a.png",
       "https://other.example/a.png"},
      {"https://cdn.example/promo/games.json?x=1", "?y=2",
       "https://cdn.example/promo/games.json?y=2"},
      {"https://cdn.example/games.json#a", "#b", "https://cdn.example/games.json#b"},
      {"http://10.0.0.2:8642", "icons/a.png", "http://10.0.0.2:8642/icons/a.png"},
      {"http://10.0.0.2:8642?list", "icons/a.png", "http://10.0.0.2:8642/icons/a.png"},
      // A link with a scheme stands as it is, whatever the scheme.
      {"http://10.0.0.2/games.json", "HTTPS://store.example/a.png", "HTTPS://store.example/a.png"},
      {"http://10.0.0.2/games.json", "file:///etc/passwd", "file:///etc/passwd"},
      // Nothing to resolve against, or nothing to resolve.
      {"games.json", "icons/a.png", "icons/a.png"},
      {"mailto:x@example", "icons/a.png", "icons/a.png"},
      {"http://10.0.0.2/games.json", "", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.base) + " + " + k.link);
    EXPECT_EQ(resolveLink(k.base, k.link), k.resolved);
  }
}

}  // namespace
TEST(UrlScheme, IsTheAbsoluteAddresssSchemeLowerCased) {
  const std::pair<const char*, const char*> cases[] = {
      {"HTTPS://x/a.png", "https"}, {"http:x", "http"}, {"file:/etc/passwd", "file"},
      {"icons/a.png", ""},          {"/a:b", ""},       {"1http://x", ""},
      {"", ""},                     {"a b:c", ""},
  };
  for (const auto& [url, scheme] : cases) EXPECT_EQ(urlScheme(url), scheme) << url;
}

}  // namespace dv
