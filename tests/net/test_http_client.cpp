/*
 * Runs the HTTP client against real servers on the loopback address, covering answers, refused
 * addresses, redirects, size limits, timeouts, dropped requests and TLS. The fixture sets up its
 * routes before the server starts, and most tests go through fetch, which sends one request and
 * lets the client settle before the result is read. A failure to get an answer shows as a network
 * error with status 0 or an error text, apart from an HTTP error status. One test drives the
 * client from a world's frames instead, through a sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "tests/net/loopback_server.h"

namespace dv {
namespace {

using namespace std::chrono_literals;
using test::LoopbackServer;

struct HttpClientTest : ::testing::Test {
  LoopbackServer http;
  HttpClient client;

  void SetUp() override {
    auto& s = http.server();
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    // /hop/N redirects N times before it arrives.
    s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      // The route pattern admits digits only, so stoi has a number to read; /hop/2 goes to /hop/1,
      // then /hop/0, which answers.
      int n = std::stoi(req.matches[1]);
      if (n == 0)
        res.set_content("arrived", "text/plain");
      else
        res.set_redirect("/hop/" + std::to_string(n - 1));
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/passwd");
    });
    s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("ftp://127.0.0.1/list");
    });
    s.Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    // No length announced: the limit has to hold while the body streams in.
    s.Get(R"(/stream/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      size_t total = std::stoul(req.matches[1]);
      res.set_chunked_content_provider(
          "text/plain", [total, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
            std::string chunk(std::min<size_t>(4096, total - sent), 'y');
            sent += chunk.size();
            sink.write(chunk.data(), chunk.size());
            // Without done() the chunked body would have no end and the client would go on
            // waiting.
            if (sent == total) sink.done();
            return true;
          });
    });
    http.start();
  }

  // The caller gets the shared request back and so keeps it alive; a request that nobody holds is
  // dropped. The 10 s is far above what a loopback answer needs.
  std::shared_ptr<HttpRequest> fetch(const std::string& url, size_t limit = 1024) {
    auto r = client.get(url, limit);
    client.settle(10s);
    return r;
  }
};

TEST_F(HttpClientTest, AnswersCarryStatusAndBody) {
  auto ok = fetch(http.url("/ok"));
  ASSERT_TRUE(ok->done());
  EXPECT_TRUE(ok->succeeded());
  EXPECT_EQ(ok->status(), 200);
  EXPECT_EQ(ok->body(), "hello");
  EXPECT_EQ(ok->error(), "");

  auto missing = fetch(http.url("/missing"));
  // A 404 is still an answer: it does not count as success, but it is no network error either, and
  // its body is kept.
  EXPECT_FALSE(missing->succeeded());
  EXPECT_FALSE(missing->networkError());
  EXPECT_EQ(missing->status(), 404);
  EXPECT_EQ(missing->body(), "no such page");

  EXPECT_EQ(client.requestsSent(), 2);
  EXPECT_EQ(client.lastUrl(), http.url("/missing"));
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAddressesAreSent) {
  // Other schemes, text with no scheme, and a web address that lacks its colon.
  for (const char* url : {"ftp://127.0.0.1/list", "file:///etc/passwd", "gopher://127.0.0.1/",
                          "dict://127.0.0.1:11211/stats", "javascript:alert(1)", "", "games.json",
                          "http//127.0.0.1/"}) {
    SCOPED_TRACE(url);
    auto r = client.get(url, 1024);
    // No settle here: a refused address must be done as soon as get returns, with nothing sent or
    // in flight.
    EXPECT_TRUE(r->done());
    EXPECT_TRUE(r->networkError());
    EXPECT_EQ(r->status(), 0);
  }
  EXPECT_EQ(client.requestsSent(), 0);
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreFollowedUpToFive) {
  // /hop/5 needs five redirects to reach /hop/0, the most that are followed; /hop/6 needs a sixth
  // and fails.
  auto five = fetch(http.url("/hop/5"));
  EXPECT_TRUE(five->succeeded());
  EXPECT_EQ(five->body(), "arrived");

  auto six = fetch(http.url("/hop/6"));
  EXPECT_THAT(six->error(), ::testing::HasSubstr("redirects"));
  EXPECT_EQ(six->body(), "");
}

TEST_F(HttpClientTest, RedirectsStayOnHttp) {
  for (const char* path : {"/to-file", "/to-ftp"}) {
    SCOPED_TRACE(path);
    auto r = fetch(http.url(path));
    // The first address is plain HTTP and passes the check in get, so the target of the redirect
    // has to be checked as well.
    EXPECT_TRUE(r->networkError());
    EXPECT_EQ(r->body(), "");
  }
}

TEST_F(HttpClientTest, BodiesOverTheLimitEndAsNetworkErrors) {
  struct Case {
    const char* path;
    bool fits;
  };
  // A body of exactly 1024 bytes fits and one more byte does not. The streamed cases announce no
  // length, so only counting the bytes as they arrive can stop the 70000.
  for (Case c : {Case{"/sized/1024", true}, Case{"/sized/1025", false}, Case{"/stream/1024", true},
                 Case{"/stream/70000", false}}) {
    SCOPED_TRACE(c.path);
    auto r = fetch(http.url(c.path), 1024);
    ASSERT_TRUE(r->done());
    EXPECT_EQ(r->succeeded(), c.fits);
    if (c.fits) {
      EXPECT_EQ(r->body().size(), 1024u);
    } else {
      EXPECT_EQ(r->error(), "body larger than 1024 bytes");
      // A body that breaks the limit is not handed over in part.
      EXPECT_EQ(r->body(), "");
    }
  }
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOut) {
  test::SilentServer silent;
  // The connection itself succeeds, so it is the wait for an answer that runs out, well within the
  // 10 s that fetch allows.
  client.setTimeouts(200ms, 500ms);
  auto r = fetch(silent.url("/games.json"));
  ASSERT_TRUE(r->done());
  EXPECT_THAT(r->error(), ::testing::HasSubstr("timed out"));
  EXPECT_EQ(r->status(), 0);
}

TEST_F(HttpClientTest, NothingListeningIsANetworkError) {
  auto r = fetch(test::closedPortUrl("/games.json"));
  EXPECT_TRUE(r->networkError());
  EXPECT_NE(r->error(), "");
}

TEST_F(HttpClientTest, ARequestNobodyHoldsIsDropped) {
  test::SilentServer silent;
  // The returned pointer is thrown away at once, so the client alone still knows the request; it
  // stays in flight until the next frame begins.
  client.get(silent.url("/x"), 1024);
  EXPECT_EQ(client.inFlight(), 1u);
  client.beginFrame();
  EXPECT_EQ(client.inFlight(), 0u);
}

// Issues one request from a sequence and notes the frame its answer is seen in.
class Fetcher : public Behaviour {
 public:
  std::string url;
  int64_t sentFrame = -1, seenFrame = -1;
  std::string body;
  Sequence fetch() {
    auto r = world().service<HttpClient>().get(url, 1024);
    sentFrame = Time::frameCount;
    // The local r lives in the suspended sequence, which keeps the request held while frames go
    // by.
    co_await waitFor(r);
    seenFrame = Time::frameCount;
    body = r->body();
  }
};

TEST_F(HttpClientTest, ASequenceWaitsForItsRequestAcrossFrames) {
  World world;
  auto& f = world.createObject("fetcher").addBehaviour<Fetcher>();
  f.url = http.url("/ok");
  f.startSequence(f.fetch());
  EXPECT_EQ(f.seenFrame, -1);  // never answered within the frame that sent it
  // Bounded so that a lost answer fails the test and does not hang it: 600 rounds of up to 10 ms
  // are about 6 s of settling.
  for (int i = 0; i < 600 && f.seenFrame < 0; ++i) {
    world.step(1.0f / 60);
    world.service<HttpClient>().settle(10ms);
  }
  EXPECT_GT(f.seenFrame, f.sentFrame);
  EXPECT_EQ(f.body, "hello");
}

// A self-signed certificate for 127.0.0.1, made fresh for the test.
struct SelfSigned {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  SelfSigned() {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Subject and issuer are the same name, and the key that signs is the certificate's own, which
    // makes it self-signed.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above.
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

TEST(HttpClientTls, AnUntrustedCertificateIsRefused) {
  // Declared before the server that uses its key and certificate, so it is destroyed after it.
  SelfSigned id;
  test::LoopbackServerOf<httplib::SSLServer> https(id.cert, id.key);
  https.server().Get("/ok", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secret", "text/plain");
  });
  https.start();
  HttpClient client;
  auto r = client.get(https.url("/ok"), 1024);
  client.settle(10s);
  ASSERT_TRUE(r->done());
  // The error must name the certificate, so that a failure for some other reason does not pass for
  // a refusal.
  EXPECT_THAT(r->error(), ::testing::HasSubstr("certificate"));
  EXPECT_EQ(r->body(), "");
}

}  // namespace
}  // namespace dv
