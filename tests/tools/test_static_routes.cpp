/*
 * Runs the promo server on the loopback over a scratch page folder and checks its answers through
 * a real HTTP client. Each test gets a new folder and server from SetUp, and TearDown removes
 * both. The tests cover files that must be served with their type, paths that must be refused, and
 * the game list, whose icon addresses follow the request's Host header when it is a plain address.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/net/loopback_server.h"
#include "tools/promo_server/promo_routes.h"
#include "tools/promo_server/static_routes.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, so a nested file needs no setup of its own. Binary mode
// keeps the bytes and the length exactly as given, which the size limit cases count on.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A page folder inside a scratch folder that also holds a secret beside it, and the promo
// server serving both the list and the folder on the loopback.
struct StaticRoutes : ::testing::Test {
  // The process id and the test name keep tests that run at the same time out of each other's
  // folders.
  fs::path scratch =
      fs::temp_directory_path() / ("dv-static-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path dist = scratch / "dist";
  test::LoopbackServer studio;
  // The largest file served, in bytes, and the limit is inclusive: small.bin with 1000 bytes is
  // served, big.bin with 1001 is not.
  static constexpr std::uintmax_t kLimit = 1000;

  void SetUp() override {
    fs::remove_all(scratch);
    write(dist / "index.html", "<!doctype html>page");
    write(dist / "game.js", "var Module;");
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end.
    write(dist / "game.wasm", std::string("\0asm", 4));
    write(dist / "levels" / "index.html", "levels");
    write(dist / "levels" / "data.bin", "bin");
    write(dist / ".env", "hidden");
    write(dist / "big.bin", std::string(kLimit + 1, 'x'));
    write(dist / "small.bin", std::string(kLimit, 'x'));
    write(scratch / "secret.txt", "secret");
    // Both links lie inside the folder and differ only in where they lead: link-out must be
    // refused and link-in.js served.
    fs::create_symlink(scratch / "secret.txt", dist / "link-out");
    fs::create_symlink(dist / "game.js", dist / "link-in.js");
    studio.bind();
    promo::addPromoRoutes(studio.server(), studio.base());
    promo::addStaticRoutes(studio.server(), dist, kLimit);
    studio.start();
  }
  void TearDown() override {
    // The server stops before its folder is deleted, so no request can meet a half-removed tree.
    studio.stop();
    fs::remove_all(scratch);
  }
  httplib::Client client() {
    httplib::Client c("127.0.0.1", studio.port());
    c.set_url_encode(false);  // the paths go out exactly as written
    return c;
  }
};

TEST_F(StaticRoutes, ServesTheFolderWithEachFilesType) {
  struct Case {
    const char* path;
    const char* type;
    std::string body;
  };
  // A folder answers with its index.html with or without the closing slash, a doubled slash counts
  // as one, and an extension such as .bin gets the general binary type.
  const Case cases[] = {
      {"/", "text/html; charset=utf-8", "<!doctype html>page"},
      {"/index.html", "text/html; charset=utf-8", "<!doctype html>page"},
      {"/game.js", "text/javascript; charset=utf-8", "var Module;"},
      {"/game.wasm", "application/wasm", std::string("\0asm", 4)},
      {"/levels/", "text/html; charset=utf-8", "levels"},
      {"/levels", "text/html; charset=utf-8", "levels"},
      {"/levels//data.bin", "application/octet-stream", "bin"},
      {"/link-in.js", "text/javascript; charset=utf-8", "var Module;"},
      {"/small.bin", "application/octet-stream", std::string(kLimit, 'x')},
  };
  auto c = client();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.path);
    auto res = c.Get(k.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), k.type);
    EXPECT_EQ(res->body, k.body);
  }
}

TEST_F(StaticRoutes, RefusesWhatLeavesTheFolderIsHiddenOrTooLarge) {
  // Escapes hide the same steps from a check on the raw text: %2e is a dot, %2f a slash, %5c a
  // backslash and %00 a zero byte.
  const char* paths[] = {
      "/../secret.txt",
      "/%2e%2e/secret.txt",
      "/levels/../../secret.txt",
      "/..%2fsecret.txt",
      "/levels/..%5c..%5csecret.txt",
      "/link-out",
      "/.env",
      "/missing.js",
      "/big.bin",
      "/game.js%00.html",
      "/C:%5csecret.txt",
  };
  auto c = client();
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    auto res = c.Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // Several of the paths contain this word themselves, so an error page that repeated the path
    // would fail here too.
    EXPECT_EQ(res->body.find("secret"), std::string::npos);
  }
  std::string longPath = "/" + std::string(2000, 'a');
  auto res = c.Get(longPath.c_str());
  ASSERT_TRUE(res);
  EXPECT_NE(res->status, 200);
}

// The fixture writes neither games.json nor an icons folder, so both answers must come from the
// promo routes.
TEST_F(StaticRoutes, TheListAndIconsStayBesideTheFolder) {
  auto c = client();
  auto list = c.Get("/games.json");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->get_header_value("Content-Type"), "application/json");
  std::string icon = studio.base() + "/icons/tractor-rush.png";
  EXPECT_NE(list->body.find("\"image_url\":\"" + icon + "\""), std::string::npos) << list->body;
  auto png = c.Get("/icons/tractor-rush.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
}

TEST_F(StaticRoutes, TheListPointsAtTheAddressTheRequestCameTo) {
  struct Case {
    const char* host;
    std::string base;
  };
  const Case cases[] = {
      {"192.168.1.20:8642", "http://192.168.1.20:8642"},
      {"farm.local:8642", "http://farm.local:8642"},
      {"[fe80::1]:8642", "http://[fe80::1]:8642"},
      // Anything else is not an address: the server's own stands.
      {"evil.example/x?", studio.base()},
      {"a\"b", studio.base()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.host);
    auto c = client();
    auto list = c.Get("/games.json", {{"Host", k.host}});
    ASSERT_TRUE(list);
    EXPECT_NE(list->body.find("\"image_url\":\"" + k.base + "/icons/"), std::string::npos)
        << list->body;
  }
}

}  // namespace
}  // namespace dv
