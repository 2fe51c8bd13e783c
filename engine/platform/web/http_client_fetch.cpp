// The HTTP client in the browser: the same requests, limits and checks as on the desktop, sent
// through the browser's fetch (http_fetch.js) and polled once a frame.
#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url.h"

extern "C" {
int dv_fetch_start(const char* url, int timeoutMs, int maxBytes);
int dv_fetch_outcome(int id);
int dv_fetch_status(int id);
int dv_fetch_body_size(int id);
void dv_fetch_copy_body(int id, char* into);
void dv_fetch_message(int id, char* into, int capacity);
void dv_fetch_close(int id);
}

namespace dv {

namespace {

// As http_fetch.js reports them.
enum Outcome { kRunning = 0, kComplete = 1, kTooLarge = 2, kTimedOut = 3, kFailed = 4 };

int handleOf(void* transfer) {
  return static_cast<int>(reinterpret_cast<intptr_t>(transfer));
}

}  // namespace

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
  for (auto& r : running_) drop(*r);
  running_.clear();
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, size_t maxBodyBytes) {
  auto r = std::make_shared<HttpRequest>();
  r->url_ = url;
  r->maxBodyBytes_ = maxBodyBytes;
  // A relative address would be fetched from the page's own site: refused like any other.
  std::string scheme = urlScheme(url);
  if (scheme != "http" && scheme != "https") {
    r->error_ = "refused address (only http and https are fetched)";
    r->done_ = true;
    return r;
  }
  // The browser has no separate connect stage to time: the whole exchange has the total.
  int id = dv_fetch_start(url.c_str(), static_cast<int>(totalTimeout_.count()),
                          static_cast<int>(std::min<size_t>(maxBodyBytes, INT32_MAX)));
  r->easy_ = reinterpret_cast<void*>(static_cast<intptr_t>(id));
  running_.push_back(r);
  ++sent_;
  lastUrl_ = url;
  return r;
}

void HttpClient::drop(HttpRequest& r) {
  if (!r.easy_) return;
  dv_fetch_close(handleOf(r.easy_));
  r.easy_ = nullptr;
}

void HttpClient::finish(HttpRequest& r, int outcome) {
  int id = handleOf(r.easy_);
  r.status_ = dv_fetch_status(id);
  switch (outcome) {
    case kComplete:
      r.body_.resize(static_cast<size_t>(dv_fetch_body_size(id)));
      if (!r.body_.empty()) dv_fetch_copy_body(id, r.body_.data());
      break;
    case kTooLarge:
      r.error_ = "body larger than " + std::to_string(r.maxBodyBytes_) + " bytes";
      break;
    case kTimedOut:
      r.error_ = "timed out after " + std::to_string(totalTimeout_.count()) + " ms";
      break;
    default:
      dv_fetch_message(id, r.errorBuffer_, sizeof r.errorBuffer_);
      r.error_ = std::string("no response (") + r.errorBuffer_ + ")";
      break;
  }
  if (!r.error_.empty()) r.body_.clear();
  drop(r);
  r.done_ = true;
}

void HttpClient::collectFinished() {
  for (auto& r : running_) {
    if (r->done_) continue;
    int outcome = dv_fetch_outcome(handleOf(r->easy_));
    if (outcome != kRunning) finish(*r, outcome);
  }
  forgetFinished();
}

void HttpClient::beginFrame() {
  if (running_.empty()) return;
  dropAbandoned();
  collectFinished();
}

// The page cannot wait: a fetch moves on only once control returns to the browser. What has
// ended is collected; the rest settles in later frames.
void HttpClient::settle(std::chrono::milliseconds) {
  collectFinished();
}

}  // namespace dv
