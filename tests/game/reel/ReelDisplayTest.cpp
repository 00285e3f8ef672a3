// Reeling's fight display in the launched game: the texts that scroll across the underwater view
// (read through a recording message font), one at a time and each whole on the screen, and the
// tension loop that follows the slack.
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
#include <set>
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

    //! The x at which a text whose place is px is drawn: its left edge stopped at the screen's edges.
    int OnScreen(int stringId, int px) const
    {
        return std::clamp(px, 0, 480 - m_font->GetStringLength(HUDSupport::String(stringId)));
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
    Angler()->m_hookedFish->m_energy = 5.f;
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
    // 20 pixels a frame, drawn whole: from the left edge to the right one, where it stays until its
    // place passes 580; then again from -100, drawn at the left edge.
    const int left = OnScreen(PSReeling::kTensionMessage, PSReeling::kMessageStart);
    const int right = OnScreen(PSReeling::kTensionMessage, PSReeling::kMessageEnd);
    int wraps = 0;
    int sinceWrap = 0;
    for (size_t i = 1; i < xs.size(); ++i, ++sinceWrap)
    {
        if (xs[i] < xs[i - 1])
        {
            EXPECT_EQ(xs[i - 1], right);
            EXPECT_EQ(xs[i], left);
            // A whole pass, -100 to past 580, takes 35 frames.
            EXPECT_TRUE(wraps++ == 0 || sinceWrap == 35) << sinceWrap;
            sinceWrap = 0;
            continue;
        }
        EXPECT_TRUE(xs[i] == std::min(xs[i - 1] + 20, right) || xs[i] == left) << xs[i - 1] << " " << xs[i];
    }
    EXPECT_GE(wraps, 1);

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

TEST_F(ReelDisplayTest, FightMessagesScrollOnceOneAtATimeAndTheSecondWindsOnlyForAnExhaustedFish)
{
    FSStruggle* fight = HookAndRecord(FSStruggle::kPushBack);
    Fish* fish = Angler()->m_hookedFish;
    fish->m_energy = 5.f;
    Angler()->m_messageStrId = 0;
    Angler()->m_extraMessageStrId = 0;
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
    EXPECT_EQ(Drawn(id), std::vector<int>{OnScreen(id, PSReeling::kMessageStart)});
    // The angler's second wind comes while the fight message flies: it waits for that to pass.
    Angler()->m_messageStrId = FSStruggle::kSecondWindMsg;
    Angler()->m_extraMessageStrId = FSStruggle::kSecondWindExtraMsg;
    int frames = 1;
    int place = PSReeling::kMessageStart;
    for (std::vector<int> xs = FrameAt(0.5f, id); !xs.empty(); xs = FrameAt(0.5f, id), ++frames)
    {
        place += 20;
        EXPECT_EQ(xs[0], OnScreen(id, place));
        EXPECT_TRUE(Drawn(FSStruggle::kSecondWindMsg).empty());
        ASSERT_LT(frames, 60);
    }
    EXPECT_GT(place + 20, PSReeling::kMessageEnd);
    EXPECT_LE(place, PSReeling::kMessageEnd);
    EXPECT_EQ(Drawn(FSStruggle::kSecondWindMsg).size(), 1u) << "in the frame after the fight message";
    // Once over, the same run brings no new message.
    EXPECT_TRUE(FrameAt(0.5f, id).empty());

    // The angler's second-wind message flies 10 pixels a frame and is cleared past 580; its
    // companion showed nowhere while the fish had stamina.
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
    const int extraLeft = OnScreen(FSStruggle::kSecondWindExtraMsg, PSReeling::kMessageStart);
    const int extraRight = OnScreen(FSStruggle::kSecondWindExtraMsg, PSReeling::kMessageEnd);
    EXPECT_TRUE(second[0] == std::min(first[0] + 10, extraRight) || second[0] == extraLeft);
}

TEST_F(ReelDisplayTest, TheFlyingTextsStayWholeOnTheScreenAndNeverRunIntoEachOther)
{
    FSStruggle* fight = HookAndRecord(FSStruggle::kPushBack);
    Fish* fish = Angler()->m_hookedFish;
    fish->m_energy = 5.f;
    FrameAt(0.5f, 0);
    // All at once: a side run's fight message, the tension text of a taut line, the second wind and,
    // once the fish is spent, its companion; for a while the hooked fish's status message in the
    // middle too.
    fight->m_subState = FSStruggle::kPushSide;
    fish->m_animManager->SetLoop(true);
    FrameAt(0.f, 0);
    fight->m_subState = FSStruggle::kIdle;
    Angler()->m_messageStrId = FSStruggle::kSecondWindMsg;
    Angler()->m_extraMessageStrId = FSStruggle::kSecondWindExtraMsg;
    std::set<std::wstring> seen;
    for (int frame = 0; frame < 300; ++frame)
    {
        Angler()->m_isHooked = frame >= 100 && frame < 120;
        fish->m_energy = frame < 150 ? 5.f : 0.f;
        FrameAt(0.f, 0);
        std::vector<std::pair<int, int>> spans;
        for (const hud_test::Drawn& d : m_drawn)
        {
            if (d.y != PSReeling::kMessageY || d.text.empty())
                continue;
            const int width = m_font->GetStringLength(d.text.c_str());
            const int left = (d.anchor & 0x10) ? d.x - width / 2 : d.x;
            EXPECT_GE(left, 0) << d.text << " in frame " << frame;
            EXPECT_LE(left + width, 480) << d.text << " in frame " << frame;
            spans.emplace_back(left, left + width);
            seen.insert(d.text);
        }
        std::sort(spans.begin(), spans.end());
        for (size_t i = 1; i < spans.size(); ++i)
            EXPECT_LE(spans[i - 1].second, spans[i].first) << "texts cross in frame " << frame;
    }
    Angler()->m_isHooked = false;
    for (int id : {PSReeling::kTensionMessage, FSStruggle::kSecondWindMsg, FSStruggle::kSecondWindExtraMsg})
        EXPECT_TRUE(seen.count(HUDSupport::String(id).c_str())) << id;
    int fightMessages = 0;
    for (int i = 0; i < 5; ++i)
        fightMessages += static_cast<int>(seen.count(HUDSupport::String(PSReeling::kFightMessageBase + i).c_str()));
    EXPECT_EQ(fightMessages, 1);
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
        {false, true, true, true, true, 605},    // line broken
        {false, false, true, true, true, 606},   // fish escaped
        {false, false, false, true, true, 603},  // bite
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
