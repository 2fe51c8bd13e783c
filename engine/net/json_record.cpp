/*
 * Parses a text as one JSON object and converts its values to the types of the caller's fields.
 * parse() builds the Object, and each field() looks its key up there and writes its output whether
 * or not the key fits, so no earlier content survives. Reading leaves the object unchanged, so the
 * order of the calls does not matter.
 */
#include "engine/net/json_record.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace dv {

struct JsonFields::Object {
  nlohmann::json value;

  const nlohmann::json* find(std::string_view key) const {
    auto it = value.find(key);
    return it == value.end() ? nullptr : &*it;
  }
};

JsonFields::JsonFields(std::unique_ptr<Object> object) : object_(std::move(object)) {}
// Defaulted here because destroying the unique_ptr needs the complete Object.
JsonFields::~JsonFields() = default;
JsonFields::JsonFields(JsonFields&&) noexcept = default;
JsonFields& JsonFields::operator=(JsonFields&&) noexcept = default;

std::optional<JsonFields> JsonFields::parse(std::string_view text) {
  // Text that cannot open an object is refused before a parser is made for it: a list of
  // many short broken records costs a frame otherwise.
  size_t first = text.find_first_not_of(" \t\n\r");
  if (first == std::string_view::npos || text[first] != '{') return std::nullopt;
  auto object = std::make_unique<Object>();
  try {
    // Without exceptions a syntax error, or text after the object, yields a discarded value, which
    // the is_object() test below turns away.
    object->value = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                          /*allow_exceptions=*/false);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  if (!object->value.is_object()) return std::nullopt;
  return JsonFields(std::move(object));
}

namespace {
template <class Int>
Int integerOr0(const nlohmann::json* v) {
  if (!v) return 0;
  // Tested first because is_number_integer() is true for unsigned values too, and reading
  // 18446744073709551615 as int64_t would give -1. Values out of range become 0 instead of
  // wrapping: 3000000000 does for an int32_t. So does 5.0, which is stored as a float.
  if (v->is_number_unsigned()) {
    auto u = v->get<uint64_t>();
    return u <= static_cast<uint64_t>(std::numeric_limits<Int>::max()) ? static_cast<Int>(u) : 0;
  }
  if (v->is_number_integer()) {
    auto i = v->get<int64_t>();
    return i >= std::numeric_limits<Int>::min() && i <= std::numeric_limits<Int>::max()
               ? static_cast<Int>(i)
               : 0;
  }
  return 0;
}
}  // namespace

void JsonFields::field(std::string_view key, int32_t& out) const {
  out = integerOr0<int32_t>(object_->find(key));
}

void JsonFields::field(std::string_view key, int64_t& out) const {
  out = integerOr0<int64_t>(object_->find(key));
}

void JsonFields::field(std::string_view key, double& out) const {
  const nlohmann::json* v = object_->find(key);
  out = v && v->is_number() ? v->get<double>() : 0.0;
}

void JsonFields::field(std::string_view key, float& out) const {
  double d = 0;
  field(key, d);
  out = static_cast<float>(d);
}

void JsonFields::field(std::string_view key, bool& out) const {
  const nlohmann::json* v = object_->find(key);
  // No conversion from other types: 1 and "true" both read as false.
  out = v && v->is_boolean() && v->get<bool>();
}

void JsonFields::field(std::string_view key, std::string& out) const {
  const nlohmann::json* v = object_->find(key);
  // The type is checked first because get_ref throws on a mismatch.
  if (v && v->is_string())
    out = v->get_ref<const std::string&>();
  else
    out.clear();
}

}  // namespace dv
