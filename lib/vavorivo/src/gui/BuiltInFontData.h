// The built-in font's image: a 128 × 128 4-bit BMP with marker pixels framing 247 glyphs
// (characters 32 to 278; 257 to 278 are the skin's icons).
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace gui
{
constexpr s32 BuiltInFontDataSize = 8266;
extern const u8 BuiltInFontData[BuiltInFontDataSize];
} // namespace gui
} // namespace irr
