// The edit box: line breaking, layout, drawing with the blinking cursor, attributes, and the
// keyboard, mouse and clipboard input that edits it.
#include "engine/gui_elements/ElementFixture.h"

#include "IOSOperator.h"
#include "gui/CGUIEditBox.h"
#include "io/CAttributes.h"

#include <string>

namespace elements_test
{
namespace
{
using test_support::GUIEventPlayer;

//! The test font that also finds characters: the first whose right edge is at or past the point.
class ClickFont : public TestFont
{
public:
    // Adds up glyph widths from the left and returns the first index whose running right edge
    // reaches pixelX. With 10-pixel letters, "abcd" at 10 gives 0 and at 11 gives 1. Any point at
    // or left of 0 gives 0 on a non-empty text. A point past the whole text, or any empty text,
    // gives -1.
    s32 getCharacterFromPos(const wchar_t* text, s32 pixelX) const override
    {
        s32 right = 0;
        for (s32 i = 0; text[i]; ++i)
        {
            right += glyphWidth(text[i]);
            if (right >= pixelX)
                return i;
        }
        return -1;
    }
};

//! A clipboard in memory.
class ClipboardDouble : public IOSOperator
{
public:
    const wchar_t* getOperationSystemVersion() const override { return L""; }
    // The interface methods are const, so the copy is recorded in mutable fields. copies counts
    // every call, including ones that repeat the same text.
    void copyToClipboard(const c8* text) const override
    {
        clip = text;
        ++copies;
    }
    // Clearing hasText makes the clipboard read as empty by returning nullptr rather than an empty
    // string.
    const c8* getTextFromClipboard() const override { return hasText ? clip.c_str() : nullptr; }
    bool getProcessorSpeedMHz(u32*) const override { return false; }
    bool getSystemMemory(u32*, u32*) const override { return false; }

    // clip is both what a paste reads and what a copy or cut writes, so tests set it before acting
    // and read it afterwards.
    mutable std::string clip;
    mutable int copies = 0;
    bool hasText = true;
};

// A key press with control held and shift optional.
SEvent ctrl(s32 key, bool shift = false)
{
    return GUIEventPlayer::key(key, true, shift, true);
}
SEvent shifted(s32 key)
{
    return GUIEventPlayer::key(key, true, true);
}
// The key code is 0x40 plus the character's low five bits, which for a letter is its upper-case
// code. For example, 'x' (0x78, low bits 0x18) gives 0x58. The character itself rides along as the
// event's character.
SEvent typed(wchar_t c)
{
    return GUIEventPlayer::key(0x40 + (c & 0x1f), true, false, false, c);
}

class EditBoxTest : public ElementTest
{
protected:
    // Boxes in the shared environment measure with the click font, so letters are 10 pixels wide
    // and positions can be worked out by hand.
    EditBoxTest() { env->getSkin()->setFont(clickFont); }
    ~EditBoxTest() override
    {
        clipEnv->drop();
        clipboard->drop();
        clickFont->drop();
    }

    // Without an environment argument the box joins the fixture's environment under parent; with
    // one, it goes under that environment's root. After the constructor, the parent's reference is
    // the one that keeps the box alive, so remove() ends it.
    CGUIEditBox* editBox(const wchar_t* text, rect<s32> r = rect<s32>(10, 10, 210, 40), bool border = false,
                         IGUIEnvironment* environment = nullptr)
    {
        IGUIEnvironment* e = environment ? environment : env;
        IGUIElement* p = environment ? environment->getRootGUIElement() : parent;
        auto* box = new CGUIEditBox(text, border, e, p, -1, r);
        box->drop();
        return box;
    }

    //! Texts the font drew since the last clear, the cursor "_" included.
    size_t cursorsDrawn() const
    {
        size_t n = 0;
        for (const std::wstring& t : clickFont->drawnTexts())
            n += t == L"_";
        return n;
    }

    // Members are initialised in declaration order. clipEnv's initialiser reads clipboard and
    // clickFont, so it must stay declared after both.
    ClickFont* clickFont = new ClickFont();
    ClipboardDouble* clipboard = new ClipboardDouble();
    CGUIEnvironment* clipEnv = makeClipEnv();

private:
    // A second environment built on the fixture's file system and driver, with the clipboard
    // double as its OS operator, so ctrl+C, ctrl+X and ctrl+V go through the double.
    CGUIEnvironment* makeClipEnv()
    {
        auto* e = new CGUIEnvironment(fs, driver, clipboard);
        e->getSkin()->setFont(clickFont);
        return e;
    }
};

TEST_F(EditBoxTest, LineBreaks)
{
    // stored is the text the box keeps after setText. lines and starts are the broken lines and
    // the text offset at which each begins.
    struct Case
    {
        const char* name;
        const wchar_t* text;
        bool wordWrap;
        bool multiLine;
        s32 width;
        std::wstring stored;
        std::vector<std::wstring> lines;
        std::vector<s32> starts;
    };
    // Letters are 10 pixels wide and a space 4; the wrapping width is the box width less 6.
    const std::vector<Case> cases = {
        {"two words wrap", L"abc def", true, false, 56, L"abc def", {L"abc", L"def"}, {0, 4}},
        {"the last character is not measured", L"abc def", true, false, 60, L"abc def", {L"abc def"}, {0}},
        {"CR LF keeps the CR", L"a\r\nb", false, true, 200, std::wstring(L"a\rb"), {L"a ", L"b"}, {0, 2}},
        {"a trailing break", L"ab\n", false, true, 200, L"ab\n", {L"ab ", L""}, {0, 3}},
        {"a first word wider than the box",
         L"abcdefgh ij",
         true,
         false,
         56,
         L"abcdefgh ij",
         {L"", L"abcdefgh", L"ij"},
         {0, 0, 9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // At width 56 the limit is 50, and "abc def" measures 3·10 + 4 + 3·10 = 64, so it wraps.
        // At 60 the limit is 54, and with the final "f" left unmeasured, 54 fits, so it stays on
        // one line.
        CGUIEditBox* box = editBox(c.text, rect<s32>(0, 0, c.width, 100));
        box->setMultiLine(c.multiLine);
        // Word wrap is set last, so the break it triggers sees the multi-line setting already in
        // place.
        box->setWordWrap(c.wordWrap);
        EXPECT_EQ(c.stored, std::wstring(box->getText()));
        std::vector<std::wstring> lines;
        std::vector<s32> starts;
        // Positions are read with the same index as the lines, so the two vectors stay pairs.
        for (u32 i = 0; i < box->getBrokenText().size(); ++i)
        {
            lines.push_back(box->getBrokenText()[i].c_str());
            starts.push_back(box->getBrokenTextPositions()[i]);
        }
        EXPECT_EQ(c.lines, lines);
        EXPECT_EQ(c.starts, starts);
        // Each case removes its box so the next starts with only its own box under the parent.
        box->remove();
    }
}

TEST_F(EditBoxTest, CursorPositionFromAPoint)
{
    // One line from x 10; the point moves 3 pixels right before the font looks it up.
    CGUIEditBox* line = editBox(L"abcd");
    // x 17 is 7 pixels into the text; plus 3 that is 10, the right edge of "a", so index 0. x 18
    // gives 11, inside "b", so index 1.
    EXPECT_EQ(0, line->getCursorPos(17, 20));
    EXPECT_EQ(1, line->getCursorPos(18, 20)) << "the last two pixels of a character lie after it";
    // Past the text the font returns -1, and the box gives the text length.
    EXPECT_EQ(4, line->getCursorPos(400, 20));
    EXPECT_EQ(0, line->getCursorPos(-50, 20));

    CGUIEditBox* lines = editBox(L"ab\ncd", rect<s32>(10, 10, 210, 110));
    lines->setMultiLine(true);
    lines->setWordWrap(false);
    // Points above or below the lines clamp to the first or last line. x 10 then picks that line's
    // first character: 0, or 3 for "cd".
    EXPECT_EQ(0, lines->getCursorPos(10, -100)) << "above the first line";
    EXPECT_EQ(3, lines->getCursorPos(10, 500)) << "below the last line";
    EXPECT_EQ(5, lines->getCursorPos(500, 500));
}

TEST_F(EditBoxTest, BorderedSingleLineSitsOnTheFrameBottom)
{
    CGUIEditBox* box = editBox(L"abc", rect<s32>(10, 10, 210, 40), true);
    clickFont->draws.clear();
    player.advance(0);
    ASSERT_FALSE(clickFont->draws.empty());
    // The frame bottom is the box bottom, 40, less the skin's vertical text distance plus one. The
    // single line's text rectangle must end exactly there.
    const s32 frameBottom = 40 - (env->getSkin()->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_Y) + 1);
    EXPECT_EQ(L"abc", clickFont->draws[0].text);
    EXPECT_EQ(frameBottom, clickFont->draws[0].position.LowerRightCorner.Y);
    EXPECT_GT(box->getScrollPosition().Y, 0);
}

// A marking across wrapped lines: each marked line gets the highlight rectangle behind its marked
// part and that part drawn again in the highlight text colour.
TEST_F(EditBoxTest, MarkingAcrossWrappedLinesIsHighlightedLineByLine)
{
    // The box is 56 wide, giving a wrap limit of 50. Each 30-pixel word fits alone, but two words
    // with a space (64) do not, so there are three lines.
    CGUIEditBox* box = editBox(L"abc def ghi", rect<s32>(10, 10, 66, 110));
    box->setWordWrap(true);
    box->setMultiLine(true);
    ASSERT_EQ(3u, box->getBrokenText().size());
    env->setFocus(box);
    // One plain Right puts the cursor at 1. The eight shifted Rights then mark 1 to 9, which is
    // "bc def g".
    box->OnEvent(keyDown(KEY_RIGHT));
    for (int i = 0; i < 8; ++i)
        box->OnEvent(shifted(KEY_RIGHT)); // from "b" on the first line to "g" on the third
    ASSERT_EQ(1, box->getMarkBegin());
    ASSERT_EQ(9, box->getMarkEnd());

    IGUISkin* skin = env->getSkin();
    const SColor highlight = skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT);
    const SColor highlightText = skin->getColor(EGUI_DEFAULT_COLOR_HIGHLIGHT_TEXT);
    clickFont->draws.clear();
    driver->rectangleDraws.clear();
    player.advance(0);
    std::vector<rect<s32>> marks, lines;
    std::vector<TestFont::DrawCall> marked;
    // Highlight rectangles are told apart from other rectangles by the colour of their first
    // corner.
    for (const auto& r : driver->rectangleDraws)
        if (r.colors[0] == highlight)
            marks.push_back(r.rect);
    for (const TestFont::DrawCall& d : clickFont->draws)
    {
        // Draws in the highlight text colour, other than the cursor, are the marked parts drawn a
        // second time. The plain draw of every whole line, including the fully marked "def", lands
        // in lines.
        if (d.color == highlightText && d.text != L"_")
            marked.push_back(d);
        else if (d.text == L"abc" || d.text == L"def" || d.text == L"ghi")
            lines.push_back(d.position);
    }
    ASSERT_EQ(3u, lines.size());
    EXPECT_LT(lines[0].UpperLeftCorner.Y, lines[1].UpperLeftCorner.Y);
    EXPECT_LT(lines[1].UpperLeftCorner.Y, lines[2].UpperLeftCorner.Y);

    // Letters are 10 pixels wide: "bc" from 10 to 30 on the first line, the whole second line,
    // "g" from 0 to 10 on the third.
    const struct
    {
        s32 from, to;
        const wchar_t* text;
    } expected[] = {{10, 30, L"bc"}, {0, 30, L"def"}, {0, 10, L"g"}};
    ASSERT_EQ(3u, marks.size());
    ASSERT_EQ(3u, marked.size());
    for (u32 i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        // The expected mark is the line's rectangle narrowed to the marked character offsets. The
        // highlight rectangle and the re-drawn text must both use it.
        rect<s32> mark = lines[i];
        mark.UpperLeftCorner.X = lines[i].UpperLeftCorner.X + expected[i].from;
        mark.LowerRightCorner.X = lines[i].UpperLeftCorner.X + expected[i].to;
        EXPECT_EQ(mark, marks[i]);
        EXPECT_EQ(std::wstring(expected[i].text), marked[i].text);
        EXPECT_EQ(mark, marked[i].position);
    }
}

TEST_F(EditBoxTest, CursorBlinksFromTheLastEdit)
{
    CGUIEditBox* box = editBox(L"");
    env->setFocus(box);
    // The clock moves on before the key, so the blink is measured from the edit and not from time
    // zero.
    player.advance(1000);
    player.post(typed(L'x'));
    struct Step
    {
        u32 after;
        bool shown;
    };
    // Times are cumulative from the key: 349 ms shown, 350 hidden, 699 hidden, 700 shown. That is
    // 350 ms on, then 350 ms off, starting at the edit.
    for (Step s : {Step{349, true}, Step{1, false}, Step{349, false}, Step{1, true}})
    {
        clickFont->draws.clear();
        player.advance(s.after);
        EXPECT_EQ(s.shown ? 1u : 0u, cursorsDrawn()) << "at " << player.now();
    }
}

//! Keys played into a focused box: whether the last one was taken, and the state after.
struct KeyCase
{
    const char* name;
    const wchar_t* text;
    bool multiLine;
    // The tests treat 0 as no limit: with max 0, typing after ctrl+A is accepted.
    u32 max;
    std::vector<SEvent> keys;
    // lastTaken is what OnEvent returned for the final key only.
    bool lastTaken;
    std::wstring textAfter;
    s32 cursor;
    s32 markBegin;
    s32 markEnd;
};

TEST_F(EditBoxTest, KeyTables)
{
    // With max 3 the full box refuses the typed "z": the text stays and the ctrl+A marking of 0 to
    // 3 survives, while max 4 accepts it. Up or Down on one line, key releases, and the ctrl word
    // moves and deletes are all reported as not taken.
    const std::vector<KeyCase> cases = {
        {"backspace on empty", L"", false, 0, {keyDown(KEY_BACKSPACE)}, true, L"", 0, 0, 0},
        {"delete on empty", L"", false, 0, {keyDown(KEY_DELETE)}, true, L"", 0, 0, 0},
        {"ctrl+A then a character", L"abc", false, 0, {ctrl(KEY_KEY_A), typed(L'z')}, true, L"z", 1, 0, 0},
        {"ctrl+A with room under the maximum", L"abc", false, 4, {ctrl(KEY_KEY_A), typed(L'z')}, true, L"z", 1, 0, 0},
        {"ctrl+A in a full box", L"abc", false, 3, {ctrl(KEY_KEY_A), typed(L'z')}, true, L"abc", 0, 0, 3},
        {"shift+left at 0", L"abc", false, 0, {shifted(KEY_LEFT)}, true, L"abc", 0, 0, 0},
        {"shift+right three times from 2",
         L"abcdef",
         false,
         0,
         {keyDown(KEY_RIGHT), keyDown(KEY_RIGHT), shifted(KEY_RIGHT), shifted(KEY_RIGHT), shifted(KEY_RIGHT)},
         true,
         L"abcdef",
         5,
         2,
         5},
        {"return on one line", L"ab", false, 0, {keyDown(KEY_END), keyDown(KEY_RETURN)}, true, L"ab", 2, 0, 0},
        {"return on several lines", L"ab", true, 0, {keyDown(KEY_END), keyDown(KEY_RETURN)}, true, L"ab\n", 3, 0, 0},
        {"up on one line", L"ab", false, 0, {keyDown(KEY_UP)}, false, L"ab", 0, 0, 0},
        {"down on one line", L"ab", false, 0, {keyDown(KEY_DOWN)}, false, L"ab", 0, 0, 0},
        {"up on several lines", L"ab\ncd", true, 0, {ctrl(KEY_END), keyDown(KEY_UP)}, true, L"ab\ncd", 2, 0, 0},
        {"a release", L"ab", false, 0, {keyUp(KEY_KEY_A)}, false, L"ab", 0, 0, 0},
        {"ctrl+left", L"ab", false, 0, {keyDown(KEY_END), ctrl(KEY_LEFT)}, false, L"ab", 2, 0, 0},
        {"ctrl+right", L"ab", false, 0, {ctrl(KEY_RIGHT)}, false, L"ab", 0, 0, 0},
        {"ctrl+backspace", L"ab", false, 0, {keyDown(KEY_END), ctrl(KEY_BACKSPACE)}, false, L"ab", 2, 0, 0},
        {"ctrl+delete", L"ab", false, 0, {ctrl(KEY_DELETE)}, false, L"ab", 0, 0, 0},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGUIEditBox* box = editBox(c.text);
        box->setMultiLine(c.multiLine);
        box->setWordWrap(false); // breaks the lines anew
        box->setMax(c.max);
        env->setFocus(box);
        // Clearing the parent's events makes received count only this case's reports.
        parent->events.clear();
        bool taken = false;
        for (const SEvent& e : c.keys)
            taken = box->OnEvent(e);
        EXPECT_EQ(c.lastTaken, taken);
        EXPECT_EQ(c.textAfter, std::wstring(box->getText()));
        EXPECT_EQ(c.cursor, box->getCursorPosition());
        EXPECT_EQ(c.markBegin, box->getMarkBegin());
        EXPECT_EQ(c.markEnd, box->getMarkEnd());
        // Only return on a single-line box reports ENTER; on several lines the same key inserts
        // "\n" instead.
        const bool enterExpected = std::string(c.name) == "return on one line";
        EXPECT_EQ(enterExpected ? 1u : 0u, received(EGUI_EVENT_KIND_EDIT_BOX_ENTER));
        box->remove();
    }
}

TEST_F(EditBoxTest, MouseMarksByPressMoveAndRelease)
{
    CGUIEditBox* box = editBox(L"abcdef");
    // Character i spans x 10 + 10i to 19 + 10i.
    player.post(press(21, 20));
    EXPECT_EQ(1, box->getCursorPosition());
    EXPECT_EQ(1, box->getMarkBegin());
    EXPECT_EQ(1, box->getMarkEnd());
    player.post(moveTo(41, 20));
    EXPECT_EQ(3, box->getCursorPosition());
    EXPECT_EQ(3, box->getMarkEnd());
    player.post(release(51, 20));
    EXPECT_EQ(1, box->getMarkBegin());
    EXPECT_EQ(4, box->getMarkEnd());
    EXPECT_EQ(4, box->getCursorPosition());
    // Marking is over: moving changes nothing, and a new press starts afresh.
    player.post(moveTo(61, 20));
    EXPECT_EQ(4, box->getMarkEnd());
    // x 31 becomes 24, inside "c", so a new press collapses the marking to 2.
    player.post(press(31, 20));
    EXPECT_EQ(2, box->getMarkBegin());
    EXPECT_EQ(2, box->getMarkEnd());
}

TEST_F(EditBoxTest, ClipboardCopyCutAndPaste)
{
    struct Case
    {
        const char* name;
        bool password;
        u32 max;
        std::string clipBefore;
        std::vector<SEvent> keys;
        std::wstring textAfter;
        std::string clipAfter;
        s32 cursor;
    };
    // Right, then two shifted Rights, mark "bc" (offsets 1 to 3) in "abcd" before each case's own
    // key.
    const SEvent markBC[] = {keyDown(KEY_RIGHT), shifted(KEY_RIGHT), shifted(KEY_RIGHT)};
    auto with = [&](std::initializer_list<SEvent> tail)
    {
        std::vector<SEvent> keys(std::begin(markBC), std::end(markBC));
        keys.insert(keys.end(), tail);
        return keys;
    };
    // Pasting "XYZ" over "bc" makes "aXYZd", which is 5 characters, so a maximum of 4 refuses the
    // whole paste and leaves the marking's cursor at 3. In a password box, copy and cut leave both
    // the text and the clipboard alone, yet the keys still count as taken.
    const std::vector<Case> cases = {
        {"copy", false, 0, "", with({ctrl(KEY_KEY_C)}), L"abcd", "bc", 3},
        {"cut", false, 0, "", with({ctrl(KEY_KEY_X)}), L"ad", "bc", 1},
        {"paste over the marks", false, 0, "XYZ", with({ctrl(KEY_KEY_V)}), L"aXYZd", "XYZ", 4},
        {"paste within the maximum", false, 5, "XYZ", with({ctrl(KEY_KEY_V)}), L"aXYZd", "XYZ", 4},
        {"paste beyond the maximum", false, 4, "XYZ", with({ctrl(KEY_KEY_V)}), L"abcd", "XYZ", 3},
        {"password copy", true, 0, "old", with({ctrl(KEY_KEY_C)}), L"abcd", "old", 3},
        {"password cut", true, 0, "old", with({ctrl(KEY_KEY_X)}), L"abcd", "old", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The double is shared by all cases, so its content is reset before each one.
        clipboard->clip = c.clipBefore;
        CGUIEditBox* box = editBox(L"abcd", rect<s32>(10, 10, 210, 40), false, clipEnv);
        box->setPasswordBox(c.password);
        box->setMax(c.max);
        for (const SEvent& e : c.keys)
            EXPECT_TRUE(box->OnEvent(e));
        EXPECT_EQ(c.textAfter, std::wstring(box->getText()));
        EXPECT_EQ(c.clipAfter, clipboard->clip);
        EXPECT_EQ(c.cursor, box->getCursorPosition());
        box->remove();
    }
}

TEST_F(EditBoxTest, EditingAfterTheMaximumCutTheText)
{
    struct Case
    {
        const char* name;
        std::vector<SEvent> before;
        std::vector<SEvent> after;
        std::wstring text;
        s32 cursor;
    };
    const std::vector<Case> cases = {
        {"backspace", {keyDown(KEY_END)}, {keyDown(KEY_BACKSPACE)}, L"ab", 2},
        {"delete", {keyDown(KEY_END)}, {keyDown(KEY_DELETE)}, L"abc", 3},
        {"marked backspace", {keyDown(KEY_END), ctrl(KEY_KEY_A)}, {keyDown(KEY_BACKSPACE)}, L"", 0},
        {"marked cut", {keyDown(KEY_END), ctrl(KEY_KEY_A)}, {ctrl(KEY_KEY_X)}, L"", 0},
        {"marked paste", {keyDown(KEY_END), ctrl(KEY_KEY_A)}, {ctrl(KEY_KEY_V)}, L"Q", 1},
        {"left then type", {keyDown(KEY_END)}, {keyDown(KEY_LEFT), keyDown(KEY_BACKSPACE), typed(L'z')}, L"abz", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        clipboard->clip = "Q";
        CGUIEditBox* box = editBox(L"abcde", rect<s32>(10, 10, 210, 40), false, clipEnv);
        for (const SEvent& e : c.before)
            box->OnEvent(e);
        // The maximum is set after the cursor reached 5, so the text shrinks to 3 while the cursor
        // and any ctrl+A marking still point past its end.
        box->setMax(3);
        EXPECT_EQ(std::wstring(L"abc"), std::wstring(box->getText()));
        EXPECT_EQ(5, box->getCursorPosition()) << "the cut leaves the cursor where it was";
        for (const SEvent& e : c.after)
            box->OnEvent(e);
        // Drawing runs over whatever cursor and marks the edits left, so the case also covers
        // painting that state.
        clipEnv->drawAll();
        EXPECT_EQ(c.text, std::wstring(box->getText()));
        EXPECT_EQ(c.cursor, box->getCursorPosition());
        box->remove();
    }
}

TEST_F(EditBoxTest, LinesTurnedOnAfterAPasswordNeedNoBreakFirst)
{
    CGUIEditBox* box = editBox(L"abc");
    box->setPasswordBox(true);
    env->setFocus(box);
    player.advance(0); // the password line is shown, with no line start behind it
    box->setPasswordBox(false);
    box->setMultiLine(true);
    // These calls must work on the state left by the password draw, with no break made since the
    // box returned to lines.
    EXPECT_EQ(0, box->getCursorPos(500, 500));
    EXPECT_TRUE(box->OnEvent(keyDown(KEY_END)));
    EXPECT_TRUE(box->OnEvent(keyDown(KEY_UP)));
    player.advance(0);
}

TEST_F(EditBoxTest, PasswordBoxShowsStarsAndStoresNoText)
{
    CGUIEditBox* box = editBox(L"secret");
    box->setMultiLine(true);
    box->setWordWrap(true);
    // Turning on the password box turns off multi-line and word wrap, even though both were set
    // just before.
    box->setPasswordBox(true, L'#');
    EXPECT_FALSE(box->isMultiLineEnabled());
    EXPECT_FALSE(box->isWordWrapEnabled());

    env->setFocus(box);
    box->OnEvent(keyDown(KEY_END));
    clickFont->draws.clear();
    player.advance(0);
    // Exactly two draws: the stars and the cursor. With End pressed, the cursor sits six 10-pixel
    // characters, 60 pixels, right of the stars.
    ASSERT_EQ(2u, clickFont->draws.size());
    EXPECT_EQ(L"######", clickFont->draws[0].text);
    EXPECT_EQ(L"_", clickFont->draws[1].text);
    EXPECT_EQ(clickFont->draws[0].position.UpperLeftCorner.X + 60, clickFont->draws[1].position.UpperLeftCorner.X);

    auto* attributes = new io::CAttributes();
    box->serializeAttributes(attributes);
    // The caption is written empty for a password box, while the password flag and character are
    // written as usual.
    EXPECT_EQ(std::wstring(L""), std::wstring(attributes->getAttributeAsStringW("Caption").c_str()));
    EXPECT_TRUE(attributes->getAttributeAsBool("PasswordBox"));
    EXPECT_EQ(std::wstring(L"#"), std::wstring(attributes->getAttributeAsStringW("PasswordChar").c_str()));

    // Back to lines before the next break: the lines left over stay within the text.
    box->setPasswordBox(false);
    box->setMultiLine(true);
    EXPECT_LE(box->getCursorPos(500, 500), 6);
    EXPECT_TRUE(box->OnEvent(keyDown(KEY_END)));
    player.advance(0);

    // The copy takes the password flag back from the attributes.
    CGUIEditBox* copy = editBox(L"");
    copy->deserializeAttributes(attributes);
    EXPECT_TRUE(copy->isPasswordBox());
    attributes->drop();
}
} // namespace
} // namespace elements_test
