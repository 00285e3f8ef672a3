// Drawing the tree over the GL view: pictures at their own size keep their pixels, other sizes
// take the nearest pixel, mirrored views flip, alpha and hidden views, and labels rasterised once
// per change rather than at every frame.
#include "ViewPixels.h"

#include "host/ActivityIndicator.h"
#include "host/Button.h"
#include "host/Clock.h"
#include "host/Display.h"
#include "host/Font.h"
#include "host/ImageView.h"
#include "host/Label.h"
#include "host/TabBar.h"
#include "host/TextView.h"
#include "host/ViewController.h"
#include "host/ViewRenderer.h"

#include <GLES/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{

// A picture whose every pixel differs: red = x * 7, green = y * 11, blue = x ^ y, opaque.
host::PicturePtr pattern(int width, int height)
{
    auto p = std::make_shared<host::Picture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* px = &p->rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            px[0] = uint8_t(x * 7);
            px[1] = uint8_t(y * 11);
            px[2] = uint8_t(x ^ y);
            px[3] = 255;
        }
    return p;
}

class RenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
        m_root = std::make_shared<host::View>(host::Rect{0, 0, 320, 480});
    }
    void TearDown() override
    {
        m_root.reset();
        m_display.reset();
    }
    test_support::ViewPixels frame()
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        m_renderer.draw(*m_root);
        return test_support::readViewPixels();
    }

    std::unique_ptr<host::Display> m_display;
    std::shared_ptr<host::View> m_root;
    host::ViewRenderer m_renderer;
};

// Counts the pixels of the area that differ from the picture drawn by nearest pixel over it.
int mismatches(const test_support::ViewPixels& pixels, const host::Picture& p, int x0, int y0, int w, int h,
               bool mirrored)
{
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int sx = host::ViewRenderer::sourcePixel(mirrored ? w - 1 - x : x, p.width, w);
            const int sy = host::ViewRenderer::sourcePixel(y, p.height, h);
            const uint8_t* want = &p.rgba[(size_t(sy) * size_t(p.width) + size_t(sx)) * 4];
            const uint8_t* got = pixels.at(x0 + x, y0 + y);
            if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2])
                ++bad;
        }
    return bad;
}

} // namespace

TEST_F(RenderTest, PicturesLandPixelForPixelAtTheirFrames)
{
    const host::PicturePtr p = pattern(16, 16);
    const struct
    {
        const char* what;
        host::Rect frame;
        bool mirrored;
    } cases[] = {
        {"own size", {2, 2, 16, 16}, false},
        {"smaller, as the list's stars", {73, 46, 15, 14}, false},
        {"larger", {100, 300, 40, 23}, false},
        {"mirrored", {200, 41, 16, 16}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_root = std::make_shared<host::View>(host::Rect{0, 0, 320, 480});
        auto holder = std::make_shared<host::View>(c.frame);
        auto image = std::make_shared<host::ImageView>(p);
        image->setFrame({0, 0, c.frame.width, c.frame.height});
        image->setMirror(c.mirrored);
        holder->addSubview(image);
        m_root->addSubview(holder);
        const test_support::ViewPixels pixels = frame();
        EXPECT_EQ(0, mismatches(pixels, *p, int(c.frame.x), int(c.frame.y), int(c.frame.width), int(c.frame.height),
                                c.mirrored));
        // Nothing outside the frame.
        EXPECT_EQ(0, pixels.at(int(c.frame.x) - 1, int(c.frame.y))[0]);
        EXPECT_EQ(0, pixels.at(int(c.frame.x), int(c.frame.y + c.frame.height))[1]);
    }
}

TEST_F(RenderTest, AButtonShowsItsPictureInItsOwnProportions)
{
    // A picture drawn by a button keeps its shape: at its own size in the middle of a larger
    // button (the information page's buy button), made smaller in proportion when it does not fit.
    const host::PicturePtr p = pattern(20, 10);
    const struct
    {
        const char* what;
        host::Rect frame;
        host::Rect drawn; // in the button
    } cases[] = {
        {"own size", {2, 2, 20, 10}, {0, 0, 20, 10}},
        {"larger button", {50, 40, 23, 31}, {1, 10, 20, 10}},
        {"narrower button", {100, 40, 10, 20}, {0, 7, 10, 5}},
        {"lower button", {150, 40, 40, 6}, {14, 0, 12, 6}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_root = std::make_shared<host::View>(host::Rect{0, 0, 320, 480});
        auto button = std::make_shared<host::Button>(c.frame);
        button->setImage(p);
        m_root->addSubview(button);
        const test_support::ViewPixels pixels = frame();
        const int x0 = int(c.frame.x + c.drawn.x), y0 = int(c.frame.y + c.drawn.y);
        EXPECT_EQ(0, mismatches(pixels, *p, x0, y0, int(c.drawn.width), int(c.drawn.height), false));
        // The rest of the button shows nothing: the cleared black.
        for (int y = int(c.frame.y); y < int(c.frame.y + c.frame.height); ++y)
            for (int x = int(c.frame.x); x < int(c.frame.x + c.frame.width); ++x)
                if (x < x0 || y < y0 || x >= x0 + int(c.drawn.width) || y >= y0 + int(c.drawn.height))
                {
                    const uint8_t* px = pixels.at(x, y);
                    ASSERT_EQ(0, px[0] + px[1] + px[2]) << x << "," << y;
                }
    }
}

TEST_F(RenderTest, AlphaHiddenAndClipping)
{
    auto white = std::make_shared<host::View>(host::Rect{0, 0, 10, 10});
    white->setBackgroundColor({1, 1, 1, 1});
    white->setAlpha(0.4f);
    auto hidden = std::make_shared<host::View>(host::Rect{20, 0, 10, 10});
    hidden->setBackgroundColor({1, 1, 1, 1});
    hidden->setHidden(true);
    auto clipper = std::make_shared<host::View>(host::Rect{40, 0, 10, 10});
    clipper->setClipsToBounds(true);
    auto wide = std::make_shared<host::View>(host::Rect{0, 0, 30, 30});
    wide->setBackgroundColor({0, 1, 0, 1});
    clipper->addSubview(wide);
    m_root->addSubview(white);
    m_root->addSubview(hidden);
    m_root->addSubview(clipper);
    const test_support::ViewPixels pixels = frame();
    EXPECT_NEAR(102, pixels.at(5, 5)[0], 1);
    EXPECT_EQ(0, pixels.at(25, 5)[0]);
    EXPECT_EQ(255, pixels.at(49, 9)[1]);
    EXPECT_EQ(0, pixels.at(50, 5)[1]);
    EXPECT_EQ(0, pixels.at(45, 10)[1]);
}

TEST_F(RenderTest, ALandscapeTreeIsTurnedOntoThePortraitFramebuffer)
{
    // A clipping view at (10, 20) of the landscape picture, 50 × 30, holding a wider green view;
    // a red 1 × 1 view at the picture's top left corner.
    const struct
    {
        int orientation;
        int x0, y0, x1, y1; //!< where the clipped rectangle lies on the portrait framebuffer
        int cornerX, cornerY;
    } cases[] = {
        {host::kOrientationLandscapeRight, 270, 10, 300, 60, 319, 0},
        {host::kOrientationLandscapeLeft, 20, 420, 50, 470, 0, 479},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        m_root = std::make_shared<host::View>(host::Rect{0, 0, 480, 320});
        auto clipper = std::make_shared<host::View>(host::Rect{10, 20, 50, 30});
        clipper->setClipsToBounds(true);
        auto wide = std::make_shared<host::View>(host::Rect{-40, -40, 200, 200});
        wide->setBackgroundColor({0, 1, 0, 1});
        clipper->addSubview(wide);
        auto corner = std::make_shared<host::View>(host::Rect{0, 0, 1, 1});
        corner->setBackgroundColor({1, 0, 0, 1});
        m_root->addSubview(clipper);
        m_root->addSubview(corner);
        m_renderer = host::ViewRenderer(320, 480, c.orientation);
        const test_support::ViewPixels pixels = frame();
        int green = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 320; ++x)
                if (pixels.at(x, y)[1] == 255)
                {
                    ++green;
                    EXPECT_TRUE(x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1) << x << ", " << y;
                }
        EXPECT_EQ((c.x1 - c.x0) * (c.y1 - c.y0), green);
        EXPECT_EQ(255, pixels.at(c.cornerX, c.cornerY)[0]);
    }
}

TEST_F(RenderTest, LabelsAreRasterisedOncePerChange)
{
    ASSERT_TRUE(host::Font::available());
    auto label = std::make_shared<host::Label>(host::Rect{10, 10, 200, 30});
    label->setText("Tide Runner");
    label->setTextColor({1, 1, 1, 1});
    m_root->addSubview(label);
    const uint64_t before = host::Font::rasterCount();
    test_support::ViewPixels pixels = frame();
    frame();
    frame();
    EXPECT_EQ(before + 1, host::Font::rasterCount());
    // Some of the text's pixels are lit, inside the label only.
    int lit = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixels.at(x, y)[0] > 128)
            {
                ++lit;
                EXPECT_TRUE(x >= 10 && x < 210 && y >= 10 && y < 40) << x << "," << y;
            }
    EXPECT_GT(lit, 50);
    label->setText("Orbit Keeper");
    frame();
    label->setHighlighted(true); // no highlighted colour: the same picture
    frame();
    EXPECT_EQ(before + 2, host::Font::rasterCount());
}

TEST_F(RenderTest, ATextViewKeepsItsTextOffItsEdges)
{
    // The information page's description fills the page's width: its text keeps clear of the
    // screen's edges, wrapped within the room left between them (no word runs past the right one).
    ASSERT_TRUE(host::Font::available());
    auto text = std::make_shared<host::TextView>(host::Rect{0, 20, 200, 100});
    text->setText("The tide turns while you race through harbours, reefs and river mouths.");
    text->setTextColor({1, 1, 1, 1});
    m_root->addSubview(text);
    const test_support::ViewPixels pixels = frame();
    int left = 320, right = -1, top = 480;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixels.at(x, y)[0] > 64)
            {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
            }
    ASSERT_GE(right, 0) << "the text is drawn";
    EXPECT_GE(left, int(host::TextView::kTextInsetX));
    EXPECT_LT(right, 200 - int(host::TextView::kTextInsetX));
    EXPECT_GE(top, 20 + int(host::TextView::kTextInsetTop));
}

TEST_F(RenderTest, AnActivityIndicatorIsAWheelOfFadingSpokesTurningWithTime)
{
    host::Clock::useVirtual(0);
    auto indicator = std::make_shared<host::ActivityIndicator>(0);
    indicator->setFrame({100, 100, 37, 37});
    indicator->startAnimating();
    m_root->addSubview(indicator);
    test_support::ViewPixels pixels = frame();
    // A point on a spoke at two thirds of the radius, the spoke at `hour` (0 the top, clockwise).
    const auto spoke = [&](int hour)
    {
        const double a = hour * M_PI / 6.0, r = 37 / 2.0 * 0.68;
        return int(pixels.at(int(118.5 + r * std::sin(a)), int(118.5 - r * std::cos(a)))[0]);
    };
    EXPECT_EQ(0, pixels.at(118, 118)[0]) << "the middle stays clear";
    EXPECT_EQ(0, pixels.at(122, 102)[0]) << "between two spokes";
    EXPECT_GT(spoke(11), 200) << "the leading spoke";
    EXPECT_GT(spoke(11), spoke(5) + 60) << "the spokes fade round the wheel";
    EXPECT_GT(spoke(5), spoke(0)) << "the spokes fade round the wheel";
    EXPECT_TRUE(host::View::treeNeedsDisplay()) << "a turning wheel asks for the next frame";

    // A twelfth of a second later the wheel has turned clockwise by a spoke; a whole turn takes a second.
    host::Clock::advanceMicros(1000000 / 12 + 1000);
    pixels = frame();
    EXPECT_GT(spoke(0), 200) << "the next spoke leads";
    EXPECT_GT(spoke(0), spoke(6) + 60);
    EXPECT_GT(spoke(0), spoke(11));
    host::Clock::advanceMicros(11 * 1000000 / 12);
    pixels = frame();
    EXPECT_GT(spoke(11), spoke(0)) << "round again";

    indicator->stopAnimating();
    EXPECT_EQ(0, frame().at(int(118.5 - 6.3), int(118.5 - 10.9))[0]) << "hidden when stopped";
    EXPECT_FALSE(host::View::treeNeedsDisplay()) << "nothing turns any more";
    host::Clock::useMonotonic();
}

TEST(FontTest, MeasuresAndWrapsText)
{
    ASSERT_TRUE(host::Font::available());
    const host::FontSpec bold14 = host::Font::boldSystem(14);
    const float line = host::Font::lineHeight(bold14);
    EXPECT_GT(line, 14);
    EXPECT_LT(line, 24);
    // One line in the name box, more when it is too wide; the box's height limits the lines.
    EXPECT_EQ(line, host::Font::measure("Tide Runner", bold14, 195, 50).height);
    const std::string longName = "The Very Long Name Of A Game That Does Not Fit";
    EXPECT_EQ(3u, host::Font::wrap(longName, bold14, 195, 0).size());
    EXPECT_EQ(3 * line, host::Font::measure(longName, bold14, 195, 50).height);
    EXPECT_EQ(3 * line, host::Font::measure(longName + longName, bold14, 195, 50).height);
    EXPECT_EQ(2 * line, host::Font::measure(longName, bold14, 195, 2 * line + 1).height);
    for (const std::string& l : host::Font::wrap(longName, bold14, 195, 0))
        EXPECT_LE(host::Font::lineWidth(l, bold14), 195) << l;
    // A word wider than the box is cut; explicit breaks are kept; bad bytes do no harm.
    EXPECT_GE(host::Font::wrap("WWWWWWWWWWWWWWWWWWWWWW", bold14, 100, 0).size(), 2u);
    EXPECT_EQ(3u, host::Font::wrap("a\nb\nc", bold14, 100, 0).size());
    EXPECT_EQ(1u, host::Font::wrap("\xff\xfe\xc3", bold14, 100, 0).size());
    EXPECT_EQ(0, host::Font::measure("", bold14, 100, 0).width);
}

TEST_F(RenderTest, ATabsBadgeIsARedDiscWithItsNumber)
{
    host::ViewController page;
    page.tabBarItem().badge = "3";
    auto bar = std::make_shared<host::TabBar>();
    bar->setViewControllers({&page});
    m_root->addSubview(bar);
    const test_support::ViewPixels pixels = frame();
    // The badge's 18-point box at the tab's top right corner, 4 points in.
    const int x0 = 320 - 4 - 18, y0 = int(480 - host::TabBar::kHeight) + 2, cx = x0 + 9, cy = y0 + 9;
    // The corners of its box show the bar, as beside the box does.
    const auto showsBar = [&](int x, int y)
    {
        const uint8_t* p = pixels.at(x, y);
        const uint8_t* beside = pixels.at(x0 - 2, y);
        return p[0] == beside[0] && p[1] == beside[1] && p[2] == beside[2];
    };
    const auto red = [&](int x, int y) { return pixels.at(x, y)[0] > 180 && pixels.at(x, y)[1] < 80; };
    const auto white = [&](int x, int y) { return pixels.at(x, y)[1] > 200 && pixels.at(x, y)[2] > 200; };
    for (const auto& corner :
         {std::pair{x0, y0}, std::pair{x0 + 17, y0}, std::pair{x0, y0 + 17}, std::pair{x0 + 17, y0 + 17}})
        EXPECT_TRUE(showsBar(corner.first, corner.second))
            << "round: the box's corner " << corner.first << ", " << corner.second;
    EXPECT_TRUE(red(cx - 6, cy)) << "the disc";
    EXPECT_TRUE(red(cx + 6, cy)) << "the disc";
    int ink = 0;
    for (int y = cy - 5; y <= cy + 5; ++y)
        for (int x = cx - 4; x <= cx + 4; ++x)
            ink += white(x, y);
    EXPECT_GT(ink, 6) << "the number is written on the disc";
}

TEST_F(RenderTest, TabTitlesKeepClearOfEachOtherAndTheScreensEdges)
{
    // Five items of 64 points with titles too long for them: each is drawn smaller, then cut, within
    // its item less a margin on each side, so that no title runs into its neighbour or to the edge.
    ASSERT_TRUE(host::Font::available());
    host::ViewController pages[5];
    const char* titles[] = {"Neuheiten", "Bestseller", "Für dich", "Gratisspiele", "Top-Angebote"};
    std::vector<host::ViewController*> items;
    for (int k = 0; k < 5; ++k)
    {
        pages[k].tabBarItem().title = titles[k];
        items.push_back(&pages[k]);
    }
    auto bar = std::make_shared<host::TabBar>();
    bar->setViewControllers(items);
    bar->setSelectedIndex(3);
    m_root->addSubview(bar);
    const test_support::ViewPixels pixels = frame();
    const int top = int(480 - host::TabBar::kHeight) + 34;
    for (int edge = 0; edge <= 5; ++edge)
        for (int x = std::max(0, edge * 64 - 3); x < std::min(320, edge * 64 + 3); ++x)
            for (int y = top; y < top + 13; ++y)
                EXPECT_LE(pixels.at(x, y)[0], 110) << "ink at " << x << "," << y << " by the edge at " << edge * 64;
    for (int k = 0; k < 5; ++k)
    {
        int ink = 0;
        for (int y = top; y < top + 13; ++y)
            for (int x = k * 64 + 4; x < k * 64 + 60; ++x)
                ink += pixels.at(x, y)[0] > 150;
        EXPECT_GT(ink, 20) << titles[k] << " is shown";
    }
}

TEST_F(RenderTest, TabsShowTheirTitlesUnderTheirPictures)
{
    ASSERT_TRUE(host::Font::available());
    host::ViewController first, second;
    first.tabBarItem().title = "What's new";
    second.tabBarItem().title = "Top deals";
    auto bar = std::make_shared<host::TabBar>();
    bar->setViewControllers({&first, &second});
    bar->setSelectedIndex(0);
    m_root->addSubview(bar);
    const test_support::ViewPixels pixels = frame();
    // The caption line under the 30-point pictures: light text on the dark bar in each tab's middle.
    const int top = int(480 - host::TabBar::kHeight) + 34;
    for (int tab = 0; tab < 2; ++tab)
    {
        int ink = 0;
        for (int y = top; y < top + 13; ++y)
            for (int x = tab * 160 + 30; x < tab * 160 + 130; ++x)
                ink += pixels.at(x, y)[0] > 150;
        EXPECT_GT(ink, 40) << "tab " << tab << " shows its title";
    }
}
