// The menu bar and the tool bar: their layout along the parent's top and their pointer input.
#include "MenuFixture.h"

#include "IGUIButton.h"
#include "gui/CGUIMenu.h"
#include "gui/CGUIToolBar.h"
#include "support/MemoryTexture.h"

namespace menus_test
{
namespace
{
//! The parent is 320 wide; "File" measures 24 x 12 and "Edit" 26 x 12.
class MenuBarTest : public MenuTest
{
protected:
    // The sizes give the two captions known widths; every other text measures 10 pixels a
    // character.
    MenuBarTest()
    {
        // The bar stretches to its parent's width, so 320 here becomes the bar's width whatever
        // rectangle the bar is given.
        parent->setDesiredRect(rect<s32>(0, 0, 320, 200));
        sized->sizes[L"File"] = {24, 12};
        sized->sizes[L"Edit"] = {26, 12};
    }
    // Builds File and Edit, each with a sub menu, File holding one enabled and one disabled item;
    // the parent keeps the bar alive after the creation reference is dropped.
    CGUIMenu* bar()
    {
        auto* b = new CGUIMenu(env, parent, -1, rect<s32>(0, 0, 320, 200));
        b->drop();
        b->addItem(L"File", 1, true, true);
        b->addItem(L"Edit", 2, true, true);
        sub(b, 0)->addItem(L"open", 10);
        // The false makes "gone" disabled, which the choosing test presses to show that nothing is
        // reported.
        sub(b, 0)->addItem(L"gone", 11, false);
        sub(b, 1)->addItem(L"cut", 20);
        return b;
    }
    // The cast gives the context menu type that itemCentre and recalculateSize are called on.
    static CGUIContextMenu* sub(const CGUIMenu* b, u32 i) { return static_cast<CGUIContextMenu*>(b->getSubMenu(i)); }
    void pressAt(core::position2d<s32> p) { player.post(press(p.X, p.Y)); }
};

TEST_F(MenuBarTest, ItemsLieSideBySideAcrossTheParent)
{
    CGUIMenu* b = bar();
    // The bar keeps only the given width and a height of 17, not the 200 asked for.
    EXPECT_EQ(rect<s32>(0, 0, 320, 17), b->getRelativeRect());
    // Each item's hit area is its caption plus 20: File gives 24 + 20 = 44, and Edit runs from 44
    // to 44 + 26 + 20 = 90.
    EXPECT_EQ(rect<s32>(0, 0, 44, 17), b->getHRect(0, b->getAbsoluteRect()));
    EXPECT_EQ(rect<s32>(44, 0, 90, 17), b->getHRect(1, b->getAbsoluteRect()));

    b->addSeparator();
    // "View" lands at index 3, after the separator at index 2.
    b->addItem(L"View");
    EXPECT_EQ(90, b->getHRect(3, b->getAbsoluteRect()).UpperLeftCorner.X) << "a separator takes no room";

    // Changing the parent's rectangle re-stretches the bar.
    parent->setDesiredRect(rect<s32>(0, 0, 400, 200));
    EXPECT_EQ(400, b->getRelativeRect().getWidth());
}

TEST_F(MenuBarTest, PressesOpenCloseAndMovesSwitchTheSubMenu)
{
    CGUIMenu* b = bar();
    // A press on a closed item opens its sub menu right below the item, at the bar's height of 17.
    pressAt(itemCentre(b, 0));
    ASSERT_TRUE(sub(b, 0)->isVisible());
    EXPECT_EQ(core::position2d<s32>(0, 17), sub(b, 0)->getRelativeRect().UpperLeftCorner);
    pressAt(itemCentre(b, 0));
    EXPECT_FALSE(sub(b, 0)->isVisible());

    const core::position2d<s32> edit = itemCentre(b, 1);
    player.post(moveTo(edit.X, edit.Y));
    EXPECT_FALSE(sub(b, 1)->isVisible()) << "while closed, moving only highlights";
    EXPECT_EQ(1, b->getSelectedItem());
    // Once a sub menu is open, a move alone switches it: File's closes and Edit's opens under
    // Edit's left edge at x 44.
    pressAt(itemCentre(b, 0));
    player.post(moveTo(edit.X, edit.Y));
    EXPECT_FALSE(sub(b, 0)->isVisible());
    EXPECT_TRUE(sub(b, 1)->isVisible());
    EXPECT_EQ(core::position2d<s32>(44, 17), sub(b, 1)->getRelativeRect().UpperLeftCorner);
}

TEST_F(MenuBarTest, ChoosingInTheOpenSubMenuReportsOnceAndCloses)
{
    CGUIMenu* b = bar();
    pressAt(itemCentre(b, 0));
    const core::position2d<s32> gone = itemCentre(sub(b, 0), 1);
    player.post(moveTo(gone.X, gone.Y));
    // Pressing the disabled item neither reports a choice nor closes the sub menu.
    pressAt(gone);
    EXPECT_EQ(0u, received(EGUI_EVENT_KIND_MENU_ITEM_SELECTED));
    EXPECT_TRUE(sub(b, 0)->isVisible());

    const core::position2d<s32> open = itemCentre(sub(b, 0), 0);
    player.post(moveTo(open.X, open.Y));
    // The enabled item reports one selection and closes its sub menu, while the bar itself stays
    // in the parent.
    pressAt(open);
    EXPECT_EQ(1u, received(EGUI_EVENT_KIND_MENU_ITEM_SELECTED));
    EXPECT_FALSE(sub(b, 0)->isVisible());
    EXPECT_TRUE(isChildOf(parent, b)) << "the bar stays";
}

TEST_F(MenuBarTest, EachRecalculationNarrowsTheSubMenus)
{
    CGUIMenu* b = bar();
    const s32 width = sub(b, 1)->getRelativeRect().getWidth();
    b->recalculateSize();
    EXPECT_EQ(width - 5, sub(b, 1)->getRelativeRect().getWidth());
    sub(b, 1)->recalculateSize();
    // The sub menu's own recalculation sets the width from its text again: "cut" measures 30, and
    // the width comes out at the 100 that an empty context menu also has.
    EXPECT_EQ(100, sub(b, 1)->getRelativeRect().getWidth());
}

class ToolBarTest : public MenuTest
{
protected:
    CGUIToolBar* toolBar(IGUIElement* under)
    {
        // The 10 x 10 rectangle is replaced by the bar's own layout, as the stacking test shows.
        auto* b = new CGUIToolBar(env, under, -1, rect<s32>(0, 0, 10, 10));
        b->drop();
        return b;
    }
};

TEST_F(ToolBarTest, ButtonsLineUpAfterTheirImages)
{
    CGUIToolBar* b = toolBar(parent);
    auto* image = new test_support::MemoryTexture(video::ECF_A8R8G8B8, 16, 16);
    IGUIButton* first = b->addButton(1, L"a", L"tip", image, nullptr, true, true);
    // A 16 x 16 image gives a button 24 wide and 22 high, starting at x 8.
    EXPECT_EQ(rect<s32>(8, 2, 32, 24), first->getRelativeRect());
    EXPECT_TRUE(first->isPushButton());
    EXPECT_EQ(core::stringw(L"tip"), first->getToolTipText());
    // Each button starts 3 past the previous right edge: 32 + 3 = 35, and with the same image it
    // ends at 59.
    EXPECT_EQ(35, b->addButton(2, nullptr, nullptr, image)->getRelativeRect().UpperLeftCorner.X);
    // A button without an image starts at 59 + 3 = 62 and keeps a lower right corner of (0, 0).
    EXPECT_EQ(rect<s32>(62, 2, 0, 0), b->addButton(3)->getRelativeRect());
    // So the following one starts at 0 + 3 = 3.
    EXPECT_EQ(3, b->addButton(4)->getRelativeRect().UpperLeftCorner.X);
    // Releases the test's own reference to the texture.
    image->drop();
}

TEST_F(ToolBarTest, BarsStackBelowTheMenuBarUnderTheRoot)
{
    IGUIElement* root = env->getRootGUIElement();
    (new CGUIMenu(env, root, -1, rect<s32>(0, 0, 480, 320)))->drop();
    const s32 menuHeight = env->getSkin()->getSize(EGUI_DEFAULT_SIZE_MENU_HEIGHT);
    // A tool bar under the root lies below the 17-high menu bar, as wide as the root and one skin
    // menu height tall.
    EXPECT_EQ(rect<s32>(0, 17, 480, 17 + menuHeight), toolBar(root)->getRelativeRect());
    // A second tool bar stacks below the first.
    EXPECT_EQ(rect<s32>(0, 17 + menuHeight, 480, 17 + 2 * menuHeight), toolBar(root)->getRelativeRect());

    auto* alone = new CGUIToolBar(env, nullptr, -1, rect<s32>(0, 0, 10, 10));
    // Without a parent it falls back to 100 wide and one menu height at the origin, and needs its
    // own drop.
    EXPECT_EQ(rect<s32>(0, 0, 100, menuHeight), alone->getRelativeRect());
    alone->drop();
}

TEST_F(ToolBarTest, APressBetweenButtonsIsConsumedUnlessDisabled)
{
    CGUIToolBar* b = toolBar(parent);
    b->addButton(1);
    // x 200 is beside the single button, on the bar's empty part.
    const SEvent between = press(200, 10);
    // Enabled, the bar consumes the press, so nothing reaches the parent.
    EXPECT_TRUE(b->OnEvent(between));
    EXPECT_EQ(0u, parent->inputCount());
    // Disabled, the same press passes on to the parent.
    b->setEnabled(false);
    b->OnEvent(between);
    EXPECT_EQ(1u, parent->inputCount());
}
} // namespace
} // namespace menus_test
