/*
 * Compile-time colours that scene code refers to by name, each written as one hex number with two
 * digits per channel, red first. The constants are independent of one another, even where two hold
 * the same value. Being constexpr at namespace scope, they can be included from many source files
 * without clashing at link time.
 */
#pragma once

#include "engine/math/color.h"

namespace dv::kit {

// The game's palette (sRGB).
namespace palette {
constexpr Color grass = Color::hex(0x7DB65A);
constexpr Color darkField = Color::hex(0x5E9A45);
constexpr Color crop = Color::hex(0xE3C15B);
constexpr Color dirt = Color::hex(0xB98E5E);
constexpr Color asphalt = Color::hex(0x5A5F66);
constexpr Color water = Color::hex(0x5DA9D6);
constexpr Color barnRed = Color::hex(0xB5483A);
constexpr Color roofGrey = Color::hex(0x6F747C);
constexpr Color plantWhite = Color::hex(0xEDEFF2);
constexpr Color steel = Color::hex(0xA9B1BA);
constexpr Color wood = Color::hex(0x9A6B43);
constexpr Color cowWhite = Color::hex(0xF4F1EA);
constexpr Color cowPatch = Color::hex(0x2E2A27);
constexpr Color coinGold = Color::hex(0xF2C230);
constexpr Color goalRing = Color::hex(0x47D16C);
constexpr Color leaf = Color::hex(0x4F8F3A);
constexpr Color bark = Color::hex(0x7A5536);
// Slightly off full white (242, 242, 238), so it is no substitute for the {1, 1, 1} material that
// leaves vertex colours untinted in meshObject.
constexpr Color white = Color::hex(0xF2F2EE);
constexpr Color hay = Color::hex(0xD9B45A);
constexpr Color hedge = Color::hex(0x4A7F35);
constexpr Color glass = Color::hex(0x6F8FA8);
constexpr Color doorDark = Color::hex(0x4B3A2E);
constexpr Color trim = Color::hex(0xF0EBE0);
constexpr Color stone = Color::hex(0x9C968C);
constexpr Color cream = Color::hex(0xE8DCC4);
constexpr Color tankerSteel = Color::hex(0xC9D1D9);
constexpr Color tractorGreen = Color::hex(0x3E8E41);
constexpr Color truckOrange = Color::hex(0xE0823A);
constexpr Color pickupBlue = Color::hex(0x3A6EA5);
constexpr Color skin = Color::hex(0xE8B894);
constexpr Color tyre = Color::hex(0x33363B);
constexpr Color cabGlass = Color::hex(0x3B4A57);
// Equal to crop today, but a change to one does not carry to the other.
constexpr Color headLamp = Color::hex(0xE3C15B);
constexpr Color tailLamp = Color::hex(0xD9473B);
}  // namespace palette

}  // namespace dv::kit
