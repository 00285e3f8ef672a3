// The text layout observer: a page drawn at a width reports the box its anchor puts it in and the
// size its lines take; a text reported in a box is measured as one line or as a page wrapped at the
// box's width, without disturbing the layout a drawing call may still use; with no observer, nothing
// is reported. The text drawing observer hears every text drawn, a page line by line, with the
// rectangle it takes, cut to the sprite's clip.
#include "TextDrawingObserver.h"
#include "TextLayoutObserver.h"
#include "TextSupport.h"

#include <vector>

namespace text_test
{
namespace
{
// The reports, and their texts (which a report lends only for the call).
std::vector<TextLayout> g_layouts;
std::vector<std::wstring> g_texts;

void Keep(const TextLayout& layout)
{
    g_layouts.push_back(layout);
    g_texts.push_back(layout.text->c_str());
}

// The drawings, and the characters each drew.
std::vector<TextDrawing> g_drawings;
std::vector<std::wstring> g_drawn;

void KeepDrawing(const TextDrawing& drawing)
{
    g_drawings.push_back(drawing);
    g_drawn.emplace_back(drawing.text->c_str() + drawing.begin, drawing.text->c_str() + drawing.end);
}

class TextLayoutObserverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sprite = sprite_test::LoadOne(folder, FontSprite());
        ASSERT_TRUE(sprite);
        g_layouts.clear();
        g_texts.clear();
        g_textLayoutObserver = &Keep;
        g_drawings.clear();
        g_drawn.clear();
    }
    void TearDown() override
    {
        g_textLayoutObserver = nullptr;
        g_textDrawingObserver = nullptr;
    }

    test_support::TempFolder folder;
    std::unique_ptr<ASprite> sprite;
};

const int kA = GlyphOf('A');
const int kB = GlyphOf('B');
const int kLine = 4 + kCellHeight; // a line's height with the default spacing

TEST_F(TextLayoutObserverTest, PagesReportTheirWidthsBoxAndTheSizeTheirLinesTake)
{
    const int word = 2 * Advance(kA) + Advance(kB); // "ABA"
    const int width = 2 * word + Advance(0);
    struct Case
    {
        int anchor;
        int left;
    };
    const Case cases[] = {{0, 100}, {ASprite::ANCHOR_HCENTER, 100 - width / 2}, {ASprite::ANCHOR_RIGHT, 100 - width}};
    for (const Case& c : cases)
    {
        g_layouts.clear();
        sprite->DrawPage(Wide(L"ABA ABA ABA"), 100, 50, width, c.anchor, false, 255);
        ASSERT_EQ(1u, g_layouts.size());
        const TextLayout& page = g_layouts[0];
        EXPECT_EQ(L"ABA ABA ABA", g_texts.back());
        EXPECT_EQ(irr::core::rect<int>(c.left, 50, c.left + width, TextLayout::kOpenBottom), page.box);
        // "ABA ABA" and "ABA".
        EXPECT_EQ(2, page.lines);
        EXPECT_EQ(2 * word + Advance(0), page.width);
        EXPECT_EQ(2 * kLine - 4, page.height);
        EXPECT_FALSE(page.oneLine);
    }
    // A word wider than the width stays whole, and wider than its box.
    g_layouts.clear();
    sprite->DrawPage(Wide(L"ABAABA"), 0, 0, word, 0, false, 255);
    ASSERT_EQ(1u, g_layouts.size());
    EXPECT_EQ(2 * word, g_layouts[0].width);
}

TEST_F(TextLayoutObserverTest, ReportedTextsAreMeasuredAsTheyAreLaidOut)
{
    const irr::core::rect<int> box(10, 20, 10 + 3 * Advance(kA), 20 + kCellHeight);
    sprite->ReportTextLayout(Wide(L"AAAA AAAA"), box, true);
    // The page drawn before keeps its layout through a page's report.
    sprite->UpdatePage(Wide(L"A A A"), Advance(kA));
    sprite->ReportTextLayout(Wide(L"AAAA AAAA"), box, false);
    EXPECT_EQ(3, ASprite::lines);
    ASSERT_EQ(2u, g_layouts.size());
    EXPECT_TRUE(g_layouts[0].oneLine);
    EXPECT_EQ(box, g_layouts[0].box);
    EXPECT_EQ(8 * Advance(kA) + Advance(0), g_layouts[0].width);
    EXPECT_EQ(kCellHeight, g_layouts[0].height);
    EXPECT_FALSE(g_layouts[1].oneLine);
    EXPECT_EQ(2, g_layouts[1].lines);
    EXPECT_EQ(4 * Advance(kA), g_layouts[1].width);
    EXPECT_EQ(2 * kLine - 4, g_layouts[1].height);

    g_textLayoutObserver = nullptr;
    sprite->ReportTextLayout(Wide(L"A"), box, true);
    sprite->DrawPage(Wide(L"A"), 0, 0, 50, 0, false, 255);
    EXPECT_EQ(2u, g_layouts.size());
}

TEST_F(TextLayoutObserverTest, DrawnTextsReportTheirCharactersAndTheRectangleTheyTake)
{
    const int word = 2 * Advance(kA) + Advance(kB); // "ABA"
    g_textDrawingObserver = &KeepDrawing;
    sprite->DrawString(Wide(L"ABA"), 100, 50, ASprite::ANCHOR_HCENTER, 255, 0, 100, 100, false, false);
    // A page, line by line: "ABA ABA" and "ABA" under it.
    sprite->DrawPage(Wide(L"ABA ABA ABA"), 10, 20, 2 * word + Advance(0), 0, false, 255);
    ASSERT_EQ(3u, g_drawn.size());
    EXPECT_EQ(L"ABA", g_drawn[0]);
    EXPECT_EQ(irr::core::rect<int>(100 - word / 2, 50, 100 - word / 2 + word, 50 + kCellHeight), g_drawings[0].box);
    EXPECT_EQ(L"ABA ABA", g_drawn[1]);
    EXPECT_EQ(irr::core::rect<int>(10, 20, 10 + 2 * word + Advance(0), 20 + kCellHeight), g_drawings[1].box);
    EXPECT_EQ(L"ABA", g_drawn[2]);
    EXPECT_EQ(irr::core::rect<int>(10, 20 + kLine, 10 + word, 20 + kLine + kCellHeight), g_drawings[2].box);

    // The sprite's clip cuts the rectangle, down to nothing when it leaves nothing of the text.
    struct Case
    {
        irr::core::rect<int> clip;
        irr::core::rect<int> box;
    };
    const Case cases[] = {{{0, 0, 100 + Advance(kA), 55}, {100, 50, 100 + Advance(kA), 55}},
                          {{0, 0, 50, 50}, {100, 50, 100, 50}}};
    for (const Case& c : cases)
    {
        g_drawings.clear();
        sprite->SetClip(c.clip);
        sprite->SetNeedClip(true);
        sprite->DrawString(Wide(L"ABA"), 100, 50, 0, 255, 0, 100, 100, false, false);
        sprite->SetNeedClip(false);
        ASSERT_EQ(1u, g_drawings.size());
        EXPECT_EQ(c.box, g_drawings[0].box);
    }

    g_textDrawingObserver = nullptr;
    g_drawings.clear();
    sprite->DrawString(Wide(L"A"), 0, 0, 0, 255, 0, 100, 100, false, false);
    EXPECT_TRUE(g_drawings.empty());
}
} // namespace
} // namespace text_test
