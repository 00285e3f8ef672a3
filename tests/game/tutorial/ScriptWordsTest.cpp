// The game's script words as a script reads them: the tutorial step's number, the reel gestures'
// step, the online screens' names and the words that take no arguments are checked when the script
// is read, the angler's and the online screens' words hold nothing true while there is none, and the reel gestures turn
// the handle by their step.
#include "ScriptWords.h"

#include "Actors/CPlayer.h"
#include "HUD/HUD.h"
#include "Menus/MenuServices.h"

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
} // namespace
