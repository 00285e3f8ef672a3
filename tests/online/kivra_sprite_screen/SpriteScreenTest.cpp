// A sprite frame drawn headless through the client's GL drawing layer, compared by pixels with the
// same modules composed by ImageMagick.
#include "CKivraASprite.h"
#include "CKivraFont.h"

#include "online/kivra_draw/DrawFixture.h"
#include "online/kivra_sprites/Sheets.h"

#include <gtest/gtest.h>

namespace
{

using kivra_draw::ClientDrawTest;

TEST_F(ClientDrawTest, SpriteFrameMatchesItsModulesComposed)
{
    // Picture 0 of the fixture: the rose, loaded by the sprite from "picture0.gtx".
    ASSERT_TRUE(makePicture("rose:"));
    // Module 0 20 x 10 at (0, 0), placed at (10, 0); module 1 16 x 8 at (30, 10), turned, placed at
    // (0, 20); module 2 0 wide, skipped.
    ASSERT_EQ(kivra_test::writeSprite(m_folder, "rosesheet",
                                      R"({"modules": [[0, 0, 20, 10], [30, 10, 16, 8], [40, 20, 0, 8]],
                                          "fmodules": [[0, 10, 0, 0], [1, 0, 20, 4], [2, 50, 50, 0]],
                                          "frames": [[3, 0]]})"),
              0);
    CKivraASprite sprite("rosesheet", "picture0", 1, true);
    ASSERT_NE(sprite.GetImage(), nullptr);

    struct Case
    {
        int flags;
        const char* composed;
    } cases[] = {
        {0, "\\( rose: -crop 20x10+0+0 +repage \\) -geometry +110+50 -composite "
            "\\( rose: -crop 16x8+30+10 +repage -rotate 270 \\) -geometry +100+70 -composite"},
        // Mirrored: module 0 lands at 100 - 10 - 20 = 70; module 1 mirrored and turned.
        {1, "\\( rose: -crop 20x10+0+0 +repage -flop \\) -geometry +70+50 -composite "
            "\\( rose: -crop 16x8+30+10 +repage -transpose \\) -geometry +84+70 -composite"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        frame([&](kivra::CKivraGraphicsGL& g) { sprite.PaintFrame(&g, 0, 100, 50, c.flags, 0, 0); });
        expectShows(screen(), magickPicture(std::string("-size 480x320 xc:black ") + c.composed), 0, 0);
    }
}

TEST_F(ClientDrawTest, TextIsItsGlyphsComposedInWhiteTint)
{
    ASSERT_TRUE(makePicture("rose:"));
    // Glyph g is the 7 x 6 cell (7 (g % 10), 6 (g / 10)) of the rose; the space is glyph 0.
    std::string modules, fmodules;
    for (int g = 0; g < 60; ++g)
    {
        const std::string comma = g ? "," : "";
        modules += comma + "[" + std::to_string(7 * (g % 10)) + ", " + std::to_string(6 * (g / 10)) + ", 7, 6]";
        fmodules += comma + "[" + std::to_string(g) + ", 0, 0, 0]";
    }
    ASSERT_EQ(kivra_test::writeSprite(m_folder, "rosefont",
                                      R"({"modules": [)" + modules + R"(], "fmodules": [)" + fmodules +
                                          R"(], "frames": [[60, 0]]})"),
              0);
    CKivraFont font;
    font.Load("rosefont", "picture0");
    // The font's sprite loads its picture without turning it: load it turned, as the fixture does.
    font.GetSprite()->Load("rosefont", "picture0", 1, true);
    frame([&](kivra::CKivraGraphicsGL& g) { font.DrawString(&g, "#1 A", 100, 50, 20); });
    // Spacing 1: '#' (glyph 3) at 100, '1' (17) at 108, the space 8 on, 'A' (33) at 124.
    expectShows(screen(), magickPicture("-size 480x320 xc:black "
                                        "\\( rose: -crop 7x6+21+0 +repage \\) -geometry +100+50 -composite "
                                        "\\( rose: -crop 7x6+49+6 +repage \\) -geometry +108+50 -composite "
                                        "\\( rose: -crop 7x6+21+18 +repage \\) -geometry +124+50 -composite"),
                0, 0);
}

} // namespace
