/*
 * Adds read-only paths that report what the world's HttpClient has sent. A world without that
 * service reads as 0 requests and an empty address, not as an error, so a script can compare these
 * values before any client exists.
 */
#include "app/console_net.h"

#include "app/console.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"

namespace dv {

void addNetPaths(Console& console) {
  console.addPath("http",
                  [](Console& c, std::string_view rest, std::string& err) -> std::optional<Field> {
                    World* world = &c.world();
                    if (rest == "count")
                      return Field{[world] {
                                     // Looked up at each read, so a field resolved before the
                                     // client was added still finds it.
                                     const HttpClient* http = world->findService<HttpClient>();
                                     return Value::integer(http ? http->requestsSent() : 0);
                                   },
                                   {}};
                    if (rest == "last")
                      return Field{[world] {
                                     const HttpClient* http = world->findService<HttpClient>();
                                     return Value::string(http ? http->lastUrl() : std::string());
                                   },
                                   {}};
                    err = "no path http." + std::string(rest);
                    return std::nullopt;
                  });
}

}  // namespace dv
