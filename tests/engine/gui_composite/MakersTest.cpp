// The environment's makers of the basic kinds, and tool tips on the virtual clock.
#include "engine/gui_elements/ElementFixture.h"

#include "IGUIButton.h"
#include "IGUICheckBox.h"
#include "IGUIEditBox.h"
#include "IGUIImage.h"
#include "IGUIListBox.h"
#include "IGUIScrollBar.h"
#include "IGUISpriteBank.h"
#include "IGUIStaticText.h"
#include "gui/CGUIListBox.h"
#include "support/MemoryTexture.h"

namespace elements_test
{
namespace
{
using MakersTest = ElementTest;

TEST_F(MakersTest, EachElementIsHeldByItsParentAlone)
{
    // Makers given a null parent put the element directly under the root.
    IGUIElement* root = env->getRootGUIElement();
    // IDs run 1 to 7 in the order of this list, so the loop checks them with id++.
    const std::vector<std::pair<IGUIElement*, IGUIElement*>> made = {
        {env->addButton(rect<s32>(0, 0, 10, 10), nullptr, 1, L"go", L"tip"), root},
        {env->addScrollBar(true, rect<s32>(0, 0, 50, 10), parent, 2), parent},
        {env->addImage(rect<s32>(0, 0, 10, 10), parent, 3, L"pic"), parent},
        {env->addListBox(rect<s32>(0, 0, 50, 50), nullptr, 4), root},
        {env->addStaticText(nullptr, rect<s32>(0, 0, 50, 10), false, false, parent, 5), parent},
        {env->addEditBox(L"abc", rect<s32>(0, 0, 50, 10), true, parent, 6), parent},
        {env->addCheckBox(true, rect<s32>(0, 0, 50, 10), parent, 7, L"on"), parent},
    };
    s32 id = 1;
    for (const auto& [element, expectedParent] : made)
    {
        // The trace names the ID of the element that fails.
        SCOPED_TRACE(id);
        ASSERT_NE(nullptr, element);
        // A reference count of 1 means the parent holds the only reference; the maker keeps none
        // for the caller.
        EXPECT_EQ(1, element->getReferenceCount());
        EXPECT_EQ(expectedParent, element->getParent());
        EXPECT_EQ(id++, element->getID());
    }
    EXPECT_STREQ(L"go", made[0].first->getText());
    EXPECT_EQ(core::stringw(L"tip"), made[0].first->getToolTipText());
    // A static text made with null text reads back as an empty string.
    EXPECT_STREQ(L"", made[4].first->getText());
    EXPECT_STREQ(L"abc", made[5].first->getText());
}

TEST_F(MakersTest, ImageTakesTheTexturesSizeAtItsPosition)
{
    auto* texture = new test_support::MemoryTexture(video::ECF_A8R8G8B8, 64, 32);
    IGUIImage* image = env->addImage(texture, core::position2d<s32>(10, 20), true, parent, -1, L"x");
    // A 64 by 32 texture at (10, 20) gives the rectangle (10, 20)-(74, 52).
    EXPECT_EQ(rect<s32>(10, 20, 74, 52), image->getRelativeRect());
    EXPECT_TRUE(image->isAlphaChannelUsed());
    // Two references: the one from new and the one the image holds.
    EXPECT_EQ(2, texture->getReferenceCount());

    IGUIImage* empty = env->addImage(nullptr, core::position2d<s32>(5, 6), false, parent);
    // A null texture gives an empty rectangle at the given position.
    EXPECT_EQ(rect<s32>(5, 6, 5, 6), empty->getRelativeRect());
    EXPECT_FALSE(empty->isAlphaChannelUsed());
    // Only the test's own reference is dropped; the image keeps its own.
    texture->drop();
}

TEST_F(MakersTest, ListBoxTakesTheSkinsBankOrWithoutSkinTheBuiltInFonts)
{
    // The bank's references from a list box made by the maker, beyond those of one made directly
    // (whose scroll bar may take the skin's bank too).
    const auto heldByMaker = [this](IGUISpriteBank* bank)
    {
        // The list box made directly is kept alive by its parent, so its references to the bank
        // stay counted.
        const s32 start = bank->getReferenceCount();
        (new CGUIListBox(env, parent, -1, rect<s32>(0, 0, 50, 50)))->drop();
        const s32 direct = bank->getReferenceCount() - start;
        env->addListBox(rect<s32>(0, 0, 50, 50), parent);
        // Two boxes' construction references are taken away from what both hold, leaving what the
        // maker adds: with direct 1 and a total of 3, the result is 3 - 2 = 1.
        return bank->getReferenceCount() - start - 2 * direct;
    };
    IGUISpriteBank* skinBank = env->addEmptySpriteBank("skin bank");
    env->getSkin()->setSpriteBank(skinBank);
    // With a skin, the maker's box holds one more reference to the skin's sprite bank.
    EXPECT_EQ(1, heldByMaker(skinBank));

    auto* builtIn = static_cast<IGUIFontBitmap*>(env->getBuiltInFont());
    ASSERT_EQ(EGUI_FONT_TYPE_BITMAP, builtIn->getType());
    env->setSkin(nullptr);
    // Without a skin, the maker takes the built-in bitmap font's own sprite bank instead.
    EXPECT_EQ(1, heldByMaker(builtIn->getSpriteBank()));
}

//! Tool tips of two buttons side by side, hovered with played pointer moves.
class ToolTipTest : public ElementTest
{
protected:
    ToolTipTest()
    {
        // The three buttons sit side by side at y 100 to 150; the third has empty tool-tip text.
        env->addButton(rect<s32>(0, 100, 100, 150), nullptr, -1, L"a", L"Hint");
        env->addButton(rect<s32>(100, 100, 200, 150), nullptr, -1, L"b", L"Other");
        env->addButton(rect<s32>(200, 100, 300, 150), nullptr, -1, L"c", L"");
    }

    //! The tool tip shown, or null.
    IGUIStaticText* tip() const
    {
        // A tool tip is a static text directly under the root that is marked as a sub-element.
        for (IGUIElement* e : env->getRootGUIElement()->getChildren())
            if (e->getType() == EGUI_ELEMENT_TYPE_STATIC_TEXT && e->isSubElement())
                return static_cast<IGUIStaticText*>(e);
        return nullptr;
    }
};

TEST_F(ToolTipTest, ShownAfterTheDelayAboveThePointer)
{
    // The tip is due 1000 after the hover at 100; a move within the same button at 1099 does not
    // restart the wait.
    player.play({{100, moveTo(50, 120)}, {1099, moveTo(51, 120)}});
    EXPECT_EQ(nullptr, tip());
    // At 1100 the delay has passed and the tip appears.
    player.advance(1);
    IGUIStaticText* shown = tip();
    ASSERT_NE(nullptr, shown);
    EXPECT_STREQ(L"Hint", shown->getText());
    // Four letters of 10 pixels and twice the text distance; the bottom two pixels above the pointer.
    const rect<s32>& r = shown->getRelativeRect();
    EXPECT_EQ(core::position2d<s32>(51, 120 - 1 - 10), r.UpperLeftCorner);
    EXPECT_EQ(44, r.getWidth());
    EXPECT_EQ(shown->getTextHeight(), r.getHeight());
    EXPECT_EQ(env->getSkin()->getColor(EGUI_DEFAULT_COLOR_TOOL_TIP), shown->getOverrideColor());
    EXPECT_EQ(font, shown->getOverrideFont());
    // The tip is the root's last child, so it is drawn above the others.
    EXPECT_EQ(shown, env->getRootGUIElement()->getChildren().getLast().operator*());
}

TEST_F(ToolTipTest, KeptInsideTheScreenUnlessWiderThanIt)
{
    // This button fills the top-right corner of a 480-wide screen.
    auto* corner = env->addButton(rect<s32>(400, 0, 480, 50), nullptr, -1, nullptr, L"Hint");
    player.play({{0, moveTo(470, 5)}, {1000, moveTo(470, 5)}});
    ASSERT_NE(nullptr, tip());
    // The 44-wide tip is pushed left to 436, and its top at 5 - 11 is clamped to 0.
    EXPECT_EQ(core::position2d<s32>(480 - 44, 0), tip()->getRelativeRect().UpperLeftCorner);

    // Fifty letters make the tip wider than the screen, so it is not moved: x stays at the
    // pointer, 470, and y is 6 - 11 = -5.
    corner->setToolTipText(std::wstring(50, L'w').c_str());
    // Leaving at 1100 and coming back at 1200 starts a new wait, which has run out by 5000.
    player.play({{1100, moveTo(10, 200)}, {1200, moveTo(470, 5)}, {5000, moveTo(470, 6)}});
    ASSERT_NE(nullptr, tip());
    EXPECT_EQ(core::position2d<s32>(470, 6 - 11), tip()->getRelativeRect().UpperLeftCorner);
}

TEST_F(ToolTipTest, TheNextTipIsDueSoonerAfterALongShowing)
{
    struct Case
    {
        // leaveAt is when the pointer moves to the second button, and nextDue is when its tip is
        // expected.
        u32 leaveAt;
        u32 nextDue;
    };
    // The tip was due at 1100; leaving moves the time base on by 500 from 100.
    for (const Case& c : {Case{1700, 1700}, Case{1300, 1600}})
    {
        SCOPED_TRACE(c.leaveAt);
        // Each case plays on its own player from the same times.
        test_support::GUIEventPlayer run(env);
        run.play({{100, moveTo(50, 120)}, {1100, moveTo(51, 120)}});
        ASSERT_NE(nullptr, tip());
        run.play({{c.leaveAt, moveTo(150, 120)}});
        // A wait is checked only when the next tip is due after the pointer arrives: leaving at
        // 1300 waits until 1600, and leaving at 1700 shows the tip at once.
        if (c.nextDue > c.leaveAt)
        {
            EXPECT_EQ(nullptr, tip());
            run.advance(c.nextDue - 1 - c.leaveAt);
            EXPECT_EQ(nullptr, tip());
            run.advance(1);
        }
        ASSERT_NE(nullptr, tip());
        EXPECT_STREQ(L"Other", tip()->getText());
        // The third button has empty tip text, so even 5000 later no tip shows.
        run.play({{c.nextDue + 10, moveTo(250, 120)}, {c.nextDue + 5000, moveTo(251, 120)}});
        EXPECT_EQ(nullptr, tip()) << "an element without tool-tip text shows none";
        // The pointer ends away from all buttons, so no element is hovered when the next case
        // starts.
        run.play({{c.nextDue + 5100, moveTo(10, 300)}});
    }
}
} // namespace
} // namespace elements_test
