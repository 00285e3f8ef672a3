/*
 * Works out what the contrast test compares: the colour a font's text takes, from its palette's
 * first colour and its glyph sheet, and a 480 x 320 canvas painted with frame roles or a flat
 * fill. Font lookups load every game font into a throwaway manager. Backdrop::WorstBand copies the
 * canvas into a picture and scans it band by band. A missing font, glyph sheet or frame throws
 * std::invalid_argument.
 */
#include "Backdrop.h"

#include "CFont.h"
#include "CFontManager.h"
#include "FontModule.h"
#include "Packs/GameFonts.h"
#include "PackNames.h"
#include "Picture.h"
#include "art/Canvas.h"
#include "art/FrameRoles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace contrast
{
namespace
{
const int kScreenWidth = 480;
const int kScreenHeight = 320;
const int kBoardSprite = 89;

//! The palette and sprite a font uses in English.
struct FontLook
{
    CFontPalette palette;
    int sprite = -1;
};

FontLook LookOf(int font)
{
    // The manager lives only for this call, so the palette is copied into the look before
    // DeleteFonts runs.
    CFontManager fonts(nullptr, nullptr);
    GameFonts::AddFonts(fonts);
    FontLook look;
    if (CFont* f = fonts.GetFont(font))
    {
        f->SetNeeded(true);
        f->Refresh(0);
        look.palette = *f->GetCurrentPalette();
        look.sprite = f->GetCurrentSpriteId();
    }
    GameFonts::DeleteFonts(fonts);
    // A sprite still at -1 means the font was not found or gave no sprite.
    if (look.sprite < 0)
        throw std::invalid_argument("no font " + std::to_string(font));
    return look;
}

content::SheetSpec SheetOf(int sprite)
{
    content::SheetSpec spec;
    if (!content::ParseSheet(GameData::GetSpritePicture(sprite), spec))
        throw std::invalid_argument("sprite " + std::to_string(sprite) + " is no glyph sheet");
    return spec;
}
} // namespace

Rgb TextColour(int font, Draw draw)
{
    const FontLook look = LookOf(font);
    const CFontPalette& palette = look.palette;
    const irr::video::SColor tint = palette.colors[0];
    // Rimmed sheets draw their glyphs in the message glyph colour.
    const content::Rgba glyph = SheetOf(look.sprite).rimmed ? content::kMessageGlyphColour : content::kGlyphColour;
    const Rgb g{double(glyph.r), double(glyph.g), double(glyph.b)};
    const Rgb p{double(tint.getRed()), double(tint.getGreen()), double(tint.getBlue())};
    if (palette.additive && draw == Draw::Clipped)
        return p;
    if (!palette.additive)
        return {g.r * p.r / 255, g.g * p.g / 255, g.b * p.b / 255};
    // An additive palette adds and clamps each channel: glyph 200 plus tint 100 gives 255.
    return {std::min(255.0, g.r + p.r), std::min(255.0, g.g + p.g), std::min(255.0, g.b + p.b)};
}

int FontPixels(int font)
{
    return SheetOf(LookOf(font).sprite).pixelSize;
}

Rgb Behind(int font, const Rgb& picture)
{
    // Without a rim the glyphs lie straight on the picture.
    if (!SheetOf(LookOf(font).sprite).rimmed)
        return picture;
    const content::Rgba rim = content::kMessageRimColour;
    return {double(rim.r), double(rim.g), double(rim.b)};
}

// Move and destructor are defaulted here, where Canvas is a complete type for the unique_ptr.
Backdrop::Backdrop() : m_canvas(new content::art::Canvas(kScreenWidth, kScreenHeight)) {}
Backdrop::Backdrop(Backdrop&&) noexcept = default;
Backdrop::~Backdrop() = default;

Backdrop Backdrop::Board()
{
    Backdrop backdrop;
    backdrop.Paint(kBoardSprite, 0, 0, 0);
    return backdrop;
}

Backdrop Backdrop::Flat(const Rgb& colour)
{
    Backdrop backdrop;
    backdrop.m_canvas->rect({0, 0, kScreenWidth, kScreenHeight},
                            content::art::Rgb(int(colour.r), int(colour.g), int(colour.b)));
    return backdrop;
}

Backdrop& Backdrop::Paint(int id, int frame, int x, int y)
{
    const content::art::FrameRole* role = content::art::RoleOf(id, frame);
    if (!role)
        throw std::invalid_argument("no frame " + std::to_string(id) + "/" + std::to_string(frame));
    m_canvas->begin(x, y, role->width, role->height);
    // The role counts frames from its own first frame and is painted across its full size.
    role->paint(*m_canvas, {0, 0, double(role->width), double(role->height)}, frame - role->firstFrame);
    m_canvas->end();
    return *this;
}

double Backdrop::WorstBand(const Rgb& text, int left, int top, int right, int bottom, int band) const
{
    content::Picture picture(kScreenWidth, kScreenHeight);
    m_canvas->copyInto(picture, 0, 0);
    // The area is clamped to the screen; an area left empty returns 21 untouched.
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(kScreenWidth, right);
    bottom = std::min(kScreenHeight, bottom);
    // A band of at least 1 keeps the inner step from being zero.
    band = std::max(1, band);
    // 21 is the highest ratio two luminances give, so any band lowers it.
    double worst = 21;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; x += band)
        {
            // A row's last band may be narrower: right 100, x 96, band 8 gives end 100, a mean
            // over 4 pixels.
            const int end = std::min(right, x + band);
            Rgb mean{0, 0, 0};
            for (int i = x; i < end; ++i)
            {
                const content::Rgba p = picture.at(i, y);
                mean.r += p.r;
                mean.g += p.g;
                mean.b += p.b;
            }
            const double n = end - x;
            worst = std::min(worst, Contrast(text, {mean.r / n, mean.g / n, mean.b / n}));
        }
    return worst;
}
} // namespace contrast
