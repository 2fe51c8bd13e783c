// Fetches each address given, a frame at a time as the game does, and prints one JSON line a
// request ({"url", "status", "error", "bytes", "body"}), then {"sent": N}.
// usage: http-fetch-probe [--timeout-ms N] LIMIT URL [LIMIT URL ...]
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/http_client.h"

namespace {

dv::HttpClient* client = nullptr;
std::vector<std::shared_ptr<dv::HttpRequest>> requests;

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

void frame() {
  client->beginFrame();
  for (const auto& r : requests)
    if (!r->done()) return;
  for (const auto& r : requests) {
    std::printf("{\"url\": %s, \"status\": %ld, \"error\": %s, \"bytes\": %zu, \"body\": %s}\n",
                quoted(r->url()).c_str(), r->status(), quoted(r->error()).c_str(), r->body().size(),
                quoted(r->body().substr(0, 64)).c_str());
  }
  std::printf("{\"sent\": %d}\n", client->requestsSent());
  std::fflush(stdout);
  emscripten_force_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  static dv::HttpClient http;
  client = &http;
  int i = 1;
  if (i + 1 < argc && std::string(argv[i]) == "--timeout-ms") {
    auto ms = std::chrono::milliseconds(std::atoi(argv[i + 1]));
    http.setTimeouts(ms, ms);
    i += 2;
  }
  for (; i + 1 < argc; i += 2)
    requests.push_back(http.get(argv[i + 1], static_cast<size_t>(std::atol(argv[i]))));
  emscripten_set_main_loop(frame, 60, false);
  return 0;
}
