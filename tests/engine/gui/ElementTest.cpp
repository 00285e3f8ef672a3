// The element base: rectangles following the parent, clipping, hit tests, the tree's references,
// tab order, the common attributes and events sent to the parent.
#include "ProbeElement.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "io/CFileSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace gui_test;
using core::rect;

// A parentless element as the top of each test's tree.
class ElementTest : public ::testing::Test
{
protected:
    // top is the only element the test owns; children are held by their parents, so this drop
    // releases the whole tree.
    void TearDown() override { top->drop(); }

    ProbeElement* add(IGUIElement* parent, const rect<s32>& r, s32 id = -1)
    {
        // No environment: these elements live in a bare tree under top.
        return ProbeElement::add(nullptr, parent, r, id);
    }

    //! A tab stop under parent with a fixed order.
    ProbeElement* addStop(IGUIElement* parent, s32 order)
    {
        ProbeElement* e = add(parent, rect<s32>(0, 0, 10, 10));
        e->setTabStop(true);
        // An explicit order is kept as given; -1 asks for an automatic one, as the tab order tests
        // show.
        e->setTabOrder(order);
        return e;
    }

    // A parentless 100 x 100 element, rebuilt for every test.
    ProbeElement* top = new ProbeElement(nullptr, nullptr, 0, rect<s32>(0, 0, 100, 100));
};

TEST_F(ElementTest, EdgesFollowTheParentsGrowthByAlignment)
{
    const s32 missing = -1; // what a list without the alignment key gives
    struct Case
    {
        s32 alignment;
        std::vector<s32> growths;
        s32 left, right;
    };
    // The child sits 10 from the right of a 100-wide parent. Upper-left keeps 80..90. Lower-right
    // keeps the 10 gap, so width 150 gives 140. Center moves by half the growth, 50 / 2 = 25, and
    // 51 / 2 is also 25.
    const Case cases[] = {
        {EGUI_ALIGNMENT_UPPER_LEFT, {50}, 80, 90},
        {missing, {50}, 80, 90},
        {EGUI_ALIGNMENT_LOWER_RIGHT, {50}, 130, 140},
        {EGUI_ALIGNMENT_CENTER, {50}, 105, 115},
        {EGUI_ALIGNMENT_CENTER, {51}, 105, 115},
        // Each update's truncated half is lost for good: 25 + 25, not 51.
        {EGUI_ALIGNMENT_CENTER, {51, 51}, 130, 140},
        {EGUI_ALIGNMENT_LOWER_RIGHT, {50, -20}, 110, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.alignment);
        // Each case starts from a 100-wide parent, so growths do not carry over.
        top->setDesiredRect(rect<s32>(0, 0, 100, 100));
        ProbeElement* child = add(top, rect<s32>(80, 10, 90, 20)); // 10 from the right edge
        const auto a = static_cast<EGUI_ALIGNMENT>(c.alignment);
        // Only the left and right edges get the case's alignment; top and bottom stay upper-left,
        // so 10..20 never changes.
        child->setAlignment(a, a, EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_UPPER_LEFT);
        s32 width = 100;
        for (s32 g : c.growths)
            top->setDesiredRect(rect<s32>(0, 0, width += g, 100));
        EXPECT_EQ(rect<s32>(c.left, 10, c.right, 20), child->getRelativeRect());
        // With no size limit in the way, the desired rectangle tracks the relative one.
        EXPECT_EQ(child->getRelativeRect(), child->desiredRect());
        // Removing drops the parent's only reference, freeing the child before the next case.
        child->remove();
    }
}

TEST_F(ElementTest, ScaleAlignedEdgesKeepTheirFraction)
{
    top->setDesiredRect(rect<s32>(0, 0, 200, 100));
    ProbeElement* child = add(top, rect<s32>(0, 0, 10, 10));
    child->setAlignment(EGUI_ALIGNMENT_SCALE, EGUI_ALIGNMENT_SCALE, EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_SCALE);
    // Set after the alignment, so the fractions come from this rectangle: left 50/200 = 0.25,
    // right 150/200 = 0.75, bottom 50/100 = 0.5.
    child->setDesiredRect(rect<s32>(50, 10, 150, 50));

    top->setDesiredRect(rect<s32>(0, 0, 400, 300));
    // At 400 x 300 those fractions give 100, 300 and 150, while the upper-left top stays 10.
    EXPECT_EQ(rect<s32>(100, 10, 300, 150), child->getRelativeRect());
    // A 100 x 20 parent at (20, 20). Here 0.25 and 0.75 of 100 give 25 and 75, and 0.5 of 20 gives
    // a bottom of 10, level with the top.
    top->setDesiredRect(rect<s32>(20, 20, 120, 40));
    EXPECT_EQ(rect<s32>(25, 10, 75, 10), child->desiredRect());
    // The absolute rectangle adds the parent's origin (20, 20) and raises the height to 1. The
    // desired rectangle keeps the height of 0.
    EXPECT_EQ(rect<s32>(45, 30, 95, 31), child->getAbsoluteRect()); // height 0 raised to the minimum
}

TEST_F(ElementTest, SizeLimitsAndRepair)
{
    struct Case
    {
        rect<s32> desired;
        core::dimension2d<s32> minSize, maxSize;
        rect<s32> relative;
    };
    // A {40, 0} minimum raises width 20 to 40, so the right edge becomes 50, and height 0 to 1, so
    // the bottom becomes 11. A 50 x 70 size against a 30 x 40 maximum shrinks to right 40, bottom
    // 50, keeping the top-left corner.
    const Case cases[] = {
        {{10, 10, 10, 10}, {1, 1}, {0, 0}, {10, 10, 11, 11}},     // zero size meets the minimum
        {{10, 10, 500, 20}, {1, 1}, {0, 0}, {10, 10, 500, 20}},   // a maximum of 0 never limits
        {{10, 10, 60, 80}, {1, 1}, {30, 40}, {10, 10, 40, 50}},   // above the maximum
        {{10, 10, 30, 10}, {40, 0}, {0, 0}, {10, 10, 50, 11}},    // minimum 0 becomes 1
        {{50, 40, 10, 10}, {0, 0}, {0, 0}, {50, 40, 51, 41}},     // right < left: never negative
        {{10, 10, 25, 25}, {15, 15}, {15, 15}, {10, 10, 25, 25}}, // exactly at both limits
    };
    for (const Case& c : cases)
    {
        // A fresh element per case, with its limits set before the desired rectangle so that
        // rectangle is checked against them.
        ProbeElement* e = add(top, rect<s32>(0, 0, 1, 1));
        e->setMinSize(c.minSize);
        e->setMaxSize(c.maxSize);
        e->setDesiredRect(c.desired);
        EXPECT_EQ(c.relative, e->getRelativeRect());
        EXPECT_TRUE(e->getRelativeRect().isValid());
        e->remove();
    }
}

TEST_F(ElementTest, ClippingAgainstParentTopOrNothing)
{
    top->setDesiredRect(rect<s32>(0, 0, 400, 400));
    ProbeElement* parent = add(top, rect<s32>(10, 10, 60, 60));
    ProbeElement* child = add(parent, rect<s32>(40, 40, 100, 100));
    // A parent at (10, 10) puts relative 40..100 at absolute 50..110. The parent's far edges at 60
    // cut the clip to 50..60.
    EXPECT_EQ(rect<s32>(50, 50, 110, 110), child->getAbsoluteRect());
    EXPECT_EQ(rect<s32>(50, 50, 60, 60), child->getAbsoluteClippingRect());
    // Hit tests use the clipping rectangle, so x = 61 misses although it lies inside the absolute
    // one.
    EXPECT_FALSE(child->isPointInside(core::position2d<s32>(61, 55)));

    child->setNoClip(true);
    // The explicit update recomputes the clip with the new flag before it is read.
    child->updateAbsolutePosition();
    EXPECT_EQ(rect<s32>(50, 50, 110, 110), child->getAbsoluteClippingRect());

    // Relative 380..500 under a parent at 10 is absolute 390..510, past the 400-wide top.
    child->setDesiredRect(rect<s32>(380, 380, 500, 500));
    EXPECT_EQ(rect<s32>(390, 390, 400, 400), child->getAbsoluteClippingRect()); // the top still clips
    // Ignoring all clipping leaves the clip equal to the element's own rectangle, so points beyond
    // the top's edge still hit it.
    child->setIgnoreAllClipping(true);
    child->updateAbsolutePosition();
    EXPECT_EQ(child->getAbsoluteRect(), child->getAbsoluteClippingRect());
    EXPECT_TRUE(child->isPointInside(core::position2d<s32>(510, 510)));
}

TEST_F(ElementTest, HitTestsPreferLaterSiblingsAndSkipHiddenBranches)
{
    ProbeElement* first = add(top, rect<s32>(0, 0, 50, 50));
    // second is added after first, so it is the later sibling and wins where they overlap at (30,
    // 30).
    ProbeElement* second = add(top, rect<s32>(25, 25, 75, 75));
    ProbeElement* inner = add(first, rect<s32>(0, 0, 10, 10));
    const core::position2d<s32> overlap(30, 30);

    EXPECT_EQ(second, top->getElementFromPoint(overlap));
    EXPECT_EQ(inner, top->getElementFromPoint(core::position2d<s32>(5, 5)));
    // No child covers (90, 10), so the search answers with the element itself.
    EXPECT_EQ(top, top->getElementFromPoint(core::position2d<s32>(90, 10)));

    // Bringing first to the front moves it to the end of the children, making it the later
    // sibling.
    EXPECT_TRUE(top->bringToFront(first));
    EXPECT_EQ(first, top->getElementFromPoint(overlap));
    EXPECT_FALSE(top->bringToFront(inner)); // not a child of top

    first->setVisible(false);
    EXPECT_EQ(second, top->getElementFromPoint(overlap));
    EXPECT_EQ(top, top->getElementFromPoint(core::position2d<s32>(5, 5))); // inner is visible, its parent not
    top->setVisible(false);
    // A hidden element answers null even for points inside itself.
    EXPECT_EQ(nullptr, top->getElementFromPoint(overlap));
}

TEST_F(ElementTest, ChildrenAreCountedOnceAndCyclesRefused)
{
    ProbeElement* a = add(top, rect<s32>(0, 0, 10, 10));
    ProbeElement* b = add(top, rect<s32>(0, 0, 10, 10));
    ProbeElement* c = add(a, rect<s32>(0, 0, 10, 10));
    // The only reference after creation is the parent's.
    EXPECT_EQ(1, a->getReferenceCount());

    top->addChild(a); // re-adding moves it last without another reference
    EXPECT_EQ(1, a->getReferenceCount());
    EXPECT_EQ(a, *top->getChildren().getLast());
    EXPECT_EQ(2u, top->getChildren().size());

    // Three refused adds: a under itself, a under its own descendant c, and top under c. Each
    // would close a cycle, so parents and children stay as they were.
    a->addChild(a);
    c->addChild(a);
    c->addChild(top);
    EXPECT_EQ(top, a->getParent());
    EXPECT_EQ(a, c->getParent());
    EXPECT_TRUE(c->getChildren().empty());

    b->addChild(c); // moves between parents
    EXPECT_EQ(b, c->getParent());
    EXPECT_TRUE(a->getChildren().empty());
    // The move keeps a single reference: the new parent's replaces the old one's.
    EXPECT_EQ(1, c->getReferenceCount());

    bool destroyed = false;
    c->destroyed = &destroyed;
    b->removeChild(a); // not a child: nothing
    // c's only reference was its parent's, so removing it destroys it.
    c->remove();
    EXPECT_TRUE(destroyed);
}

TEST_F(ElementTest, IdSearchGoesDepthFirstBelowTheElement)
{
    ProbeElement* a = add(top, rect<s32>(0, 0, 10, 10), 1);
    ProbeElement* a1 = add(a, rect<s32>(0, 0, 10, 10), 2);
    ProbeElement* b = add(top, rect<s32>(0, 0, 10, 10), 2);
    // Without the flag only direct children are searched, so b is found. With it the search enters
    // a first and finds a1 before reaching b.
    EXPECT_EQ(b, top->getElementFromId(2));
    EXPECT_EQ(a1, top->getElementFromId(2, true));
    EXPECT_EQ(nullptr, top->getElementFromId(0, true)); // top itself is not tested
}

// Three plain stops with orders 0, 1, 2 among a group and a hidden stop.
class TabOrderTest : public ElementTest
{
protected:
    void SetUp() override
    {
        // Stops are made in the order 2, 0, 1 but stored by their order, so stops[i] has order i.
        for (s32 order : {2, 0, 1})
            stops[order] = addStop(top, order);
        // A tab group with order 7 and a hidden stop with order 5, which the search must pass
        // over.
        addStop(top, 7)->setTabGroup(true);
        addStop(top, 5)->setVisible(false);
    }

    ProbeElement* stops[3] = {};
};

TEST_F(TabOrderTest, NextStopWrapsAround)
{
    struct Case
    {
        s32 start;
        bool reverse;
        s32 expected;
        bool exact; // found with the wanted order rather than by wrapping
    };
    // From 4 forward no visible stop outside a group has a higher order: 5 is hidden and 7 is a
    // group. So the search wraps to 0 and reports no exact hit.
    const Case cases[] = {
        {0, false, 1, true}, {1, false, 2, true}, {2, false, 0, false}, {-1, false, 0, true},
        {2, true, 1, true},  {0, true, 2, false}, {-1, true, 2, false}, {4, false, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.start << (c.reverse ? " reverse" : " forward"));
        IGUIElement* first = nullptr;
        // first is the wrap-around candidate and closest the exact one; the expected stop is
        // closest when set, otherwise first.
        IGUIElement* closest = nullptr;
        EXPECT_EQ(c.exact, top->getNextElement(c.start, c.reverse, false, first, closest));
        EXPECT_EQ(stops[c.expected], closest ? closest : first);
    }
}

TEST_F(TabOrderTest, AutomaticOrderIsOnePastTheHighest)
{
    // Automatic orders are counted inside the nearest tab group, so top must be one here.
    top->setTabGroup(true);
    addStop(top, 3);
    addStop(top, 4);
    ProbeElement* next = add(top, rect<s32>(0, 0, 10, 10));
    // -1 asks for an automatic order. Stops 0 to 4 and the hidden 5 give 6, while the group with
    // order 7 does not raise it.
    next->setTabOrder(-1);
    EXPECT_EQ(6, next->getTabOrder()); // the hidden stop with order 5 counts too

    ProbeElement* emptyGroup = add(top, rect<s32>(0, 0, 10, 10));
    emptyGroup->setTabGroup(true);
    ProbeElement* inEmpty = add(emptyGroup, rect<s32>(0, 0, 10, 10));
    inEmpty->setTabOrder(-1);
    // Alone in a new group the element gets 0.
    EXPECT_EQ(0, inEmpty->getTabOrder());

    top->setTabGroup(false);
    next->setTabOrder(-1); // outside every tab group
    EXPECT_EQ(0, next->getTabOrder());
}

TEST_F(ElementTest, AutomaticOrderAfterStopsZeroToFourIsFive)
{
    top->setTabGroup(true);
    for (s32 order = 0; order <= 4; ++order)
        addStop(top, order);
    // A plain child given only an automatic order. With 0 to 4 taken, the next is 5.
    ProbeElement* e = add(top, rect<s32>(0, 0, 10, 10));
    e->setTabOrder(-1);
    EXPECT_EQ(5, e->getTabOrder());
}

// The names the base writes, in order.
const char* const CommonKeys[] = {"Id",       "Name",        "Caption",           "Rect",      "MinSize",
                                  "MaxSize",  "NoClip",      "IgnoreAllClipping", "LeftAlign", "RightAlign",
                                  "TopAlign", "BottomAlign", "Visible",           "Enabled",   "TabStop",
                                  "TabGroup", "TabOrder"};

TEST_F(ElementTest, CommonAttributesRoundTrip)
{
    io::IFileSystem* fs = io::createFileSystem();
    io::IAttributes* out = fs->createEmptyAttributes();

    ProbeElement* e = add(top, rect<s32>(0, 0, 10, 10), 42);
    e->setName("probe");
    // The non-ASCII character checks that wide text survives the round trip.
    e->setText(L"Caption \u00e9");
    e->setMinSize({3, 4});
    e->setMaxSize({300, 400});
    e->setNoClip(true);
    e->setAlignment(EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_CENTER, EGUI_ALIGNMENT_SCALE, EGUI_ALIGNMENT_UPPER_LEFT);
    e->setDesiredRect(rect<s32>(5, 6, 70, 80));
    e->setEnabled(false);
    e->setTabStop(true);
    e->setTabGroup(true);
    e->setTabOrder(9);
    // The tooltip is set only to show it is neither written nor read back.
    e->setToolTipText(L"not written");
    e->serializeAttributes(out);

    // Exactly 17 keys, in the order of CommonKeys.
    ASSERT_EQ(17u, out->getAttributeCount());
    for (s32 i = 0; i < 17; ++i)
        EXPECT_STREQ(CommonKeys[i], out->getAttributeName(i));
    // setAlignment's second argument is the right edge, written by its enumeration name.
    EXPECT_STREQ("center", out->getAttributeAsEnumeration("RightAlign"));

    ProbeElement* copy = add(top, rect<s32>(0, 0, 1, 1));
    // Reading into a second element and writing it again must give every value back as the same
    // string.
    copy->deserializeAttributes(out);
    io::IAttributes* again = fs->createEmptyAttributes();
    copy->serializeAttributes(again);
    for (s32 i = 0; i < 17; ++i)
        EXPECT_EQ(std::string(out->getAttributeAsString(i).c_str()), again->getAttributeAsString(i).c_str())
            << CommonKeys[i];
    EXPECT_EQ(e->getRelativeRect(), copy->getRelativeRect());
    EXPECT_TRUE(copy->getToolTipText().size() == 0);

    again->drop();
    out->drop();
    fs->drop();
}

TEST_F(ElementTest, MissingAttributesReadAsDefaults)
{
    io::IFileSystem* fs = io::createFileSystem();
    io::IAttributes* in = fs->createEmptyAttributes();
    // Only three attributes are given; every other one must fall back to its default, not keep the
    // element's earlier id and name.
    in->addRect("Rect", rect<s32>(80, 0, 90, 10));
    in->addBool("Enabled", true);
    in->addEnum("RightAlign", EGUI_ALIGNMENT_LOWER_RIGHT, GUIAlignmentNames);

    ProbeElement* e = add(top, rect<s32>(0, 0, 1, 1), 7);
    e->setName("old");
    e->deserializeAttributes(in);
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(0, e->getID());
    EXPECT_STREQ("", e->getName());
    // A missing LeftAlign reads as -1, the value EdgesFollowTheParentsGrowthByAlignment treats
    // like upper-left.
    EXPECT_EQ(-1, static_cast<s32>(e->alignLeft()));

    top->setDesiredRect(rect<s32>(0, 0, 150, 100)); // -1 keeps the left edge like upper-left
    // A growth of 50 moves the lower-right aligned right edge from 90 to 140, and the left edge
    // stays at 80.
    EXPECT_EQ(rect<s32>(80, 0, 140, 10), e->getRelativeRect());
    in->drop();
    fs->drop();
}

TEST_F(ElementTest, SenderSurvivesBeingRemovedByTheParentsHandler)
{
    bool destroyed = false;
    ProbeElement* sender = add(top, rect<s32>(0, 0, 10, 10));
    sender->destroyed = &destroyed;
    // The parent's handler removes the sender during its own call, so sendGUIEvent must keep the
    // sender alive until it returns.
    top->onEvent = [&](const SEvent& event)
    {
        EXPECT_EQ(sender, event.GUIEvent.Caller);
        sender->remove();
        EXPECT_FALSE(destroyed); // still held for the running call
    };
    // The sender is destroyed only once the call has returned.
    EXPECT_FALSE(sender->sendGUIEvent(EGUI_EVENT_KIND_BUTTON_CLICKED));
    EXPECT_TRUE(destroyed);
    ASSERT_EQ(1u, top->events.size());
    EXPECT_EQ(EGUI_EVENT_KIND_BUTTON_CLICKED, top->events[0].GUIEvent.Kind);
}
} // namespace
