// The scroll bar: thumb placement, pointer mapping, dragging, paging on the virtual clock, the
// wheel, keys and arrow buttons, and wide arithmetic at the limits.
#include "ElementFixture.h"

#include "gui/CGUIScrollBar.h"
#include "io/CAttributes.h"

#include <cmath>
#include <limits>

namespace elements_test
{
namespace
{
class ScrollBarTest : public ElementTest
{
protected:
    //! A vertical bar 20 thick and 200 long at the parent's corner: the thumb travels 140 pixels.
    CGUIScrollBar* bar(const rect<s32>& r = rect<s32>(0, 0, 20, 200), bool horizontal = false)
    {
        auto* b = new CGUIScrollBar(horizontal, env, parent, -1, r);
        b->drop();
        player.advance(0); // the drawing places the thumb the mouse is tested against
        return b;
    }

    //! The thumb of the last drawing: the first fill after the track.
    rect<s32> thumbOf(CGUIScrollBar* b)
    {
        driver->clearRecord();
        b->draw();
        return driver->rectangleDraws.at(1).rect;
    }

    size_t changes() const { return received(EGUI_EVENT_KIND_SCROLL_BAR_CHANGED); }
};

TEST_F(ScrollBarTest, ThumbPlacementAndPointerMapping)
{
    struct Thumb
    {
        bool horizontal;
        s32 pos;
        rect<s32> thumb;
    };
    const Thumb thumbs[] = {
        {false, 0, {0, 20, 20, 40}},     {false, 50, {0, 90, 20, 110}},
        {false, 100, {0, 160, 20, 180}}, {false, 33, {0, 66, 20, 86}}, // 10 + 33 * 1.4 = 56.2, truncated
        {true, 100, {160, 0, 180, 20}},
    };
    for (const Thumb& t : thumbs)
    {
        CGUIScrollBar* b = t.horizontal ? bar(rect<s32>(0, 0, 200, 20), true) : bar();
        b->setPos(t.pos);
        EXPECT_EQ(t.thumb, thumbOf(b)) << t.pos;
        b->remove();
    }

    // A thumb drag: the position is ((y - 30) / 140) * 100, clamped; events only on change.
    CGUIScrollBar* b = bar();
    player.post(press(10, 30));
    struct Point
    {
        s32 y;
        s32 pos;
        size_t events;
    };
    const Point points[] = {{100, 50, 1},  {101, 50, 1}, {102, 51, 2}, {170, 100, 3},
                            {250, 100, 3}, {-40, 0, 4},  {0, 0, 4}};
    for (const Point& p : points)
    {
        player.post(moveTo(10, p.y));
        EXPECT_EQ(p.pos, b->getPos()) << p.y;
        EXPECT_EQ(p.events, changes()) << p.y;
    }
    player.post(release(10, 0));
    EXPECT_EQ(4u, changes());
}

TEST_F(ScrollBarTest, TrackPressPagesTowardsThePointEvery200ms)
{
    CGUIScrollBar* b = bar();
    b->setLargeStep(15);
    player.post(press(10, 100)); // desired position 50; the first step comes with this drawing
    EXPECT_EQ(15, b->getPos());
    player.advance(200);
    EXPECT_EQ(15, b->getPos()); // not more than 200 ms yet
    player.advance(1);
    EXPECT_EQ(30, b->getPos());
    player.advance(201);
    EXPECT_EQ(45, b->getPos());
    player.advance(201);
    EXPECT_EQ(50, b->getPos()); // less than a step away: one jump onto it
    player.advance(201);
    EXPECT_EQ(50, b->getPos());
    EXPECT_EQ(4u, changes());

    player.post(moveTo(100, 100)); // leaving the bar ends the paging
    player.post(release(10, 180));
    player.advance(201);
    EXPECT_EQ(50, b->getPos());
}

TEST_F(ScrollBarTest, MaximumZeroAndShrinkingMaximum)
{
    CGUIScrollBar* b = bar();
    b->setPos(80);
    b->setMax(30);
    EXPECT_EQ(30, b->getPos());
    EXPECT_EQ(0u, changes());

    b->setMax(0);
    b->setPos(5);
    EXPECT_EQ(0, b->getPos());
    EXPECT_EQ(rect<s32>(0, 0, 20, 20), thumbOf(b)); // no thumb: the up button comes next

    player.post(press(10, 10)); // the disabled arrow does nothing
    player.post(release(10, 10));
    EXPECT_EQ(0u, changes());

    // The last drawing left the whole bar as the thumb, so a press anywhere grabs it.
    player.post(press(10, 100));
    b->setMax(100);
    player.post(moveTo(10, 100));
    EXPECT_EQ(50, b->getPos());
}

TEST_F(ScrollBarTest, WheelArrowsAndKeys)
{
    CGUIScrollBar* b = bar();
    env->setFocus(b);
    // The wheel and the arrows report even at an end; keys only report real changes.
    player.post(test_support::GUIEventPlayer::mouse(EMIE_MOUSE_WHEEL, 10, 100, 1.0f));
    EXPECT_EQ(0, b->getPos());
    EXPECT_EQ(1u, changes());
    player.post(press(10, 10));
    player.post(release(10, 10));
    EXPECT_EQ(0, b->getPos());
    EXPECT_EQ(2u, changes());
    env->setFocus(b);
    player.post(keyDown(KEY_HOME));
    EXPECT_EQ(2u, changes());

    struct KeyCase
    {
        s32 key;
        s32 pos;
    };
    const KeyCase keys[] = {{KEY_PAGE_DOWN, 50}, {KEY_DOWN, 60},   {KEY_RIGHT, 70}, {KEY_UP, 60},
                            {KEY_LEFT, 50},      {KEY_PAGE_UP, 0}, {KEY_END, 100}};
    for (const KeyCase& k : keys)
    {
        player.post(keyDown(k.key));
        EXPECT_EQ(k.pos, b->getPos()) << k.key;
    }
    EXPECT_EQ(9u, changes());

    parent->events.clear();
    b->OnEvent(keyUp(KEY_HOME));
    b->OnEvent(keyDown(KEY_SPACE));
    EXPECT_EQ(2u, parent->inputCount());
}

TEST_F(ScrollBarTest, WideArithmeticSaturates)
{
    CGUIScrollBar* b = bar();
    env->setFocus(b);
    const f32 inf = std::numeric_limits<f32>::infinity();
    struct WheelCase
    {
        f32 wheel;
        s32 pos;
    };
    const WheelCase wheels[] = {{inf, 0}, {-inf, 100}, {std::nanf(""), 100}, {1e30f, 0}, {-1e30f, 100}};
    for (const WheelCase& w : wheels)
    {
        player.post(test_support::GUIEventPlayer::mouse(EMIE_MOUSE_WHEEL, 10, 100, w.wheel));
        EXPECT_EQ(w.pos, b->getPos()) << w.wheel;
    }

    const s32 most = std::numeric_limits<s32>::max();
    b->setMax(most);
    b->setPos(most);
    b->setSmallStep(most);
    b->setLargeStep(most);
    for (s32 key : {KEY_DOWN, KEY_PAGE_DOWN})
        player.post(keyDown(key));
    EXPECT_EQ(most, b->getPos());
    b->setPos(0);
    player.post(keyDown(KEY_PAGE_UP));
    EXPECT_EQ(0, b->getPos());

    // A bar exactly three thicknesses long has no travel: every point is position 0.
    CGUIScrollBar* stub = bar(rect<s32>(100, 0, 120, 60));
    player.post(press(110, 30));
    player.post(moveTo(110, 50));
    EXPECT_EQ(0, stub->getPos());
    player.post(release(110, 50));
}

TEST_F(ScrollBarTest, EmptyAttributesAndRoundTrip)
{
    CGUIScrollBar* b = bar();
    b->setMax(300);
    b->setPos(120);
    b->setSmallStep(3);
    io::CAttributes saved;
    b->serializeAttributes(&saved);
    CGUIScrollBar* copy = bar(rect<s32>(0, 0, 200, 20), true);
    copy->deserializeAttributes(&saved);
    EXPECT_EQ(300, copy->getMax());
    EXPECT_EQ(120, copy->getPos());
    EXPECT_EQ(3, copy->getSmallStep());
    EXPECT_EQ(50, copy->getLargeStep());

    io::CAttributes empty;
    copy->deserializeAttributes(&empty);
    EXPECT_EQ(0, copy->getMax());
    EXPECT_EQ(0, copy->getPos());
    EXPECT_EQ(10, copy->getSmallStep());
    EXPECT_EQ(50, copy->getLargeStep());
}
} // namespace
} // namespace elements_test
