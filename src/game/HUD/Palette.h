// The art direction's flat colours (A, R, G, B) that screens fill under their texts themselves; the
// painted frames and sheets take the same colours from the content generator's style.
#pragma once

namespace Palette
{
//! Deep sea blue: bands under white headings, and label tabs over the scene.
constexpr unsigned int kDeepSea = 0xFF123A68;
//! Sea blue: panels under white body text.
constexpr unsigned int kSea = 0xFF20629E;
//! Sand: strips and bars under navy text.
constexpr unsigned int kSand = 0xFFF2E2BE;

//! The colour at another opacity (0 to 255).
constexpr unsigned int WithAlpha(unsigned int colour, unsigned int alpha)
{
    return (alpha << 24) | (colour & 0x00FFFFFFu);
}
} // namespace Palette
