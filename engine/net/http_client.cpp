/*
 * Runs HTTP GETs without blocking the frame, by driving libcurl's multi interface. get checks the
 * address, sets up an easy handle and puts the request in running_; beginFrame or settle then
 * moves the transfers on, and collectFinished passes each ended one to finish, which records the
 * outcome and frees the handle. running_ shares ownership of a request for as long as curl holds
 * raw pointers to it, so a handle must be dropped before its request leaves the list.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/log.h"

namespace dv {

namespace {

CURLM* multiOf(void* m) {
  return static_cast<CURLM*>(m);
}

void initCurlOnce() {
  // curl_global_init sets up state for the whole process, so it runs once however many clients are
  // made.
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
      logError("http: curl_global_init failed");
  });
}

// The scheme of an address curl can parse, lower-cased; empty when it cannot.
std::string schemeOf(const std::string& url) {
  std::string scheme;
  CURLU* u = curl_url();
  if (!u) return scheme;
  char* part = nullptr;
  // With no flags set, curl does not guess a missing scheme, so an address without one fails here
  // and get refuses it.
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) {
    scheme = part;
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  curl_free(part);
  curl_url_cleanup(u);
  return scheme;
}

}  // namespace

HttpClient::HttpClient() {
  initCurlOnce();
  // If this fails, get marks each request done with an error and running_ stays empty, so
  // beginFrame and settle return before using the null handle.
  multi_ = curl_multi_init();
  if (!multi_) logError("http: curl_multi_init failed; requests will fail");
}

HttpClient::~HttpClient() {
  // Each easy handle has to leave the multi handle and be freed before curl_multi_cleanup.
  for (auto& r : running_) drop(*r);
  running_.clear();
  if (multi_) curl_multi_cleanup(multiOf(multi_));
}

size_t HttpClient::onBody(char* data, size_t size, size_t count, void* request) {
  auto* r = static_cast<HttpRequest*>(request);
  size_t n = size * count;
  // Counts the bytes as they arrive, which also covers a response that declares no length. With a
  // limit of 100 and 60 bytes held, a chunk of 50 is refused whole and the body stays at 60.
  if (r->body_.size() + n > r->maxBodyBytes_) {
    r->overLimit_ = true;
    return 0;  // curl ends the transfer with a write error
  }
  r->body_.append(data, n);
  return n;
}

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, size_t maxBodyBytes) {
  auto r = std::make_shared<HttpRequest>();
  r->url_ = url;
  r->maxBodyBytes_ = maxBodyBytes;
  std::string scheme = schemeOf(url);
  if (scheme != "http" && scheme != "https") {
    r->error_ = "refused address (only http and https are fetched)";
    r->done_ = true;
    return r;
  }
  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) {
    r->error_ = "could not start a transfer";
    r->done_ = true;
    logError("http: curl_easy_init failed");
    return r;
  }
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // The scheme check above sees only the first address; this one holds for every redirect.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
  // A declared length over the limit is refused before any of the body is read.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::onBody);
  // curl keeps this raw pointer, which stays valid when running_ grows because the request itself
  // lives on the heap.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r->errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
  if (curl_multi_add_handle(multiOf(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    r->error_ = "could not start a transfer";
    r->done_ = true;
    logError("http: curl_multi_add_handle failed");
    return r;
  }
  r->easy_ = easy;
  running_.push_back(r);
  // Counted only once curl has accepted the transfer, so a refused address changes neither sent_
  // nor lastUrl_.
  ++sent_;
  lastUrl_ = url;
  return r;
}

// Does nothing when the handle is already gone, so a second call is harmless. It leaves done_ to
// the caller.
void HttpClient::drop(HttpRequest& r) {
  if (!r.easy_) return;
  curl_multi_remove_handle(multiOf(multi_), static_cast<CURL*>(r.easy_));
  curl_easy_cleanup(static_cast<CURL*>(r.easy_));
  r.easy_ = nullptr;
}

void HttpClient::finish(HttpRequest& r, int curlResult) {
  auto* easy = static_cast<CURL*>(r.easy_);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  r.status_ = status;
  // Comes first because a body cut off by onBody reaches here as a plain write error, and the size
  // message says more. An HTTP status such as 404 is no curl error, so error_ stays empty and the
  // body is kept.
  if (r.overLimit_ || curlResult == CURLE_FILESIZE_EXCEEDED) {
    r.error_ = "body larger than " + std::to_string(r.maxBodyBytes_) + " bytes";
  } else if (curlResult != CURLE_OK) {
    r.error_ =
        r.errorBuffer_[0] ? r.errorBuffer_ : curl_easy_strerror(static_cast<CURLcode>(curlResult));
  }
  // A failed request never exposes part of a body.
  if (!r.error_.empty()) r.body_.clear();
  drop(r);
  r.done_ = true;
}

void HttpClient::collectFinished() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    HttpRequest* r = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &r);
    // The result is passed by value, as finish removes the handle and msg is not valid after that.
    if (r) finish(*r, msg->data.result);
  }
  // Also clears the requests dropAbandoned marked done, for which curl reports no message.
  forgetFinished();
}

void HttpClient::beginFrame() {
  if (running_.empty()) return;
  // Goes before the perform step, so no more work is spent on requests that nobody else holds.
  dropAbandoned();
  int still = 0;
  curl_multi_perform(multiOf(multi_), &still);
  collectFinished();
}

void HttpClient::settle(std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!running_.empty()) {
    auto now = std::chrono::steady_clock::now();
    if (now >= end) return;
    int still = 0;
    curl_multi_perform(multiOf(multi_), &still);
    collectFinished();
    if (running_.empty()) return;
    // Polling wakes early on network activity and lasts at most 50 ms: with 120 ms left it waits
    // up to 50, with 20 left up to 20.
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
    curl_multi_poll(multiOf(multi_), nullptr, 0,
                    static_cast<int>(std::min<long long>(wait.count(), 50)), nullptr);
  }
}

}  // namespace dv
