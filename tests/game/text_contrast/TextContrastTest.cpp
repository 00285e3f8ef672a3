// Every text colour a screen draws reads against what it is drawn on: the contrast ratio of the
// two relative luminances is at least 4.5 for body text and 3 for titles and large text. The text
// colour is the generated glyphs' colour through the font's palette; the background is painted by
// the generator's own painters (the board, the panels, the loading band) or is the tab the screen
// lays under its text, over the worst picture behind it.
#include "CFont.h"
#include "CFontManager.h"
#include "FontModule.h"
#include "GameStates/GSIGM.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "Packs/GameFonts.h"
#include "Picture.h"
#include "art/ArtStyle.h"
#include "art/Canvas.h"
#include "art/FrameRoles.h"
#include "art/Painters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
struct Rgb
{
    double r, g, b; // 0 to 255
};

double Linear(double channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const Rgb& a, const Rgb& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb Over(const Rgb& top, double alpha, const Rgb& under)
{
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha)};
}

Rgb FromArgb(unsigned int argb)
{
    return {double((argb >> 16) & 0xFF), double((argb >> 8) & 0xFF), double(argb & 0xFF)};
}

double AlphaOf(unsigned int argb)
{
    return double(argb >> 24) / 255.0;
}

// How a font's palette meets the white glyphs.
enum class Draw
{
    Palette, //!< as the palette says: added to the glyph, or multiplying it
    Clipped, //!< a clipped one-line text of an additive font, which keeps the palette's own colour
};

//! The colour a font's text takes in English.
Rgb TextColour(int font, Draw draw)
{
    CFontManager fonts(nullptr, nullptr);
    GameFonts::AddFonts(fonts);
    CFont* f = fonts.GetFont(font);
    f->SetNeeded(true);
    f->Refresh(0);
    const CFontPalette palette = *f->GetCurrentPalette();
    GameFonts::DeleteFonts(fonts);
    const irr::video::SColor tint = palette.colors[0];
    const content::Rgba glyph = content::kGlyphColour;
    const Rgb g{double(glyph.r), double(glyph.g), double(glyph.b)};
    const Rgb p{double(tint.getRed()), double(tint.getGreen()), double(tint.getBlue())};
    if (draw == Draw::Clipped || !palette.additive)
        return draw == Draw::Clipped ? p : Rgb{g.r * p.r / 255, g.g * p.g / 255, g.b * p.b / 255};
    return {std::min(255.0, g.r + p.r), std::min(255.0, g.g + p.g), std::min(255.0, g.b + p.b)};
}

//! A screen of the menus' board (sprite 89) with one interface frame (sprite 110) painted on it
//! at (x, y), as the generator paints them.
class BoardScreen
{
public:
    explicit BoardScreen(int frame = -1, int x = 0, int y = 0) : m_picture(480, 320)
    {
        content::art::Canvas canvas(480, 320);
        Paint(canvas, 89, 0, 0, 0);
        if (frame >= 0)
            Paint(canvas, 110, frame, x, y);
        canvas.copyInto(m_picture, 0, 0);
    }

    //! The pixel of the area that contrasts least with the text colour.
    double WorstContrast(const Rgb& text, int left, int top, int right, int bottom) const
    {
        double worst = 1e9;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                const content::Rgba p = m_picture.at(x, y);
                worst = std::min(worst, Contrast(text, {double(p.r), double(p.g), double(p.b)}));
            }
        return worst;
    }

private:
    static void Paint(content::art::Canvas& canvas, int id, int frame, int x, int y)
    {
        const content::art::FrameRole* role = content::art::RoleOf(id, frame);
        ASSERT_NE(nullptr, role) << id << "/" << frame;
        canvas.begin(x, y, role->width, role->height);
        role->paint(canvas, {0, 0, double(role->width), double(role->height)}, frame - role->firstFrame);
        canvas.end();
    }

    content::Picture m_picture;
};

constexpr double kBody = 4.5;
constexpr double kLarge = 3.0;

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

TEST(TextContrastTest, TextsOnTheMenusBoardAndPanelsRead)
{
    struct Case
    {
        const char* what;
        int font;
        int frame, x, y;                  //!< the panel under the text (-1: the bare board)
        int left, top, right, bottom;     //!< where the text lies on the screen
        double least;
    };
    const Case cases[] = {
        {"help page text on its paper card", GameFonts::kDarkBodyFont, 67, 70, 85, 110, 115, 370, 225, kBody},
        {"diary and guide data on the paper card", GameFonts::kDarkBodyFont, 85, 215, 90, 230, 105, 450, 210, kBody},
        {"diary achievement description on its strip", GameFonts::kDarkBodyFont, 30, 75, 80, 137, 126, 366, 141, kBody},
        {"diary achievement name on its row", 3, 30, 75, 80, 136, 84, 300, 98, kBody},
        {"shop's equipped tackle names on the board", GameFonts::kLightBodyFont, -1, 0, 0, 120, 80, 320, 245, kBody},
    };
    for (const Case& c : cases)
    {
        const BoardScreen screen(c.frame, c.x, c.y);
        const double ratio = screen.WorstContrast(TextColour(c.font, Draw::Palette), c.left, c.top, c.right, c.bottom);
        EXPECT_GE(ratio, c.least) << c.what << " (font " << c.font << ")";
    }
}

TEST(TextContrastTest, TextsOverPicturesAndTheSceneRead)
{
    // The loading band over a black picture; the deep-sea tab over a white sky.
    const Rgb band = Over(kWhite, content::art::kHintBandFrost, kBlack);
    const Rgb tab = Over(FromArgb(HUDSupport::kLabelTabColour), AlphaOf(HUDSupport::kLabelTabColour), kWhite);
    struct Case
    {
        const char* what;
        int font;
        Draw draw;
        Rgb background;
        double least;
    };
    const Case cases[] = {
        {"loading hint on its band", LoadingScreen::kHintFont, Draw::Palette, band, kBody},
        {"open-your-PDA label on its tab", GameFonts::kLightBodyFont, Draw::Palette, tab, kBody},
        {"mission count on its tab", 3, Draw::Palette, tab, kBody},
        {"mission clock on its tab", 4, Draw::Palette, tab, kBody},
        {"touch-to-continue prompt on its tab", 3, Draw::Palette, tab, kBody},
        {"pause menu's track name on its strip", 3, Draw::Clipped, FromArgb(GSIGM::kTitleStripColour), kBody},
    };
    for (const Case& c : cases)
        EXPECT_GE(Contrast(TextColour(c.font, c.draw), c.background), c.least) << c.what << " (font " << c.font << ")";
}
} // namespace
