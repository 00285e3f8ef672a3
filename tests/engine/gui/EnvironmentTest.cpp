// The environment: focus with vetoes, hovering, input routing, tab navigation, the user receiver,
// clearing, fitting the root to the screen and drawing, and searches by id and name.
#include "ProbeElement.h"

#include "gui/CGUIEnvironment.h"
#include "io/CFileSystem.h"
#include "support/GUIEventPlayer.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

namespace
{
using namespace gui_test;
using core::rect;
using test_support::GUIEventPlayer;

// Records every event it gets and answers with answer, so a test can make the user receiver take
// or pass events.
class CountingReceiver : public IEventReceiver
{
public:
    bool OnEvent(const SEvent& event) override
    {
        events.push_back(event);
        return answer;
    }
    std::vector<SEvent> events;
    bool answer = true;
};

// An environment over the recording driver's 480 × 320 screen.
class EnvironmentTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The environment goes first, since it was built on the driver and the file system.
        env->drop();
        driver->drop();
        fs->drop();
    }

    ProbeElement* add(const rect<s32>& r, IGUIElement* parent = nullptr, s32 id = -1)
    {
        return ProbeElement::add(env, parent ? parent : env->getRootGUIElement(), r, id);
    }

    static SEvent mouse(EMOUSE_INPUT_EVENT kind, s32 x, s32 y) { return GUIEventPlayer::mouse(kind, x, y); }

    // Members start in declaration order: the file system, then the driver that uses it, then the
    // environment over both. root is borrowed from the environment.
    io::IFileSystem* fs = io::createFileSystem();
    test_support::RecordingNullDriver* driver = new test_support::RecordingNullDriver(fs);
    CGUIEnvironment* env = new CGUIEnvironment(fs, driver, nullptr);
    IGUIElement* root = env->getRootGUIElement();
};

TEST_F(EnvironmentTest, RootCoversTheScreen)
{
    EXPECT_EQ(rect<s32>(0, 0, 480, 320), root->getAbsoluteRect());
    EXPECT_EQ(EGUI_ELEMENT_TYPE_ROOT, root->getType());
    // Being a tab group is what lets Tab move among the root's children with no other group
    // present.
    EXPECT_TRUE(root->isTabGroup());
    EXPECT_EQ(nullptr, root->getTypeName());

    // Without a driver the root has no screen to size from and stays empty.
    CGUIEnvironment* bare = new CGUIEnvironment(nullptr, nullptr, nullptr);
    EXPECT_EQ(rect<s32>(0, 0, 0, 0), bare->getRootGUIElement()->getAbsoluteRect());
    bare->drawAll(); // nothing to fit without a driver
    bare->drop();
}

TEST_F(EnvironmentTest, FocusMovesUnlessAnElementObjects)
{
    ProbeElement* a = add(rect<s32>(0, 0, 10, 10));
    ProbeElement* b = add(rect<s32>(20, 0, 30, 10));

    EXPECT_TRUE(env->setFocus(a));
    ASSERT_EQ(std::vector<s32>{EGUI_EVENT_KIND_FOCUS_GAINED}, a->guiKinds());
    // The first focus gain names no previous element.
    EXPECT_EQ(nullptr, a->events[0].GUIEvent.Element);
    // The focus holds its own reference besides the parent's.
    EXPECT_EQ(2, a->getReferenceCount()); // the parent's and the focus's

    EXPECT_FALSE(env->setFocus(a)); // already there: no event
    EXPECT_EQ(1u, a->events.size());

    // a now vetoes losing focus. a is told of b, the element that would have taken it, while b
    // gets no event and no reference.
    a->keepsFocus = true;
    EXPECT_FALSE(env->setFocus(b));
    EXPECT_EQ(a, env->getFocus());
    EXPECT_EQ(b, a->events.back().GUIEvent.Element);
    EXPECT_TRUE(b->events.empty());
    EXPECT_EQ(1, b->getReferenceCount());

    a->keepsFocus = false;
    // With a free to go, b refuses instead; b's only event names a, the element that keeps the
    // focus.
    b->refusesFocus = true;
    EXPECT_FALSE(env->setFocus(b));
    EXPECT_EQ(a, env->getFocus());
    ASSERT_EQ(1u, b->events.size());
    EXPECT_EQ(a, b->events[0].GUIEvent.Element);

    a->events.clear();
    EXPECT_TRUE(env->setFocus(root)); // the root stands for no focus
    EXPECT_EQ(nullptr, env->getFocus());
    ASSERT_EQ(std::vector<s32>{EGUI_EVENT_KIND_FOCUS_LOST}, a->guiKinds());
    EXPECT_EQ(nullptr, a->events[0].GUIEvent.Element);
    // Clearing the focus gave back the focus's reference.
    EXPECT_EQ(1, a->getReferenceCount());
}

TEST_F(EnvironmentTest, RemoveFocusClearsEvenForAnotherElement)
{
    ProbeElement* a = add(rect<s32>(0, 0, 10, 10));
    ProbeElement* b = add(rect<s32>(20, 0, 30, 10));
    EXPECT_TRUE(env->removeFocus(a)); // no focus at all

    env->setFocus(a);
    a->keepsFocus = true;
    a->events.clear();
    // a is asked and refuses, so its own removal fails.
    EXPECT_FALSE(env->removeFocus(a));
    EXPECT_TRUE(env->hasFocus(a));

    EXPECT_TRUE(env->removeFocus(b)); // b never had it; a is asked nothing
    EXPECT_EQ(nullptr, env->getFocus());
    // The one event is from the refused removal above; removing through b asked a nothing.
    EXPECT_EQ(1u, a->events.size());
}

TEST_F(EnvironmentTest, PressOnEmptyRootIsNotTaken)
{
    CountingReceiver receiver;
    env->setUserEventReceiver(&receiver);
    GUIEventPlayer player(env);
    // The press is not consumed and focuses nothing.
    EXPECT_FALSE(player.post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 200, 200)));
    EXPECT_EQ(nullptr, env->getFocus());
    EXPECT_TRUE(receiver.events.empty()); // the root keeps input from the user receiver
}

TEST_F(EnvironmentTest, MouseGoesToTheFocusWhileOthersAreHovered)
{
    ProbeElement* a = add(rect<s32>(0, 0, 100, 100));
    ProbeElement* b = add(rect<s32>(200, 0, 300, 100));
    a->takesInput = true;

    GUIEventPlayer player(env);
    // Each event is posted with its time stamp, and player.now() afterwards reports the last one.
    const std::vector<bool> answers = player.play({
        {0, mouse(EMIE_LMOUSE_PRESSED_DOWN, 50, 50)},
        {10, mouse(EMIE_LMOUSE_LEFT_UP, 50, 50)},
        {20, mouse(EMIE_MOUSE_MOVED, 250, 50)},
        {30, mouse(EMIE_MOUSE_MOVED, 260, 50)},
    });
    // All four are consumed, even the moves over b, because a holds the focus and takes input.
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), answers);
    EXPECT_EQ(30u, player.now());
    EXPECT_EQ(a, env->getFocus());
    EXPECT_EQ(
        (std::vector<s32>{EGUI_EVENT_KIND_HOVER_ENTERED, EGUI_EVENT_KIND_FOCUS_GAINED, EGUI_EVENT_KIND_HOVER_LEFT}),
        a->guiKinds());
    // a got all four inputs, including both moves over b.
    EXPECT_EQ(4u, a->inputCount());
    EXPECT_EQ(std::vector<s32>{EGUI_EVENT_KIND_HOVER_ENTERED}, b->guiKinds()); // once: it stays hovered
    EXPECT_EQ(0u, b->inputCount());

    // A press on b moves the focus there; from then on b gets the input.
    a->events.clear();
    // b does not take input, so the press is not consumed, yet it still moves the focus.
    EXPECT_FALSE(player.post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 250, 50)));
    EXPECT_EQ(b, env->getFocus());
    EXPECT_EQ(std::vector<s32>{EGUI_EVENT_KIND_FOCUS_LOST}, a->guiKinds());
    EXPECT_EQ(1u, b->inputCount());
}

TEST_F(EnvironmentTest, InputWithoutFocusGoesToTheHoveredElement)
{
    ProbeElement* a = add(rect<s32>(0, 0, 100, 100));
    a->refusesFocus = true;
    a->takesInput = true;
    GUIEventPlayer player(env);
    // a refuses the focus, so the press goes to the hovered a and is consumed there.
    EXPECT_TRUE(player.post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 10, 10)));
    EXPECT_EQ(nullptr, env->getFocus());
    EXPECT_EQ(1u, a->inputCount());
    EXPECT_FALSE(player.post(GUIEventPlayer::key(KEY_SPACE))); // keys need a focus
}

// Tab stops a (0), b (1) and c (2) under the root, and a hidden stop d (3).
class TabTest : public EnvironmentTest
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i)
        {
            stops[i] = add(rect<s32>(i * 20, 0, i * 20 + 10, 10));
            // The order is asked for before the stop flag is set, and stops[2] still gets 2 below.
            stops[i]->setTabOrder(-1);
            stops[i]->setTabStop(true);
        }
        stops[3]->setVisible(false);
    }

    ProbeElement* stops[4] = {};
};

TEST_F(TabTest, TabWalksTheOrderBothWays)
{
    EXPECT_EQ(2, stops[2]->getTabOrder());
    struct Step
    {
        bool shift;
        int focus; // index into stops
    };
    // From no focus Tab takes 0. After 2 it wraps to 0, passing the hidden stop. Shift+Tab from 0
    // wraps back to 2.
    const Step steps[] = {{false, 0}, {false, 1}, {false, 2}, {false, 0}, {true, 2}, {true, 1}};
    GUIEventPlayer player(env);
    for (const Step& s : steps)
    {
        EXPECT_TRUE(player.post(GUIEventPlayer::key(KEY_TAB, true, s.shift)));
        EXPECT_EQ(stops[s.focus], env->getFocus());
    }
    stops[1]->takesInput = true;
    EXPECT_TRUE(player.post(GUIEventPlayer::key(KEY_TAB, false))); // a released Tab goes to the focus
    EXPECT_TRUE(player.post(GUIEventPlayer::key(KEY_KEY_A)));
    // The released Tab and the A key both reached the focused b as input: two.
    EXPECT_EQ(2u, stops[1]->inputCount());
}

TEST_F(TabTest, ShiftTabWithoutFocusTakesTheHighestStop)
{
    GUIEventPlayer player(env);
    // Reverse with no focus starts at the highest visible stop, so the hidden one is passed.
    EXPECT_TRUE(player.post(GUIEventPlayer::key(KEY_TAB, true, true)));
    EXPECT_EQ(stops[2], env->getFocus());
}

TEST_F(EnvironmentTest, TabWithoutStopsOrGroups)
{
    ProbeElement* a = add(rect<s32>(0, 0, 10, 10));
    GUIEventPlayer player(env);
    // With no tab stop anywhere, Tab is not consumed.
    EXPECT_FALSE(player.post(GUIEventPlayer::key(KEY_TAB)));
    EXPECT_EQ(nullptr, env->getFocus());

    // Control+Tab finds no group: the root is next, which clears the focus.
    env->setFocus(a);
    EXPECT_TRUE(player.post(GUIEventPlayer::key(KEY_TAB, true, false, true)));
    EXPECT_EQ(nullptr, env->getFocus());
    EXPECT_EQ(EGUI_EVENT_KIND_FOCUS_LOST, a->guiKinds().back());
}

TEST_F(EnvironmentTest, ControlTabMovesAmongGroups)
{
    ProbeElement* groups[2];
    for (int i = 0; i < 2; ++i)
    {
        groups[i] = add(rect<s32>(0, i * 50, 100, i * 50 + 40));
        groups[i]->setTabGroup(true);
        groups[i]->setTabOrder(-1);
        groups[i]->setTabStop(true);
        ProbeElement* inner = add(rect<s32>(0, 0, 10, 10), groups[i]);
        inner->setTabOrder(-1);
        inner->setTabStop(true);
    }
    // Automatic orders among the root's children give the two groups 0 and 1.
    EXPECT_EQ(1, groups[1]->getTabOrder());

    GUIEventPlayer player(env);
    // Control+Tab moves between the groups, not to their inner stops.
    EXPECT_TRUE(player.post(GUIEventPlayer::key(KEY_TAB, true, false, true)));
    EXPECT_EQ(groups[0], env->getFocus());
    EXPECT_TRUE(player.post(GUIEventPlayer::key(KEY_TAB, true, false, true)));
    EXPECT_EQ(groups[1], env->getFocus());
    EXPECT_TRUE(player.post(GUIEventPlayer::key(KEY_TAB))); // plain Tab stays inside the group
    EXPECT_EQ(*groups[1]->getChildren().begin(), env->getFocus());
}

TEST_F(EnvironmentTest, UserReceiverGetsGUIEventsThatReachTheRoot)
{
    CountingReceiver receiver;
    ProbeElement* a = add(rect<s32>(0, 0, 10, 10));
    EXPECT_FALSE(a->sendGUIEvent(EGUI_EVENT_KIND_BUTTON_CLICKED)); // no receiver yet

    env->setUserEventReceiver(&receiver);
    // The receiver's answer becomes sendGUIEvent's result.
    EXPECT_TRUE(a->sendGUIEvent(EGUI_EVENT_KIND_BUTTON_CLICKED));
    receiver.answer = false;
    EXPECT_FALSE(a->sendGUIEvent(EGUI_EVENT_KIND_CHECK_BOX_CHANGED));
    ASSERT_EQ(2u, receiver.events.size());
    EXPECT_EQ(a, receiver.events[0].GUIEvent.Caller);
    EXPECT_EQ(EGUI_EVENT_KIND_CHECK_BOX_CHANGED, receiver.events[1].GUIEvent.Kind);

    struct Case
    {
        SEvent event;
        size_t received;
    };
    SEvent own = {};
    own.EventType = EET_GUI_EVENT;
    own.GUIEvent.Caller = root;
    SEvent other = {};
    other.EventType = static_cast<EEVENT_TYPE>(5);
    // Counts are cumulative. The root's own GUI event, mouse and key input are not forwarded and
    // leave 2; only the unhandled event type adds one.
    const Case cases[] = {
        {own, 2},
        {mouse(EMIE_MOUSE_MOVED, 1, 1), 2},
        {GUIEventPlayer::key(KEY_RETURN), 2},
        {other, 3}, // unknown kinds pass
    };
    for (const Case& c : cases)
    {
        // Calls the root's handler directly, without the environment's routing.
        root->OnEvent(c.event);
        EXPECT_EQ(c.received, receiver.events.size());
    }
    EXPECT_FALSE(env->postEventFromUser(other)); // the environment routes input only
}

TEST_F(EnvironmentTest, ClearEmptiesTheTreeAndDropsFocusAndHover)
{
    bool destroyed[2] = {false, false};
    ProbeElement* a = add(rect<s32>(0, 0, 100, 100));
    ProbeElement* b = add(rect<s32>(0, 0, 10, 10), a);
    a->destroyed = &destroyed[0];
    b->destroyed = &destroyed[1];
    env->setFocus(b);
    GUIEventPlayer player(env);
    // b holds the focus and a the hover, so clear must let go of both.
    player.post(mouse(EMIE_MOUSE_MOVED, 50, 50));

    // Both are destroyed although the focus held an extra reference to b.
    env->clear();
    EXPECT_TRUE(destroyed[0]);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_TRUE(root->getChildren().empty());
    EXPECT_EQ(nullptr, env->getFocus());

    ProbeElement* c = add(rect<s32>(0, 0, 100, 100));
    // clear reset the hover, so a move to the same point enters the new element afresh.
    player.post(mouse(EMIE_MOUSE_MOVED, 50, 50));
    EXPECT_EQ(std::vector<s32>{EGUI_EVENT_KIND_HOVER_ENTERED}, c->guiKinds());
}

// A handler that empties the tree when the pointer leaves its element: the element the pointer
// moved onto went with the tree and is told nothing.
TEST_F(EnvironmentTest, ClearOnHoverLeftEndsTheHoverChange)
{
    bool destroyed[2] = {false, false};
    ProbeElement* a = add(rect<s32>(0, 0, 100, 100));
    ProbeElement* b = add(rect<s32>(200, 0, 300, 100));
    a->destroyed = &destroyed[0];
    b->destroyed = &destroyed[1];
    a->onEvent = [this](const SEvent& e) {
        if (e.EventType == EET_GUI_EVENT && e.GUIEvent.Kind == EGUI_EVENT_KIND_HOVER_LEFT)
            env->clear();
    };
    GUIEventPlayer player(env);
    player.post(mouse(EMIE_MOUSE_MOVED, 50, 50));
    // a's handler runs during this press, as the hover leaves a.
    player.post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 250, 50));
    EXPECT_TRUE(destroyed[0]);
    EXPECT_TRUE(destroyed[1]);
    EXPECT_EQ(nullptr, env->getFocus());

    // The environment goes on: a new element is entered and takes the press.
    ProbeElement* c = add(rect<s32>(0, 0, 100, 100));
    // The press on c both enters and focuses it, in that order.
    player.post(mouse(EMIE_LMOUSE_PRESSED_DOWN, 50, 50));
    EXPECT_EQ(c, env->getFocus());
    EXPECT_EQ((std::vector<s32>{EGUI_EVENT_KIND_HOVER_ENTERED, EGUI_EVENT_KIND_FOCUS_GAINED}), c->guiKinds());
}

TEST_F(EnvironmentTest, DrawAllFitsTheRootAndDrawsVisibleElementsInOrder)
{
    ProbeElement* a = add(rect<s32>(0, 0, 480, 320));
    // The right and bottom edges follow the parent's far edges, so a stretches with the root.
    a->setAlignment(EGUI_ALIGNMENT_UPPER_LEFT, EGUI_ALIGNMENT_LOWER_RIGHT, EGUI_ALIGNMENT_UPPER_LEFT,
                    EGUI_ALIGNMENT_LOWER_RIGHT);
    a->colour = video::SColor(255, 1, 0, 0);
    ProbeElement* hidden = add(rect<s32>(0, 0, 10, 10), a);
    hidden->setVisible(false);
    // This child of the hidden element is not drawn either; its colour 9 appears in no draw.
    add(rect<s32>(0, 0, 10, 10), hidden)->colour = video::SColor(255, 9, 9, 9);
    // It reaches x = 500, past the screen, and is clipped to a's edge.
    add(rect<s32>(5, 5, 500, 15), a)->colour = video::SColor(255, 2, 0, 0);
    add(rect<s32>(40, 40, 50, 50))->colour = video::SColor(255, 3, 0, 0);

    driver->setOrthoOrientation(video::EOO_90); // turned a quarter: 320 wide
    // drawAll refits the root to the turned screen before drawing.
    env->drawAll();
    EXPECT_EQ(rect<s32>(0, 0, 320, 480), root->getAbsoluteRect());
    EXPECT_EQ(rect<s32>(0, 0, 320, 480), a->getAbsoluteRect());

    // Three rectangles are drawn: a, then its visible child, then the root's second child. The
    // reds 1, 2 and 3 identify them in that order.
    ASSERT_EQ(3u, driver->rectangleDraws.size());
    const u32 reds[] = {1, 2, 3};
    for (u32 i = 0; i < 3; ++i)
    {
        EXPECT_EQ(reds[i], driver->rectangleDraws[i].colors[0].getRed());
        EXPECT_TRUE(driver->rectangleDraws[i].clipped);
    }
    // The child's 5..500 span is clipped to 5..320, a's right edge on the turned screen.
    EXPECT_EQ(rect<s32>(5, 5, 320, 15), driver->rectangleDraws[1].clip);

    // A half turn restores the 480-wide screen, and a follows back.
    driver->setOrthoOrientation(video::EOO_180);
    env->drawAll();
    EXPECT_EQ(rect<s32>(0, 0, 480, 320), a->getAbsoluteRect());
}

TEST_F(EnvironmentTest, SearchesByIdAndNameGoDepthFirst)
{
    ProbeElement* a = add(rect<s32>(0, 0, 10, 10), nullptr, 1);
    ProbeElement* a1 = add(rect<s32>(0, 0, 10, 10), a, 2);
    ProbeElement* b = add(rect<s32>(0, 0, 10, 10), nullptr, 2);
    a1->setName("x");
    b->setName("x");
    a->setName("X");

    // Depth first: a1 under a is met before b.
    EXPECT_EQ(a1, env->getElementById(2));
    EXPECT_EQ(b, env->getElementById(2, b)); // the start counts
    // The search includes the root, whose id is 0.
    EXPECT_EQ(root, env->getElementById(0));
    EXPECT_EQ(nullptr, env->getElementById(3));
    // Names compare with case: "x" passes a, named X, and finds a1 first.
    EXPECT_EQ(a1, env->getElementByName("x"));
    EXPECT_EQ(a, env->getElementByName("X"));
    EXPECT_EQ(b, env->getElementByName("x", b));
    EXPECT_EQ(nullptr, env->getElementByName("y"));
}

TEST_F(EnvironmentTest, FocusedElementOutlivesItsRemovalUntilTheFocusMoves)
{
    bool destroyed = false;
    ProbeElement* a = add(rect<s32>(0, 0, 10, 10));
    a->destroyed = &destroyed;
    // The focus holds a reference, so removal from the tree leaves a alive and still focused.
    env->setFocus(a);
    a->remove();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(a, env->getFocus());
    // Clearing the focus releases the last reference and destroys a.
    env->removeFocus(nullptr);
    EXPECT_TRUE(destroyed);
}
} // namespace
