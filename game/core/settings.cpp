#include "game/core/settings.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace dv {

namespace {

// What a string setting must look like. Addresses are limited to http and https so that a
// settings file cannot make the game open or fetch anything else; the package identifier is
// appended to the store address, so it may not carry URL syntax of its own.
enum class Form { Text, Address, PackageName };

struct TextField {
  const char* name;
  std::string Settings::*member;
  Form form;
};

constexpr TextField kTextFields[] = {
    {"sdkKey", &Settings::sdkKey, Form::Text},
    {"bannerID", &Settings::bannerID, Form::Text},
    {"rectBannerID", &Settings::rectBannerID, Form::Text},
    {"interstitialID", &Settings::interstitialID, Form::Text},
    {"rewardedID", &Settings::rewardedID, Form::Text},
    {"appOpenID", &Settings::appOpenID, Form::Text},
    {"fetchURL", &Settings::fetchURL, Form::Address},
    {"storeURL", &Settings::storeURL, Form::Address},
    {"packageIdentifier", &Settings::packageIdentifier, Form::PackageName},
    {"privacyPolicyURL", &Settings::privacyPolicyURL, Form::Address},
};

struct AnchorField {
  const char* name;
  int Settings::*member;
};

constexpr AnchorField kAnchorFields[] = {
    {"bannerPosition", &Settings::bannerPosition},
    {"RectBannerPosition", &Settings::RectBannerPosition},
};

bool startsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

bool isAddress(const std::string& s) {
  if (!startsWith(s, "https://") && !startsWith(s, "http://")) return false;
  for (unsigned char c : s) {
    if (c <= ' ' || c == 0x7f) return false;
  }
  return true;
}

bool isPackageName(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    if (!std::isalnum(c) && c != '_' && c != '.') return false;
  }
  return true;
}

bool fits(const std::string& s, Form form) {
  switch (form) {
    case Form::Text:
      return true;
    case Form::Address:
      return isAddress(s);
    case Form::PackageName:
      return isPackageName(s);
  }
  return false;
}

const char* describe(Form form) {
  switch (form) {
    case Form::Text:
      return "a string";
    case Form::Address:
      return "an http or https address";
    case Form::PackageName:
      return "a package identifier (letters, digits, '_' and '.')";
  }
  return "";
}

// A key name from the file, quoted and escaped so that it cannot break the log line.
std::string quoted(const std::string& key) {
  constexpr size_t kMaxShown = 64;
  const std::string shown = key.size() > kMaxShown ? key.substr(0, kMaxShown) + "..." : key;
  return nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Reads one entry into out, or logs why not. Values are never logged: one of them is the
// SDK key.
void apply(const std::string& path, const std::string& key, const nlohmann::json& value,
           Settings& out) {
  const auto keep = [&](const char* expected) {
    logWarning("settings: " + path + ": " + quoted(key) + " must be " + expected +
               "; keeping the default");
  };
  for (const TextField& f : kTextFields) {
    if (key != f.name) continue;
    if (!value.is_string() || !fits(value.get_ref<const std::string&>(), f.form)) {
      keep(describe(f.form));
      return;
    }
    out.*f.member = value.get<std::string>();
    return;
  }
  for (const AnchorField& f : kAnchorFields) {
    if (key != f.name) continue;
    // Integers beyond int64 come back negative here, so the range test catches them too.
    const std::int64_t anchor = value.is_number_integer() ? value.get<std::int64_t>() : -1;
    if (anchor < 0 || anchor > 8) {
      keep("a screen anchor, an integer 0..8");
      return;
    }
    out.*f.member = static_cast<int>(anchor);
    return;
  }
  logWarning("settings: " + path + ": unknown key " + quoted(key) + " ignored");
}

Settings gSettings;

}  // namespace

bool parseSettings(std::string_view text, const std::string& source, Settings& out) {
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    logWarning("settings: " + source + " is not a JSON object; using the built-in settings");
    return false;
  }
  for (const auto& [key, value] : doc.items()) apply(source, key, value, out);
  return true;
}

bool loadSettings(const std::string& path, Settings& out, std::string* unreadable) {
  std::string error;
  std::optional<std::string> text = readFileLimited(path, kSettingsFileLimit, error);
  if (!text) {
    if (unreadable)
      *unreadable = error;
    else
      logWarning("settings: cannot read " + path + " (" + error + "); using the built-in settings");
    return false;
  }
  return parseSettings(*text, path, out);
}

const Settings& settings() {
  return gSettings;
}

void setSettings(Settings value) {
  gSettings = std::move(value);
}

}  // namespace dv
