#include "app/console_render.h"

#include "engine/core/world.h"
#include "engine/render/display.h"

namespace dv {

void addRenderCommands(Console& console) {
  console.addCommand("screenshot", [](Console& c, const Console::Args& args) {
    if (args.size() != 1 || args[0].empty()) {
      c.error("screenshot needs one file name");
      return;
    }
    Display* display = c.world().findService<Display>();
    std::optional<Picture> image = display ? display->renderToImage() : std::nullopt;
    if (!image) {
      c.error("no renderer");
      return;
    }
    if (!image->writePng(args[0])) c.error("cannot write " + args[0]);
  });
  console.addPath(
      "render", [](Console& c, std::string_view rest, std::string& err) -> std::optional<Field> {
        Display* display = c.world().findService<Display>();
        if (!display) {
          err = "no renderer";
          return std::nullopt;
        }
        if (rest == "drawCalls")
          return Field{[display] { return Value::integer(display->stats().drawCalls); }, {}};
        if (rest == "triangles")
          return Field{[display] { return Value::integer(display->stats().triangles); }, {}};
        if (rest == "screenCameras")
          return Field{[display] { return Value::integer(display->stats().screenCameras); }, {}};
        err = "render has drawCalls, triangles and screenCameras, not " + std::string(rest);
        return std::nullopt;
      });
}

}  // namespace dv
