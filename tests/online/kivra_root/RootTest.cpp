// The client's root: the first frame, the screen stack and the frame's input event.
#include "CKivraTouchpad.h"
#include "KivraUtil.h"
#include "NEW_STYLE_Game/KivraStateChatInvitation.h"

#include "online/kivra_root/RootFixture.h"

#include "host/PhotoLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using kivra_root::ClientRootTest;
using kivra_root::Log;
using kivra_root::ProbeScreen;

bool logged(const Log& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST_F(ClientRootTest, FirstFramePushesAndPaintsTheLoginScreen)
{
    ASSERT_EQ(root().GetStateCount(), 1);
    ASSERT_NE(root().GetCurState(), nullptr);
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_LOGIN);
    EXPECT_NE(KivraState::m_gl_login, nullptr) << "the first screen makes the shared components";
    EXPECT_NE(KivraState::m_gl_chat, nullptr);
    // The login screen's backdrop (the generated sheet's sea blue), above its card and away from
    // its emblem.
    expectPixels(screen(), {{240, 40, {27, 81, 136}}});
}

TEST_F(ClientRootTest, ScreenPoppingItselfInItsEventIsNotPaintedAndGoesTheNextFrame)
{
    ProbeScreen* top = new ProbeScreen(&root(), m_log, "top");
    ASSERT_EQ(root().PushKivraState(top), 1);
    top->popInEvent = true;
    EXPECT_EQ(root().Update(), 0);
    EXPECT_EQ(m_log, (Log{"top.update", "top.event 0"}));
    EXPECT_EQ(root().GetCurState()->State(), KivraState::STATE_LOGIN);

    EXPECT_EQ(root().Update(), 0);
    EXPECT_EQ(m_log.back(), "top.deleted");
}

// A screen whose event opens the photo library's picker once, as the avatar page's first cell does.
class PickingScreen : public ProbeScreen
{
public:
    using ProbeScreen::ProbeScreen;
    bool HandleEvent(const kivra::_event& event) override
    {
        ProbeScreen::HandleEvent(event);
        if (pick)
            ShowPhotoLibrary(&m_picture, &m_length, nullptr);
        pick = false;
        return false;
    }
    bool pick = true;

private:
    unsigned char* m_picture = nullptr;
    int m_length = 0;
};

TEST_F(ClientRootTest, TheViewIsNotPaintedWhileThePickerCoversIt)
{
    int window = 0;
    g_kvrWindow = &window;
    host::PhotoLibrary::setPicture(m_folder.path("photo.png"));
    host::PhotoLibrary::setPicks(false);
    root().PushKivraState(new PickingScreen(&root(), m_log, "top"));
    EXPECT_EQ(root().Update(), 0);
    EXPECT_TRUE(KivraUtil::IsGameViewHidden());
    EXPECT_EQ(m_log, (Log{"top.update", "top.event 0"})) << "the picker opened: nothing painted";
    m_log.clear();
    // The picker answers at the start of the next frame; the view shows again.
    EXPECT_EQ(root().Update(), 0);
    EXPECT_FALSE(KivraUtil::IsGameViewHidden());
    EXPECT_EQ(m_log, (Log{"top.update", "top.event 0", "top.paint"}));
    host::PhotoLibrary::reset();
    g_kvrWindow = nullptr;
}

TEST_F(ClientRootTest, PoppingTheLastScreenClosesTheClientAndTakesTheComponents)
{
    EXPECT_EQ(root().PopKivraState(true), 1);
    EXPECT_EQ(root().PopKivraState(true), 0) << "an empty stack";
    EXPECT_EQ(root().Update(), 1);
    EXPECT_EQ(KivraState::m_instanceCount, 0);
    EXPECT_EQ(KivraState::m_gl_login, nullptr);
    EXPECT_EQ(KivraState::m_gl_chat, nullptr);
}

TEST_F(ClientRootTest, TwentiethScreenIsRefused)
{
    for (int i = 2; i <= 19; ++i)
        ASSERT_EQ(root().PushKivraState(new ProbeScreen(&root(), m_log, "s" + std::to_string(i))), 1) << i;
    KivraState* top = root().GetCurState();
    ProbeScreen* refused = new ProbeScreen(&root(), m_log, "refused");
    EXPECT_EQ(root().PushKivraState(refused), 0);
    EXPECT_EQ(root().GetStateCount(), 19);
    EXPECT_EQ(root().GetCurState(), top);
    delete refused; // the caller keeps a refused screen
}

TEST_F(ClientRootTest, PopResumesTheScreenBelowAndAPushOverAPoppedScreenStillDeletesIt)
{
    ProbeScreen* below = new ProbeScreen(&root(), m_log, "below");
    root().PushKivraState(below);
    root().PushKivraState(new ProbeScreen(&root(), m_log, "popped"));
    root().PopKivraState(true);
    EXPECT_TRUE(logged(m_log, "below.switch"));
    // The new screen takes the popped one's slot before the frame that deletes it.
    root().PushKivraState(new ProbeScreen(&root(), m_log, "new"));
    EXPECT_FALSE(logged(m_log, "popped.deleted"));
    root().Update();
    EXPECT_TRUE(logged(m_log, "popped.deleted"));
    EXPECT_FALSE(logged(m_log, "new.deleted"));
    EXPECT_TRUE(logged(m_log, "new.paint"));
}

// A screen that notes each frame's event with its place: "1 at 20,310".
class TouchedScreen : public ProbeScreen
{
public:
    using ProbeScreen::ProbeScreen;
    bool HandleEvent(const kivra::_event& event) override
    {
        events.push_back(std::to_string(event.type) + " at " + std::to_string(event.x) + "," + std::to_string(event.y));
        return false;
    }
    Log events;
};

// Touches arrive between frames, as the window delivers them; a press or a release is never lost
// to the frame that comes after it, however short the tap.
TEST_F(ClientRootTest, EveryPressAndReleaseReachesAFrameHoweverShortTheTap)
{
    struct Touch
    {
        float x, y;
        bool down;
    };
    struct Case
    {
        const char* name;
        std::vector<Touch> before; //!< touches handled before frame 1
        int frames;
        Log events;
    } cases[] = {
        {"press and release between two frames",
         {{10, 20, true}, {10, 20, false}},
         3,
         {"1 at 20,310", "2 at 20,310", "0 at 20,310"}},
        {"a tap that moved before its release",
         {{10, 20, true}, {40, 60, true}, {40, 60, false}},
         3,
         {"1 at 20,310", "2 at 20,310", "0 at 60,280"}},
        {"two taps between two frames",
         {{10, 20, true}, {10, 20, false}, {50, 60, true}, {50, 60, false}},
         5,
         {"1 at 20,310", "2 at 20,310", "1 at 60,270", "2 at 60,270", "0 at 60,270"}},
        {"a press held", {{10, 20, true}}, 2, {"1 at 20,310", "3 at 20,310"}},
        // Five taps: four fit, the last two merge into one long tap.
        {"more taps than are kept",
         {{1, 1, true},
          {1, 1, false},
          {2, 2, true},
          {2, 2, false},
          {3, 3, true},
          {3, 3, false},
          {4, 4, true},
          {4, 4, false},
          {5, 5, true},
          {5, 5, false}},
         9,
         {"1 at 1,319", "2 at 1,319", "1 at 2,318", "2 at 2,318", "1 at 3,317", "2 at 3,317", "1 at 4,316",
          "2 at 4,316", "0 at 5,315"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TouchedScreen* screen = new TouchedScreen(&root(), m_log, "touched");
        ASSERT_EQ(root().PushKivraState(screen), 1);
        for (const Touch& t : c.before)
            root().handleTouch(t.x, t.y, t.down);
        for (int frame = 0; frame < c.frames; ++frame)
            root().Update();
        EXPECT_EQ(c.events, screen->events);
        root().handleTouch(0, 0, false); // a finger still down goes up before the next case
        root().PopKivraState(false);
        root().Update();
    }

    // A finger held over frames, lifted and put down again between two: the release, then the
    // new press, then held.
    TouchedScreen* screen = new TouchedScreen(&root(), m_log, "touched");
    root().PushKivraState(screen);
    root().handleTouch(10, 20, true);
    root().Update();
    root().Update();
    root().handleTouch(10, 20, false);
    root().handleTouch(30, 40, true);
    for (int frame = 0; frame < 3; ++frame)
        root().Update();
    EXPECT_EQ((Log{"1 at 20,310", "3 at 20,310", "2 at 20,310", "1 at 40,290", "3 at 40,290"}), screen->events);
}

TEST(ClientTouchpad, TouchesBecomeLandscapeEvents)
{
    struct Sample
    {
        float x, y;
        bool down;
        int type, pressed, eventX, eventY;
    };
    struct Case
    {
        int landscapeRight;
        std::vector<Sample> samples;
    } cases[] = {
        {1,
         {{10, 20, true, kivra::EVENT_PRESS, 1, 460, 10},
          {12.9f, 30, true, kivra::EVENT_HELD, 0, 460, 10},
          {50, 50, false, kivra::EVENT_RELEASE, 0, 450, 12}, // the last position seen down
          {50, 50, false, kivra::EVENT_NONE, 0, 430, 50}}},
        {0,
         {{10, 20, true, kivra::EVENT_PRESS, 1, 20, 310},
          {10, 20, true, kivra::EVENT_HELD, 0, 20, 310},
          {10, 20, false, kivra::EVENT_RELEASE, 0, 20, 310}}},
    };
    for (const Case& c : cases)
    {
        kvr_isLandscapeRight = static_cast<unsigned char>(c.landscapeRight);
        kivra::CKivraTouchpad pad;
        for (size_t i = 0; i < c.samples.size(); ++i)
        {
            const Sample& s = c.samples[i];
            pad.Update(s.x, s.y, s.down);
            kivra::_event event = {};
            pad.SetTouchEvent(event);
            SCOPED_TRACE("landscape right " + std::to_string(c.landscapeRight) + ", sample " + std::to_string(i));
            EXPECT_EQ(event.type, s.type);
            EXPECT_EQ(event.pressed, s.pressed);
            EXPECT_EQ(event.x, s.eventX);
            EXPECT_EQ(event.y, s.eventY);
        }
    }
    kvr_isLandscapeRight = 0;
}

} // namespace
