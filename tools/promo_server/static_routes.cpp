#include "tools/promo_server/static_routes.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "tools/promo_server/byte_ranges.h"

namespace dv::promo {

namespace fs = std::filesystem;

namespace {

// Request paths longer than this are refused before they touch the file system.
constexpr size_t kMaxPath = 1024;

// The file a request path names under `root`, or nothing if it names none that may be served.
std::optional<fs::path> fileFor(const fs::path& root, const std::string& path) {
  if (path.empty() || path.size() > kMaxPath || path[0] != '/') return std::nullopt;
  fs::path relative;
  size_t at = 1;
  while (at <= path.size()) {
    size_t end = path.find('/', at);
    if (end == std::string::npos) end = path.size();
    std::string segment = path.substr(at, end - at);
    at = end + 1;
    if (segment.empty()) continue;
    // No parent steps, no hidden files, nothing a file name cannot hold on every platform.
    if (segment[0] == '.' || segment.find_first_of(std::string("\\:\0", 3)) != std::string::npos)
      return std::nullopt;
    relative /= segment;
  }
  std::error_code ec;
  fs::path file = root / relative;
  if (fs::is_directory(file, ec)) file /= "index.html";
  // A link may point anywhere: the file it resolves to must still lie under the root.
  fs::path real = fs::canonical(file, ec);
  if (ec) return std::nullopt;
  auto [rootEnd, realAt] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
  if (rootEnd != root.end() || !fs::is_regular_file(real, ec)) return std::nullopt;
  return real;
}

}  // namespace

std::string_view contentType(const fs::path& file) {
  static const std::map<std::string, std::string_view> kTypes = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".wasm", "application/wasm"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain; charset=utf-8"},
      {".webmanifest", "application/manifest+json"},
  };
  auto it = kTypes.find(file.extension().string());
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

void addStaticRoutes(httplib::Server& server, const fs::path& root, std::uintmax_t maxFile) {
  fs::path base = fs::canonical(root);
  server.Get(".*", [base, maxFile](const httplib::Request& req, httplib::Response& res) {
    auto file = fileFor(base, req.path);
    std::error_code ec;
    if (!file || fs::file_size(*file, ec) > maxFile || ec) {
      res.status = 404;
      res.set_content("not found\n", "text/plain; charset=utf-8");
      return;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
      res.status = 500;
      return;
    }
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fresh build is seen on the next reload.
    res.set_header("Cache-Control", "no-cache");
    answerWithRanges(req, res, std::move(body), std::string(contentType(*file)));
  });
}

}  // namespace dv::promo
