#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/core/subsystem.h"

namespace dv {

class World;

// One HTTP GET. It is done once a response arrived or the exchange failed; the client fills it
// in its frame step, so a sequence sees it change only between frames.
class HttpRequest {
 public:
  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  // The response's status, 0 when no response arrived.
  long status() const { return status_; }
  const std::string& body() const { return body_; }
  // Why the exchange failed (refused address, no connection, timeout, body too large, TLS);
  // empty when a whole response arrived, whatever its status.
  const std::string& error() const { return error_; }
  bool networkError() const { return done_ && !error_.empty(); }
  // A whole response with status 200.
  bool succeeded() const { return done_ && error_.empty() && status_ == 200; }
  // For one log line: the status, the error and the start of the response, with control
  // characters replaced.
  std::string summary() const;

 private:
  friend class HttpClient;
  std::string url_;
  std::string body_;
  std::string error_;
  long status_ = 0;
  bool done_ = false;
  size_t maxBodyBytes_ = 0;
  bool overLimit_ = false;
  void* easy_ = nullptr;  // the transfer while it runs
  char errorBuffer_[256] = {};
};

// HTTP GET on libcurl's multi interface, advanced once a frame on the main thread. Only http
// and https addresses are fetched, redirects stay on those schemes and stop after five, TLS
// peers are verified, and a server that never answers ends as a timeout. Every body has a
// size limit; a larger one ends the request as a network error.
class HttpClient : public Subsystem {
 public:
  static constexpr size_t kListBodyLimit = 256 * 1024;
  static constexpr size_t kImageBodyLimit = 2 * 1024 * 1024;
  static constexpr int kMaxRedirects = 5;

  HttpClient();
  explicit HttpClient(World&) : HttpClient() {}
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET with no headers or body of the game's own. An address that is not http or
  // https comes back already done with an error, and is not sent.
  std::shared_ptr<HttpRequest> get(const std::string& url, size_t maxBodyBytes);

  // For requests started from now on. connect: until the server accepts; total: the whole
  // exchange, redirects included.
  void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
  std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
  std::chrono::milliseconds totalTimeout() const { return totalTimeout_; }

  // Moves every transfer on and finishes those that ended. Never blocks.
  void beginFrame() override;
  // Blocks up to `timeout` until every request in flight has ended (tools and tests, which
  // want each exchange to settle between two frames).
  void settle(std::chrono::milliseconds timeout);

  // Requests sent since start, and the address of the latest.
  int requestsSent() const { return sent_; }
  const std::string& lastUrl() const { return lastUrl_; }
  size_t inFlight() const { return running_.size(); }

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* request);
  void collectFinished();
  void finish(HttpRequest& r, int curlResult);
  void drop(HttpRequest& r);
  // Drops the requests that only this client still holds.
  void dropAbandoned();
  // Lets go of the requests that are done.
  void forgetFinished();

  void* multi_ = nullptr;
  std::vector<std::shared_ptr<HttpRequest>> running_;
  std::chrono::milliseconds connectTimeout_{10000};
  std::chrono::milliseconds totalTimeout_{30000};
  int sent_ = 0;
  std::string lastUrl_;
};

// Waits in a sequence until the request is done: `co_await waitFor(request);`.
WaitAwaiter waitFor(std::shared_ptr<HttpRequest> request);

}  // namespace dv
