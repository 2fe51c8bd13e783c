#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/quat.h"

namespace dv {

class Inspector;
class SceneObject;
class Behaviour;
struct Field;

// Anything whose fields the automation console can read and write by name.
class Inspectable {
 public:
  virtual ~Inspectable() = default;
  virtual void inspect(Inspector& in) = 0;
};

// A value read from or written to a field.
struct Value {
  // Word: a bare word such as `absent` or `shown`, printed without quotes.
  enum class Kind { None, Bool, Int, Float, String, Word, Vec3, Object, Component, List, Record };
  Kind kind = Kind::None;
  bool b = false;
  long long i = 0;
  double f = 0;
  std::string s;
  Vec3 v;
  SceneObject* object = nullptr;
  Behaviour* component = nullptr;
  // Lists: a count and an element accessor. Records: their own fields.
  std::function<size_t()> count;
  std::function<std::optional<Field>(size_t)> element;
  std::function<void(Inspector&)> record;

  static Value none() { return {}; }
  static Value boolean(bool x) {
    Value r;
    r.kind = Kind::Bool;
    r.b = x;
    return r;
  }
  static Value integer(long long x) {
    Value r;
    r.kind = Kind::Int;
    r.i = x;
    return r;
  }
  static Value number(double x) {
    Value r;
    r.kind = Kind::Float;
    r.f = x;
    return r;
  }
  static Value string(std::string x) {
    Value r;
    r.kind = Kind::String;
    r.s = std::move(x);
    return r;
  }
  static Value word(std::string x) {
    Value r;
    r.kind = Kind::Word;
    r.s = std::move(x);
    return r;
  }
  static Value vector(Vec3 x) {
    Value r;
    r.kind = Kind::Vec3;
    r.v = x;
    return r;
  }
  static Value ofObject(SceneObject* o) {
    Value r;
    r.kind = Kind::Object;
    r.object = o;
    return r;
  }
  static Value ofComponent(Behaviour* c);
};

// A reference to one field: read it, and write it where that is allowed.
struct Field {
  std::function<Value()> get;
  std::function<bool(const Value&)> set;  // empty: read-only
  // What `set` takes, when a refusal should say it ("a number from 0 to 100"); may be empty.
  std::string takes = {};
};

namespace inspect_detail {
template <class T>
concept HasInspect = requires(T& t, Inspector& in) {
  t.inspect(in);
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
}  // namespace inspect_detail

template <class T>
Field makeField(T& ref);

// Visits the fields of an inspectable, looking for one by name.
class Inspector {
 public:
  explicit Inspector(std::string_view wanted) : wanted_(wanted) {}

  template <class T>
  void field(std::string_view name, T& ref) {
    if (!found_ && name == wanted_) {
      result_ = makeField(ref);
      found_ = true;
    }
  }
  // A computed field.
  void computed(std::string_view name, std::function<Value()> get,
                std::function<bool(const Value&)> set = {}) {
    if (!found_ && name == wanted_) {
      result_ = Field{std::move(get), std::move(set)};
      found_ = true;
    }
  }
  std::optional<Field> result() const { return result_; }

 private:
  std::string wanted_;
  bool found_ = false;
  std::optional<Field> result_;
};

// Conversions between values and C++ fields.
bool valueToBool(const Value& v, bool& out);
bool valueToNumber(const Value& v, double& out);

// A number a field of type T can hold exactly: whole and within range for integers, finite
// and within range for floating point. Anything else is refused, never wrapped or clamped.
template <class T>
bool valueToField(const Value& v, T& out) {
  double d;
  if (!valueToNumber(v, d)) return false;
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return false;
  } else {
    // Both bounds are powers of two, so exact as doubles: [min, max + 1).
    const double lo = static_cast<double>(std::numeric_limits<T>::min());
    const double hi = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (!(d >= lo && d < hi) || d != std::trunc(d)) return false;
  }
  out = static_cast<T>(d);
  return true;
}

template <class T>
Field makeField(T& ref) {
  using namespace inspect_detail;
  T* p = &ref;
  if constexpr (std::is_same_v<T, bool>) {
    return {[p] { return Value::boolean(*p); }, [p](const Value& v) { return valueToBool(v, *p); }};
  } else if constexpr (std::is_enum_v<T>) {
    return {[p] { return Value::integer(static_cast<long long>(*p)); },
            [p](const Value& v) {
              std::underlying_type_t<T> n;
              if (!valueToField(v, n)) return false;
              *p = static_cast<T>(n);
              return true;
            }};
  } else if constexpr (std::is_integral_v<T>) {
    return {[p] { return Value::integer(static_cast<long long>(*p)); },
            [p](const Value& v) { return valueToField(v, *p); }};
  } else if constexpr (std::is_floating_point_v<T>) {
    return {[p] { return Value::number(*p); }, [p](const Value& v) { return valueToField(v, *p); }};
  } else if constexpr (std::is_same_v<T, std::string>) {
    return {[p] { return Value::string(*p); },
            [p](const Value& v) {
              if (v.kind != Value::Kind::String) return false;
              *p = v.s;
              return true;
            }};
  } else if constexpr (std::is_same_v<T, Vec3>) {
    return {[p] { return Value::vector(*p); },
            [p](const Value& v) {
              if (v.kind != Value::Kind::Vec3) return false;
              *p = v.v;
              return true;
            }};
  } else if constexpr (std::is_same_v<T, SceneObject*>) {
    return {[p] { return Value::ofObject(*p); }, {}};
  } else if constexpr (std::is_pointer_v<T> &&
                       std::is_base_of_v<Behaviour, std::remove_pointer_t<T>>) {
    return {[p] { return Value::ofComponent(*p); }, {}};
  } else if constexpr (IsVector<T>::value) {
    return {[p] {
              Value r;
              r.kind = Value::Kind::List;
              r.count = [p] { return p->size(); };
              r.element = [p](size_t i) -> std::optional<Field> {
                if (i >= p->size()) return std::nullopt;
                return makeField((*p)[i]);
              };
              return r;
            },
            {}};
  } else if constexpr (HasInspect<T>) {
    return {[p] {
              Value r;
              r.kind = Value::Kind::Record;
              r.record = [p](Inspector& in) { p->inspect(in); };
              return r;
            },
            {}};
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be inspected");
  }
}

// The registry of inspectable types, so that the console can resolve `Type.field`.
class InspectorRegistry {
 public:
  struct TypeInfo {
    std::string name;
    std::function<Behaviour*()> registered;  // the type's singleton, if it has one
    std::function<bool(const Behaviour*)> isA;
    std::map<std::string, Field, std::less<>> statics;
  };

  static InspectorRegistry& global();

  template <class T>
  void registerType(const std::string& name, T** singleton = nullptr) {
    TypeInfo& t = types_[name];
    t.name = name;
    t.isA = [](const Behaviour* b) { return dynamic_cast<const T*>(b) != nullptr; };
    if (singleton) t.registered = [singleton]() -> Behaviour* { return *singleton; };
  }
  template <class V>
  void registerStatic(const std::string& type, const std::string& field, V& ref) {
    types_[type].name = type;
    types_[type].statics[field] = makeField(ref);
  }
  void registerStaticField(const std::string& type, const std::string& field, Field f) {
    types_[type].name = type;
    types_[type].statics[field] = std::move(f);
  }
  const TypeInfo* find(std::string_view name) const;

 private:
  std::map<std::string, TypeInfo, std::less<>> types_;
};

}  // namespace dv
