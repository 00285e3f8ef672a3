// The art direction every 2D picture of the game follows.
//
// A clean, flat style for a bright outdoor fishing game, readable at 480 x 320:
// - Surfaces are rounded panels (one corner radius family: kRadius, kRadiusSmall) lifted by a
//   soft shadow below-right, edged with one stroke width (kStroke), filled with a light top-to-
//   bottom gradient so they read as cards, not boxes.
// - A small palette: deep sea blue for frames and dark panels, teal for active controls, sand for
//   paper and light panels, one warm accent (sunset orange) for what the player should press or
//   notice, white and near-black for marks. Pressed looks are the same shape, darker, shifted
//   down one pixel, without the shadow.
// - Texts read: every face a white label lies on (the teal, the deep accent of labelled buttons,
//   the deep sea) is dark enough for 4.5:1 against white on every row the label covers, and the
//   paper and sand take the deep sea body text.
// - Icons are simple filled silhouettes in white or near-black on a round or rounded badge.
// - No text is baked into any picture but the logo: the game draws its own texts over the
//   panels and buttons, so every surface that carries a label leaves its middle plain.
// - Everything is drawn with the vector kit (Canvas) and is deterministic: the same bytes on
//   every run.
#pragma once

#include <cstdint>

namespace content
{
namespace art
{

struct Colour
{
    double r, g, b, a;
};

constexpr Colour Rgb(int r, int g, int b, double a = 1.0)
{
    return Colour{r / 255.0, g / 255.0, b / 255.0, a};
}

// The palette.
constexpr Colour kDeepSea = Rgb(18, 58, 104);
constexpr Colour kSea = Rgb(32, 98, 158);
constexpr Colour kTeal = Rgb(14, 116, 118);
constexpr Colour kTealLight = Rgb(86, 196, 188);
constexpr Colour kSand = Rgb(242, 226, 190);
constexpr Colour kSandDark = Rgb(214, 190, 140);
constexpr Colour kAccent = Rgb(240, 130, 48);
//! The accent of a face that carries a white label, and of pressed accents.
constexpr Colour kAccentDark = Rgb(182, 78, 20);
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kInk = Rgb(28, 32, 40);
constexpr Colour kShadow = Rgb(0, 20, 40, 0.35);
constexpr Colour kGrey = Rgb(150, 160, 170);

// The shape family.
constexpr double kRadius = 10.0;
constexpr double kRadiusSmall = 5.0;
constexpr double kStroke = 2.0;
constexpr double kShadowOffset = 2.0;
//! How much lighter a button's face is at its top than at its bottom (Shade's factor).
constexpr double kButtonLift = 1.08;

} // namespace art
} // namespace content
