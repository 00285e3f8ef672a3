// What the contrast test measures: the colour a font's text takes on screen, and the background
// it is drawn on, painted by the generator's own painters (or filled flat) in a 480 x 320 screen.
#pragma once

#include "support/Luminance.h"

#include <memory>

namespace content
{
namespace art
{
class Canvas;
}
} // namespace content

namespace contrast
{
//! How a font's palette meets the white glyphs.
enum class Draw
{
    Palette, //!< as the palette says: added to the glyph, or multiplying it
    Clipped, //!< a clipped one-line text of an additive font, which keeps the palette's own colour
};

//! The colour a font's text takes in English.
Rgb TextColour(int font, Draw draw);
//! The pixel height of the font's glyph sheet in English.
int FontPixels(int font);
//! What lies right behind the font's glyphs over a picture: the rim its sheet draws around them,
//! or else the picture.
Rgb Behind(int font, const Rgb& picture);

//! A screen's background: a flat colour or the menus' board, with interface frames painted on it
//! as the generator paints them.
class Backdrop
{
public:
    //! The board behind the book screens (sprite 89).
    static Backdrop Board();
    //! A flat colour: the brightest (white) or darkest (black) picture a see-through frame lies on.
    static Backdrop Flat(const Rgb& colour);

    //! Paints frame f of sprite id with its top left at (x, y).
    Backdrop& Paint(int id, int frame, int x, int y);

    //! The least contrast of text over the area: the area is cut in bands one pixel high and as
    //! wide as a glyph (band pixels), and the band whose mean colour contrasts least with text
    //! decides.
    double WorstBand(const Rgb& text, int left, int top, int right, int bottom, int band) const;

    Backdrop(Backdrop&&) noexcept;
    ~Backdrop();

private:
    Backdrop();

    std::unique_ptr<content::art::Canvas> m_canvas;
};
} // namespace contrast
