// Colours as the contrast checks weigh them: the relative luminance of an sRGB colour and the
// contrast ratio of two, as the readability guidelines for text define them.
#pragma once

namespace contrast
{
struct Rgb
{
    double r, g, b; // 0 to 255
};

//! The relative luminance of a colour (0 black to 1 white).
double Luminance(const Rgb& c);
//! The contrast ratio of two colours' relative luminances (1 to 21).
double Contrast(const Rgb& a, const Rgb& b);
//! top laid over under with the given opacity.
Rgb Over(const Rgb& top, double alpha, const Rgb& under);
//! The colour of an A, R, G, B word, and its opacity.
Rgb FromArgb(unsigned int argb);
double AlphaOf(unsigned int argb);

//! The least contrast text needs: body text 4.5, titles and large text (lines this tall and taller) 3.
constexpr double kBody = 4.5;
constexpr double kLarge = 3.0;
constexpr int kLargePixels = 24;

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
} // namespace contrast
