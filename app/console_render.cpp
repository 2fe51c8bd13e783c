#include "app/console_render.h"

#include "app/console_words.h"
#include "engine/core/world.h"
#include "engine/render/display.h"

namespace dv {

void addRenderCommands(Console& console) {
  console.addCommand("screenshot", [](Console& c, const Console::Args& args) {
    // A quoted name is the text between the quotes: `screenshot ""` names no file.
    const Value name = args.size() == 1 ? parseLiteral(args[0]) : Value::none();
    const std::string path = name.kind == Value::Kind::String ? name.s
                             : args.empty()                   ? ""
                                                              : args[0];
    if (args.size() != 1 || path.empty()) {
      c.error("screenshot needs one file name");
      return;
    }
    Display* display = c.world().findService<Display>();
    std::optional<Picture> image = display ? display->renderToImage() : std::nullopt;
    if (!image) {
      c.error("no renderer");
      return;
    }
    std::string why;
    if (!image->writePng(path, &why)) c.error("cannot write " + path + " (" + why + ")");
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
