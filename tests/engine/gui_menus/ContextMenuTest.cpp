// The context menu: its layout from the menu font, highlighting and choosing with played pointer
// input, sub menus, the accessors and its attributes.
#include "MenuFixture.h"

#include "gui/CGUIContextMenu.h"
#include "io/CAttributes.h"

namespace menus_test
{
namespace
{
class ContextMenuTest : public MenuTest
{
protected:
    //! A focused menu at (10, 10) in the parent.
    CGUIContextMenu* menu(bool takeFocus = true)
    {
        // The 40 x 40 rectangle asked for is replaced by a size computed from the items; takeFocus
        // decides whether the new menu gets the focus.
        auto* m = new CGUIContextMenu(env, parent, -1, rect<s32>(10, 10, 50, 50), takeFocus);
        m->drop();
        return m;
    }
    // Hovering is what selects an item and opens its sub menu, so the tests move before they press
    // or release.
    void moveOver(const CGUIContextMenu* m, u32 i)
    {
        const core::position2d<s32> p = itemCentre(m, i);
        player.post(moveTo(p.X, p.Y));
    }
    static CGUIContextMenu* sub(const CGUIContextMenu* m, u32 i)
    {
        return static_cast<CGUIContextMenu*>(m->getSubMenu(i));
    }
};

TEST_F(ContextMenuTest, SizeFollowsTheItemsTexts)
{
    CGUIContextMenu* m = menu();
    // An empty menu is 100 wide, the minimum, and 10 high.
    EXPECT_EQ(rect<s32>(10, 10, 110, 20), m->getRelativeRect());

    sized->sizes[L"thirty"] = {30, 12};
    m->addItem(L"thirty");
    EXPECT_EQ(rect<s32>(10, 10, 110, 30), m->getRelativeRect());
    const rect<s32> item = m->getHRect(0, m->getAbsoluteRect());
    // The hit area spans the full width and the text's 12 rows, starting 3 below the top.
    EXPECT_EQ(rect<s32>(10, 13, 110, 25), item);
    // The text area starts 20 in from the left edge.
    EXPECT_EQ(rect<s32>(30, 13, 110, 25), m->getRect(0, m->getAbsoluteRect()));

    sized->sizes[L"wide"] = {150, 14};
    m->addItem(L"wide", 5, true, true);
    // The width is the widest text plus 40: 150 + 40 = 190, whereas "thirty" gave 30 + 40 = 70,
    // under the 100 minimum.
    EXPECT_EQ(190, m->getRelativeRect().getWidth());
    // The height grows by the new text's 14.
    EXPECT_EQ(20 + 14, m->getRelativeRect().getHeight());
    ASSERT_NE(nullptr, m->getSubMenu(1));
    // The sub menu sits at the item's top, 15, overlapping the menu's right edge by 5: 190 - 5 =
    // 185.
    EXPECT_EQ(core::position2d<s32>(185, 15), m->getSubMenu(1)->getRelativeRect().UpperLeftCorner);
    // Sub menus stay hidden until hovering opens them.
    EXPECT_FALSE(m->getSubMenu(1)->isVisible());
}

TEST_F(ContextMenuTest, SeparatorsAndOutOfRangeAccessors)
{
    CGUIContextMenu* m = menu();
    EXPECT_EQ(0u, m->addSeparator());
    EXPECT_EQ(-1, m->getItemCommandId(0));
    EXPECT_TRUE(m->isItemEnabled(0));
    EXPECT_STREQ(L"", m->getItemText(0));
    EXPECT_EQ(rect<s32>(10, 10, 110, 28), m->getRelativeRect()) << "a separator is 10 high";

    // Index 1 is past the only item, so the getters give null, -1 and false.
    EXPECT_EQ(nullptr, m->getItemText(1));
    EXPECT_EQ(-1, m->getItemCommandId(1));
    EXPECT_FALSE(m->isItemEnabled(1));
    EXPECT_FALSE(m->isItemChecked(1));
    EXPECT_EQ(nullptr, m->getSubMenu(1));
    // Setting or removing an index out of range changes nothing, leaving the count at 1.
    m->setItemText(1, L"x");
    m->removeItem(1);
    EXPECT_EQ(1u, m->getItemCount());
}

TEST_F(ContextMenuTest, ItemsThatCannotBeChosenKeepTheMenuOpen)
{
    CGUIContextMenu* m = menu();
    m->addSeparator();
    m->addItem(L"off", 2, false);
    m->addItem(L"more", 3, true, true);
    // A separator, a disabled item and an item with a sub menu are each tried in turn.
    for (u32 i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        moveOver(m, i);
        // Hovering still selects items that cannot be chosen.
        EXPECT_EQ(static_cast<s32>(i), m->getSelectedItem());
        const core::position2d<s32> p = itemCentre(m, i);
        // sendClick gives 2 on each of them, against 0 for a click with nothing highlighted in the
        // next test.
        EXPECT_EQ(2u, m->sendClick(p));
        player.post(release(p.X, p.Y));
        // None of them closes the menu or takes away its focus.
        EXPECT_TRUE(isChildOf(parent, m));
        EXPECT_TRUE(env->hasFocus(m));
    }
    EXPECT_EQ(0u, received(EGUI_EVENT_KIND_MENU_ITEM_SELECTED));
}

TEST_F(ContextMenuTest, AReleaseWithNothingHighlightedClosesTheMenu)
{
    CGUIContextMenu* m = menu();
    m->addItem(L"one", 1);
    // No move was posted, so nothing is highlighted when the click arrives.
    EXPECT_EQ(0u, m->sendClick(core::position2d<s32>(20, 15)));
    // The release with nothing highlighted removes the menu from the parent and clears the focus.
    player.post(release(20, 15));
    EXPECT_EQ(0u, received(EGUI_EVENT_KIND_MENU_ITEM_SELECTED));
    EXPECT_FALSE(isChildOf(parent, m));
    EXPECT_EQ(nullptr, env->getFocus());
}

TEST_F(ContextMenuTest, AnItemOfASubSubMenuReportsOnceToTheTopMenusParent)
{
    CGUIContextMenu* m = menu();
    m->addItem(L"a", 1, true, true);
    CGUIContextMenu* s1 = sub(m, 0);
    s1->addItem(L"b", 2, true, true);
    CGUIContextMenu* s2 = sub(s1, 0);
    s2->addItem(L"c", 3);

    // Each hover on an item with a sub menu opens it, so the chain is opened level by level.
    moveOver(m, 0);
    ASSERT_TRUE(s1->isVisible());
    moveOver(s1, 0);
    ASSERT_TRUE(s2->isVisible());
    moveOver(s2, 0);
    const core::position2d<s32> p = itemCentre(s2, 0);
    // The release on the leaf item sends the choice.
    player.post(release(p.X, p.Y));

    ASSERT_EQ(1u, received(EGUI_EVENT_KIND_MENU_ITEM_SELECTED));
    for (const SEvent& e : parent->events)
    {
        if (e.EventType == EET_GUI_EVENT && e.GUIEvent.Kind == EGUI_EVENT_KIND_MENU_ITEM_SELECTED)
        {
            // The event reaches the top menu's parent but names the deepest menu as its caller.
            EXPECT_EQ(s2, e.GUIEvent.Caller);
        }
    }
    EXPECT_FALSE(isChildOf(parent, m)) << "the chosen menu closes";
}

TEST_F(ContextMenuTest, SetSubMenuTakesTheFocusFromTheMenuItGets)
{
    CGUIContextMenu* m = menu(false);
    m->addItem(L"a");
    CGUIContextMenu* other = menu();
    ASSERT_TRUE(env->hasFocus(other));
    // Handing other over as a sub menu moves the focus to m and hides other, which stays in the
    // parent.
    m->setSubMenu(0, other);
    EXPECT_TRUE(env->hasFocus(m));
    EXPECT_EQ(other, m->getSubMenu(0));
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(isChildOf(parent, other)) << "refusing the focus, it does not close";
    m->setSubMenu(0, nullptr);
    EXPECT_EQ(nullptr, m->getSubMenu(0));
}

TEST_F(ContextMenuTest, AttributesLeaveCheckedFlagsOutAndBoundTheCount)
{
    CGUIContextMenu* m = menu();
    // The fifth argument checks the item, to show that the flag is not written.
    m->addItem(L"one", 11, true, false, true);
    m->addSeparator();
    m->addItem(L"two", 12, false);
    auto* attributes = new io::CAttributes();
    m->serializeAttributes(attributes);
    // The separator counts as an item.
    EXPECT_EQ(3, attributes->getAttributeAsInt("ItemCount"));
    EXPECT_FALSE(attributes->existsAttribute("Checked0"));
    // A separator writes no text.
    EXPECT_FALSE(attributes->existsAttribute("Text1"));

    CGUIContextMenu* copy = menu(false);
    copy->deserializeAttributes(attributes);
    ASSERT_EQ(3u, copy->getItemCount());
    EXPECT_STREQ(L"one", copy->getItemText(0));
    EXPECT_EQ(11, copy->getItemCommandId(0));
    EXPECT_FALSE(copy->isItemChecked(0)) << "written checked, read back unchecked";
    // The separator reads back with command id -1, and "two" reads back disabled.
    EXPECT_EQ(-1, copy->getItemCommandId(1));
    EXPECT_FALSE(copy->isItemEnabled(2));

    // A checked flag is read when present, and an item count far beyond the attributes present
    // yields no more items than there are attributes.
    attributes->setAttribute("Checked0", true);
    attributes->setAttribute("ItemCount", 2147483647);
    copy->deserializeAttributes(attributes);
    EXPECT_TRUE(copy->isItemChecked(0));
    EXPECT_GE(attributes->getAttributeCount(), copy->getItemCount());
    attributes->drop();
}
} // namespace
} // namespace menus_test
