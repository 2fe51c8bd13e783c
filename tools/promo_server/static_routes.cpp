#include "tools/promo_server/static_routes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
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

std::string randomBoundary() {
  std::random_device random;
  char text[33];
  std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random(), random(), random(), random());
  return text;
}

std::string contentRange(const ByteRange& r, size_t size) {
  return "bytes " + std::to_string(r.first) + "-" + std::to_string(r.last) + "/" +
         std::to_string(size);
}

// Answers `req` with `body` (of type `type`): the whole of it with 200, the one range or the
// few ranges its Range header asks for with 206, or 416 when none lies inside it.
void answerWithRanges(const httplib::Request& req, httplib::Response& res, std::string body,
                      const std::string& type) {
  res.set_header("Accept-Ranges", "bytes");
  RangeAnswer answer;
  if (req.has_header("Range")) answer = answerRanges(req.get_header_value("Range"), body.size());
  switch (answer.kind) {
    case RangeAnswer::Kind::Whole:
      res.status = 200;
      res.set_content(std::move(body), type);
      return;
    case RangeAnswer::Kind::Unsatisfiable:
      res.status = 416;
      res.set_header("Content-Range", "bytes */" + std::to_string(body.size()));
      return;
    case RangeAnswer::Kind::Parts:
      break;
  }
  res.status = 206;
  if (answer.parts.size() == 1) {
    const ByteRange& r = answer.parts.front();
    res.set_header("Content-Range", contentRange(r, body.size()));
    res.set_content(body.substr(r.first, r.last - r.first + 1), type);
    return;
  }
  std::string boundary = randomBoundary();
  std::string parts;
  for (const ByteRange& r : answer.parts) {
    parts += "--" + boundary + "\r\nContent-Type: " + type +
             "\r\nContent-Range: " + contentRange(r, body.size()) + "\r\n\r\n";
    parts.append(body, r.first, r.last - r.first + 1);
    parts += "\r\n";
  }
  parts += "--" + boundary + "--\r\n";
  res.set_content(std::move(parts), "multipart/byteranges; boundary=" + boundary);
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
