/*
 * Adds the screenshot command and the render paths to a console. Both look up the world's Display
 * when used and report an error if there is none, so they can be registered before a renderer
 * exists. Each path yields a Field that reads the Display anew at every get; only quality,
 * statsOverlay and gpu.sync also have a setter, whose result tells the set command whether the
 * value was taken.
 */
#include "app/console_render.h"

#include "app/console_words.h"
#include "engine/core/world.h"
#include "engine/render/display.h"

namespace dv {

void addRenderCommands(Console& console) {
  console.addCommand("screenshot", [](Console& c, const Console::Args& args) {
    // A quoted name is the text between the quotes: `screenshot ""` names no file.
    const Value name = args.size() == 1 ? parseLiteral(args[0]) : Value::none();
    // Only a word that parses as a string is replaced by its parsed text; one that parses as
    // something else, such as a number, is kept as typed. With no argument the path stays empty
    // and the check below reports it.
    const std::string path = name.kind == Value::Kind::String ? name.s
                             : args.empty()                   ? ""
                                                              : args[0];
    if (args.size() != 1 || path.empty()) {
      c.error("screenshot needs one file name");
      return;
    }
    Display* display = c.world().findService<Display>();
    // A missing Display and one that returns no picture both leave image empty, so one test covers
    // them.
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
        if (rest == "quality")
          return Field{[display] { return Value::word(qualityName(display->quality())); },
                       [display](const Value& v) {
                         // q stays empty for a number or for a name parseQuality does not know;
                         // the setting is then left as it was and the write is refused.
                         std::optional<Quality> q;
                         if (v.kind == Value::Kind::String || v.kind == Value::Kind::Word)
                           q = parseQuality(v.s);
                         if (q) display->setQuality(*q);
                         return q.has_value();
                       }};
        if (rest == "cost")
          return Field{[display] { return Value::number(display->frameCost()); }, {}};
        if (rest == "glErrors")
          return Field{[display] { return Value::integer(display->glErrors()); }, {}};
        if (rest == "level")
          return Field{[display] { return Value::word(display->level().name); }, {}};
        if (rest == "scale")
          return Field{[display] { return Value::number(display->level().renderScale); }, {}};
        if (rest == "statsOverlay")
          return Field{[display] { return Value::boolean(display->statsOverlay().visible); },
                       [display](const Value& v) {
                         return valueToBool(v, display->statsOverlay().visible);
                       }};
        // Must come before the test for the gpu. prefix, which would take sync for a pass name and
        // refuse it.
        if (rest == "gpu.sync")
          return Field{[display] { return Value::boolean(display->gpuTimer().sync()); },
                       [display](const Value& v) {
                         bool on = false;
                         if (!valueToBool(v, on)) return false;
                         display->gpuTimer().setSync(on);
                         return true;
                       }};
        constexpr std::string_view kGpu = "gpu.";
        // substr from 0 cuts to what is there, so a rest shorter than the prefix simply fails to
        // match.
        if (rest.substr(0, kGpu.size()) == kGpu) {
          std::string_view pass = rest.substr(kGpu.size());
          for (int i = 0; i < kGpuPasses; ++i) {
            if (pass != gpuPassName(static_cast<GpuPass>(i))) continue;
            // The loop index is both the pass and its slot in gpuMs. Present needs no timer
            // queries, so it stays readable where the other passes are refused.
            if (!display->stats().gpuTimed && i != static_cast<int>(GpuPass::Present)) {
              err = "this GL has no timer queries";
              return std::nullopt;
            }
            return Field{[display, i] { return Value::number(display->stats().gpuMs[i]); }, {}};
          }
          err = "render.gpu has shadow, opaque, transparent, ui, resolve, present and sync, not " +
                std::string(pass);
          return std::nullopt;
        }
        err =
            "render has drawCalls, triangles, screenCameras, quality, level, scale, cost, "
            "statsOverlay, glErrors and gpu, not " +
            std::string(rest);
        return std::nullopt;
      });
}

}  // namespace dv
