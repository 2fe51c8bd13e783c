/*
 * Reads and writes saved preferences by key. Resolving the path only keeps the key; the getter and
 * setter go to the preference store each time they run. Whatever follows the prefix is taken as
 * the key, so an unknown one is no error but reads as absent.
 */
#include "app/console_prefs.h"

#include "engine/platform/preference_store.h"

namespace dv {

void addPrefPaths(Console& console) {
  console.addPath("pref",
                  [](Console&, std::string_view rest, std::string& err) -> std::optional<Field> {
                    if (rest.empty()) {
                      err = "pref needs a key";
                      return std::nullopt;
                    }
                    // Copied because `rest` is only a view, while the two functions below hold on
                    // to the key after this call returns.
                    std::string key(rest);
                    return Field{[key] {
                                   PreferenceStore& p = prefs();
                                   switch (p.kind(key)) {
                                     case PreferenceStore::Kind::Int:
                                       return Value::integer(p.getInt(key));
                                     case PreferenceStore::Kind::Float:
                                       return Value::number(p.getFloat(key));
                                     case PreferenceStore::Kind::Absent:
                                       break;
                                   }
                                   return Value::word("absent");
                                 },
                                 // A saved key holds a 32-bit integer or a finite float: a value
                                 // that does not fit is refused, never cut down.
                                 [key](const Value& v) {
                                   // The kind of the new value decides how it is saved, not the
                                   // kind already stored: an integer given to a key that held a
                                   // float goes in through setInt.
                                   if (v.kind == Value::Kind::Float) {
                                     float f;
                                     if (!valueToField(v, f)) return false;
                                     prefs().setFloat(key, f);
                                     return true;
                                   }
                                   // A truth value is saved through setInt as well, so it does not
                                   // read back as true or false.
                                   if (v.kind == Value::Kind::Int || v.kind == Value::Kind::Bool) {
                                     int i;
                                     if (!valueToField(v, i)) return false;
                                     prefs().setInt(key, i);
                                     return true;
                                   }
                                   // Strings, words, vectors and objects are refused, and the
                                   // store is left untouched.
                                   return false;
                                 }};
                  });
}

}  // namespace dv
