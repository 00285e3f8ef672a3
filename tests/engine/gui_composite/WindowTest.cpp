// The modal screen, the window and the message box, driven with played input on the virtual clock.
#include "engine/gui_elements/ElementFixture.h"

#include "IGUIButton.h"
#include "IGUIEditBox.h"
#include "IGUIWindow.h"
#include "gui/CGUIMessageBox.h"
#include "gui/CGUIModalScreen.h"
#include "gui/CGUIWindow.h"
#include "io/CAttributes.h"

#include <algorithm>

namespace elements_test
{
namespace
{
using test_support::GUIEventPlayer;

//! The user's receiver: records the GUI events that reach the root and answers them.
struct UserReceiver : IEventReceiver
{
    // Records the kind of every GUI event and returns answer for all events. Setting answer to
    // true makes the user side take the event, and the window tests flip it to decide whether a
    // closing is taken.
    bool OnEvent(const SEvent& event) override
    {
        if (event.EventType == EET_GUI_EVENT)
            kinds.push_back(event.GUIEvent.Kind);
        return answer;
    }
    size_t count(s32 kind) const { return static_cast<size_t>(std::count(kinds.begin(), kinds.end(), kind)); }
    //! The message-box answers received, in order.
    std::vector<s32> answers() const
    {
        std::vector<s32> found;
        // Keeps, in arrival order, only the kinds from MESSAGE_BOX_YES through MESSAGE_BOX_CANCEL
        // inclusive.
        for (s32 k : kinds)
            if (k >= EGUI_EVENT_KIND_MESSAGE_BOX_YES && k <= EGUI_EVENT_KIND_MESSAGE_BOX_CANCEL)
                found.push_back(k);
        return found;
    }
    bool answer = false;
    std::vector<s32> kinds;
};

class ModalScreenTest : public ElementTest
{
protected:
    //! Whether the last drawing showed the highlight frame one pixel around the element.
    bool blinking(const IGUIElement* element) const
    {
        // The frame sits one pixel outside the element on every side, so the window at (100,
        // 100)-(200, 200) is looked for at (99, 99)-(201, 201). Only a recorded rectangle with
        // exactly that rect and the skin's highlight as its first colour counts.
        rect<s32> frame = element->getAbsoluteRect();
        frame.UpperLeftCorner -= core::position2d<s32>(1, 1);
        frame.LowerRightCorner += core::position2d<s32>(1, 1);
        const SColor highlight = env->getSkin()->getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT);
        for (const auto& d : driver->rectangleDraws)
            if (d.rect == frame && d.colors[0] == highlight)
                return true;
        return false;
    }

    //! For every millisecond from now to now + span: whether the frame was drawn.
    std::vector<bool> blinkRecord(const IGUIElement* element, u32 span)
    {
        std::vector<bool> seen;
        for (u32 i = 0; i < span; ++i)
        {
            // Each step clears the driver's record before advancing one millisecond, so entry i
            // reflects only what was drawn on the way to now + i + 1. This lines up with
            // expectedBlink, which also starts at from + 1.
            driver->clearRecord();
            player.advance(1);
            seen.push_back(blinking(element));
        }
        return seen;
    }

    // The frame is on while fewer than 300 ms have passed since start and t / 70 is odd. From
    // 1000: t = 1001 gives 14, off; 1050 to 1119 give 15, on; 1120 gives 16, off; from 1300 on, t
    // - start reaches 300 and it stays off. Because the subtraction is unsigned, a t before start
    // wraps to a large value and counts as off.
    static std::vector<bool> expectedBlink(u32 from, u32 start, u32 span)
    {
        std::vector<bool> on;
        for (u32 t = from + 1; t <= from + span; ++t)
            on.push_back(t - start < 300 && (t / 70) % 2 == 1);
        return on;
    }
};

TEST_F(ModalScreenTest, AClickBesideTheChildBlinksItsFrame)
{
    // A modal window is put under a new modal screen, which hangs from the root, and the window
    // takes the focus.
    IGUIWindow* window = env->addWindow(rect<s32>(100, 100, 200, 200), true);
    IGUIElement* screen = window->getParent();
    ASSERT_EQ(EGUI_ELEMENT_TYPE_MODAL_SCREEN, screen->getType());
    EXPECT_EQ(env->getRootGUIElement(), screen->getParent());
    EXPECT_TRUE(env->hasFocus(window));

    // Both the press and the release at (20, 20), outside the window, are reported as taken, and
    // the blink is measured from the press time of 1000.
    const std::vector<bool> taken = player.play({{1000, press(20, 20)}, {1000, release(20, 20)}});
    EXPECT_EQ((std::vector<bool>{true, true}), taken);
    EXPECT_EQ(expectedBlink(1000, 1000, 400), blinkRecord(window, 400));
}

TEST_F(ModalScreenTest, RefusedFocusChangesStartTheBlink)
{
    IGUIWindow* window = env->addWindow(rect<s32>(100, 100, 200, 200), true);
    // The clock is moved to 2000 so that the blink started by the refused focus change is measured
    // from there.
    player.advance(2000);
    EXPECT_FALSE(env->setFocus(parent));
    EXPECT_TRUE(env->hasFocus(window));
    EXPECT_EQ(expectedBlink(2000, 2000, 350), blinkRecord(window, 350));

    // blinkRecord left the clock at 2350, so this brings it to 3350, where the refused removal of
    // focus starts the blink again.
    player.advance(1000);
    EXPECT_FALSE(env->removeFocus(window));
    EXPECT_TRUE(env->hasFocus(window));
    EXPECT_EQ(expectedBlink(3350, 3350, 350), blinkRecord(window, 350));
}

TEST_F(ModalScreenTest, TheScreenLeavesWithItsLastChild)
{
    // The window's modal screen leaves the parent once its last child goes: here by removal, and
    // below by moving the window elsewhere with addChild.
    IGUIWindow* closed = env->addWindow(rect<s32>(10, 10, 60, 60), true, nullptr, parent);
    IGUIElement* screen = closed->getParent();
    EXPECT_TRUE(isChildOf(parent, screen));
    closed->remove();
    EXPECT_FALSE(isChildOf(parent, screen));

    IGUIWindow* moved = env->addWindow(rect<s32>(10, 10, 60, 60), true, nullptr, parent);
    screen = moved->getParent();
    // Moving the window to the element that held its screen leaves the screen empty, so the screen
    // goes too.
    parent->addChild(moved);
    EXPECT_FALSE(isChildOf(parent, screen));
    EXPECT_EQ(parent, moved->getParent());
}

TEST_F(ModalScreenTest, TheScreenCoversAResizedParent)
{
    // The screen's rect matches the parent, 300 x 300 here, and follows it again after the parent
    // is resized to 200 x 150.
    IGUIElement* screen = env->addModalScreen(parent);
    gui_test::ProbeElement::add(env, screen, rect<s32>(0, 0, 10, 10));
    EXPECT_EQ(rect<s32>(0, 0, 300, 300), screen->getRelativeRect());
    parent->setDesiredRect(rect<s32>(0, 0, 200, 150));
    EXPECT_EQ(rect<s32>(0, 0, 200, 150), screen->getRelativeRect());
}

TEST_F(ModalScreenTest, WithoutSkinNothingIsDrawn)
{
    IGUIElement* screen = env->addModalScreen(parent);
    gui_test::ProbeElement::add(env, screen, rect<s32>(0, 0, 10, 10));
    // With the skin removed the screen draws nothing, so drawAll records a single rectangle.
    env->setSkin(nullptr);
    driver->clearRecord();
    env->drawAll();
    EXPECT_EQ(1u, driver->rectangleDraws.size()) << "only the parent";
}

class WindowTest : public ElementTest
{
protected:
    // Every window test sends user events to the recording receiver, so CLOSING and the other GUI
    // events that reach the root can be counted.
    WindowTest() { env->setUserEventReceiver(&user); }

    //! A window at (10, 10)-(210, 110) in the parent; its close button is at (191, 13)-(206, 28).
    CGUIWindow* window()
    {
        // drop releases the creating reference, so the window is kept by its parent and the
        // returned pointer is usable only while the window remains a child.
        auto* w = new CGUIWindow(env, parent, 7, rect<s32>(10, 10, 210, 110));
        w->drop();
        return w;
    }
    // The press and the release both go at the player's current time, so the clock does not move
    // between them.
    void click(s32 x, s32 y) { player.play({{player.now(), press(x, y)}, {player.now(), release(x, y)}}); }

    UserReceiver user;
};

TEST_F(WindowTest, TheCloseButtonRemovesTheWindowUnlessTheParentTakesTheClosing)
{
    // The relative rect (181, 3)-(196, 18), offset by the window's (10, 10), gives (191, 13)-(206,
    // 28), which holds the click point (198, 20).
    CGUIWindow* kept = window();
    EXPECT_EQ(rect<s32>(181, 3, 196, 18), kept->getCloseButton()->getRelativeRect());
    // With the user receiver answering true, the CLOSING event is taken and the window stays a
    // child.
    user.answer = true;
    click(198, 20);
    EXPECT_EQ(1u, user.count(EGUI_EVENT_KIND_CLOSING));
    EXPECT_TRUE(isChildOf(parent, kept));

    // Answering false lets the closing go on, so the window with id 7 is removed.
    user.answer = false;
    click(198, 20);
    EXPECT_EQ(2u, user.count(EGUI_EVENT_KIND_CLOSING));
    EXPECT_EQ(nullptr, parent->getElementFromId(7));
}

TEST_F(WindowTest, ADragStopsAtTheParentsEdgeAndJumpsOnReturn)
{
    CGUIWindow* w = window();
    // Pressing at (50, 50) and moving to (60, 70) shifts the window by (10, 20), from (10,
    // 10)-(210, 110) to (20, 30)-(220, 130).
    player.play({{0, press(50, 50)}, {10, moveTo(60, 70)}});
    EXPECT_EQ(rect<s32>(20, 30, 220, 130), w->getRelativeRect());
    // The move to x 299 adds 239, reaching (259, 30). The moves to x 300 and x 400 lie outside the
    // parent and are swallowed, so the window stays there.
    player.play({{20, moveTo(299, 70)}, {30, moveTo(300, 70)}, {40, moveTo(400, 90)}});
    EXPECT_EQ(rect<s32>(259, 30, 459, 130), w->getRelativeRect());
    // This move is measured from the last counted point (299, 70), so going to (290, 80) shifts
    // the window by (-9, 10) to (250, 40).
    player.play({{50, moveTo(290, 80)}});
    EXPECT_EQ(rect<s32>(250, 40, 450, 140), w->getRelativeRect()) << "the swallowed moves are not counted";
    // After the release, moving the mouse no longer drags the window.
    player.play({{60, release(290, 80)}, {70, moveTo(200, 80)}});
    EXPECT_EQ(rect<s32>(250, 40, 450, 140), w->getRelativeRect());
}

TEST_F(WindowTest, FocusInsideBringsTheWindowToTheFront)
{
    CGUIWindow* back = window();
    // The edit box lives in the back window; the second window is added later and so is the last
    // child, in front.
    IGUIEditBox* edit = env->addEditBox(L"", rect<s32>(10, 30, 100, 50), true, back);
    CGUIWindow* front = window();
    EXPECT_EQ(front, *parent->getChildren().getLast());
    // Focusing a child of the back window moves that window to the end of the parent's children.
    env->setFocus(edit);
    EXPECT_EQ(back, *parent->getChildren().getLast());
    // A click where both windows overlap now hits the back window, which is already in front, so
    // the order does not change.
    click(20, 100);
    EXPECT_EQ(back, *parent->getChildren().getLast());
}

TEST_F(WindowTest, WithoutSkinTheButtonsTakeTheClassicSizeAndTexts)
{
    // Without a skin, the buttons are 15 pixels wide, and the maximize button ends 2 pixels left
    // of the close button. The maximize and minimize buttons are hidden.
    env->setSkin(nullptr);
    CGUIWindow* w = window();
    EXPECT_EQ(rect<s32>(181, 3, 196, 18), w->getCloseButton()->getRelativeRect());
    EXPECT_EQ(core::stringw(L"Close"), w->getCloseButton()->getToolTipText());
    EXPECT_EQ(rect<s32>(164, 3, 179, 18), w->getMaximizeButton()->getRelativeRect());
    EXPECT_EQ(core::stringw(L"Restore"), w->getMaximizeButton()->getToolTipText());
    EXPECT_FALSE(w->getMaximizeButton()->isVisible());
    EXPECT_FALSE(w->getMinimizeButton()->isVisible());
    // Without a skin the caption is not drawn, so no font draw is recorded.
    w->setText(L"caption");
    env->drawAll();
    EXPECT_TRUE(font->draws.empty());
}

//! Message boxes on a 1024 x 768 screen, so that the root is the parent of the worked layouts.
class MessageBoxTest : public ::testing::Test
{
protected:
    // The test font goes into the skin so that text heights in the layouts come from it, and the
    // user receiver records the message box answers.
    MessageBoxTest()
    {
        env->getSkin()->setFont(font);
        env->setUserEventReceiver(&user);
    }
    ~MessageBoxTest() override
    {
        // The environment is dropped before the font, driver and file system it was built with.
        env->drop();
        font->drop();
        driver->drop();
        fs->drop();
    }

    CGUIMessageBox* box(s32 flags, const wchar_t* text = L"one\ntwo\nthree\nfour")
    {
        // The flags choose the buttons; the default text has four lines.
        return static_cast<CGUIMessageBox*>(env->addMessageBox(L"Title", text, false, flags));
    }
    static IGUIButton* button(IGUIElement* b, const wchar_t* caption)
    {
        // Matches the caption exactly and returns the first matching button child, or null when
        // there is none.
        for (IGUIElement* child : b->getChildren())
            if (child->getType() == EGUI_ELEMENT_TYPE_BUTTON && std::wstring(child->getText()) == caption)
                return static_cast<IGUIButton*>(child);
        return nullptr;
    }
    static IGUIElement* text(IGUIElement* b)
    {
        for (IGUIElement* child : b->getChildren())
            if (child->getType() == EGUI_ELEMENT_TYPE_STATIC_TEXT)
                return child;
        return nullptr;
    }
    // A box counts as present while an element with id -1 can be found under the root.
    bool present() const { return env->getRootGUIElement()->getElementFromId(-1) != nullptr; }

    io::IFileSystem* fs = io::createFileSystem();
    test_support::RecordingNullDriver* driver = new test_support::RecordingNullDriver(fs, {1024, 768});
    CGUIEnvironment* env = new CGUIEnvironment(fs, driver, nullptr);
    TestFont* font = new TestFont();
    GUIEventPlayer player{env};
    UserReceiver user;
};

TEST_F(MessageBoxTest, LayoutFollowsTheTextAndTheSkinSizes)
{
    // Flags 1 | 2 give OK and Cancel but no Yes. The 500 x 132 box is centred: (1024 - 500) / 2 =
    // 262 and (768 - 132) / 2 = 318.
    CGUIMessageBox* b = box(1 | 2);
    EXPECT_EQ(rect<s32>(262, 318, 762, 450), b->getRelativeRect());
    EXPECT_EQ(rect<s32>(40, 32, 460, 72), text(b)->getRelativeRect());
    ASSERT_NE(nullptr, button(b, L"OK"));
    // The buttons are 80 x 30 with a 15 pixel gap between them, and the first one takes the focus.
    EXPECT_EQ(rect<s32>(155, 87, 235, 117), button(b, L"OK")->getRelativeRect());
    EXPECT_EQ(rect<s32>(250, 87, 330, 117), button(b, L"Cancel")->getRelativeRect());
    EXPECT_TRUE(env->hasFocus(button(b, L"OK")));
    EXPECT_EQ(nullptr, button(b, L"Yes"));

    // An odd button height of 31 leaves the text at y 32. With OK alone, the box is 17 + 77 + 40 =
    // 134 high.
    env->getSkin()->setSize(EGUI_DEFAULT_SIZE_BUTTON_HEIGHT, 31);
    CGUIMessageBox* odd = box(1);
    EXPECT_EQ(32, text(odd)->getRelativeRect().UpperLeftCorner.Y);
    EXPECT_EQ(17 + 77 + 40, odd->getRelativeRect().getHeight());
}

TEST_F(MessageBoxTest, TheReleasedKeyChoosesTheAnswer)
{
    // Flags 1 | 4 give an OK button and a Yes button.
    CGUIMessageBox* b = box(1 | 4);
    env->setFocus(b);
    // Y presses the Yes button, but the answer comes from the key that is released: releasing
    // RETURN sends OK and removes the box.
    player.post(keyDown(KEY_KEY_Y));
    EXPECT_TRUE(button(b, L"Yes")->isPressed());
    player.post(keyUp(KEY_RETURN));
    EXPECT_EQ((std::vector<s32>{EGUI_EVENT_KIND_MESSAGE_BOX_OK}), user.answers());
    EXPECT_FALSE(present());
}

TEST_F(MessageBoxTest, EscapeFirstReleasesAPendingPressThenPressesCancel)
{
    CGUIMessageBox* b = box(1 | 2);
    env->setFocus(b);
    // RETURN down presses OK. The first ESCAPE only releases that press, the second presses
    // Cancel, and releasing ESCAPE answers CANCEL.
    player.post(keyDown(KEY_RETURN));
    EXPECT_TRUE(button(b, L"OK")->isPressed());
    player.post(keyDown(KEY_ESCAPE));
    EXPECT_FALSE(button(b, L"OK")->isPressed());
    EXPECT_FALSE(button(b, L"Cancel")->isPressed());
    player.post(keyDown(KEY_ESCAPE));
    EXPECT_TRUE(button(b, L"Cancel")->isPressed());
    player.post(keyUp(KEY_ESCAPE));
    EXPECT_EQ((std::vector<s32>{EGUI_EVENT_KIND_MESSAGE_BOX_CANCEL}), user.answers());
}

TEST_F(MessageBoxTest, TheCloseButtonAnswersCancelAndTheBoxGoesWhateverTheParentSays)
{
    // Even with the user receiver taking every event, the close button answers CANCEL without any
    // CLOSING event, and the box is removed.
    user.answer = true;
    CGUIMessageBox* b = box(4 | 8);
    const core::position2d<s32> close = b->getCloseButton()->getAbsoluteRect().getCenter();
    player.play({{0, press(close.X, close.Y)}, {10, release(close.X, close.Y)}});
    EXPECT_EQ((std::vector<s32>{EGUI_EVENT_KIND_MESSAGE_BOX_CANCEL}), user.answers());
    EXPECT_EQ(0u, user.count(EGUI_EVENT_KIND_CLOSING));
    EXPECT_FALSE(present());
}

TEST_F(MessageBoxTest, AModalBoxTakesItsScreenAlongWhenAnswered)
{
    // Flag 2 gives a Cancel button. The modal box hangs from a modal screen, and once it is
    // answered the root has no children left, so the screen went with it.
    IGUIWindow* b = env->addMessageBox(L"Title", L"text", true, 2);
    IGUIElement* screen = b->getParent();
    ASSERT_EQ(EGUI_ELEMENT_TYPE_MODAL_SCREEN, screen->getType());
    const core::position2d<s32> cancel = button(b, L"Cancel")->getAbsoluteRect().getCenter();
    player.play({{500, press(cancel.X, cancel.Y)}, {510, release(cancel.X, cancel.Y)}});
    EXPECT_EQ((std::vector<s32>{EGUI_EVENT_KIND_MESSAGE_BOX_CANCEL}), user.answers());
    EXPECT_TRUE(env->getRootGUIElement()->getChildren().empty());
}

TEST_F(MessageBoxTest, AttributesChangeTheButtons)
{
    // Serialising writes one boolean per button. Changing them and the text, then deserialising,
    // rebuilds the buttons and lays the one-line box out to 17 + 75 + 10 = 102.
    CGUIMessageBox* b = box(1 | 2);
    auto* attributes = new io::CAttributes();
    b->serializeAttributes(attributes);
    EXPECT_TRUE(attributes->getAttributeAsBool("OkayButton"));
    EXPECT_TRUE(attributes->getAttributeAsBool("CancelButton"));
    EXPECT_FALSE(attributes->getAttributeAsBool("NoButton"));

    attributes->setAttribute("OkayButton", false);
    attributes->setAttribute("CancelButton", false);
    attributes->setAttribute("NoButton", true);
    attributes->setAttribute("MessageText", L"short");
    b->deserializeAttributes(attributes);
    EXPECT_EQ(nullptr, button(b, L"OK"));
    EXPECT_EQ(nullptr, button(b, L"Cancel"));
    ASSERT_NE(nullptr, button(b, L"No"));
    EXPECT_STREQ(L"short", text(b)->getText());
    EXPECT_EQ(17 + 75 + 10, b->getRelativeRect().getHeight());
    attributes->drop();
}

TEST_F(MessageBoxTest, WithoutSkinTheMakerMakesNothingAndTheBoxUsesClassicSizes)
{
    // With no skin the environment's maker returns null, yet a box constructed directly still gets
    // OK and No from flags 1 | 8.
    env->setSkin(nullptr);
    EXPECT_EQ(nullptr, box(1));
    auto* b =
        new CGUIMessageBox(env, L"T", L"message", 1 | 8, env->getRootGUIElement(), -1, rect<s32>(262, 284, 762, 484));
    b->drop();
    ASSERT_NE(nullptr, button(b, L"OK"));
    ASSERT_NE(nullptr, button(b, L"No"));
    // No font, so the text takes no height.
    EXPECT_EQ(rect<s32>(155, 17 + 30, 235, 17 + 30 + 30), button(b, L"OK")->getRelativeRect());
    // This draw has no check; it only runs the drawing path without a skin.
    env->drawAll();
}
} // namespace
} // namespace elements_test
