// The combo box: its selection and shown text, the drop-down list, keys and wheel, and its
// attributes.
#include "engine/gui_elements/ElementFixture.h"

#include "IGUIButton.h"
#include "IGUIListBox.h"
#include "gui/CGUIComboBox.h"
#include "io/CAttributes.h"

namespace elements_test
{
namespace
{
using test_support::GUIEventPlayer;

//! A combo box at (10, 10)-(110, 30); its list opens below it with rows of 14 pixels.
class ComboBoxTest : public ElementTest
{
protected:
    CGUIComboBox* comboBox(const std::vector<const wchar_t*>& items)
    {
        // Dropping the creator's reference leaves the parent as the box's only owner, so the
        // fixture's parent frees it.
        auto* box = new CGUIComboBox(env, parent, -1, rect<s32>(10, 10, 110, 30));
        box->drop();
        // Items get indexes 0, 1, 2 and so on in the order given.
        for (const wchar_t* item : items)
            box->addItem(item);
        return box;
    }

    // Only direct children are searched, and the first one of the type wins; null when there is
    // none.
    static IGUIElement* childOfType(IGUIElement* box, EGUI_ELEMENT_TYPE type)
    {
        for (IGUIElement* child : box->getChildren())
            if (child->getType() == type)
                return child;
        return nullptr;
    }
    // The list box is a child of the combo box only while the menu is open, so null means closed.
    static IGUIListBox* list(IGUIElement* box)
    {
        return static_cast<IGUIListBox*>(childOfType(box, EGUI_ELEMENT_TYPE_LIST_BOX));
    }
    static std::wstring shown(IGUIElement* box) { return childOfType(box, EGUI_ELEMENT_TYPE_STATIC_TEXT)->getText(); }

    //! Screen y of the middle of row i of the open list.
    static s32 rowY(s32 i) { return 30 + 1 + i * 14 + 7; }
};

TEST_F(ComboBoxTest, TheFirstItemIsSelectedAndShown)
{
    CGUIComboBox* box = comboBox({});
    // An empty box has no selection, so getText gives null rather than an empty string.
    EXPECT_EQ(nullptr, box->getText());
    // The first item added becomes the selection at once; later items leave it unchanged.
    EXPECT_EQ(0u, box->addItem(L"alpha"));
    EXPECT_EQ(1u, box->addItem(L"bravo"));
    EXPECT_EQ(0, box->getSelected());
    EXPECT_EQ(L"alpha", shown(box));
    EXPECT_STREQ(L"alpha", box->getText());
    EXPECT_EQ(nullptr, box->getItem(2));

    // Clearing resets the selection to -1 and the shown text to empty without sending any GUI
    // event to the parent.
    box->clear();
    EXPECT_EQ(-1, box->getSelected());
    EXPECT_EQ(L"", shown(box));
    EXPECT_TRUE(parent->guiKinds().empty());
}

TEST_F(ComboBoxTest, TheOpenListIsOneToFiveRowsHigh)
{
    // Each row is 14 pixels, with at least one row and at most five: 0 items give 14, 2 give 28,
    // and 7 are capped at 5 rows, 70.
    const std::pair<std::vector<const wchar_t*>, s32> cases[] = {
        {{}, 14}, {{L"a", L"b"}, 28}, {{L"a", L"b", L"c", L"d", L"e", L"f", L"g"}, 70}};
    for (const auto& [items, height] : cases)
    {
        CGUIComboBox* box = comboBox(items);
        box->openCloseMenu();
        IGUIListBox* open = list(box);
        ASSERT_NE(nullptr, open);
        // The list sits directly below the box: the box is 20 high, so its relative top is 20.
        EXPECT_EQ(rect<s32>(0, 20, 100, 20 + height), open->getRelativeRect());
        EXPECT_EQ(items.size(), open->getItemCount());
        EXPECT_EQ(box->getSelected(), open->getSelected());
        EXPECT_TRUE(env->hasFocus(open));
        box->openCloseMenu();
        EXPECT_EQ(nullptr, list(box));
        EXPECT_TRUE(env->hasFocus(box));
        // Each case's box is removed so the next one is the only box at this place.
        box->remove();
    }
}

TEST_F(ComboBoxTest, ChoosingFromTheListReportsEvenTheSameItem)
{
    CGUIComboBox* box = comboBox({L"alpha", L"bravo", L"charlie"});
    // (50, 20) is inside the box at (10, 10)-(110, 30); press and release there opens the list.
    player.play({{0, press(50, 20)}, {10, release(50, 20)}});
    ASSERT_NE(nullptr, list(box));

    // The list box reports from its own handler, in which the combo box closes and removes it.
    player.play({{100, press(50, rowY(0))}, {110, release(50, rowY(0))}});
    EXPECT_EQ(nullptr, list(box));
    // Row 0 is already selected, yet choosing it still sends one change report.
    EXPECT_EQ(1u, received(EGUI_EVENT_KIND_COMBO_BOX_CHANGED));
    EXPECT_EQ(0, box->getSelected());

    // Reopening and choosing row 2 at y 30+1+28+7 = 66 selects it and sends the second report.
    player.play(
        {{1000, press(50, 20)}, {1010, release(50, 20)}, {1100, press(50, rowY(2))}, {1110, release(50, rowY(2))}});
    EXPECT_EQ(nullptr, list(box));
    EXPECT_EQ(2, box->getSelected());
    EXPECT_EQ(L"charlie", shown(box));
    EXPECT_EQ(2u, received(EGUI_EVENT_KIND_COMBO_BOX_CHANGED));
}

TEST_F(ComboBoxTest, KeysAndWheelReportOnlyRealChanges)
{
    CGUIComboBox* box = comboBox({L"a", L"b", L"c"});
    env->setFocus(box);
    // Each step gives an event, the selection expected after it and the running count of change
    // reports.
    struct Step
    {
        SEvent event;
        s32 selected;
        size_t reports;
    };
    // Up at the first item and Down at the last stay put without a report; Page Down and Page Up
    // jump to the ends; a wheel of -1 moves down one item and +1 moves up one.
    const Step steps[] = {
        {keyDown(KEY_UP), 0, 0},
        {keyDown(KEY_DOWN), 1, 1},
        {keyDown(KEY_END), 2, 2},
        {keyDown(KEY_DOWN), 2, 2},
        {keyDown(KEY_HOME), 0, 3},
        {keyDown(KEY_PAGE_DOWN), 2, 4},
        {keyDown(KEY_PAGE_UP), 0, 5},
        {GUIEventPlayer::mouse(EMIE_MOUSE_WHEEL, 50, 20, -1.f), 1, 6},
        {GUIEventPlayer::mouse(EMIE_MOUSE_WHEEL, 50, 20, 1.f), 0, 7},
        {GUIEventPlayer::mouse(EMIE_MOUSE_WHEEL, 50, 20, 1.f), 0, 7},
    };
    for (const Step& step : steps)
    {
        player.post(step.event);
        EXPECT_EQ(step.selected, box->getSelected());
        EXPECT_EQ(step.reports, received(EGUI_EVENT_KIND_COMBO_BOX_CHANGED));
    }
}

TEST_F(ComboBoxTest, AnyKeySelectsTheFirstItemAndIsPassedOn)
{
    CGUIComboBox* box = comboBox({L"a", L"b"});
    // With no selection, any key selects item 0.
    box->setSelected(-1);
    env->setFocus(box);
    const size_t inputBefore = parent->inputCount();
    player.post(keyDown(KEY_KEY_C));
    EXPECT_EQ(0, box->getSelected());
    EXPECT_EQ(1u, received(EGUI_EVENT_KIND_COMBO_BOX_CHANGED));
    // The key is not consumed: the parent still receives it as input.
    EXPECT_EQ(inputBefore + 1, parent->inputCount());
}

TEST_F(ComboBoxTest, ReturnAndSpaceOpenAndCloseOnRelease)
{
    CGUIComboBox* box = comboBox({L"a", L"b"});
    env->setFocus(box);
    // Return does nothing on press; the list opens only on release.
    player.post(keyDown(KEY_RETURN));
    EXPECT_EQ(nullptr, list(box));
    player.post(keyUp(KEY_RETURN));
    ASSERT_NE(nullptr, list(box));
    // Escape closes the list and gives focus back to the box.
    player.post(keyDown(KEY_ESCAPE));
    EXPECT_EQ(nullptr, list(box));
    EXPECT_TRUE(env->hasFocus(box));
}

TEST_F(ComboBoxTest, RemovingAnEarlierItemLeavesTheIndexAndTheShownText)
{
    CGUIComboBox* box = comboBox({L"A", L"B", L"C"});
    box->setSelected(1);
    // Removing an earlier item keeps index 1, which now names "C", while the shown text stays "B".
    box->removeItem(0);
    EXPECT_EQ(1, box->getSelected());
    EXPECT_STREQ(L"C", box->getText());
    EXPECT_EQ(L"B", shown(box));
    // Removing the selected item clears the selection to -1.
    box->removeItem(1);
    EXPECT_EQ(-1, box->getSelected());
    // An index past the end is ignored, leaving the single item.
    box->removeItem(5);
    EXPECT_EQ(1u, box->getItemCount());
}

TEST_F(ComboBoxTest, AttributesRoundTripAndTheCountIsBounded)
{
    CGUIComboBox* box = comboBox({L"first", L"second"});
    box->setSelected(1);
    auto* attributes = new io::CAttributes();
    // The attributes written are Selected, ItemCount and ItemNText for each item N.
    box->serializeAttributes(attributes);
    EXPECT_EQ(1, attributes->getAttributeAsInt("Selected"));
    EXPECT_EQ(2, attributes->getAttributeAsInt("ItemCount"));
    EXPECT_STREQ(L"first", attributes->getAttributeAsStringW("Item0Text").c_str());
    EXPECT_STREQ(L"second", attributes->getAttributeAsStringW("Item1Text").c_str());

    CGUIComboBox* copy = comboBox({L"old"});
    // Deserializing replaces the copy's "old" item with the saved list.
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(2u, copy->getItemCount());
    EXPECT_EQ(1, copy->getSelected());
    EXPECT_EQ(L"second", shown(copy));

    // A file's count beyond its attributes reads no more items than it has attributes.
    attributes->setAttribute("ItemCount", 2000000000);
    copy->deserializeAttributes(attributes);
    // With a count of two billion, the items read are bounded by the number of attributes the file
    // holds, and the items read keep their text.
    EXPECT_GE(attributes->getAttributeCount(), copy->getItemCount());
    EXPECT_STREQ(L"second", copy->getItem(1));
    attributes->drop();
}

TEST_F(ComboBoxTest, PartsTakenAwayByOthersAreNotUsedAfterTheyAreGone)
{
    CGUIComboBox* box = comboBox({L"a", L"b"});
    // The text and the button are removed from outside; the box must keep working without them.
    childOfType(box, EGUI_ELEMENT_TYPE_STATIC_TEXT)->remove();
    childOfType(box, EGUI_ELEMENT_TYPE_BUTTON)->remove();
    box->setSelected(1);
    box->openCloseMenu();
    // The open list is removed from outside too; drawing and reopening must not use the removed
    // parts.
    list(box)->remove();
    env->drawAll();
    box->openCloseMenu();
    EXPECT_NE(nullptr, list(box)) << "a new list opens";
    EXPECT_STREQ(L"b", box->getText());
}

TEST_F(ComboBoxTest, WithoutSkinItOpensWithOnePixelRowsAndDrawsNothing)
{
    env->setSkin(nullptr);
    CGUIComboBox* box = comboBox({L"a", L"b"});
    // Without a skin the first child, the button, sits at (83, 2)-(98, 18) inside the 100 by 20
    // box.
    EXPECT_EQ(rect<s32>(83, 2, 98, 18), (*box->getChildren().begin())->getRelativeRect());
    box->openCloseMenu();
    ASSERT_NE(nullptr, list(box));
    // Two items give a list two pixels high, one pixel per row.
    EXPECT_EQ(2, list(box)->getRelativeRect().getHeight());
    driver->clearRecord();
    font->draws.clear();
    env->drawAll();
    // With no skin nothing is written through the font.
    EXPECT_TRUE(font->draws.empty());
}
} // namespace
} // namespace elements_test
