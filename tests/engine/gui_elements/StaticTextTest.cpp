// The text label: word wrap, vertical placement of wrapped lines, text colours and attributes.
#include "ElementFixture.h"

#include "gui/CGUIStaticText.h"
#include "io/CAttributes.h"

namespace elements_test
{
namespace
{
// Builds labels under the fixture's parent. Each case removes its label before the next one is
// made, so the font's draw record holds only one label's lines.
class StaticTextTest : public ElementTest
{
protected:
    //! A label owned by the parent; the usable line width is the width less 6.
    CGUIStaticText* label(const wchar_t* text, s32 width, s32 height = 100)
    {
        // The parent takes its own reference, so dropping the creating reference leaves the parent
        // holding the label until it is removed.
        auto* l = new CGUIStaticText(text, false, env, parent, -1, rect<s32>(0, 0, width, height));
        l->drop();
        return l;
    }
};

// lines is what the font is asked to draw, in order. textAfter is the label text read back after
// drawing, which the wrap may rewrite; for example, CR LF comes back as a single CR.
struct WrapCase
{
    const char* name;
    const wchar_t* text;
    s32 width;
    std::vector<std::wstring> lines;
    const wchar_t* textAfter;
};

TEST_F(StaticTextTest, WrapsAtSpacesHyphensAndLineBreaks)
{
    // Line width 40: "aa" is 20, a space 4, a hyphen 6.
    const WrapCase cases[] = {
        {"space dropped", L"aa bb", 46, {L"aa", L"bb"}, L"aa bb"},
        {"hyphen kept", L"aa-bb", 46, {L"aa-", L"bb"}, L"aa-bb"},
        {"space and hyphen dropped", L"aa -bb", 46, {L"aa", L"bb"}, L"aa -bb"},
        {"wide first word after an empty line", L"aaaaa bb", 46, {L"", L"aaaaa", L"bb"}, L"aaaaa bb"},
        {"trailing line feed", L"aa\n", 46, {L"aa ", L""}, L"aa\n"},
        {"broken line keeps its space", L"aa\nbb", 46, {L"aa ", L"bb"}, L"aa\nbb"},
        {"CR LF is one break", L"aa\r\nbb", 46, {L"aa ", L"bb"}, L"aa\rbb"},
        {"reaching the width exactly breaks", L"aa bb", 50, {L"aa", L"bb"}, L"aa bb"},
        {"one pixel more fits", L"aa bb", 51, {L"aa bb"}, L"aa bb"},
    };
    // Width 50 leaves a 44-pixel line, and "aa bb" measures 20 + 4 + 20 = 44, so a line that
    // exactly fills the width still breaks. At width 51, the 45 pixels hold it.
    for (const WrapCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGUIStaticText* l = label(c.text, c.width);
        l->setWordWrap(true);
        // Clearing the record first leaves only this label's line draws to compare.
        font->draws.clear();
        l->draw();
        EXPECT_EQ(c.lines, font->drawnTexts());
        EXPECT_STREQ(c.textAfter, l->getText());
        // With this font every line is 10 high, so the text height is ten per drawn line; for
        // example, the three lines of the wide-word case give 30.
        EXPECT_EQ(10 * static_cast<s32>(c.lines.size()), l->getTextHeight());
        l->remove();
    }

    // An empty text is one empty line, and draws nothing.
    CGUIStaticText* empty = label(L"", 46);
    // With wrapping on, an empty text still counts as one line, so the height is one line of 10
    // while the width stays 0.
    empty->setWordWrap(true);
    EXPECT_EQ(10, empty->getTextHeight());
    EXPECT_EQ(0, empty->getTextWidth());
}

TEST_F(StaticTextTest, CentredWrappedBlockCountsTrackingButHeightDoesNot)
{
    // The tracking of 2 is added between lines when the block is centred: three lines of 10 plus
    // two gaps of 2 make 34, so the first line starts at 50 - 17 = 33.
    font->setTracking(2);
    CGUIStaticText* l = label(L"aa\nbb\ncc", 100, 100);
    l->setWordWrap(true);
    l->setTextAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_CENTER);
    font->draws.clear();
    l->draw();
    ASSERT_EQ(3u, font->draws.size());
    EXPECT_EQ(33, font->draws[0].position.UpperLeftCorner.Y); // 50 - (3 * 10 + 2 * 2) / 2
    // Lines step by 12, the line height 10 plus the tracking 2.
    EXPECT_EQ(45, font->draws[1].position.UpperLeftCorner.Y);
    EXPECT_EQ(57, font->draws[2].position.UpperLeftCorner.Y);
    // The label places each line itself, so the font is never asked to centre vertically.
    EXPECT_FALSE(font->draws[0].vcenter);
    // The text height counts 10 per line and leaves the tracking gaps out.
    EXPECT_EQ(30, l->getTextHeight());
    EXPECT_EQ(24, l->getTextWidth()); // "aa " with its kept space is the widest line
}

TEST_F(StaticTextTest, TextColourFollowsStateAndOverride)
{
    IGUISkin* skin = env->getSkin();
    CGUIStaticText* l = label(L"x", 100);
    const SColor overrideColour(255, 1, 2, 3);
    struct Case
    {
        bool enabled;
        bool override;
        SColor expected;
    };
    const Case cases[] = {
        {true, false, skin->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT)},
        {false, false, skin->getColor(EGUI_DEFAULT_COLOR_GRAY_TEXT)},
        {true, true, overrideColour},
        {false, true, overrideColour},
    };
    for (const Case& c : cases)
    {
        l->setEnabled(c.enabled);
        // The override colour is set on every pass. Only enableOverrideColor decides whether it
        // wins over the skin colours, and it wins for a disabled label too.
        l->setOverrideColor(overrideColour);
        l->enableOverrideColor(c.override);
        font->draws.clear();
        l->draw();
        ASSERT_EQ(1u, font->draws.size());
        EXPECT_EQ(c.expected, font->draws[0].color) << c.enabled << c.override;
    }
}

TEST_F(StaticTextTest, AttributesRoundTrip)
{
    CGUIStaticText* l = label(L"aa bb", 46);
    l->setDrawBorder(true);
    l->setDrawBackground(true);
    l->setWordWrap(true);
    l->setOverrideColor(SColor(10, 20, 30, 40));
    l->setTextAlignment(EGUI_ALIGNMENT_CENTER, EGUI_ALIGNMENT_LOWER_RIGHT);

    io::CAttributes saved;
    l->serializeAttributes(&saved);
    // A label with no text and width 10 receives the saved attributes, including the saved
    // rectangle.
    CGUIStaticText* copy = label(nullptr, 10);
    copy->deserializeAttributes(&saved);
    EXPECT_TRUE(copy->isWordWrapEnabled());
    EXPECT_TRUE(copy->isOverrideColorEnabled());
    EXPECT_EQ(SColor(10, 20, 30, 40), copy->getOverrideColor());

    io::CAttributes again;
    // Serialising the restored copy checks that each flag survives a second pass, not just that
    // the getters report it.
    copy->serializeAttributes(&again);
    for (const char* key : {"Border", "Background", "WordWrap", "OverrideColorEnabled"})
        EXPECT_TRUE(again.getAttributeAsBool(key)) << key;
    EXPECT_STREQ("center", again.getAttributeAsEnumeration("HTextAlign"));
    EXPECT_STREQ("lowerRight", again.getAttributeAsEnumeration("VTextAlign"));
    // 20 is the width of "aa": the copy wrapped "aa bb" at the restored 40-pixel line into two
    // lines, and the wider is 20.
    EXPECT_EQ(20, copy->getTextWidth()); // re-wrapped at the restored width of 46
}
} // namespace
} // namespace elements_test
