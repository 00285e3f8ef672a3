// Buttons and check boxes driven by played mouse and key input, and what they draw.
#include "ElementFixture.h"

#include "gui/CGUIButton.h"
#include "gui/CGUICheckBox.h"
#include "io/CAttributes.h"
#include "support/StubTexture.h"

namespace elements_test
{
namespace
{
using test_support::GUIEventPlayer;

//! Input played into a fresh element: how many reports reach the parent and the state after.
struct InputCase
{
    // Shown by SCOPED_TRACE to tell failing cases apart.
    const char* name;
    // Makes a push button, which keeps a pressed state between clicks, instead of a plain button.
    bool push;
    // Pressed state set before any input is played.
    bool startPressed;
    std::vector<SEvent> events;
    // Number of reports of the checked kind expected at the parent.
    size_t reports;
    // Value of isPressed or isChecked expected after all events.
    bool stateAfter;
};

class ButtonTest : public ElementTest
{
protected:
    CGUIButton* button(bool push)
    {
        // The parent keeps the button, so after dropping the creation reference the parent's
        // reference alone keeps it alive.
        auto* b = new CGUIButton(env, parent, -1, rect<s32>(10, 10, 60, 40));
        b->drop();
        b->setIsPushButton(push);
        return b;
    }

    void play(const std::vector<SEvent>& events)
    {
        for (const SEvent& e : events)
            player.post(e);
    }

    //! Each case on a focused element that make gives, counting the reports of kind.
    template <class Element, class Make, class State>
    void playCases(const std::vector<InputCase>& cases, EGUI_EVENT_KIND kind, Make make, State state)
    {
        // Each case gets a fresh element at the same rectangle. Focus comes first because key
        // events go to the focused element, and the parent's record is cleared so the counts
        // belong to this case alone.
        for (const InputCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            Element* e = make(c);
            env->setFocus(e);
            parent->events.clear();
            play(c.events);
            EXPECT_EQ(c.reports, received(kind));
            EXPECT_EQ(c.stateAfter, state(e));
            // Removing the element keeps it from catching the next case's input at the same place.
            e->remove();
        }
    }
};

TEST_F(ButtonTest, ClicksFromMouseAndKeys)
{
    // A plain button reports once per completed press and never stays pressed. A release outside
    // cancels the mouse click, and escape while space is held cancels the key click. For push
    // buttons the table expects a space toggle to report only when it turns the button on.
    const std::vector<InputCase> cases = {
        {"press and release inside", false, false, {press(20, 20), release(30, 30)}, 1, false},
        {"released outside", false, false, {press(20, 20), release(100, 100)}, 0, false},
        {"push button press alone", true, false, {press(20, 20)}, 0, false},
        {"push button toggles on", true, false, {press(20, 20), release(20, 20)}, 1, true},
        {"push button toggles off", true, true, {press(20, 20), release(20, 20)}, 1, false},
        {"space", false, false, {press(20, 20), release(20, 20), keyDown(KEY_SPACE), keyUp(KEY_SPACE)}, 2, false},
        {"space then escape",
         false,
         false,
         {press(20, 20), release(100, 100), keyDown(KEY_SPACE), keyDown(KEY_ESCAPE), keyUp(KEY_SPACE)},
         0,
         false},
        {"space switches a pressed push button off", true, true, {keyDown(KEY_SPACE), keyUp(KEY_SPACE)}, 0, false},
        {"space switches a push button on", true, false, {keyDown(KEY_SPACE), keyUp(KEY_SPACE)}, 1, true},
    };
    playCases<CGUIButton>(
        cases, EGUI_EVENT_KIND_BUTTON_CLICKED,
        [&](const InputCase& c)
        {
            CGUIButton* b = button(c.push);
            b->setPressed(c.startPressed);
            return b;
        },
        [](CGUIButton* b) { return b->isPressed(); });
}

TEST_F(ButtonTest, DisabledButtonPassesEverythingOn)
{
    CGUIButton* b = button(false);
    b->setEnabled(false);
    for (const SEvent& e : {press(20, 20), release(20, 20), keyDown(KEY_SPACE), keyUp(KEY_SPACE)})
    {
        parent->events.clear();
        b->OnEvent(e);
        ASSERT_EQ(1u, parent->events.size());
        // The disabled button handles none of the events: each reaches the parent exactly once,
        // with the same event type.
        EXPECT_EQ(e.EventType, parent->events[0].EventType);
    }
    EXPECT_FALSE(b->isPressed());
}

TEST_F(ButtonTest, PressedImageShiftsOnlyWhenItIsTheSameImage)
{
    auto* image = new test_support::StubTexture(); // 4 x 4
    auto* other = new test_support::StubTexture("other");
    CGUIButton* b = button(false);
    b->setImage(image);
    const auto drawnAt = [&](bool pressed)
    {
        b->setPressed(pressed);
        driver->clearRecord();
        b->draw();
        EXPECT_EQ(1u, driver->imageDraws.size());
        return driver->imageDraws.at(0).dest.UpperLeftCorner;
    };
    EXPECT_EQ(core::position2di(33, 23), drawnAt(false)); // centre (35, 25) less half the image
    // Pressed with the same image, the image is drawn one pixel further right and down.
    EXPECT_EQ(core::position2di(34, 24), drawnAt(true));
    b->setPressedImage(other);
    // A distinct pressed image is drawn at the unshifted place.
    EXPECT_EQ(core::position2di(33, 23), drawnAt(true));
    EXPECT_EQ(other, driver->imageDraws.at(0).texture);
    image->drop();
    other->drop();
}

TEST_F(ButtonTest, LoadedWithoutPressedImageShowsNoneWhilePressed)
{
    auto* image = new test_support::StubTexture();
    io::CAttributes attributes;
    attributes.addTexture("Image", image);
    attributes.addBool("Visible", true);
    attributes.addBool("Enabled", true);
    CGUIButton* b = button(false);
    // Only Image, Visible and Enabled are given, so the button has no pressed image after loading.
    b->deserializeAttributes(&attributes);
    b->setPressed(true);
    driver->clearRecord();
    b->draw();
    // While pressed, no image is drawn at all.
    EXPECT_TRUE(driver->imageDraws.empty());
    b->setPressed(false);
    b->draw();
    ASSERT_EQ(1u, driver->imageDraws.size());
    EXPECT_EQ(rect<s32>(0, 0, 0, 0), driver->imageDraws[0].source); // the stored rectangle, valid when empty
    image->drop();
}

TEST_F(ButtonTest, CaptionColourAndPressedOffset)
{
    CGUIButton* b = button(false);
    b->setText(L"OK");
    b->setPressed(true);
    b->setEnabled(false);
    b->draw();
    ASSERT_EQ(1u, font->draws.size());
    EXPECT_EQ(env->getSkin()->getColor(EGUI_DEFAULT_COLOR_GRAY_TEXT), font->draws[0].color);
    // Disabled gives the gray text colour. While pressed, the top of the text rectangle moves from
    // 10 to 12, and the text is centred both ways.
    EXPECT_EQ(rect<s32>(10, 12, 60, 40), font->draws[0].position);
    EXPECT_TRUE(font->draws[0].hcenter && font->draws[0].vcenter);
}

class CheckBoxTest : public ButtonTest
{
protected:
    CGUICheckBox* checkBox(IGUIElement* owner = nullptr)
    {
        // Defaults to the fixture's probe parent when no owner is given; the box is 100 × 20 at
        // (10, 10).
        auto* c = new CGUICheckBox(false, env, owner ? owner : parent, -1, rect<s32>(10, 10, 110, 30));
        c->drop();
        return c;
    }
};

TEST_F(CheckBoxTest, TogglesOnCompletedClicksAndKeys)
{
    const std::vector<InputCase> cases = {
        {"press and release inside", false, false, {press(20, 20), release(100, 25)}, 1, true},
        {"released outside", false, false, {press(20, 20), release(200, 200)}, 0, false},
        {"space", false, false, {keyDown(KEY_SPACE), keyUp(KEY_SPACE)}, 1, true},
        {"space then escape", false, false, {keyDown(KEY_SPACE), keyDown(KEY_ESCAPE), keyUp(KEY_SPACE)}, 0, false},
    };
    playCases<CGUICheckBox>(
        cases, EGUI_EVENT_KIND_CHECK_BOX_CHANGED, [&](const InputCase&) { return checkBox(); },
        [](CGUICheckBox* box) { return box->isChecked(); });
}

TEST_F(CheckBoxTest, ReleaseGivesUpTheFocusAndNoParentMeansNoToggle)
{
    CGUICheckBox* box = checkBox();
    play({press(20, 20)});
    // The press focuses the box, and the release gives the focus up again.
    EXPECT_EQ(box, env->getFocus());
    play({release(20, 20)});
    EXPECT_NE(box, env->getFocus());

    // A box on the stack with no parent never toggles from input, yet setChecked still works.
    CGUICheckBox orphan(false, env, nullptr, -1, rect<s32>(10, 10, 110, 30));
    for (const SEvent& e : {press(20, 20), release(20, 20), keyDown(KEY_SPACE), keyUp(KEY_SPACE)})
        orphan.OnEvent(e);
    EXPECT_FALSE(orphan.isChecked());
    orphan.setChecked(true);
    EXPECT_TRUE(orphan.isChecked());
    // The events may have focused it, so the focus is cleared before the stack object goes out of
    // scope.
    env->removeFocus(&orphan);
}

TEST_F(CheckBoxTest, BoxIsCentredAndTextFollowsIt)
{
    // With a 14-pixel box in a 20-high element, (20 − 14) / 2 = 3 rows lie above it, which gives y
    // 13 to 27.
    env->getSkin()->setSize(EGUI_DEFAULT_SIZE_CHECK_BOX_WIDTH, 14);
    CGUICheckBox* box = checkBox();
    box->setText(L"on");
    box->setEnabled(false);
    driver->clearRecord();
    box->draw();

    // The union of all rectangles drawn, grown from the first by each lower-right corner.
    rect<s32> bounds = driver->rectangleDraws.at(0).rect;
    for (const auto& r : driver->rectangleDraws)
        bounds.addInternalPoint(r.rect.LowerRightCorner);
    EXPECT_EQ(rect<s32>(10, 13, 24, 27), bounds); // rows 3 to 17 of a box 20 high
    // Disabled, the last rectangle drawn uses the 3D face colour.
    EXPECT_EQ(env->getSkin()->getColor(EGUI_DEFAULT_COLOR_3D_FACE), driver->rectangleDraws.back().colors[0]);
    ASSERT_EQ(1u, font->draws.size());
    EXPECT_EQ(29, font->draws[0].position.UpperLeftCorner.X); // 14 + 5 to the right
    EXPECT_EQ(env->getSkin()->getColor(EGUI_DEFAULT_COLOR_BUTTON_TEXT), font->draws[0].color);
}
} // namespace
} // namespace elements_test
