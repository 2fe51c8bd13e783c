/*
 * Turns the text of a path into a Field bound to a live value. resolveTypePath picks a static
 * field or a live behaviour to start from, and walkPath splits what remains into steps and applies
 * each to the value the one before it yields. step() chooses by the kind of that value, and for
 * objects and components turns to objectProperty and componentProperty. Those two return nothing
 * without setting an error, so the caller words the message.
 */
#include <algorithm>
#include <charconv>

#include "app/console.h"
#include "app/console_values.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/layout_rect.h"

namespace dv {

namespace {

// One step of a path: a name, or an index written [i].
struct Step {
  std::string name;
  // Tells which of the two others counts: name for a property step, index for a bracketed one.
  bool isIndex = false;
  size_t index = 0;
};

bool splitSteps(std::string_view path, std::vector<Step>& steps, std::string& error) {
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      size_t close = path.find(']', i);
      if (close == std::string_view::npos) {
        error = "missing ] in " + std::string(path);
        return false;
      }
      Step s;
      s.isIndex = true;
      auto [p, ec] = std::from_chars(path.data() + i + 1, path.data() + close, s.index);
      // The digits must reach right up to the bracket. This refuses [], [-1], [2x] and a number
      // too large for size_t.
      if (ec != std::errc() || p != path.data() + close) {
        error = "bad index in " + std::string(path);
        return false;
      }
      steps.push_back(s);
      i = close + 1;
      continue;
    }
    size_t end = path.find_first_of(".[", i);
    if (end == std::string_view::npos) end = path.size();
    steps.push_back({std::string(path.substr(i, end - i))});
    i = end;
  }
  return true;
}

// Asks the target to describe itself to an Inspector that looks for one name; an empty result
// means it has no such field.
std::optional<Field> fieldOf(Inspectable& target, std::string_view name) {
  Inspector in(name);
  target.inspect(in);
  return in.result();
}

// The order decides which field wins: enabled, then the component's own fields, then those of its
// object. So position on a component without such a field gives the position of its object.
std::optional<Field> componentProperty(Behaviour& b, std::string_view name) {
  if (name == "enabled")
    return Field{[&b] { return Value::boolean(b.enabled()); },
                 [&b](const Value& v) {
                   bool on;
                   if (!valueToBool(v, on)) return false;
                   b.setEnabled(on);
                   return true;
                 }};
  if (auto f = fieldOf(b, name)) return f;
  return objectProperty(b.object(), name);
}

std::optional<Field> step(const Value& v, const Step& s, std::string& error) {
  using K = Value::Kind;
  if (s.isIndex) {
    if (v.kind != K::List) {
      error = "[" + std::to_string(s.index) + "] on a value that is not a list";
      return std::nullopt;
    }
    auto f = v.element(s.index);
    if (!f)
      error = "index " + std::to_string(s.index) + " out of range (count " +
              std::to_string(v.count()) + ")";
    return f;
  }
  switch (v.kind) {
    case K::List:
      if (s.name == "count") {
        // The counter is copied out because v is a temporary of walkPath and is gone before the
        // getter runs.
        auto count = v.count;
        return Field{[count] { return Value::integer(static_cast<long long>(count())); }, {}};
      }
      break;
    case K::Record: {
      Inspector in(s.name);
      v.record(in);
      if (auto f = in.result()) return f;
      break;
    }
    case K::Object:
      // An empty reference gets its own message, so it is not mistaken for a misspelt property.
      if (!v.object) {
        error = "the reference is empty";
        return std::nullopt;
      }
      if (auto f = objectProperty(*v.object, s.name)) return f;
      break;
    case K::Component:
      if (!v.component) {
        error = "the reference is empty";
        return std::nullopt;
      }
      if (auto f = componentProperty(*v.component, s.name)) return f;
      break;
    // Other kinds have no properties, vectors included: position.x ends in "no property x".
    default:
      break;
  }
  error = "no property " + s.name;
  return std::nullopt;
}

// Accepts vectors only and converts nothing; on failure out is left alone and the setter refuses
// the write.
bool toVec3(const Value& v, Vec3& out) {
  if (v.kind != Value::Kind::Vec3) return false;
  out = v.v;
  return true;
}

}  // namespace

std::optional<Field> objectProperty(SceneObject& o, std::string_view name) {
  SceneObject* p = &o;
  // active and self share a setter, which changes the object's own flag, but read different
  // things: active reports activeInScene, self the flag itself.
  if (name == "active")
    return Field{[p] { return Value::boolean(p->activeInScene()); },
                 [p](const Value& v) {
                   bool on;
                   if (!valueToBool(v, on)) return false;
                   p->setActive(on);
                   return true;
                 }};
  if (name == "self")
    return Field{[p] { return Value::boolean(p->activeSelf()); },
                 [p](const Value& v) {
                   bool on;
                   if (!valueToBool(v, on)) return false;
                   p->setActive(on);
                   return true;
                 }};
  if (name == "name") return Field{[p] { return Value::string(p->name()); }, {}};
  if (name == "tag") return Field{[p] { return Value::string(p->tag()); }, {}};
  if (name == "position")
    return Field{[p] { return Value::vector(p->transform().position()); },
                 [p](const Value& v) {
                   Vec3 x;
                   if (!toVec3(v, x)) return false;
                   p->transform().setPosition(x);
                   return true;
                 }};
  if (name == "localPosition")
    return Field{[p] { return Value::vector(p->transform().localPosition()); },
                 [p](const Value& v) {
                   Vec3 x;
                   if (!toVec3(v, x)) return false;
                   p->transform().setLocalPosition(x);
                   return true;
                 }};
  if (name == "rotation")
    return Field{[p] { return Value::vector(p->transform().eulerAngles()); },
                 [p](const Value& v) {
                   Vec3 x;
                   if (!toVec3(v, x)) return false;
                   p->transform().setEulerAngles(x);
                   return true;
                 }};
  if (name == "localRotation")
    return Field{[p] { return Value::vector(p->transform().localEulerAngles()); },
                 [p](const Value& v) {
                   Vec3 x;
                   if (!toVec3(v, x)) return false;
                   p->transform().setLocalEulerAngles(x);
                   return true;
                 }};
  if (name == "localScale")
    return Field{[p] { return Value::vector(p->transform().localScale()); },
                 [p](const Value& v) {
                   Vec3 x;
                   if (!toVec3(v, x)) return false;
                   p->transform().setLocalScale(x);
                   return true;
                 }};
  // rect is set only when the name is screen and the object has a LayoutRect; otherwise the search
  // goes on to the component fields.
  if (auto* rect = name == "screen" ? o.get<LayoutRect>() : nullptr)
    return Field{[rect] {
                   Vec2 c = rect->screenRect().center();
                   // The centre is given as a share of the screen: (960, 270) on 1920 by 1080
                   // reads as (0.5, 0.25, 0). The lower bound of 1 avoids dividing by zero while
                   // the screen has no size.
                   float w = std::max(1.0f, static_cast<float>(Screen::width));
                   float h = std::max(1.0f, static_cast<float>(Screen::height));
                   return Value::vector({c.x / w, c.y / h, 0});
                 },
                 {}};
  if (name == "children")
    return Field{[p] {
                   Value r;
                   r.kind = Value::Kind::List;
                   r.count = [p] { return p->children().size(); };
                   r.element = [p](size_t i) -> std::optional<Field> {
                     // The list is read live, so the index is checked against the children present
                     // at this call. The field returned is then tied to that child, not to its
                     // position in the list.
                     if (i >= p->children().size()) return std::nullopt;
                     SceneObject* c = p->children()[i];
                     return Field{[c] { return Value::ofObject(c); }, {}};
                   };
                   return r;
                 },
                 {}};
  // Components are asked in their order on the object and the first with the name wins. A field
  // named like one of the properties above is not reached this way.
  for (auto& b : o.behaviours())
    if (auto f = fieldOf(*b, name)) return f;
  return std::nullopt;
}

std::optional<Field> walkPath(Field start, std::string_view rest, std::string& error) {
  std::vector<Step> steps;
  if (!splitSteps(rest, steps, error)) return std::nullopt;
  Field current = std::move(start);
  for (const Step& s : steps) {
    // Each value on the way is read once and dropped, so the next field must not refer back to it.
    // The last field is returned unread with its setter, and an empty rest gives back start
    // itself.
    auto next = step(current.get(), s, error);
    if (!next) return std::nullopt;
    current = std::move(*next);
  }
  return current;
}

std::optional<Field> resolveTypePath(World& world, std::string_view path, std::string& error) {
  size_t dot = path.find('.');
  if (dot == std::string_view::npos) {
    error = "no path " + std::string(path);
    return std::nullopt;
  }
  std::string_view typeName = path.substr(0, dot);
  std::string_view rest = path.substr(dot + 1);
  // Car.wheels[2].radius splits into the type Car, the field wheels and the tail [2].radius. The
  // tail keeps its separator so that walkPath still sees the bracket.
  size_t end = rest.find_first_of(".[");
  std::string_view fieldName = rest.substr(0, end);
  std::string_view tail = end == std::string_view::npos ? "" : rest.substr(end);

  const auto* type = InspectorRegistry::global().find(typeName);
  if (!type) {
    error = "no type " + std::string(typeName);
    return std::nullopt;
  }
  // Statics come first and need no live instance.
  if (auto it = type->statics.find(fieldName); it != type->statics.end())
    return walkPath(it->second, tail, error);

  Behaviour* instance = type->registered ? type->registered() : nullptr;
  // A registered instance whose object is destroyed is dropped, and the search below looks for
  // another.
  if (instance && instance->object().destroyed()) instance = nullptr;
  if (!instance) {
    // The one in the shown scene; failing that, the one among the hidden objects.
    for (bool shownOnly : {true, false}) {
      // Counted afresh in each pass. One shown instance wins over any number of hidden ones, and
      // the second pass runs only when the first found none.
      int found = 0;
      for (auto* b : world.behaviours())
        if (!b->object().destroyed() && (!shownOnly || b->object().activeInScene()) && type->isA &&
            type->isA(b)) {
          instance = b;
          ++found;
        }
      // instance holds just the last match here, so several matches are refused rather than one
      // being picked by order.
      if (found > 1) {
        error = std::to_string(found) + " live " + std::string(typeName) + " and none registered";
        return std::nullopt;
      }
      if (found == 1) break;
    }
    if (!instance) {
      error = "no live " + std::string(typeName);
      return std::nullopt;
    }
  }
  // Falls back to the object as well, so a type name followed by position works for a behaviour
  // that has no such field.
  auto field = componentProperty(*instance, fieldName);
  if (!field) {
    error = "no field " + std::string(typeName) + "." + std::string(fieldName);
    return std::nullopt;
  }
  return walkPath(*field, tail, error);
}

}  // namespace dv
