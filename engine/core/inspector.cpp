/*
 * Converts loosely typed values for the bool and numeric setters that makeField builds, and looks
 * up registered types by name. A conversion that does not fit the value's kind returns false and
 * leaves the output untouched, so a refused write never alters the field.
 */
#include "engine/core/inspector.h"

#include "engine/core/behaviour.h"

namespace dv {

Value Value::ofComponent(Behaviour* c) {
  Value r;
  r.kind = Kind::Component;
  r.component = c;
  return r;
}

bool valueToBool(const Value& v, bool& out) {
  switch (v.kind) {
    case Value::Kind::Bool: out = v.b; return true;
    case Value::Kind::Int: out = v.i != 0; return true;
    default: return false;
  }
}

bool valueToNumber(const Value& v, double& out) {
  switch (v.kind) {
    case Value::Kind::Int: out = static_cast<double>(v.i); return true;
    case Value::Kind::Float: out = v.f; return true;
    case Value::Kind::Bool: out = v.b ? 1 : 0; return true;
    default: return false;
  }
}

InspectorRegistry& InspectorRegistry::global() {
  static InspectorRegistry registry;
  return registry;
}

const InspectorRegistry::TypeInfo* InspectorRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

}  // namespace dv
