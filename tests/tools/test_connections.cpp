// The promo server's connections against clients that misbehave: slow, silent, oversized.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/loopback_server.h"
#include "tools/promo_server/promo_routes.h"
#include "tools/promo_server/promo_server.h"

namespace dv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// One TCP connection to the server, written and read by hand.
class RawConnection {
 public:
  explicit RawConnection(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }
  // False once the server no longer takes what is sent.
  bool send(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      ssize_t n = ::send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return false;
      at += static_cast<size_t>(n);
    }
    return true;
  }
  // What the server sends until it closes the connection, or nothing if it has not closed it
  // within `wait`.
  std::optional<std::string> untilClosed(std::chrono::milliseconds wait) {
    std::string got;
    auto end = Clock::now() + wait;
    while (Clock::now() < end) {
      pollfd p{fd_, POLLIN, 0};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(left.count(), 1))) <= 0) continue;
      char bytes[4096];
      ssize_t n = ::recv(fd_, bytes, sizeof bytes, 0);
      if (n <= 0) return got;
      got.append(bytes, static_cast<size_t>(n));
    }
    return std::nullopt;
  }

 private:
  int fd_;
  bool connected_ = false;
};

// A request for the list with this many header lines, each but the first and last this long.
std::string request(int headerLines, size_t lineLength = 10) {
  std::string r = "GET /games.json HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (int i = 2; i < headerLines; ++i)
    r += "X-" + std::to_string(i) + ": " + std::string(lineLength, 'v') + "\r\n";
  return r + "Connection: close\r\n\r\n";
}

std::string statusLine(const std::string& answer) {
  return answer.substr(0, answer.find("\r\n"));
}

// The promo server's list on the loopback, waiting at most `deadline` for a header block.
struct Connections : ::testing::Test {
  std::unique_ptr<test::LoopbackServerOf<promo::PromoServer>> studio;

  void serve(promo::HeaderLimits limits) {
    studio = std::make_unique<test::LoopbackServerOf<promo::PromoServer>>(limits);
    promo::addPromoRoutes(studio->server());
    studio->start();
  }
  httplib::Client client() {
    httplib::Client c("127.0.0.1", studio->port());
    c.set_connection_timeout(5s);
    c.set_read_timeout(2s);
    return c;
  }
};

// More slow clients than the server has threads, and many that never send a byte, while
// another asks for the list: it is answered at once, as they go on.
TEST_F(Connections, SlowAndSilentClientsHoldUpNoOne) {
  serve({});
  std::vector<std::unique_ptr<RawConnection>> silent, slow;
  for (int i = 0; i < 64; ++i) silent.push_back(std::make_unique<RawConnection>(studio->port()));
  for (size_t i = 0; i < CPPHTTPLIB_THREAD_POOL_COUNT + 2; ++i) {
    slow.push_back(std::make_unique<RawConnection>(studio->port()));
    ASSERT_TRUE(slow.back()->send("GET /games.json HTTP/1.1\r\n"));
  }
  std::atomic<bool> answered = false;
  std::atomic<bool> slowStayed = true;
  std::thread trickle([&] {
    auto end = Clock::now() + 6s;
    while (!answered && Clock::now() < end) {
      for (auto& c : slow) slowStayed = slowStayed && c->send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(200ms);
    }
  });
  auto res = client().Get("/games.json");
  answered = true;
  trickle.join();
  ASSERT_TRUE(res) << res.error();
  EXPECT_EQ(res->status, 200);
  EXPECT_TRUE(slowStayed);
}

// A header block has until the deadline to arrive whole: the connection of one still coming,
// a line at a time, is then answered 408 and closed; one that sent nothing is closed.
TEST_F(Connections, AHeaderBlockThatMissesTheDeadlineEndsTheConnection) {
  serve({.deadline = 1s});
  RawConnection quiet(studio->port());
  RawConnection trickling(studio->port());
  ASSERT_TRUE(trickling.send("GET /games.json HTTP/1.1\r\n"));
  std::atomic<bool> stop = false;
  std::thread trickle([&] {
    while (!stop && trickling.send("X-Slow: 1\r\n")) std::this_thread::sleep_for(100ms);
  });
  auto start = Clock::now();
  auto answer = trickling.untilClosed(3s);
  auto took = Clock::now() - start;
  stop = true;
  trickle.join();
  ASSERT_TRUE(answer) << "still open after 3 s";
  EXPECT_EQ(statusLine(*answer), "HTTP/1.1 408 Request Timeout");
  EXPECT_GE(took, 900ms);
  auto nothing = quiet.untilClosed(1s);
  ASSERT_TRUE(nothing) << "still open after 2 s";
  EXPECT_EQ(*nothing, "");
}

TEST_F(Connections, AHeaderBlockHasAtMostAHundredLinesAnd32KB) {
  serve({});
  struct Case {
    const char* what;
    std::string request;
    std::string status;
  };
  const Case cases[] = {
      {"100 lines", request(100), "HTTP/1.1 200 OK"},
      {"101 lines", request(101), "HTTP/1.1 431 Request Header Fields Too Large"},
      {"28 KB", request(6, 7000), "HTTP/1.1 200 OK"},
      {"35 KB", request(7, 7000), "HTTP/1.1 431 Request Header Fields Too Large"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RawConnection c(studio->port());
    ASSERT_TRUE(c.send(k.request));
    auto answer = c.untilClosed(3s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(statusLine(*answer), k.status);
  }
}

// A client that goes on sending header lines is answered, and cut off long before it is done.
TEST_F(Connections, AMillionHeaderLinesAreRefusedUnread) {
  serve({});
  RawConnection c(studio->port());
  constexpr size_t kLines = 1'000'000;
  std::string line = "X-Filler: 1\r\n";
  std::atomic<size_t> sent = 0;
  std::thread flood([&] {
    std::string chunk = "GET /games.json HTTP/1.1\r\n";
    for (int i = 0; i < 5000; ++i) chunk += line;
    while (sent < kLines * line.size() && c.send(chunk)) sent += chunk.size();
  });
  auto answer = c.untilClosed(5s);
  flood.join();
  ASSERT_TRUE(answer);
  EXPECT_EQ(statusLine(*answer), "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_LT(sent, kLines * line.size() / 2);
}

// Requests that come together on one connection are answered in turn.
TEST_F(Connections, OneConnectionCarriesRequestsInTurn) {
  serve({});
  RawConnection c(studio->port());
  std::string keep = "GET /hit/sheep-dash HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_TRUE(c.send(keep + keep + request(2)));
  auto answer = c.untilClosed(3s);
  ASSERT_TRUE(answer);
  size_t answers = 0;
  for (size_t at = 0; (at = answer->find("HTTP/1.1 ", at)) != std::string::npos; ++at) ++answers;
  EXPECT_EQ(answers, 3u);
  EXPECT_EQ(answer->find("HTTP/1.1 204"), 0u);
  EXPECT_NE(answer->find("HTTP/1.1 200"), std::string::npos);
}

// Past the most connections that may wait at once, a new one is closed as it comes.
TEST_F(Connections, ConnectionsPastTheWaitingLimitAreClosed) {
  serve({.maxWaiting = 2});
  RawConnection first(studio->port());
  RawConnection second(studio->port());
  RawConnection third(studio->port());  // accepted after them, in the order they connected
  auto answer = third.untilClosed(2s);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "");
  EXPECT_FALSE(first.untilClosed(100ms));
}

}  // namespace
}  // namespace dv
