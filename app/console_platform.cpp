/*
 * Puts the platform services on the console: a command that overrides the network reach, and
 * read-only paths for vibrations, storage and opened links. Each getter calls platform() when the
 * value is read, so a field that is kept shows later changes too. A name the resolver does not
 * know gives an error text and no field.
 */
#include "app/console_platform.h"

#include "app/console.h"
#include "engine/platform/platform.h"

namespace dv {

void addPlatformPaths(Console& console) {
  console.addCommand("net", [](Console& c, const Console::Args& a) {
    // A wrong number of arguments and a word that parseNetworkReach refuses both end as nullopt,
    // so one usage message serves both and the override stays as it was.
    auto reach = a.size() == 1 ? parseNetworkReach(a[0]) : std::nullopt;
    if (!reach) return c.error("usage: net none|carrier|lan");
    platform().setNetworkOverride(*reach);
  });
  console.addPath("haptics",
                  [](Console&, std::string_view rest, std::string& err) -> std::optional<Field> {
                    if (rest == "count")
                      return Field{[] { return Value::integer(platform().vibrations()); }, {}};
                    err = "no path haptics." + std::string(rest);
                    return std::nullopt;
                  });
  console.addPath(
      "storage", [](Console&, std::string_view rest, std::string& err) -> std::optional<Field> {
        if (rest == "persistent")
          return Field{[] { return Value::boolean(platform().storagePersistent()); }, {}};
        err = "no path storage." + std::string(rest);
        return std::nullopt;
      });
  console.addPath("url",
                  [](Console&, std::string_view rest, std::string& err) -> std::optional<Field> {
                    if (rest == "count")
                      return Field{[] { return Value::integer(platform().linksOpened()); }, {}};
                    if (rest == "last")
                      return Field{[] { return Value::string(platform().lastLink()); }, {}};
                    err = "no path url." + std::string(rest);
                    return std::nullopt;
                  });
}

}  // namespace dv
