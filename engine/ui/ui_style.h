#pragma once

#include "engine/math/color.h"

namespace dv::ui_style {

// Sizes in reference pixels (1920x1080).
constexpr float kTitleSize = 64;
constexpr float kBodySize = 40;
constexpr float kSmallSize = 30;
// The least size of text over a level: 14 CSS pixels on a phone 412 high, landscape at 16:9 and
// wider (3.4% of the short side).
constexpr float kHudTextSize = 38;
constexpr float kPanelRadius = 28;
constexpr float kTouchTarget = 128;  // the least side of anything a thumb presses
constexpr float kTouchSpacing = 24;  // the least gap between two of them

constexpr Color kPanel = Color::hex(0x232A33, 0.94f);
constexpr Color kBackdrop = Color::hex(0x0E1116, 0.6f);
constexpr Color kLightText = Color::hex(0xF4F1EA);
constexpr Color kDarkText = Color::hex(0x2E2A27);
constexpr Color kConfirm = Color::hex(0x47D16C);
constexpr Color kCancel = Color::hex(0x8A94A6);
constexpr Color kCoins = Color::hex(0xF2C230);
constexpr Color kWarning = Color::hex(0xE35D4F);

}  // namespace dv::ui_style
