// The studio's cross-promotion server, for playing and testing on one machine: serves the
// list of the studio's games and their icons on 127.0.0.1, and with --static a folder beside
// them (the browser build's page, from the same origin as the list).
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#ifdef __linux__
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#endif

#include "tools/promo_server/promo_routes.h"
#include "tools/promo_server/promo_server.h"
#include "tools/promo_server/static_routes.h"

namespace {

constexpr int kDefaultPort = 8642;
// Requests carry no body worth more than this.
constexpr size_t kMaxRequestBody = 64 * 1024;

void usage() {
  std::fprintf(stderr,
               "usage: promo-server [--port N] [--host ADDR] [--static DIR] [--exit-with-parent]\n"
               "  --port N            listen on port N (default %d)\n"
               "  --host ADDR         listen on ADDR (default 127.0.0.1; 0.0.0.0 for every one)\n"
               "  --static DIR        also serve the files under DIR, / answering index.html\n"
               "  --exit-with-parent  end when the process that started this one ends\n",
               kDefaultPort);
}

// Ends this process when its parent ends, however the parent ends.
bool followParent() {
#ifdef __linux__
  pid_t parent = getppid();
  if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0) return false;
  return getppid() == parent;  // else the parent ended before the signal was armed
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  int port = kDefaultPort;
  std::string host = "127.0.0.1";
  std::string folder;
  bool withParent = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      long p = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || p < 1 || p > 65535) {
        std::fprintf(stderr, "promo-server: bad port %s\n", argv[i]);
        return 2;
      }
      port = static_cast<int>(p);
    } else if (arg == "--host" && i + 1 < argc) {
      host = argv[++i];
    } else if (arg == "--static" && i + 1 < argc) {
      folder = argv[++i];
      std::error_code ec;
      if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "promo-server: no folder %s to serve\n", folder.c_str());
        return 2;
      }
    } else if (arg == "--exit-with-parent") {
      withParent = true;
    } else {
      usage();
      return arg == "--help" ? 0 : 2;
    }
  }
  if (withParent && !followParent()) return 0;

  dv::promo::PromoServer server;
  // Address reuse only: a second server on a port that is taken must fail, not share it.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  std::string base = "http://" + host + ":" + std::to_string(port);
  server.set_tcp_nodelay(true);  // small answers go out at once
  server.set_payload_max_length(kMaxRequestBody);
  dv::promo::addPromoRoutes(server);
  // The folder answers what the list's routes do not.
  if (!folder.empty()) dv::promo::addStaticRoutes(server, folder);
  if (!server.bind_to_port(host.c_str(), port)) {
    std::fprintf(stderr, "promo-server: cannot listen on %s:%d (in use?); not serving\n",
                 host.c_str(), port);
    return 1;
  }
  std::fprintf(stderr, "promo-server: serving %s/games.json\n", base.c_str());
  if (!folder.empty()) std::printf("Serving %s on %s/\n", folder.c_str(), base.c_str());
  std::fflush(stdout);
  return server.listen_after_bind() ? 0 : 1;
}
