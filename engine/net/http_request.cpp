// What every HTTP client build shares: its settings, its log lines and the wait for a request.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/net/http_client.h"

namespace dv {

namespace {

// At most this much of a response goes into a log line.
constexpr size_t kLoggedBodyLength = 200;

std::string printable(std::string_view text, size_t most) {
  std::string out;
  for (char c : text.substr(0, most)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (text.size() > most) out += "...";
  return out;
}

}  // namespace

std::string HttpRequest::summary() const {
  return "status " + std::to_string(status_) + ", error \"" + printable(error_, kLoggedBodyLength) +
         "\", response \"" + printable(body_, kLoggedBodyLength) + "\"";
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
  connectTimeout_ = connect;
  totalTimeout_ = total;
}

void HttpClient::dropAbandoned() {
  // A request nobody waits for any more (its sequence stopped) is not worth finishing.
  for (auto& r : running_)
    if (r.use_count() == 1) {
      drop(*r);
      r->done_ = true;
    }
}

void HttpClient::forgetFinished() {
  running_.erase(
      std::remove_if(running_.begin(), running_.end(), [](const auto& r) { return r->done_; }),
      running_.end());
}

WaitAwaiter waitFor(std::shared_ptr<HttpRequest> request) {
  return waitUntil([request = std::move(request)] { return request->done(); });
}

}  // namespace dv
