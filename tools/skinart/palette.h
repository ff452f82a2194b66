// The skin's colours: dark bronze surfaces, gold trim, crimson for danger and the emblem.
#pragma once

#include <cstdint>

struct Colour {
  double r, g, b;
};

constexpr Colour rgb(std::uint32_t hex) {
  return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

namespace palette {
constexpr Colour kInk = rgb(0x0b0806);
constexpr Colour kBronzeDeep = rgb(0x120e0b);
constexpr Colour kBronzeDark = rgb(0x1c1611);
constexpr Colour kBronze = rgb(0x2c2219);
constexpr Colour kBronzeLight = rgb(0x4a3824);
constexpr Colour kGoldDeep = rgb(0x7a5a24);
constexpr Colour kGoldDim = rgb(0x9c7a3a);
constexpr Colour kGold = rgb(0xc9a14a);
constexpr Colour kGoldLight = rgb(0xf0d48a);
constexpr Colour kGoldPale = rgb(0xfff2c8);
constexpr Colour kCream = rgb(0xecd6a4);
constexpr Colour kHoverTop = rgb(0x6b4f2a);  // plates under the mouse
constexpr Colour kHoverBottom = rgb(0x3a2a19);
constexpr Colour kGoldShadow = rgb(0x5a3c12);  // engraving on gold
constexpr Colour kCrimsonDeep = rgb(0x3c0a0a);
constexpr Colour kCrimsonDark = rgb(0x6e1414);
constexpr Colour kCrimson = rgb(0xa52a22);
constexpr Colour kCrimsonLight = rgb(0xd9533f);
constexpr Colour kWhite = rgb(0xffffff);
}  // namespace palette
