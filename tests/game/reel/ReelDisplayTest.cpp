// Reeling's fight display in the launched game: the texts that scroll across the underwater view
// (read through a recording message font) and the tension loop that follows the slack.
#include "ReelRun.h"

#include "../play_hud/HudFixture.h"

#include "Actors/AnimationManager.h"
#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "CVavorivo.h"
#include "HUD/HUDSupport.h"
#include "Corelet/Util.h"

#include "IVideoDriver.h"
#include "Tutorial/Tutorial.h"

#include <algorithm>
#include <string>
#include <vector>

namespace cast_test
{
namespace
{
//! A recording message font that also notes, per text, whether the driver was in its 2D pass (the
//! view transform is the identity there and nowhere in play).
class PassRecordingFont : public hud_test::RecordingFont
{
public:
    PassRecordingFont(int id, std::vector<hud_test::Drawn>& log, std::vector<bool>& in2D)
        : RecordingFont(id, log), m_in2D(in2D)
    {
    }
    void DrawString(const irr::core::stringw& text, int x, int y, int anchor, int alpha, int a, int b, int c, bool d,
                    bool e, EXT_DRAW_INFO* info) override
    {
        RecordingFont::DrawString(text, x, y, anchor, alpha, a, b, c, d, e, info);
        m_in2D.push_back(CVavorivo::s_driver->getTransform(irr::video::ETS_VIEW).isIdentity());
    }

private:
    std::vector<bool>& m_in2D;
};

class ReelDisplayTest : public ReelRun
{
protected:
    void TearDown() override
    {
        if (m_original)
            m_game->AddFont(kFont, m_original);
        delete m_font;
        ReelRun::TearDown();
    }

    //! Reeling with a hooked fish whose fight the test sets by hand (the fish sleeps, so its own
    //! state leaves the values alone), and the message font recording.
    FSStruggle* HookAndRecord(int subState)
    {
        CastToReeling();
        Fish* fish = Play()->m_fishes.at(0);
        fish->SetActive(false);
        FSStruggle* fight = new FSStruggle();
        fish->SetState(fight);
        fight->m_subState = subState;
        Angler()->m_hookedFish = fish;
        Angler()->m_isHooked = false;
        Angler()->m_hasBite = false;
        Play()->m_safeLine = true;
        m_original = m_game->GetFont(kFont);
        m_font = new PassRecordingFont(kFont, m_drawn, m_in2D);
        m_game->AddFont(kFont, m_font);
        return fight;
    }

    //! One frame at that slack; the x of each text of the string drawn in it.
    std::vector<int> FrameAt(float slack, int stringId)
    {
        Angler()->m_lineSlack = slack;
        m_drawn.clear();
        m_in2D.clear();
        Frame();
        return Drawn(stringId);
    }

    std::vector<int> Drawn(int stringId) const
    {
        const std::wstring text = HUDSupport::String(stringId).c_str();
        std::vector<int> xs;
        for (const auto& d : m_drawn)
            if (d.text == text && d.y == PSReeling::kMessageY)
                xs.push_back(d.x);
        return xs;
    }

    //! The sound calls of that kind and id since the index.
    size_t Calls(size_t since, const char* kind, unsigned int first, unsigned int last) const
    {
        return static_cast<size_t>(std::count_if(m_game->m_sounds.begin() + static_cast<long>(since),
                                                 m_game->m_sounds.end(), [&](const test_support::SoundCall& s)
                                                 { return s.kind == kind && s.id >= first && s.id <= last; }));
    }

    static constexpr int kFont = 8;
    std::vector<hud_test::Drawn> m_drawn;
    std::vector<bool> m_in2D;
    CFont* m_original = nullptr;
    hud_test::RecordingFont* m_font = nullptr;
};

TEST_F(ReelDisplayTest, TheTensionTextAndLoopRunWhileTheLineIsTautOnly)
{
    FSStruggle* fight = HookAndRecord(5);
    size_t heard = m_game->m_sounds.size();
    std::vector<int> xs;
    for (int frame = 0; frame < 40; ++frame)
    {
        const std::vector<int> drawn = FrameAt(0.f, PSReeling::kTensionMessage);
        ASSERT_EQ(drawn.size(), 1u);
        xs.push_back(drawn[0]);
    }
    // The loop and one drag sound start with the first taut frame, and only then.
    EXPECT_EQ(Calls(heard, "PlaySound", PSReeling::kTensionSound, PSReeling::kTensionSound), 1u);
    EXPECT_EQ(Calls(heard, "PlaySound", 19, 21), 1u);
    // 20 pixels a frame; after passing 580 it starts again at -100.
    bool wrapped = false;
    for (size_t i = 1; i < xs.size(); ++i)
    {
        if (xs[i] < xs[i - 1])
        {
            EXPECT_GT(xs[i - 1] + 20, PSReeling::kMessageEnd);
            EXPECT_EQ(xs[i], PSReeling::kMessageStart);
            wrapped = true;
            continue;
        }
        EXPECT_EQ(xs[i], xs[i - 1] + 20);
    }
    EXPECT_TRUE(wrapped);

    // Any slack stops the loop and the text; full tension again starts both again.
    heard = m_game->m_sounds.size();
    EXPECT_TRUE(FrameAt(0.3f, PSReeling::kTensionMessage).empty());
    EXPECT_EQ(Calls(heard, "StopSound", PSReeling::kTensionSound, PSReeling::kTensionSound), 1u);
    EXPECT_EQ(FrameAt(0.f, PSReeling::kTensionMessage).size(), 1u);
    EXPECT_EQ(Calls(heard, "PlaySound", PSReeling::kTensionSound, PSReeling::kTensionSound), 1u);

    // Neither while the fish swims off, nor while the tutorial runs.
    FrameAt(0.3f, PSReeling::kTensionMessage);
    heard = m_game->m_sounds.size();
    fight->m_subState = FSStruggle::kEscape;
    EXPECT_TRUE(FrameAt(0.f, PSReeling::kTensionMessage).empty());
    fight->m_subState = FSStruggle::kIdle;
    Play()->m_tutorial = new Tutorial(0);
    Play()->m_tutorial->m_currentAction = Tutorial::TSStruggle2;
    EXPECT_TRUE(FrameAt(0.f, PSReeling::kTensionMessage).empty());
    EXPECT_EQ(Calls(heard, "PlaySound", PSReeling::kTensionSound, PSReeling::kTensionSound), 0u);
}

TEST_F(ReelDisplayTest, FightMessagesScrollOnceAndTheSecondWindsOnlyForAnExhaustedFish)
{
    FSStruggle* fight = HookAndRecord(FSStruggle::kPushBack);
    Fish* fish = Angler()->m_hookedFish;
    fish->m_energy = 5.f;
    Angler()->m_messageStrId = FSStruggle::kSecondWindMsg;
    Angler()->m_extraMessageStrId = FSStruggle::kSecondWindExtraMsg;
    FrameAt(0.5f, 0);
    // The fish turns into a side run: one of the five fight messages starts at the left edge.
    fight->m_subState = FSStruggle::kPushSide;
    fish->m_animManager->SetLoop(true);
    const int index = [&]
    {
        Angler()->m_lineSlack = 0.5f;
        m_drawn.clear();
        Frame();
        for (int i = 0; i < 5; ++i)
            if (!Drawn(PSReeling::kFightMessageBase + i).empty())
                return i;
        return -1;
    }();
    ASSERT_GE(index, 0);
    const int id = PSReeling::kFightMessageBase + index;
    EXPECT_EQ(Drawn(id), std::vector<int>{PSReeling::kMessageStart});
    int frames = 1;
    int last = PSReeling::kMessageStart;
    for (std::vector<int> xs = FrameAt(0.5f, id); !xs.empty(); xs = FrameAt(0.5f, id), ++frames)
    {
        EXPECT_EQ(xs[0], last + 20);
        last = xs[0];
        ASSERT_LT(frames, 60);
    }
    EXPECT_GT(last + 20, PSReeling::kMessageEnd);
    EXPECT_LE(last, PSReeling::kMessageEnd);
    // Once over, the same run brings no new message.
    EXPECT_TRUE(FrameAt(0.5f, id).empty());

    // The angler's second-wind message ran meanwhile, 10 pixels a frame, and is cleared past 580;
    // its companion showed nowhere while the fish had stamina.
    for (int frame = 0; frame < 80 && Angler()->m_messageStrId != 0; ++frame)
        FrameAt(0.5f, 0);
    EXPECT_EQ(Angler()->m_messageStrId, 0);
    fish->m_energy = 5.f;
    EXPECT_TRUE(FrameAt(0.5f, FSStruggle::kSecondWindExtraMsg).empty());
    fish->m_energy = 0.f;
    const std::vector<int> first = FrameAt(0.5f, FSStruggle::kSecondWindExtraMsg);
    const std::vector<int> second = FrameAt(0.5f, FSStruggle::kSecondWindExtraMsg);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0] == first[0] + 10 || second[0] == PSReeling::kMessageStart);
}

TEST_F(ReelDisplayTest, TheStatusMessagesAreDrawnInTheScreenPass)
{
    HookAndRecord(FSStruggle::kIdle);
    Angler()->m_hookedFish->m_energy = 5.f;
    FrameAt(0.5f, 0);
    ASSERT_FALSE(CVavorivo::s_driver->getTransform(irr::video::ETS_VIEW).isIdentity());
    const struct
    {
        bool safe, broken, escaped, bite, hooked;
        int stringId;
    } cases[] = {
        {false, true, true, true, true, 605},  // line broken
        {false, false, true, true, true, 606}, // fish escaped
        {false, false, false, true, true, 603}, // bite
        {false, false, false, false, true, 607}, // hooked
        // A safe line holds whatever the flags of the frame say (the HUD clears them afterwards).
        {true, true, true, false, true, 607},
    };
    for (const auto& c : cases)
    {
        Play()->m_safeLine = c.safe;
        Angler()->m_lineBroken = c.broken;
        Angler()->m_fishEscaped = c.escaped;
        Angler()->m_hasBite = c.bite;
        Angler()->m_isHooked = c.hooked;
        // The big message upper-cases its text and slides its first word in on its own.
        irr::core::stringw text = m_game->GetString(c.stringId);
        Util::MakeUpper(text);
        const irr::s32 blank = text.findFirst(L' ');
        const std::wstring head = (blank < 0 ? text : text.subString(0, blank)).c_str();
        // Drawn straight after a frame, without one running: a frame of play would act on the flags
        // (a broken line ends the fight). The 3D camera is current then, as after the 2D pass.
        m_drawn.clear();
        m_in2D.clear();
        ASSERT_NE(Reeling(), nullptr);
        Reeling()->Render(Angler());
        bool seen = false;
        for (size_t i = 0; i < m_drawn.size(); ++i)
            if (m_drawn[i].text == head && m_drawn[i].y == PSReeling::kMessageY)
            {
                seen = true;
                EXPECT_TRUE(m_in2D[i]) << c.stringId << " is drawn with the 3D camera";
            }
        EXPECT_TRUE(seen) << c.stringId;
    }
    Angler()->m_lineBroken = Angler()->m_fishEscaped = Angler()->m_hasBite = Angler()->m_isHooked = false;
}
} // namespace
} // namespace cast_test
