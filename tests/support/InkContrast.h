// How well a text reads against what it is drawn on, from two pictures of the landscape screen:
// one taken just before the text was drawn and one just after. The pixels the text changed are its
// glyphs; the contrast of each with what lay under it, at the pixels where the ink is fullest, is
// the text's contrast.
#pragma once

#include "support/Luminance.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace contrast
{
//! Where the red, green and blue bytes of screen pixel (x, y) start in a picture.
using PixelOffset = std::function<size_t(int x, int y)>;

//! What a look at a text's box found.
enum class Ink
{
    Judged,   //!< ratio holds the contrast of its ink
    NotDrawn, //!< hardly any pixel changed: not drawn yet, clipped away or off the screen
    Covered,  //!< the box was covered almost whole (a veil or a dialog drawn after it)
};

//! The contrast of the ink drawn into the box (left, top, right, bottom; cut to the 480 x 320
//! screen).
Ink InkContrast(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, int left, int top,
                 int right, int bottom, const PixelOffset& offset, double& ratio);

//! The share of the ink drawn into the box (the pixels that changed from before to inked) that a
//! later drawing changed again by the time of after: 0 while the text stands, near 1 once covered.
double OvercastShare(const std::vector<uint8_t>& before, const std::vector<uint8_t>& inked,
                     const std::vector<uint8_t>& after, int left, int top, int right, int bottom,
                     const PixelOffset& offset);

//! The share of the screen's pixels that changed from one picture to the other: a large share when a layer
//! was laid over much of the screen (a veil under an alert, a dialog over play, the pause menu).
double ScreenChange(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, const PixelOffset& offset);

//! The least contrast a text whose lines are lineHeight pixels tall needs.
inline double LeastContrast(int lineHeight)
{
    return lineHeight >= kLargePixels ? kLarge : kBody;
}
} // namespace contrast
