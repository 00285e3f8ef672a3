// The list box driven by played mouse and key input on the virtual clock, its scrolling, its
// attributes, and its survival when its parent removes it during a report.
#include "engine/gui_elements/ElementFixture.h"

#include "IGUIScrollBar.h"
#include "gui/CGUIListBox.h"
#include "io/CAttributes.h"

#include <cmath>
#include <limits>

namespace elements_test
{
namespace
{
using test_support::GUIEventPlayer;

//! Rows are 14 pixels high with the test font; the box shows seven of them.
class ListBoxTest : public ElementTest
{
protected:
    // The box is 98 pixels tall from y 10 to 108, which is seven 14-pixel rows. After the drop,
    // the parent's reference keeps it, so remove() ends it.
    CGUIListBox* listBox(std::initializer_list<const wchar_t*> items, bool moveOverSelect = false)
    {
        auto* box = new CGUIListBox(env, parent, -1, rect<s32>(10, 10, 110, 108), true, true, moveOverSelect);
        box->drop();
        for (const wchar_t* item : items)
            box->addItem(item);
        return box;
    }

    //! Screen y of the middle of row i while the list is not scrolled.
    static s32 rowY(s32 i) { return 10 + 1 + i * 14 + 7; }

    static SEvent typed(wchar_t c) { return GUIEventPlayer::key(0x40 + (c & 0x1f), true, false, false, c); }

    // Keeps only the list box's own report kinds, in the order the parent heard them.
    std::vector<s32> reports() const
    {
        std::vector<s32> kinds;
        for (s32 k : parent->guiKinds())
            if (k == EGUI_EVENT_KIND_LIST_BOX_CHANGED || k == EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN)
                kinds.push_back(k);
        return kinds;
    }
};

// Short names for the two report kinds the expected vectors list.
const s32 CHANGED = EGUI_EVENT_KIND_LIST_BOX_CHANGED;
const s32 AGAIN = EGUI_EVENT_KIND_LIST_BOX_SELECTED_AGAIN;

TEST_F(ListBoxTest, SecondClickWithinHalfASecondIsSelectedAgain)
{
    CGUIListBox* box = listBox({L"alpha", L"bravo", L"charlie"});
    // The click at 499 comes within 500 ms of the one at 0, so it reports AGAIN. The one at 999
    // comes 500 ms after 499, which is not within, so it reports CHANGED.
    player.play({{0, press(20, rowY(1))},
                 {0, release(20, rowY(1))},
                 {499, press(20, rowY(1))},
                 {499, release(20, rowY(1))},
                 {999, press(20, rowY(1))},
                 {999, release(20, rowY(1))}});
    EXPECT_EQ((std::vector<s32>{CHANGED, AGAIN, CHANGED}), reports());
    EXPECT_EQ(1, box->getSelected());
}

TEST_F(ListBoxTest, HoverSelectsSilentlyAndTheReleaseReports)
{
    // With select-on-move on, hovering changes the selection without reporting. The release on the
    // chosen row then reports only AGAIN.
    CGUIListBox* box = listBox({L"alpha", L"bravo", L"charlie"}, true);
    player.play({{0, moveTo(20, rowY(0))}, {100, moveTo(20, rowY(2))}});
    EXPECT_EQ(2, box->getSelected());
    EXPECT_TRUE(reports().empty());
    player.play({{200, release(20, rowY(2))}});
    EXPECT_EQ((std::vector<s32>{AGAIN}), reports());
}

TEST_F(ListBoxTest, TypeAheadCyclesThroughItemsAndExtendsTheSearch)
{
    CGUIListBox* box = listBox({L"alpha", L"bravo", L"Brown", L"charlie", L"beta"});
    env->setFocus(box);
    std::vector<s32> seen;
    for (u32 t : {0u, 100u, 200u, 300u})
    {
        // Each lone "b" steps to the next item starting with b, ignoring case: bravo 1, Brown 2,
        // beta 4, then wrapping to bravo 1. Each step reports.
        player.play({{t, typed(L'b')}});
        seen.push_back(box->getSelected());
    }
    EXPECT_EQ((std::vector<s32>{1, 2, 4, 1}), seen);
    EXPECT_EQ(4u, reports().size());

    CGUIListBox* other = listBox({L"a", L"beta", L"Bravo", L"brick"});
    env->setFocus(other);
    // The "r" 100 ms after "b" extends the search to "br", so the selection moves from beta to
    // Bravo, index 2.
    player.play({{1000, typed(L'b')}, {1100, typed(L'r')}});
    EXPECT_EQ(2, other->getSelected());
}

TEST_F(ListBoxTest, NavigationKeysReportOnlyRealChanges)
{
    struct Case
    {
        const char* name;
        s32 start;
        s32 key;
        s32 selected;
        size_t reports;
    };
    // Page down from 1 moves seven rows, one box height, to 8; page up from 3 clamps at 0. Keys
    // that leave the selection where it was report nothing.
    const std::vector<Case> cases = {
        {"down", 2, KEY_DOWN, 3, 1},       {"up at the top", 0, KEY_UP, 0, 0},
        {"end", 2, KEY_END, 9, 1},         {"end at the end", 9, KEY_END, 9, 0},
        {"home", 5, KEY_HOME, 0, 1},       {"page down", 1, KEY_PAGE_DOWN, 8, 1},
        {"page up", 3, KEY_PAGE_UP, 0, 1}, {"down from nothing", -1, KEY_DOWN, 0, 1},
    };
    CGUIListBox* box = listBox({L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"});
    env->setFocus(box);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        box->setSelected(c.start);
        parent->events.clear();
        player.post(keyDown(c.key));
        EXPECT_EQ(c.selected, box->getSelected());
        EXPECT_EQ(c.reports, reports().size());
    }
    // Space or return released says the choice is made again, even with nothing chosen.
    box->setSelected(-1);
    parent->events.clear();
    // The release of return reports AGAIN even though nothing is selected.
    player.post(keyUp(KEY_RETURN));
    EXPECT_EQ((std::vector<s32>{AGAIN}), reports());
}

TEST_F(ListBoxTest, PageKeysWithoutAFontMoveByOneItem)
{
    env->getSkin()->setFont(nullptr);
    CGUIListBox* box = listBox({L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"});
    box->setSelected(1);
    box->OnEvent(keyDown(KEY_PAGE_DOWN));
    EXPECT_EQ(2, box->getSelected());
    box->OnEvent(keyDown(KEY_PAGE_UP));
    EXPECT_EQ(1, box->getSelected());
}

TEST_F(ListBoxTest, ScrollBarAppearsOnlyWhenItemsDoNotFitAndFollowsTheSelection)
{
    // Seven rows fill exactly the 98 pixels, so the bar stays hidden at maximum 0. An eighth row
    // gives 112 − 98 = 14.
    CGUIListBox* box = listBox({L"0", L"1", L"2", L"3", L"4", L"5", L"6"});
    auto* bar = static_cast<IGUIScrollBar*>(*box->getChildren().begin());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(0, bar->getMax());

    box->addItem(L"7");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(8 * 14 - 98, bar->getMax());

    box->setSelected(-1);
    EXPECT_EQ(bar->getMax(), bar->getPos());
    box->setSelected(0);
    EXPECT_EQ(0, bar->getPos());
    // Selecting the last row scrolls it into view, which is the bar's maximum.
    box->setSelected(7);
    EXPECT_EQ(bar->getMax(), bar->getPos());
    // Clearing the list resets the bar to 0 and hides it again.
    box->clear();
    EXPECT_EQ(0, bar->getPos());
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ListBoxTest, TextClipKeepsTheRightBorderUnlessTheScrollBarTakesIt)
{
    // The box spans x 10 to 110: the clip loses a pixel at the left, top and bottom; on the right
    // it ends at the box's edge, or at the scroll bar's left edge while the bar shows.
    const s32 bar = env->getSkin()->getSize(EGUI_DEFAULT_SIZE_SCROLL_BAR_SIZE);
    const struct
    {
        int items;
        s32 right;
    } cases[] = {{3, 110}, {9, 110 - bar}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.items);
        CGUIListBox* box = listBox({});
        for (int i = 0; i < c.items; ++i)
            box->addItem(L"row");
        font->draws.clear();
        box->draw();
        ASSERT_FALSE(font->draws.empty());
        // The clip's bottom is 107, one pixel above the box bottom of 108.
        EXPECT_EQ(rect<s32>(11, 11, c.right, 107), font->draws.front().clip);
        box->remove();
    }
}

TEST_F(ListBoxTest, ItemChangesAroundTheSelection)
{
    CGUIListBox* box = listBox({L"a", L"b", L"c"});
    box->setSelected(2);
    box->removeItem(0);
    // Removing an item above the selection shifts the selected index down, so it still names "c".
    EXPECT_EQ(1, box->getSelected());
    EXPECT_STREQ(L"c", box->getListItem(box->getSelected()));

    // Inserting above the selection does not move the index, so 1 now names "b".
    box->insertItem(0, L"z", -1);
    EXPECT_EQ(1, box->getSelected());
    // An index past the end appends; the call returns the index actually used.
    EXPECT_EQ(3, box->insertItem(40, L"end", -1));
    EXPECT_STREQ(L"end", box->getListItem(3));
    // Removing the selected item leaves nothing selected.
    box->removeItem(1);
    EXPECT_EQ(-1, box->getSelected());
}

TEST_F(ListBoxTest, AttributesWriteColoursOnlyWhenUsedAndReadBack)
{
    CGUIListBox* box = listBox({L"t0", L"t1", L"t2", L"t3"});
    box->setItemOverrideColor(3, EGUI_LISTBOX_COLOR_ICON, SColor(255, 1, 2, 3));
    auto* attributes = new io::CAttributes();
    box->serializeAttributes(attributes);

    std::vector<std::string> names;
    bool afterText3 = false;
    for (u32 i = 0; i < attributes->getAttributeCount(); ++i)
    {
        const std::string name = attributes->getAttributeName(static_cast<s32>(i));
        afterText3 = afterText3 || name == "text3";
        if (afterText3)
            names.push_back(name);
    }
    // Each item writes all four use-colour flags, but a colour value only where its flag is set,
    // so ColIcon3 is the only colour written.
    EXPECT_EQ(
        (std::vector<std::string>{"text3", "UseColText3", "UseColTextHl3", "UseColIcon3", "ColIcon3", "UseColIconHl3"}),
        names);

    CGUIListBox* copy = listBox({L"old"});
    // Reading replaces the copy's one item with all four.
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(4u, copy->getItemCount());
    EXPECT_STREQ(L"t3", copy->getListItem(3));
    EXPECT_TRUE(copy->hasItemOverrideColor(3, EGUI_LISTBOX_COLOR_ICON));
    EXPECT_FALSE(copy->hasItemOverrideColor(3, EGUI_LISTBOX_COLOR_TEXT));
    EXPECT_EQ(SColor(255, 1, 2, 3), copy->getItemOverrideColor(3, EGUI_LISTBOX_COLOR_ICON));

    // A count far above what the list holds reads no more items than there are attributes.
    attributes->setAttribute("ItemCount", 2000000000);
    copy->deserializeAttributes(attributes);
    EXPECT_LE(copy->getItemCount(), attributes->getAttributeCount());
    attributes->drop();
}

TEST_F(ListBoxTest, WheelValuesThatAreNotFiniteKeepThePositionInRange)
{
    CGUIListBox* box = listBox({L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"});
    auto* bar = static_cast<IGUIScrollBar*>(*box->getChildren().begin());
    env->setFocus(box);
    const f32 inf = std::numeric_limits<f32>::infinity();
    // After each non-finite turn the position stays between 0 and the maximum. The final −infinity
    // leaves it at the maximum.
    for (f32 wheel : {inf, std::nanf(""), -inf})
    {
        box->OnEvent(GUIEventPlayer::mouse(EMIE_MOUSE_WHEEL, 20, 20, wheel));
        EXPECT_GE(bar->getPos(), 0);
        EXPECT_LE(bar->getPos(), bar->getMax());
    }
    EXPECT_EQ(bar->getMax(), bar->getPos()) << "a wheel turned down scrolls towards the end";
}

TEST_F(ListBoxTest, ParentMayRemoveTheListWhileHearingItsReport)
{
    struct Case
    {
        const char* name;
        std::vector<SEvent> events;
    };
    const std::vector<Case> cases = {
        {"click", {press(20, rowY(1)), release(20, rowY(1))}},
        {"type-ahead", {typed(L'b')}},
        {"key", {keyDown(KEY_DOWN)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        auto* owner = gui_test::ProbeElement::add(env, parent, rect<s32>(0, 0, 300, 300));
        // The owner parents the list, so removing the list from inside the owner's handler frees
        // it during its own report.
        auto* box = new CGUIListBox(env, owner, -1, rect<s32>(10, 10, 110, 108));
        box->addItem(L"alpha");
        box->addItem(L"bravo");
        box->drop();
        // The probe is a child of the list and sets destroyed when it goes, which shows the list's
        // children were freed too.
        auto* probe = new gui_test::ProbeElement(env, box, -1, rect<s32>(0, 0, 0, 0));
        probe->destroyed = &destroyed;
        probe->drop();
        owner->onEvent = [box](const SEvent& e)
        {
            if (e.EventType == EET_GUI_EVENT && e.GUIEvent.Kind == EGUI_EVENT_KIND_LIST_BOX_CHANGED)
                box->remove();
        };
        // Straight to the list box, so that no caller holds it across the call.
        for (const SEvent& e : c.events)
            if (!destroyed)
                box->OnEvent(e);
        // Each case's events, a click, a typed "b" or Down, select a new item, so each reports
        // CHANGED and the owner removes the list.
        EXPECT_TRUE(destroyed);
        owner->remove();
    }
}
} // namespace
} // namespace elements_test
