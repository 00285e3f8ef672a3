// A player who knows the game only from its screen: it looks at the window's pixels, decides from
// what it sees there (buttons, the tip box, the reel, the tension gauge, the fight's arrows, the
// catch panel) and answers with the X server's mouse and keys at a person's pace, as someone who
// has played the lesson once would. It never reads the program's state, output or script words.
//
// It plays the lesson from the title screen to the catch kept, then a free trip at the lesson's spot
// until a fish is kept, and times each step between the milestones a person would notice.
#pragma once

#include "support/ScreenLook.h"

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace test_support
{
class PlayerAtWindow;

class ScreenPlayer
{
public:
    struct Step
    {
        std::string name;
        bool passed = false;
        double seconds = 0.0;
    };

    //! Plays at the window the hands act on; running tells whether the program still runs. Each
    //! step gives up after stepLimit; a picture of the screen at each step's end goes to
    //! shotsDir/<n>-<step>.png (none when shotsDir is empty).
    ScreenPlayer(PlayerAtWindow& hands, std::function<bool()> running, std::string shotsDir,
                 std::chrono::seconds stepLimit);

    //! From the title screen to the lesson's catch kept; false at the first step that failed.
    bool playLesson();
    //! After the lesson: past its pop-ups and question, a trip at the same spot until a fish is
    //! kept; false at the first step that failed.
    bool playFreeTrip();

    //! The steps played so far, in order, the failed one last.
    const std::vector<Step>& steps() const { return m_steps; }

private:
    using Clock = std::chrono::steady_clock;

    ScreenLook look();
    //! Ends the current step: its time since the last step ended, its picture.
    bool endStep(const std::string& name, bool passed);
    //! Whether the current step is past its limit or the program ended.
    bool outOfTime();
    //! A person's reaction: 300 to 800 ms.
    void react();
    //! The reaction to what the person waits for, a bite or the fish at the boat: 200 to 400 ms.
    void reactPrimed();
    void pause(int millis);

    //! Acts until the screen shows what done finds, act called between looks; false on the step's
    //! limit.
    bool until(const std::function<bool(const ScreenLook&)>& done, const std::function<void(const ScreenLook&)>& act);

    // The front end.
    bool passTitle();
    bool choosePlay();
    bool nameTheAngler();
    bool acceptTheLessonAndGo();
    bool chooseTheSpot();
    bool reachThePlay();
    bool pastPopUps();

    // Play at the spot: cast, draw a bite, fight, land and keep.
    bool fishUntilKept(const std::string& prefix);
    bool cast();
    //! Reels and follows tips until a bite shows the tension gauge; back at the cast view (the lure
    //! came home), false with castAgain set.
    bool drawABite(bool& castAgain);
    //! Strikes and fights until the catch panel shows, atBoat called when the fish first comes to
    //! the boat; a lost fish sets lost.
    bool fight(bool& lost, const std::function<void()>& atBoat);
    bool keep();

    // Hands on the reel: circles it by the angle, or lets go.
    void reelFor(int millis);
    void letGoOfTheReel();
    //! A key pressed and released as a person does, held for a moment.
    void pressKey(unsigned long keysym);
    void holdArrow(unsigned long keysym);
    //! Clicks the fish most visible in the water; false when none shows.
    bool clickAFish(const ScreenLook& seen);
    //! With a shots folder: a line of what the player read and did in shotsDir/trace.txt, and the
    //! look it read, as shotsDir/look-<seconds>.png, at most every few seconds.
    void note(const ScreenLook& seen, const std::string& line);

    PlayerAtWindow& m_hands;
    std::function<bool()> m_running;
    std::string m_shotsDir;
    std::chrono::seconds m_stepLimit;
    std::vector<Step> m_steps;
    Clock::time_point m_stepStart;
    Clock::time_point m_started;
    Clock::time_point m_lastLookSaved;
    std::mt19937 m_random;
    bool m_reeling = false;
    double m_reelAngle = 45.0;
    unsigned long m_heldArrow = 0;
};

} // namespace test_support
