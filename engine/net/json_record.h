#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dv {

// The keys of one parsed JSON object, read into a record's fields by name. A key that is
// missing, or holds a value of another type, empties the field (0, false, no text).
class JsonFields {
 public:
  // Nothing unless the text is exactly one JSON object. Never throws.
  static std::optional<JsonFields> parse(std::string_view text);
  ~JsonFields();
  JsonFields(JsonFields&&) noexcept;
  JsonFields& operator=(JsonFields&&) noexcept;

  // Integers only, within the field's range.
  void field(std::string_view key, int32_t& out) const;
  void field(std::string_view key, int64_t& out) const;
  // Any number.
  void field(std::string_view key, double& out) const;
  void field(std::string_view key, float& out) const;
  void field(std::string_view key, bool& out) const;
  void field(std::string_view key, std::string& out) const;

 private:
  struct Object;
  explicit JsonFields(std::unique_ptr<Object> object);
  std::unique_ptr<Object> object_;
};

template <class T>
concept JsonRecordType = requires(T& t, const JsonFields& f) {
  t.readJson(f);
};

// Reads one JSON object into `record` through its readJson(const JsonFields&), which names
// each field with its key. False, with the record untouched, when the text is not one object.
template <JsonRecordType T>
bool readJsonRecord(std::string_view text, T& record) {
  std::optional<JsonFields> fields = JsonFields::parse(text);
  if (!fields) return false;
  record.readJson(*fields);
  return true;
}

}  // namespace dv
