/*
 * Asks a real promo server on the loopback for files, ranges and the game list over HTTP, and
 * checks status, headers and bytes. Before each fixture test a fresh folder is written to disk and
 * served with a size limit of kLimit bytes; afterwards the server stops and the folder goes. The
 * last test needs no server: it compares the policy written in the page's own HTML with the one
 * the server sends.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/net/loopback_server.h"
#include "tools/promo_server/promo_routes.h"
#include "tools/promo_server/promo_server.h"
#include "tools/promo_server/static_routes.h"

namespace dv {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& file, const std::string& text) {
  // The stream is a temporary, so the file is flushed and closed when the statement ends, before a
  // request can ask for it.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A page folder inside a scratch folder that also holds a secret beside it, and the promo
// server serving both the list and the folder on the loopback.
struct StaticRoutes : ::testing::Test {
  // The process id and test name keep tests that run at the same time out of each other's folders.
  fs::path scratch =
      fs::temp_directory_path() / ("dv-static-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path dist = scratch / "dist";
  test::LoopbackServerOf<promo::PromoServer> studio;
  static constexpr std::uintmax_t kLimit = 1000;

  // kLimit bytes, each telling where it is.
  static std::string counting() {
    std::string bytes;
    // Neighbouring bytes differ, so a range that is off by one shows in the body: byte 700 holds
    // 700 - 2 * 251 = 198 and byte 701 holds 199.
    for (size_t i = 0; i < kLimit; ++i) bytes += static_cast<char>(i % 251);
    return bytes;
  }

  void SetUp() override {
    // Leftovers of an earlier run must go first, as create_symlink throws if the link already
    // exists.
    fs::remove_all(scratch);
    write(dist / "index.html", "<!doctype html>page");
    write(dist / "game.js", "var Module;");
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    write(dist / "game.wasm", std::string("\0asm", 4));
    write(dist / "levels" / "index.html", "levels");
    write(dist / "levels" / "data.bin", "bin");
    write(dist / ".env", "hidden");
    // One byte over the limit here and exactly at it in small.bin: the first must be refused, the
    // second served.
    write(dist / "big.bin", std::string(kLimit + 1, 'x'));
    write(dist / "small.bin", std::string(kLimit, 'x'));
    write(dist / "counting.bin", counting());
    write(scratch / "secret.txt", "secret");
    fs::create_symlink(scratch / "secret.txt", dist / "link-out");
    fs::create_symlink(dist / "game.js", dist / "link-in.js");
    studio.bind();
    promo::addPromoRoutes(studio.server());
    promo::addStaticRoutes(studio.server(), dist, kLimit);
    studio.start();
  }
  void TearDown() override {
    // The server stops before its files are deleted, so no request runs over a half-removed
    // folder.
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
    EXPECT_TRUE(res->body == k.body);
  }
}

TEST_F(StaticRoutes, RefusesWhatLeavesTheFolderIsHiddenOrTooLarge) {
  // The climbs out of the folder come plain and escaped: %2e is a dot, %2f a slash, %5c a
  // backslash and %00 a zero byte. The link, the hidden file and the oversized one do exist, yet
  // get the same 404 as a missing file.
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
    // The status alone would not show a refusal that still carried the file's text.
    EXPECT_EQ(res->body.find("secret"), std::string::npos);
  }
  // A single name of 2000 characters is longer than common file systems accept, so looking it up
  // can fail with an error instead of finding nothing. The server must still answer; which refusal
  // it picks is left open.
  std::string longPath = "/" + std::string(2000, 'a');
  auto res = c.Get(longPath.c_str());
  ASSERT_TRUE(res);
  EXPECT_NE(res->status, 200);
}

TEST_F(StaticRoutes, TheListAndIconsStayBesideTheFolder) {
  auto c = client();
  auto list = c.Get("/games.json");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->get_header_value("Content-Type"), "application/json");
  // The icon's address is relative, so the list needs no host name in it.
  EXPECT_NE(list->body.find(R"("image_url":"icons/tractor-rush.png")"), std::string::npos)
      << list->body;
  auto png = c.Get("/icons/tractor-rush.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->get_header_value("Content-Type"), "image/png");
}

// A cache in front of the server keeps one list for every client: what one request's Host
// header says must not reach it.
TEST_F(StaticRoutes, TheListIsTheSameWhateverHostTheRequestNames) {
  auto c = client();
  auto plain = c.Get("/games.json");
  ASSERT_TRUE(plain);
  for (const char* host : {"evil.example", "192.168.1.20:8642", "[fe80::1]:8642"}) {
    SCOPED_TRACE(host);
    auto list = c.Get("/games.json", {{"Host", host}});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->body, plain->body);
  }
  EXPECT_EQ(plain->body.find("127.0.0.1"), std::string::npos) << plain->body;
}

TEST_F(StaticRoutes, AnswersAFewRangesAndNeverMore) {
  std::string file = counting();
  std::string manyWholes = "bytes=0-";
  for (int i = 0; i < 2600; ++i) manyWholes += ",0-";
  std::string manySmall = "bytes=0-0";
  // Bytes 0, 2, 4 up to 998 make 500 ranges with a gap after each, so none merge and the whole
  // file comes back with 200. The 2601 copies of 0- above merge into one range and stay a 206.
  for (int i = 2; i < 1000; i += 2) manySmall += "," + std::to_string(i) + "-" + std::to_string(i);
  struct Case {
    std::string range;
    int status;
    std::string contentRange;
    std::string body;
  };
  const Case cases[] = {
      {"bytes=10-19", 206, "bytes 10-19/1000", file.substr(10, 10)},
      {"bytes=-5", 206, "bytes 995-999/1000", file.substr(995)},
      {"bytes=990-", 206, "bytes 990-999/1000", file.substr(990)},
      {manyWholes, 206, "bytes 0-999/1000", file},
      {manySmall, 200, "", file},
      {"bytes=1000-", 416, "bytes */1000", ""},
  };
  auto c = client();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.range.substr(0, 40));
    auto res = c.Get("/counting.bin", {{"Range", k.range}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, k.status);
    EXPECT_EQ(res->get_header_value("Content-Range"), k.contentRange);
    EXPECT_EQ(res->body.size(), k.body.size());
    EXPECT_TRUE(res->body == k.body);
  }
  // A few ranges apart come as the parts of one answer.
  auto res = c.Get("/counting.bin", {{"Range", "bytes=700-701,0-2,1-3"}});
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 206);
  std::string type = res->get_header_value("Content-Type");
  std::string prefix = "multipart/byteranges; boundary=";
  ASSERT_EQ(type.substr(0, prefix.size()), prefix);
  // The server picks the boundary, so it is read from the header; in the body each use of it
  // starts with two more dashes.
  std::string boundary = "--" + type.substr(prefix.size());
  std::string part = "\r\nContent-Type: application/octet-stream\r\nContent-Range: ";
  // 0-2 and 1-3 overlap and become 0-3, four bytes, which comes before 700-701 although it was
  // asked for later. The closing boundary ends in two dashes.
  EXPECT_EQ(res->body, boundary + part + "bytes 0-3/1000\r\n\r\n" + file.substr(0, 4) + "\r\n" +
                           boundary + part + "bytes 700-701/1000\r\n\r\n" + file.substr(700, 2) +
                           "\r\n" + boundary + "--\r\n");
}

TEST_F(StaticRoutes, EveryAnswerForbidsFramingAndSniffing) {
  auto c = client();
  // The last path is a 404: refusals must carry these headers too.
  for (const char* path : {"/", "/game.wasm", "/games.json", "/icons/sheep-dash.png", "/.env"}) {
    SCOPED_TRACE(path);
    auto res = c.Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Content-Security-Policy"), promo::kPagePolicy);
    EXPECT_EQ(res->get_header_value("X-Frame-Options"), "DENY");
    EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
  }
  std::string policy = promo::kPagePolicy;
  // The loop compares the header only with the constant, so the directives that matter are looked
  // for in the constant itself.
  EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos);
  EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval'"), std::string::npos);
}

// A static host that sends no policy still has the page's own: the same one, less what only a
// header can say.
TEST(PagePolicy, ThePageCarriesTheServersPolicyButFrameAncestors) {
  std::ifstream in(DV_PAGE_HTML);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string start = R"(<meta http-equiv="Content-Security-Policy" content=")";
  size_t at = page.find(start);
  // A page file that cannot be opened reads as empty text and fails here, with its path in the
  // message.
  ASSERT_NE(at, std::string::npos) << DV_PAGE_HTML;
  at += start.size();
  std::string meta = page.substr(at, page.find('"', at) - at);
  std::string header = promo::kPagePolicy;
  std::string frames = "; frame-ancestors 'none'";
  // Browsers ignore frame-ancestors in a meta tag, so the page leaves it out. It must stay the
  // last directive of the header, since the comparison below cuts it off the end.
  ASSERT_EQ(header.substr(header.size() - frames.size()), frames);
  EXPECT_EQ(meta, header.substr(0, header.size() - frames.size()));
}

}  // namespace
}  // namespace dv
