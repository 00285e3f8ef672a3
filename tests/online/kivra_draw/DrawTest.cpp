// The client's 2D drawing, rendered headless and compared by pixels with ImageMagick's pictures.
#include "DrawFixture.h"

#include "KivraUtil.h"

#include <GLES/gl.h>

namespace kivra_draw
{
namespace
{

using Colour = std::array<int, 3>;
// The frame's clear colour, so kBlack means nothing was drawn there.
const Colour kBlack = {0, 0, 0};
const Colour kWhite = {255, 255, 255};
// A 32 by 32 crop of ImageMagick's built-in rose. +repage drops the crop offset so the picture
// starts at (0, 0).
const char* const kSquare = "rose: -crop 32x32+20+6 +repage";

TEST_F(ClientDrawTest, PictureIsDrawnOneToOne)
{
    Picture card;
    auto image = makePicture("rose:", &card);
    ASSERT_NE(image->m_texture, 0u);
    frame([&](kivra::CKivraGraphicsGL& g) { g.DrawImage(image.get(), 10, 20, 0); });
    const Picture shown = screen();
    // The rose appears unscaled at (10, 20), with black just left of it, just right of its width
    // and just above it.
    expectShows(shown, card, 10, 20);
    expectPixels(shown, {{9, 20, kBlack}, {10 + card.width, 20, kBlack}, {10, 19, kBlack}});
}

TEST_F(ClientDrawTest, LandscapePointsLandOnThePortraitView)
{
    // Landscape corners and one inner point, checked on both landscape sides. For example, (479,
    // 0) lands at (319, 479) on the portrait view with side 0, and at (0, 0) with side 1.
    const int points[][2] = {{0, 0}, {479, 319}, {100, 50}, {479, 0}};
    for (int landscapeRight : {0, 1})
    {
        kvr_isLandscapeRight = static_cast<unsigned char>(landscapeRight);
        frame(
            [&](kivra::CKivraGraphicsGL& g)
            {
                // m_color is alpha then red, green, blue from the high byte, so 0xFFFF0000 is
                // opaque red.
                g.m_color = 0xFFFF0000;
                for (const auto& p : points)
                    g.FillRect(p[0], p[1], 1, 1);
            });
        const Picture portrait = screen(host::kOrientationPortrait);
        for (const auto& p : points)
        {
            // Pixel (X, Y) covers (320 - Y - 1, X) on the view, or that turned by 180 degrees.
            const int x = landscapeRight ? p[1] : 319 - p[1];
            const int y = landscapeRight ? 479 - p[0] : p[0];
            EXPECT_EQ(portrait.at(x, y), (Colour{255, 0, 0})) << landscapeRight << ": " << p[0] << ", " << p[1];
        }
    }
}

TEST_F(ClientDrawTest, TransformsMatchFlipsAndRotations)
{
    auto square = makePicture(kSquare);
    // Transform t is compared with operation t: none, flip, flop, rotate 180, transverse, rotate
    // 270, rotate 90, transpose.
    const char* const operations[8] = {"",           "-flip",     "-flop", "-rotate 180", "-transverse", "-rotate 270",
                                       "-rotate 90", "-transpose"};
    for (int t = 0; t < 8; ++t)
    {
        SCOPED_TRACE(t);
        frame([&](kivra::CKivraGraphicsGL& g) { g.DrawRegion(square.get(), 0, 0, 32, 32, t, 100, 100, 0); });
        expectShows(screen(), magickPicture(std::string(kSquare) + " " + operations[t]), 100, 100);
    }
}

TEST_F(ClientDrawTest, TurnedRegionsAreDrawnHWideAndWHigh)
{
    const std::string strip = "rose: -crop 32x16+20+6 +repage";
    auto picture = makePicture(strip);
    // Transform 5 on a 32 by 16 strip draws 16 wide and 32 high, like rotate 270. (216, 100) is
    // just right of it and (200, 132) just below it.
    frame([&](kivra::CKivraGraphicsGL& g) { g.DrawRegion(picture.get(), 0, 0, 32, 16, 5, 200, 100, 0); });
    const Picture shown = screen();
    expectShows(shown, magickPicture(strip + " -rotate 270"), 200, 100);
    EXPECT_EQ(shown.at(216, 100), kBlack);
    EXPECT_EQ(shown.at(200, 132), kBlack);
}

TEST_F(ClientDrawTest, RegionHalfLeftOfTheClip)
{
    Picture square;
    auto image = makePicture(kSquare, &square);
    for (int t : {0, 2})
    {
        frame(
            [&](kivra::CKivraGraphicsGL& g)
            {
                // The clip starts at x 100 while the 32 wide region starts at 84. Its left half is
                // cut, and screen columns 100 to 115 remain.
                g.SetClip(100, 0, 380, 320);
                g.DrawRegion(image.get(), 0, 0, 32, 32, t, 84, 50, 0);
            });
        const Picture shown = screen();
        for (int i = 0; i < 16; ++i)
        {
            // Transform 0 shows the source from its middle; mirrored, from its start.
            const int source = t == 0 ? 16 + i : 15 - i;
            // Screen row 60 is source row 10, because the region is drawn at y 50.
            EXPECT_EQ(shown.at(100 + i, 60), square.at(source, 10)) << t << " column " << i;
        }
        EXPECT_EQ(shown.at(99, 60), kBlack);
        // x 116 is just past the region's end, 84 + 32.
        EXPECT_EQ(shown.at(116, 60), kBlack);
    }
}

TEST_F(ClientDrawTest, ClippedRegionsShowWhatTheyShowUnclipped)
{
    auto strip = makePicture("rose: -crop 24x16+20+6 +repage");
    // The clips cut the region at x 110 from both sides, at y 110 from both sides, and to a small
    // 8 by 6 box inside it.
    const int clips[][4] = {
        {110, 0, 480, 320}, {0, 0, 110, 320}, {0, 110, 480, 210}, {0, 0, 480, 110}, {105, 108, 8, 6}};
    for (int t = 0; t < 8; ++t)
    {
        frame([&](kivra::CKivraGraphicsGL& g) { g.DrawRegion(strip.get(), 0, 0, 24, 16, t, 100, 100, 0); });
        const Picture whole = screen();
        for (const auto& c : clips)
        {
            SCOPED_TRACE("transform " + std::to_string(t) + ", clip at " + std::to_string(c[0]) + ", " +
                         std::to_string(c[1]));
            frame(
                [&](kivra::CKivraGraphicsGL& g)
                {
                    g.SetClip(c[0], c[1], c[2], c[3]);
                    g.DrawRegion(strip.get(), 0, 0, 24, 16, t, 100, 100, 0);
                });
            const Picture clipped = screen();
            int differing = 0;
            // The window from 96 to 129 covers the region in every transform, 24 by 16 or turned
            // to 16 by 24 at (100, 100), plus a margin.
            for (int y = 96; y < 130; ++y)
                for (int x = 96; x < 130; ++x)
                {
                    const bool inside = x >= c[0] && x < c[0] + c[2] && y >= c[1] && y < c[1] + c[3];
                    differing += clipped.at(x, y) != (inside ? whole.at(x, y) : kBlack);
                }
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST_F(ClientDrawTest, EmptyFillsDrawNothing)
{
    // Zero width and zero height fills, and fills entirely left of, below and right of the 480 by
    // 320 screen.
    const int rects[][4] = {{10, 10, 0, 20}, {10, 10, 20, 0}, {-30, 10, 20, 20}, {10, 400, 20, 20}, {490, 10, 5, 5}};
    frame(
        [&](kivra::CKivraGraphicsGL& g)
        {
            g.m_color = 0xFFFFFFFF;
            for (const auto& r : rects)
                g.FillRect(r[0], r[1], r[2], r[3]);
        });
    const Picture shown = screen();
    int lit = 0;
    // Counts every nonzero channel byte, so any drawn pixel fails the test.
    for (uint8_t v : shown.rgb)
        lit += v != 0;
    EXPECT_EQ(lit, 0);
}

TEST_F(ClientDrawTest, FillIsCutToTheClip)
{
    frame(
        [&](kivra::CKivraGraphicsGL& g)
        {
            // The clip covers x 50 to 69 and y 40 to 49.
            g.SetClip(50, 40, 20, 10);
            g.m_color = 0xFF00FF00;
            g.FillRect(0, 0, 480, 320);
            g.FillTriangle(200, 200, 220, 200, 200, 220); // triangles are not clipped
        });
    const Picture shown = screen();
    // (218, 218) lies outside the triangle, since its hypotenuse is x + y = 420, while (203, 203)
    // lies inside.
    expectPixels(shown, {{50, 40, {0, 255, 0}},
                         {69, 49, {0, 255, 0}},
                         {70, 45, kBlack},
                         {60, 50, kBlack},
                         {49, 45, kBlack},
                         {203, 203, {0, 255, 0}},
                         {218, 218, kBlack}});
}

TEST_F(ClientDrawTest, LinesAreClipped)
{
    struct Case
    {
        int clip[4];
        int line[4];
        bool kept;
        int clipped[4];
    };
    // Each case gives the clip, the line, whether anything is kept, and the endpoints after
    // clipping. The clip's last row or column is inclusive, for example y 99 for a height of 100.
    const Case cases[] = {
        {{100, 0, 380, 320}, {10, 10, 50, 60}, false, {}},             // both ends left
        {{0, 0, 480, 100}, {10, 50, 10, 200}, true, {10, 50, 10, 99}}, // across the bottom
        {{0, 0, 480, 100}, {0, 0, 200, 200}, true, {0, 0, 100, 99}},
        {{10, 10, 100, 100}, {0, 20, 200, 20}, true, {10, 20, 109, 20}},
        {{0, 0, 480, 320}, {5, 5, 6, 6}, true, {5, 5, 6, 6}},
    };
    for (const Case& c : cases)
    {
        m_graphics->SetClip(c.clip[0], c.clip[1], c.clip[2], c.clip[3]);
        int x1 = c.line[0], y1 = c.line[1], x2 = c.line[2], y2 = c.line[3];
        // ClipLine changes the endpoints in place and returns whether any part of the line is
        // left.
        ASSERT_EQ(m_graphics->ClipLine(x1, y1, x2, y2), c.kept) << c.line[0] << "," << c.line[1];
        if (c.kept)
        {
            EXPECT_EQ((std::array<int, 4>{x1, y1, x2, y2}),
                      (std::array<int, 4>{c.clipped[0], c.clipped[1], c.clipped[2], c.clipped[3]}));
        }
    }
    frame(
        [&](kivra::CKivraGraphicsGL& g)
        {
            g.SetClip(0, 0, 480, 100);
            g.m_color = 0xFFFFFFFF;
            g.DrawLine(10, 50, 10, 200);
        });
    // GL leaves a line's last pixel out: the line reaches row 98 and stops before row 100.
    const Picture shown = screen();
    expectPixels(shown, {{10, 50, kWhite}, {10, 98, kWhite}, {10, 100, kBlack}, {10, 49, kBlack}});
}

TEST_F(ClientDrawTest, CentredPictureIsPlacedByItsCorner)
{
    auto white = makePicture("-size 64x64 xc:white");
    // Anchor 3 centres the picture: 64 by 64 at (240, 160) covers 208 to 271 and 128 to 191.
    frame([&](kivra::CKivraGraphicsGL& g) { g.DrawImage(white.get(), 240, 160, 3); });
    const Picture shown = screen();
    expectPixels(shown,
                 {{208, 128, kWhite}, {271, 191, kWhite}, {207, 128, kBlack}, {208, 127, kBlack}, {272, 191, kBlack}});
}

TEST_F(ClientDrawTest, ScalingAboutAPointKeepsTheVisibleClip)
{
    auto white = makePicture("-size 32x32 xc:white");
    int16_t scaledClip[4] = {};
    frame(
        [&](kivra::CKivraGraphicsGL& g)
        {
            // Halves the drawing about (480, 0). While scaled, the clip holds the visible screen
            // in drawing coordinates: -480 to 480 across and 0 to 640 down, left, top, right,
            // bottom.
            g.BeginScale(0.5f, 0.5f, 480, 0);
            for (int i = 0; i < 4; ++i)
                scaledClip[i] = g.m_clip[i];
            // The region lands at 480 + (100 - 480) × 0.5 = 290 and 20 × 0.5 = 10, and is 16
            // pixels square.
            g.DrawRegion(white.get(), 0, 0, 32, 32, 0, 100, 20, 0);
            g.EndScale();
        });
    EXPECT_EQ((std::array<int, 4>{scaledClip[0], scaledClip[1], scaledClip[2], scaledClip[3]}),
              (std::array<int, 4>{-480, 0, 480, 640}));
    // EndScale restores the unscaled clip.
    EXPECT_EQ((std::array<int, 4>{m_graphics->m_clip[0], m_graphics->m_clip[1], m_graphics->m_clip[2],
                                  m_graphics->m_clip[3]}),
              (std::array<int, 4>{0, 0, 480, 320}));
    const Picture shown = screen();
    expectPixels(shown,
                 {{290, 10, kWhite}, {305, 25, kWhite}, {289, 10, kBlack}, {306, 10, kBlack}, {290, 26, kBlack}});
}

TEST_F(ClientDrawTest, UntintedRegionLeavesTheColourWhite)
{
    auto square = makePicture(kSquare);
    frame(
        [&](kivra::CKivraGraphicsGL& g)
        {
            g.m_color = 0xFF00FF00;
            g.m_isTint = 0;
            g.DrawRegion(square.get(), 0, 0, 8, 8, 0, 0, 0, 0);
            // An untinted region resets m_color to white, so the next fill is white rather than
            // green.
            EXPECT_EQ(g.m_color, 0xFFFFFFFFu);
            g.FillRect(100, 100, 4, 4);
        });
    EXPECT_EQ(screen().at(101, 101), kWhite);
}

TEST_F(ClientDrawTest, TintModulatesTheRegion)
{
    auto white = makePicture("-size 16x16 xc:white");
    frame(
        [&](kivra::CKivraGraphicsGL& g)
        {
            g.m_isTint = 1;
            g.m_color = 0xFF0080FF;
            // The tint multiplies the white texture, so the pixel takes the tint colour (0, 128,
            // 255).
            g.DrawRegion(white.get(), 0, 0, 16, 16, 0, 10, 10, 0);
            g.m_isTint = 0;
        });
    EXPECT_EQ(screen().at(12, 12), (Colour{0, 128, 255}));
}

TEST_F(ClientDrawTest, ReflectionIsDrawnBelowAtAQuarterAlpha)
{
    auto white = makePicture("-size 32x32 xc:white");
    frame(
        [&](kivra::CKivraGraphicsGL& g)
        {
            g.m_isReflection = 1;
            g.DrawRegion(white.get(), 0, 0, 32, 32, 0, 100, 100, 0);
            g.m_isReflection = 0;
        });
    const Picture shown = screen();
    // The region covers rows 100 to 131. Its reflection covers the 16 rows from 132 to 147 at
    // about a quarter of full white, and row 148 stays black.
    EXPECT_EQ(shown.at(110, 131), kWhite);
    for (int y : {132, 147})
        for (int c : shown.at(110, y))
            EXPECT_NEAR(c, 64, 1) << y;
    EXPECT_EQ(shown.at(110, 148), kBlack);
}

// A scene of overlapping opaque regions of three pictures and several tints, with fills between.
void scene(kivra::CKivraGraphicsGL& g, kivra::CGLImage* a, kivra::CGLImage* b, int regions, int tints)
{
    for (int i = 0; i < regions; ++i)
    {
        g.m_isTint = 1;
        g.m_color = 0xFF000000u | unsigned(0x10305 * (i % tints + 1));
        g.DrawRegion(i % 3 ? a : b, (i * 7) % 16, (i * 5) % 16, 16, 16, i % 8, (i * 37) % 460, (i * 23) % 300, 0);
        if (i % 50 == 25)
        {
            g.m_color = 0xFF8040C0;
            g.FillRect((i * 11) % 440, (i * 13) % 280, 40, 30);
        }
    }
    g.m_isTint = 0;
}

TEST_F(ClientDrawTest, BatchedEqualsUnbatched)
{
    auto a = makePicture(kSquare);
    auto b = makePicture("rose: -crop 32x32+2+2 +repage -negate");
    struct Case
    {
        const char* what;
        int regions, tints;
    };
    // A few batches; more than 32 batches; more than 512 quads in one batch.
    const Case cases[] = {{"few", 60, 3}, {"many colours", 120, 40}, {"many quads", 1200, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The unbatched frame is the reference the batched frame must match pixel for pixel.
        m_graphics->EnableBatch(false);
        frame([&](kivra::CKivraGraphicsGL& g) { scene(g, a.get(), b.get(), c.regions, c.tints); });
        const Picture unbatched = screen();
        m_graphics->EnableBatch(true);
        int mostBatches = 0;
        frame(
            [&](kivra::CKivraGraphicsGL& g)
            {
                scene(g, a.get(), b.get(), c.regions, c.tints);
                // Reads the batch count inside the frame, before EndDraw2D.
                mostBatches = g.GetBatchCount();
            });
        m_graphics->EnableBatch(false);
        // The count must stay within kMaxBatches even in the cases that exceed the stated batch
        // and quad numbers.
        EXPECT_LE(mostBatches, kivra::CKivraGraphicsGL::kMaxBatches);
        EXPECT_GT(mostBatches, 0);
        expectShows(screen(), unbatched, 0, 0);
    }
}

TEST_F(ClientDrawTest, RotationAndThe3DModeRestoreTheFrame)
{
    frame(
        [&](kivra::CKivraGraphicsGL& g)
        {
            g.EnableBatch(true);
            // A 180 degree turn about the screen centre while batching. The 3D mode must end
            // batching, and leaving it must leave the colour white.
            g.BeginRotate(180.0f, 240, 160);
            g.m_color = 0xFFFF0000;
            g.FillRect(100, 100, 10, 10); // turned about the centre: (370, 210) to (380, 220)
            g.EndRotate();
            g.BeginDraw3D();
            EXPECT_FALSE(g.IsBatch());
            g.EndDraw3D();
            EXPECT_EQ(g.m_color, 0xFFFFFFFFu);
            g.m_color = 0xFF0000FF;
            g.FillRect(10, 10, 4, 4);
        });
    // Rotation and the 3D mode must raise no GL error.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const Colour red = {255, 0, 0}, blue = {0, 0, 255};
    expectPixels(screen(), {{375, 215, red}, {105, 105, kBlack}, {11, 11, blue}, {369, 215, kBlack}});
}

} // namespace
} // namespace kivra_draw
