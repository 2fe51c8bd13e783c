#include "app/console_prefs.h"

#include "engine/platform/preference_store.h"

namespace dv {

void addPrefPaths(Console& console) {
  console.addPath("pref", [](Console&, std::string_view rest, std::string& err)
                              -> std::optional<Field> {
    if (rest.empty()) {
      err = "pref needs a key";
      return std::nullopt;
    }
    std::string key(rest);
    return Field{[key] {
                   PreferenceStore& p = prefs();
                   switch (p.kind(key)) {
                     case PreferenceStore::Kind::Int: return Value::integer(p.getInt(key));
                     case PreferenceStore::Kind::Float: return Value::number(p.getFloat(key));
                     case PreferenceStore::Kind::Absent: break;
                   }
                   return Value::word("absent");
                 },
                 [key](const Value& v) {
                   if (v.kind == Value::Kind::Float) {
                     prefs().setFloat(key, static_cast<float>(v.f));
                     return true;
                   }
                   if (v.kind == Value::Kind::Int || v.kind == Value::Kind::Bool) {
                     prefs().setInt(key, v.kind == Value::Kind::Bool ? (v.b ? 1 : 0)
                                                                     : static_cast<int>(v.i));
                     return true;
                   }
                   return false;
                 }};
  });
}

}  // namespace dv
