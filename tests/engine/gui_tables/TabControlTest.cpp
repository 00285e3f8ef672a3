// The tab control: its tab list, the active tab, hit tests, the scroll buttons, drawing of the
// raised active tab and the row line, and tabs read from attributes.
#include "engine/gui_menus/MenuFixture.h"

#include "IGUIButton.h"
#include "gui/CGUITab.h"
#include "gui/CGUITabControl.h"
#include "io/CAttributes.h"
#include "support/RecordingLogger.h"

#include <algorithm>
#include <vector>

namespace menus_test
{
namespace
{
//! A control 200 wide in the parent; captions "tab0" ... are 40 pixels, buttons 60.
class TabControlTest : public MenuTest
{
protected:
    // Tab captions are drawn with the default font, so the table-sized font goes there as well;
    // "tab0" and the like measure 4 x 10 = 40.
    TabControlTest() { env->getSkin()->setFont(sized); }

    // Adds tabs captioned tab0, tab1 and so on, each button 60 wide.
    CGUITabControl* control(s32 tabs = 0)
    {
        auto* c = new CGUITabControl(env, parent, rect<s32>(0, 0, 200, 100));
        c->drop();
        for (s32 i = 0; i < tabs; ++i)
            c->addTab((L"tab" + std::to_wstring(i)).c_str());
        return c;
    }
    // A tab built directly with the given number, outside addTab's numbering.
    CGUITab* freeTab(IGUIElement* under, s32 number)
    {
        auto* t = new CGUITab(number, env, under, rect<s32>(0, 0, 10, 10), -1);
        t->drop();
        return t;
    }
    // The scroll buttons are the control's only button children.
    static std::vector<IGUIButton*> scrollButtons(IGUIElement* c)
    {
        std::vector<IGUIButton*> found;
        for (IGUIElement* child : c->getChildren())
            if (child->getType() == EGUI_ELEMENT_TYPE_BUTTON)
                found.push_back(static_cast<IGUIButton*>(child));
        return found;
    }
    // Both buttons must exist and be visible.
    static bool shown(IGUIElement* c)
    {
        const auto buttons = scrollButtons(c);
        return buttons.size() == 2 && buttons[0]->isVisible() && buttons[1]->isVisible();
    }
    // The control reacts to its scroll buttons through OnEvent with a click naming the button as
    // caller, so sending that event directly skips the pointer.
    static void click(IGUIElement* c, IGUIElement* button)
    {
        SEvent event = {};
        event.EventType = EET_GUI_EVENT;
        event.GUIEvent.Caller = button;
        event.GUIEvent.Kind = EGUI_EVENT_KIND_BUTTON_CLICKED;
        c->OnEvent(event);
    }
    //! The caption of the first tab button drawn.
    std::wstring firstDrawn()
    {
        sized->draws.clear();
        env->drawAll();
        return sized->draws.empty() ? L"" : sized->draws.front().text;
    }
};

TEST_F(TabControlTest, ScrollButtonsAppearOnceTheCaptionsPassTheWidth)
{
    // Three buttons from x 2 end at 182, inside 200; a fourth reaches 242.
    CGUITabControl* c = control(3);
    EXPECT_FALSE(shown(c));
    c->addTab(L"tab3");
    EXPECT_TRUE(shown(c));
}

TEST_F(TabControlTest, ScrollingStopsAtBothEnds)
{
    CGUITabControl* c = control(6);
    const auto buttons = scrollButtons(c);
    ASSERT_EQ(2u, buttons.size());
    // The buttons' order among the children is not relied on; the leftmost by position is the one
    // that scrolls left.
    IGUIButton* left = buttons[0]->getRelativeRect().UpperLeftCorner.X < buttons[1]->getRelativeRect().UpperLeftCorner.X
                           ? buttons[0]
                           : buttons[1];
    IGUIButton* right = left == buttons[0] ? buttons[1] : buttons[0];
    c->setActiveTab(5);

    // With the buttons' room taken, three 60-pixel buttons from x = 2 pass the edge, two do not.
    std::vector<std::wstring> firsts;
    // Each click on the right button moves the first shown tab on by one until tab4, from where
    // tab4 and tab5 both fit.
    for (int i = 0; i < 6; ++i)
    {
        click(c, right);
        firsts.push_back(firstDrawn());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"tab1", L"tab2", L"tab3", L"tab4", L"tab4", L"tab4"}), firsts);
    EXPECT_TRUE(shown(c)) << "the buttons stay while the row is scrolled";
    // Four clicks return to tab0, and the fifth stops at that end.
    for (int i = 0; i < 5; ++i)
        click(c, left);
    EXPECT_EQ(L"tab0", firstDrawn());
}

TEST_F(TabControlTest, AddingTabsByNumber)
{
    CGUITabControl* c = control();
    CGUITab* first = freeTab(c, 5);
    // A tab numbered 5 in an empty control pads slots 0 to 4 with null.
    c->addTab(first);
    ASSERT_EQ(6, c->getTabCount());
    for (s32 i = 0; i < 5; ++i)
        EXPECT_EQ(nullptr, c->getTab(i));
    EXPECT_EQ(first, c->getTab(5));

    CGUITab* second = freeTab(c, 5);
    // Another tab numbered 5 is inserted at that slot, moving the first to slot 6 and renumbering
    // it.
    c->addTab(second);
    ASSERT_EQ(7, c->getTabCount());
    EXPECT_EQ(second, c->getTab(5));
    EXPECT_EQ(first, c->getTab(6));
    EXPECT_EQ(6, first->getNumber());
    c->addTab(second);
    EXPECT_EQ(7, c->getTabCount()) << "a listed tab is not added twice";
}

TEST_F(TabControlTest, NumbersFromAFileCannotPlaceATabFarAway)
{
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger scoped(&logger);
    CGUITabControl* c = control(2);
    auto* attributes = new io::CAttributes();
    // A tab's own attributes serve as the template; only TabNumber changes between cases.
    freeTab(parent, 0)->serializeAttributes(attributes);
    const struct
    {
        s32 number;
        s32 count;
    } cases[] = {{-7, 3}, {1000000000, 3}, {2147483647, 3}, {-2147483647 - 1, 4}};
    for (const auto& k : cases)
    {
        SCOPED_TRACE(k.number);
        attributes->setAttribute("TabNumber", k.number);
        freeTab(c, -1)->deserializeAttributes(attributes);
        EXPECT_EQ(k.count, c->getTabCount());
    }
    // Two log messages are recorded over the four loads.
    EXPECT_EQ(2u, logger.calls.size());
    attributes->drop();
}

TEST_F(TabControlTest, OnlyANewActiveTabIsReported)
{
    CGUITabControl* c = control(3);
    EXPECT_EQ(0, c->getActiveTab());
    // Setting the tab that is already active succeeds without an event.
    EXPECT_TRUE(c->setActiveTab(0));
    EXPECT_EQ(0u, received(EGUI_EVENT_KIND_TAB_CHANGED));
    // A new active tab reports once, shows its page and hides the old one.
    EXPECT_TRUE(c->setActiveTab(2));
    EXPECT_EQ(1u, received(EGUI_EVENT_KIND_TAB_CHANGED));
    EXPECT_FALSE(c->getTab(0)->isVisible());
    EXPECT_TRUE(c->getTab(2)->isVisible());
    // Indices outside 0 to count - 1 fail and report nothing.
    EXPECT_FALSE(c->setActiveTab(3));
    EXPECT_FALSE(c->setActiveTab(-1));
    EXPECT_EQ(1u, received(EGUI_EVENT_KIND_TAB_CHANGED));
}

TEST_F(TabControlTest, TabButtonsAreHitByPosition)
{
    CGUITabControl* c = control(3);
    // Buttons from x = 2, 60 wide, in a row from y = 2 to 2 + the tab height.
    player.play({{0, press(2 + 60 + 30, 10)}, {10, release(2 + 60 + 30, 10)}});
    EXPECT_EQ(1, c->getActiveTab());
    // x 181 is the last pixel of the third button, 122 + 59.
    player.play({{100, press(2 + 120 + 59, 10)}, {110, release(2 + 120 + 59, 10)}});
    EXPECT_EQ(2, c->getActiveTab());
    // x 190 is past the third button's end at 182, so no tab is hit.
    player.play({{200, press(190, 10)}, {210, release(190, 10)}});
    EXPECT_EQ(2, c->getActiveTab()) << "beside the last button";
    // y 60 lies under the button row, on the page.
    player.play({{300, press(30, 60)}, {310, release(30, 60)}});
    EXPECT_EQ(2, c->getActiveTab()) << "below the row";
}

TEST_F(TabControlTest, RemovingTheActiveTabKeepsTheActiveNumber)
{
    CGUITabControl* c = control(3);
    c->setActiveTab(1);
    IGUITab* third = c->getTab(2);
    c->getTab(1)->remove();
    EXPECT_EQ(2, c->getTabCount());
    // The active number stays 1, which now names the former third tab, renumbered to 1; that tab
    // stays hidden as it was.
    EXPECT_EQ(1, c->getActiveTab());
    EXPECT_EQ(third, c->getTab(1));
    EXPECT_EQ(1, third->getNumber());
    EXPECT_FALSE(third->isVisible());
}

// The picture of the rectangles drawn, painted in order within their clips: the colour of each
// pixel of a 300 x 300 screen.
std::vector<u32> paintedPixels(const test_support::RecordingNullDriver& driver)
{
    std::vector<u32> pixels(300 * 300, 0);
    for (const auto& d : driver.rectangleDraws)
    {
        rect<s32> r = d.rect;
        // A clipped draw paints only inside its clip.
        if (d.clipped)
            r.clipAgainst(d.clip);
        for (s32 y = std::max(r.UpperLeftCorner.Y, 0); y < std::min(r.LowerRightCorner.Y, 300); ++y)
            for (s32 x = std::max(r.UpperLeftCorner.X, 0); x < std::min(r.LowerRightCorner.X, 300); ++x)
                pixels[static_cast<size_t>(y * 300 + x)] = d.colors[0].toARGB();
    }
    return pixels;
}

// The active tab's button stands raised over its neighbours, as a tab in front: two pixels wider on
// each side and two taller towards the row's outer edge, drawn after the others so that it covers
// their edges, and open to the page below, where the row's line breaks off.
TEST_F(TabControlTest, TheActiveTabStandsRaisedOverItsNeighbours)
{
    CGUITabControl* c = control(3);
    c->setActiveTab(1);
    driver->clearRecord();
    env->drawAll();
    const std::vector<u32> pixels = paintedPixels(*driver);
    const auto at = [&pixels](s32 x, s32 y) { return pixels[static_cast<size_t>(y * 300 + x)]; };
    IGUISkin* skin = env->getSkin();
    const u32 light = skin->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT).toARGB();
    const u32 face = skin->getColor(EGUI_DEFAULT_COLOR_3D_FACE).toARGB();
    const u32 shadow = skin->getColor(EGUI_DEFAULT_COLOR_3D_SHADOW).toARGB();
    const u32 background = at(250, 0); // the parent's, beside the control
    // The buttons are 60 wide from x = 2 and run from y = 2 down to the line under the row.
    const s32 lineY = 2 + c->getTabHeight() - 1;
    // middle is halfway down the row, clear of the edge lines.
    const s32 middle = 2 + c->getTabHeight() / 2;
    const struct
    {
        const char* what;
        s32 x, y;
        u32 colour;
    } cases[] = {
        {"the raised top edge", 90, 0, light},
        {"nothing above the other tabs", 30, 0, background},
        {"the other tabs' top edge", 30, 2, light},
        {"its left edge, out over the first tab's", 60, middle, light},
        {"its face over the first tab's dark edge", 61, middle, face},
        {"its shadow over the third tab's light edge", 122, middle, shadow},
        {"the first tab's face", 30, middle, face},
        {"its face where the line runs under the others", 90, lineY, face},
        {"the line under the first tab", 30, lineY, light},
        {"the line under the third tab", 150, lineY, light},
    };
    // Each case names a pixel and the colour the raised active tab leaves there.
    for (const auto& k : cases)
        EXPECT_EQ(at(k.x, k.y), k.colour) << k.what << " at " << k.x << ", " << k.y;
}

TEST_F(TabControlTest, ABottomRowWithoutActiveButtonDrawsItsLineToX1000)
{
    CGUITabControl* c = control();
    c->setTabVerticalAlignment(EGUI_ALIGNMENT_LOWER_RIGHT);
    driver->clearRecord();
    env->drawAll();
    const s32 lineTop = 100 - c->getTabHeight() - 1 - 1;
    bool found = false;
    // The line may come anywhere among the draws, so all of them are searched.
    for (const auto& d : driver->rectangleDraws)
        found |= d.rect == rect<s32>(0, lineTop, 1000, lineTop + 1);
    EXPECT_TRUE(found);
}

TEST_F(TabControlTest, AttributesWithoutAlignmentPutTheRowAtTheBottom)
{
    CGUITabControl* c = control(2);
    c->setActiveTab(1);
    auto* attributes = new io::CAttributes();
    c->serializeAttributes(attributes);
    // Both the active tab index and the alignment, written as "upperLeft", are saved.
    EXPECT_EQ(1, attributes->getAttributeAsInt("ActiveTab"));
    EXPECT_STREQ("upperLeft", attributes->getAttributeAsEnumeration("TabVerticalAlignment"));

    CGUITabControl* copy = control();
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(EGUI_ALIGNMENT_UPPER_LEFT, copy->getTabVerticalAlignment());
    EXPECT_EQ(c->getTabHeight(), copy->getTabHeight());

    auto* bare = new io::CAttributes();
    // A list without TabVerticalAlignment moves the row off the top.
    copy->deserializeAttributes(bare);
    EXPECT_NE(EGUI_ALIGNMENT_UPPER_LEFT, copy->getTabVerticalAlignment());
    // A huge TabHeight is loaded and then used by a draw; no expectation follows, so these steps
    // only need to complete.
    bare->setAttribute("TabHeight", 2147483647);
    copy->deserializeAttributes(bare);
    copy->addTab(L"tall");
    env->drawAll();
    bare->drop();
    attributes->drop();
}
} // namespace
} // namespace menus_test
