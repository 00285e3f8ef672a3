// The game's script words as a script reads them: the tutorial step's number, the reel gestures'
// step, the online screens' names and the words that take no arguments are checked when the script
// is read, the angler's and the online screens' words hold nothing true while there is none, and the reel gestures turn
// the handle by their step.
#include "ScriptWords.h"

#include "Actors/CPlayer.h"
#include "Actors/Fish.h"
#include "HUD/HUD.h"
#include "Menus/MenuServices.h"

#include "host/Record.h"
#include "host/TiltGestures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
struct WordsCase
{
    std::vector<std::string> words;
    bool accepted;
};

TEST(ScriptWordsTest, ConditionArgumentsAreCheckedWhenRead)
{
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    const WordsCase cases[] = {
        {{"tutorial-step", "0"}, true},
        {{"tutorial-step", "10"}, true},
        {{"tutorial-step", "7"}, true},
        {{"tutorial-step", "11"}, false},
        {{"tutorial-step", "-1"}, false},
        {{"tutorial-step", "1x"}, false},
        {{"tutorial-step", "x"}, false},
        {{"tutorial-step", ""}, false},
        {{"tutorial-step"}, false},
        {{"tutorial-step", "1", "2"}, false},
        {{"tutorial-tip", "10"}, true},
        {{"tutorial-tip", "11"}, false},
        {{"tutorial-tip"}, false},
        {{"catch-ready"}, true},
        {{"catch-ready", "now"}, false},
        {{"bite"}, true},
        {{"hooked", "fish"}, false},
        {{"line-broken", "now"}, false},
        {{"page", "0"}, true},
        {{"page", "-1"}, true},
        {{"page", "28", "details"}, true},
        {{"page", "0", "4"}, true},
        {{"page", "-2"}, false},
        {{"page", "100"}, false},
        {{"page", "3", "detail"}, false},
        {{"page", "0", "10"}, false},
        {{"page"}, false},
        {{"client", "login", "conditions"}, true},
        {{"client", "login"}, true},
        {{"client", "edit"}, true},
        {{"client", "chat", "colours"}, true},
        {{"client", "edit", "main"}, false},
        {{"client", "login", "inbox"}, false},
        {{"client", "lobby"}, false},
        {{"client"}, false},
        {{"catalogue", "whats-new"}, true},
        {{"catalogue", "games", "game"}, true},
        {{"catalogue", "top-deals", "deal"}, true},
        {{"catalogue", "games", "deal"}, false},
        {{"catalogue", "for-you", "game"}, false},
        {{"catalogue", "store"}, false},
        {{"catalogue"}, false},
        {{"catalogue-updated"}, true},
        {{"catalogue-updated", "now"}, false},
        {{"leaderboard", "0"}, true},
        {{"leaderboard", "2"}, true},
        {{"leaderboard", "3"}, false},
        {{"leaderboard"}, false},
        {{"keyboard", "shown"}, true},
        {{"keyboard", "hidden"}, true},
        {{"keyboard", "up"}, false},
        {{"keyboard"}, false},
        {{"keyboard", "shown", "hidden"}, false},
    };
    for (const WordsCase& c : cases)
    {
        std::string what;
        const bool made = static_cast<bool>(vocabulary.makeCondition(c.words, what));
        const std::string line = c.words.size() > 1 ? c.words[0] + " " + c.words[1] : c.words[0];
        EXPECT_EQ(made, c.accepted) << line;
        EXPECT_EQ(what.empty(), c.accepted) << line << ": " << what;
    }
}

TEST(ScriptWordsTest, OnlineWordsHoldNothingWhileTheClientAndTheCatalogueAreClosed)
{
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{{"client", "login"},
                                                                                       {"client", "login", "login"},
                                                                                       {"catalogue", "best-sellers"},
                                                                                       {"catalogue-updated"},
                                                                                       {"leaderboard", "2"}})
    {
        std::string what;
        const host::ScriptVocabulary::Condition condition = vocabulary.makeCondition(words, what);
        ASSERT_TRUE(condition) << words[0] << ": " << what;
        EXPECT_FALSE(condition()) << words[0];
    }
}

TEST(ScriptWordsTest, AnglerWordsHoldNothingWithoutAnAngler)
{
    ASSERT_EQ(CSingletonFast<CPlayer>::s_instance, nullptr);
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    for (const char* word : {"bite", "hooked", "line-broken", "fish-at-boat", "catch-ready"})
    {
        std::string what;
        const host::ScriptVocabulary::Condition condition = vocabulary.makeCondition({word}, what);
        ASSERT_TRUE(condition) << word << ": " << what;
        EXPECT_FALSE(condition()) << word;
    }

    std::string what;
    std::unique_ptr<host::ScriptGesture> tap = vocabulary.makeGesture({"tap-fish"}, what);
    ASSERT_NE(tap, nullptr) << what;
    host::PlatformEvents queue;
    std::string failure;
    EXPECT_EQ(tap->poll(0, queue, failure), host::ScriptGesture::Progress::Failed);
    EXPECT_EQ(failure, "the angler is not reeling");
}

TEST(ScriptWordsTest, TheGameTakesNoTouchesWhileAMenusButtonsAppear)
{
    // The screens' words hold only while the game takes touches: a menu whose buttons appear one
    // by one takes none until the last has shown, so a wait for it must hold until then.
    HUD* hud = new HUD();
    CSingletonFast<HUD>::s_instance = hud;
    HUD::Button* buttons[2];
    for (int i = 0; i < 2; ++i)
        buttons[i] = hud->AddButton(irr::core::rect<int>(0, 40 * i, 100, 40 * i + 30), nullptr, 0, 0, -1, -1, nullptr,
                                    0, 0, 255, 0, 0);
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    EXPECT_TRUE(vocabulary.takesTouches());

    MenuServices::InitButtonsAnim(2, buttons);
    EXPECT_FALSE(vocabulary.takesTouches());
    // Sprite-less buttons show at once, one an update.
    MenuServices::UpdateButtons(2, buttons);
    EXPECT_TRUE(buttons[0]->m_enabled);
    EXPECT_FALSE(vocabulary.takesTouches());
    MenuServices::UpdateButtons(2, buttons);
    EXPECT_TRUE(vocabulary.takesTouches());

    // A screen left while its buttons appear holds nothing back once its buttons are gone.
    MenuServices::InitButtonsAnim(2, buttons);
    EXPECT_FALSE(vocabulary.takesTouches());
    hud->RemoveEverything();
    EXPECT_TRUE(vocabulary.takesTouches());
    delete hud;
    CSingletonFast<HUD>::s_instance = nullptr;
}

TEST(ScriptWordsTest, ReelGestureStepsAreCheckedWhenRead)
{
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    const WordsCase cases[] = {
        {{"reel-until", "bite"}, true},
        {{"reel-until"}, false},
        {{"reel-at", "0", "bite"}, true},
        {{"reel-at", "90", "angler", "PSRetrieve"}, true},
        {{"reel-at", "91", "bite"}, false},
        {{"reel-at", "-1", "bite"}, false},
        {{"reel-at", "2.5", "bite"}, false},
        {{"reel-at", "bite"}, false},
        {{"reel-at", "20"}, false},
        {{"reel-at"}, false},
        {{"fight-at", "20", "angler", "PSRetrieve"}, true},
        {{"fight-at", "20", "tutorial-step", "11"}, false},
        {{"fight-at", "20", "nothing"}, false},
    };
    for (const WordsCase& c : cases)
    {
        std::string what;
        const bool made = static_cast<bool>(vocabulary.makeGesture(c.words, what));
        std::string line;
        for (const std::string& word : c.words)
            line += word + " ";
        EXPECT_EQ(made, c.accepted) << line;
        EXPECT_EQ(what.empty(), c.accepted) << line << ": " << what;
    }
}

// The handle's angle of a touch, in degrees counter-clockwise on the landscape screen.
double HandleAngle(const host::Touch& touch)
{
    float cx = 0.f, cy = 0.f;
    CPlayer::GetReelCentre(cx, cy);
    // Portrait (x, y) is landscape (y, 320 - x).
    return std::atan2(cy - (320.0 - touch.x), touch.y - cx) * 180.0 / 3.14159265358979323846;
}

TEST(ScriptWordsTest, ReelGesturesTurnTheHandleByTheirStepAndLiftTheFingerWhenMet)
{
    struct StepCase
    {
        const char* word;
        const char* step;
        double degrees;
    };
    for (const StepCase& c : {StepCase{"reel-until", nullptr, 12.0}, StepCase{"reel-at", "30", 30.0},
                              StepCase{"reel-at", "0", 0.0}, StepCase{"fight-at", "7", 7.0}})
    {
        host::ScriptVocabulary vocabulary;
        RegisterScriptWords(vocabulary);
        bool met = false;
        vocabulary.addCondition("met", [&met](const std::vector<std::string>&, std::string&)
                                { return host::ScriptVocabulary::Condition([&met]() { return met; }); });
        std::vector<std::string> words = {c.word};
        if (c.step)
            words.push_back(c.step);
        words.push_back("met");
        std::string what;
        std::unique_ptr<host::ScriptGesture> gesture = vocabulary.makeGesture(words, what);
        ASSERT_NE(gesture, nullptr) << c.word << ": " << what;

        host::PlatformEvents queue;
        std::string failure;
        std::vector<host::PlatformEvent> touches;
        uint64_t now = 0;
        auto frame = [&]()
        {
            const host::ScriptGesture::Progress progress = gesture->poll(now, queue, failure);
            host::PlatformEvent event;
            while (queue.popDue(UINT64_MAX, event))
            {
                // Without a hooked fish, fighting leaves the device level.
                if (event.kind == host::EventKind::Acceleration)
                    EXPECT_EQ(event.acceleration.y, 0.f) << c.word;
                else
                    touches.push_back(event);
            }
            now += 33;
            return progress;
        };
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(frame(), host::ScriptGesture::Progress::Running) << c.word << ": " << failure;
        met = true;
        ASSERT_EQ(frame(), host::ScriptGesture::Progress::Done) << c.word << ": " << failure;

        ASSERT_EQ(touches.size(), 5u) << c.word;
        EXPECT_EQ(touches[0].touch.phase, host::TouchPhase::Began) << c.word;
        EXPECT_NEAR(HandleAngle(touches[0].touch), 45.0, 0.01) << c.word;
        for (size_t i = 1; i < 4; ++i)
        {
            EXPECT_EQ(touches[i].touch.phase, host::TouchPhase::Moved) << c.word;
            EXPECT_NEAR(HandleAngle(touches[i].touch) - HandleAngle(touches[i - 1].touch), c.degrees, 0.01) << c.word;
            EXPECT_EQ(touches[i].touch.previousX, touches[i - 1].touch.x) << c.word;
        }
        EXPECT_EQ(touches[4].touch.phase, host::TouchPhase::Ended) << c.word;
    }
}
// The handle's turn in each frame of a reel gesture over a condition that never holds, played at
// the frames' times (the first puts the finger on the handle), by an angler with or without a
// hooked fish (which neither pulls nor holds the line taut).
std::vector<double> HandleTurns(const std::vector<std::string>& words, const std::vector<uint64_t>& frames, bool hooked)
{
    Fish fish;
    CPlayer* angler = new CPlayer();
    angler->m_hookedFish = hooked ? &fish : nullptr;
    angler->m_lineSlack = 0.5f;
    CSingletonFast<CPlayer>::s_instance = angler;
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    vocabulary.addCondition("never", [](const std::vector<std::string>&, std::string&)
                            { return host::ScriptVocabulary::Condition([]() { return false; }); });
    std::string what;
    std::unique_ptr<host::ScriptGesture> gesture = vocabulary.makeGesture(words, what);
    EXPECT_NE(gesture, nullptr) << what;
    std::vector<host::PlatformEvent> touches;
    host::PlatformEvents queue;
    std::string failure;
    for (size_t i = 0; gesture && i < frames.size(); ++i)
    {
        EXPECT_EQ(gesture->poll(frames[i], queue, failure), host::ScriptGesture::Progress::Running) << failure;
        host::PlatformEvent event;
        while (queue.popDue(UINT64_MAX, event))
            if (event.kind == host::EventKind::Touch)
                touches.push_back(event);
    }
    CSingletonFast<CPlayer>::s_instance = nullptr;
    angler->m_hookedFish = nullptr;
    delete angler;
    std::vector<double> turns;
    for (size_t i = 1; i < touches.size(); ++i)
    {
        EXPECT_EQ(touches[i].touch.phase, host::TouchPhase::Moved);
        double turn = HandleAngle(touches[i].touch) - HandleAngle(touches[i - 1].touch);
        turns.push_back(turn + (turn <= -180.0 ? 360.0 : turn > 180.0 ? -360.0 : 0.0));
    }
    return turns;
}

// The step is degrees a frame at the game's 30 frames a second. While a fish is hooked the handle
// turns as far each second whatever the frames: slower frames turn it further each, as a player's
// finger does, and the virtual clock's frames (33 or 34 whole milliseconds) by the step exactly.
// Before a fish is hooked every frame turns it by the step, since the game moves the lure by a
// frame's turn for the frame's length.
TEST(ScriptWordsTest, WhileAFishIsHookedTheReelGesturesTurnTheHandleAsFarEachSecondAtAnyFrameRate)
{
    struct RateCase
    {
        const char* what;
        double framesASecond; // frame k comes at whole millisecond floor(k * 1000 / rate)
    };
    const RateCase cases[] = {
        {"the virtual clock's 30 fps", 30.0}, {"25 fps", 25.0}, {"12 fps", 12.0}, {"10 fps", 10.0}};
    for (const char* word : {"reel-at", "fight-at"})
        for (const RateCase& c : cases)
            for (const bool hooked : {true, false})
            {
                SCOPED_TRACE(std::string(word) + " at " + c.what + (hooked ? ", hooked" : ", nothing hooked"));
                std::vector<uint64_t> frames;
                for (int k = 0; k <= static_cast<int>(3 * c.framesASecond); ++k)
                    frames.push_back(5000 + static_cast<uint64_t>(k * 1000 / c.framesASecond));
                const std::vector<double> turns = HandleTurns({word, "20", "never"}, frames, hooked);
                ASSERT_EQ(turns.size(), frames.size() - 1);
                double turned = 0.0;
                for (size_t i = 0; i < turns.size(); ++i)
                {
                    if (!hooked || c.framesASecond == 30.0)
                    {
                        EXPECT_NEAR(turns[i], 20.0, 0.01) << "frame " << i + 1;
                    }
                    turned += turns[i];
                }
                // Hooked, 20 degrees a frame at 30 frames a second: 600 degrees a second.
                if (hooked)
                {
                    EXPECT_NEAR(turned / ((frames.back() - frames.front()) / 1000.0), 600.0, 6.0);
                }
            }
}

// However long a frame, the handle turns by at most 90 degrees in it, well short of the half turn
// that would read as a turn backwards.
TEST(ScriptWordsTest, AStalledFrameTurnsTheHandleByAtMostAQuarterTurn)
{
    const std::vector<double> turns = HandleTurns({"fight-at", "30", "never"}, {1000, 1033, 1533}, true);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NEAR(turns[0], 30.0, 0.01);
    EXPECT_NEAR(turns[1], 90.0, 0.01);
}
// Typed text reaches the name field only while the keyboard is up: "keyboard shown" holds then,
// "keyboard hidden" once it is down again.
TEST(ScriptWordsTest, TheKeyboardWordsFollowTheOnScreenKeyboard)
{
    host::ScriptVocabulary vocabulary;
    RegisterScriptWords(vocabulary);
    std::string what;
    const host::ScriptVocabulary::Condition shown = vocabulary.makeCondition({"keyboard", "shown"}, what);
    const host::ScriptVocabulary::Condition hidden = vocabulary.makeCondition({"keyboard", "hidden"}, what);
    ASSERT_TRUE(shown && hidden) << what;
    for (const bool up : {true, false})
    {
        host::Record::setKeyboardVisible(up);
        EXPECT_EQ(shown(), up);
        EXPECT_EQ(hidden(), !up);
    }
}

// The jerk's samples as the game reads them, the latest one in each frame. On the virtual clock's
// frames they come at their times, three frames apart; at 10 frames a second each is still the
// latest for two frames, so that a fish whose update is passed over in one of them reads the jolt
// in the other.
TEST(ScriptWordsTest, TheJerksJoltIsTheLatestSampleForTwoFramesAtAnyFrameRate)
{
    const host::TiltGesture jerk = host::UpwardJerk(0);
    for (const double framesASecond : {30.0, 10.0})
    {
        SCOPED_TRACE(framesASecond);
        host::ScriptVocabulary vocabulary;
        RegisterScriptWords(vocabulary);
        std::string what;
        std::unique_ptr<host::ScriptGesture> gesture = vocabulary.makeGesture({"jerk"}, what);
        ASSERT_NE(gesture, nullptr) << what;
        host::PlatformEvents queue;
        std::string failure;
        std::vector<uint64_t> sampleFrames; // the frame each sample came in
        std::vector<host::Acceleration> read;
        host::ScriptGesture::Progress progress = host::ScriptGesture::Progress::Running;
        const uint64_t start = 2000;
        for (int k = 0; progress == host::ScriptGesture::Progress::Running && k < 100; ++k)
        {
            progress = gesture->poll(start + static_cast<uint64_t>(k * 1000 / framesASecond), queue, failure);
            host::PlatformEvent event;
            while (queue.popDue(UINT64_MAX, event))
            {
                sampleFrames.push_back(static_cast<uint64_t>(k));
                read.push_back(event.acceleration);
            }
        }
        ASSERT_EQ(progress, host::ScriptGesture::Progress::Done);
        ASSERT_EQ(read.size(), jerk.samples.size());
        for (size_t i = 0; i < read.size(); ++i)
        {
            EXPECT_EQ(read[i].z, jerk.samples[i].acceleration.z) << i;
            if (framesASecond == 30.0)
            {
                // The first frame at or after the sample's time.
                EXPECT_EQ(sampleFrames[i], (jerk.samples[i].timeMillis * 30 + 999) / 1000) << i;
            }
            if (i > 0)
            {
                EXPECT_GE(sampleFrames[i] - sampleFrames[i - 1], 2u) << i;
            }
        }
    }
}
// A fight whose fish is lost fails the script at once, saying how, rather than reeling on for ten
// minutes towards a condition that can no longer hold.
TEST(ScriptWordsTest, FightingFailsAtOnceWhenTheFishIsLost)
{
    for (const bool broken : {true, false})
    {
        SCOPED_TRACE(broken ? "the line broke" : "the fish got away");
        Fish fish;
        CPlayer* angler = new CPlayer();
        angler->m_lineSlack = 0.5f;
        CSingletonFast<CPlayer>::s_instance = angler;
        host::ScriptVocabulary vocabulary;
        RegisterScriptWords(vocabulary);
        std::string what;
        std::unique_ptr<host::ScriptGesture> gesture =
            vocabulary.makeGesture({"fight-at", "20", "angler", "PSRetrieve"}, what);
        ASSERT_NE(gesture, nullptr) << what;
        host::PlatformEvents queue;
        std::string failure;
        // Nothing on the line yet, then the fish, then (the line broken or not) none again.
        EXPECT_EQ(gesture->poll(1000, queue, failure), host::ScriptGesture::Progress::Running);
        angler->m_hookedFish = &fish;
        EXPECT_EQ(gesture->poll(1033, queue, failure), host::ScriptGesture::Progress::Running);
        angler->m_lineBroken = broken;
        EXPECT_EQ(gesture->poll(1066, queue, failure), host::ScriptGesture::Progress::Running);
        angler->m_hookedFish = nullptr;
        angler->m_lineBroken = false;
        EXPECT_EQ(gesture->poll(1100, queue, failure), host::ScriptGesture::Progress::Failed);
        EXPECT_EQ(failure, broken ? "the line broke" : "the fish got away");
        CSingletonFast<CPlayer>::s_instance = nullptr;
        delete angler;
    }
}
} // namespace
