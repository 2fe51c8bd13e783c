/*
 * Converts between Key values and their lower-case text names in both directions. Both functions
 * look in one table of named keys first and then work out letters, digits and function keys from
 * their place in the enum.
 */
#include "engine/input/key.h"

#include <array>
#include <cctype>

namespace dv {

namespace {

struct NamedKey {
  const char* name;
  Key key;
};

// Order matters for keyName, which takes the first match: escape comes before back, so Key::Escape
// prints as escape while both names parse to it.
constexpr std::array<NamedKey, 13> kNamed{{{"escape", Key::Escape},
                                           {"enter", Key::Enter},
                                           {"space", Key::Space},
                                           {"backspace", Key::Backspace},
                                           {"tab", Key::Tab},
                                           {"up", Key::Up},
                                           {"down", Key::Down},
                                           {"left", Key::Left},
                                           {"right", Key::Right},
                                           {"shift", Key::Shift},
                                           {"control", Key::Control},
                                           {"alt", Key::Alt},
                                           {"back", Key::Escape}}};

}  // namespace

Key keyFromName(std::string_view name) {
  std::string lower;
  // tolower needs a non-negative value, and a plain char outside ASCII may be negative.
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& n : kNamed)
    if (lower == n.name) return n.key;
  if (lower.size() == 1) {
    char c = lower[0];
    if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
  }
  // A lone f was already taken as the letter above. Digits are read one by one: f12 gives 1, then
  // 12, and becomes F1 + 11, while f0 and f13 are Unknown. Stopping past 12 also keeps n from
  // overflowing on a long run of digits.
  if (lower.size() >= 2 && lower[0] == 'f') {
    int n = 0;
    for (size_t i = 1; i < lower.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return Key::Unknown;
      n = n * 10 + (lower[i] - '0');
      if (n > 12) return Key::Unknown;
    }
    if (n >= 1) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
  }
  return Key::Unknown;
}

std::string keyName(Key key) {
  for (const auto& n : kNamed)
    if (n.key == key) return n.name;
  int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return std::string(1, 'a' + (k - static_cast<int>(Key::A)));
  if (key >= Key::Digit0 && key <= Key::Digit9)
    return std::string(1, '0' + (k - static_cast<int>(Key::Digit0)));
  if (key >= Key::F1 && key <= Key::F12) {
    std::string name(1, 'f');
    name += std::to_string(k - static_cast<int>(Key::F1) + 1);
    return name;
  }
  return "unknown";
}

}  // namespace dv
