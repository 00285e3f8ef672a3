#include "ScriptWords.h"

#include "Actors/CPlayer.h"
#include "Actors/Fish.h"
#include "Actors/PSReeling.h"
#include "Actors/PSTakeFish.h"
#include "Actors/PSTurning.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "GameStates/GSGame.h"
#include "HUD/HUD.h"
#include "Menus/GSFishingDiary.h"
#include "Menus/GSFishingGuide.h"
#include "Menus/GSHelp.h"
#include "Menus/GSOnlineLeaderBoard.h"
#include "Menus/GSPDA.h"
#include "Menus/GSTackle.h"
#include "Menus/MenuServices.h"
#include "Online/QuorvoManager.h"
#include "OnlineScriptWords.h"
#include "Tutorial/Tutorial.h"

#include "Device.h"
#include "GlobalServices.h"
#include "host/KeyTilt.h"
#include "host/Record.h"
#include "host/ScriptedCast.h"
#include "host/TiltGestures.h"

#include "ISceneNode.h"
#include "MyPlayerLeaderboard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

namespace
{
using Condition = host::ScriptVocabulary::Condition;
using Arguments = std::vector<std::string>;

CPlayer* Angler()
{
    return CSingletonFast<CPlayer>::s_instance;
}

// A whole number from low to high, the whole word.
bool ParseNumber(const std::string& word, int low, int high, int& number)
{
    const char* end = word.data() + word.size();
    const auto result = std::from_chars(word.data(), end, number);
    return result.ec == std::errc() && result.ptr == end && number >= low && number <= high;
}

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

// The machine's top state (the game's screen or the angler's state), when it is of type T.
template <class T, class Machine> T* TopStateAs(Machine* machine)
{
    return machine && *machine->TopName() != '\0' ? dynamic_cast<T*>(machine->GetCurrentState()) : nullptr;
}

// Why the last "page" wait cannot hold on the screen on top ("" when it can), for the report of a
// wait that ran out.
std::string& PageMisfit()
{
    static std::string misfit;
    return misfit;
}

// Notes that the screen on top has no such thing as the wait asks for; the wait cannot hold.
bool Misfit(const char* what)
{
    PageMisfit() = std::string("page: ") + what;
    return false;
}

// Whether the top screen shows the page, at rest: the help's page (its counter less one), the
// guide's species (details: its description), the diary's page, the shop's category (-1 its
// overview; family: the lure family shown) or the PDA's page. Another screen shows no page. A
// detail or lure family asked of a screen that has none never holds, rather than being ignored.
bool ShowsPage(int page, bool details, int family)
{
    PageMisfit().clear();
    const bool plain = !details && family < 0;
    if (const GSHelp* help = TopStateAs<GSHelp>(Game()))
        return !plain ? Misfit("the help's pages have no details or lure families")
                      : help->m_subState == GSHelp::MODE_PAGES && help->m_globalPage == page && help->m_scrollX == 240;
    if (const GSFishingGuide* guide = TopStateAs<GSFishingGuide>(Game()))
        return family >= 0 ? Misfit("the guide's species have no lure families")
                           : guide->m_currentSpecies == page && (guide->m_showDescription != 0) == details &&
                                 guide->m_scrollX == GSFishingGuide::kRestX;
    if (const GSFishingDiary* diary = TopStateAs<GSFishingDiary>(Game()))
        return !plain ? Misfit("the diary's pages have no details or lure families") : diary->m_page == page;
    if (const GSTackle* shop = TopStateAs<GSTackle>(Game()))
        return details ? Misfit("the shop's categories have no details")
                       : shop->m_category == page && !shop->m_selecting && (family < 0 || shop->m_lureFamily == family);
    if (const GSPDA* pda = TopStateAs<GSPDA>(Game()))
        return !plain ? Misfit("the PDA's pages have no details or lure families") : pda->Page() == page;
    return false;
}

// Why the game takes no touches at this moment ("" when it takes them): something on screen holds
// them back for a while, so a tap now would be lost. Screens that take none at all (loading, a
// request under way) hold nothing back here: a wait for them holds as soon as they show.
std::string TouchesHeldBack()
{
    if (MenuServices::ButtonsAppearing())
        return "the menu's buttons are still appearing";
    return OnlineTouchesHeldBack();
}

// The online leaderboard on top, showing the rows of the board (0 total weight, 1 this week's,
// 2 the biggest fish) that its last request brought.
bool ShowsBoardRows(int board)
{
    const GSOnlineLeaderBoard* shown = TopStateAs<GSOnlineLeaderBoard>(Game());
    const QuorvoManager* manager = CSingleton<QuorvoManager>::s_instance;
    return shown && manager && shown->m_board == board && shown->m_rankingRequested && shown->m_leaderboard &&
           manager->m_requestState == QuorvoManager::REQUEST_DONE && shown->m_leaderboard->getLeaderboardSize() > 0;
}

// The leaderboard's state, for the report of a wait that ran out; "" when it is not on top.
std::string DescribeBoard()
{
    const GSOnlineLeaderBoard* shown = TopStateAs<GSOnlineLeaderBoard>(Game());
    if (!shown)
        return "";
    const QuorvoManager* manager = CSingleton<QuorvoManager>::s_instance;
    return "\nleaderboard: board " + std::to_string(shown->m_board) + ", request " +
           std::to_string(manager ? manager->m_requestState : -1) + ", rows " +
           std::to_string(shown->m_leaderboard ? shown->m_leaderboard->getLeaderboardSize() : -1);
}

// Why the angler cannot take a cast now ("" when it can): it aims (PSTurning), turned to its aim
// and past the first aim's glide, as its cast check asks.
std::string CastHeldBack()
{
    CPlayer* angler = Angler();
    const PSTurning* turning = TopStateAs<PSTurning>(angler);
    if (!turning)
        return "the angler is not aiming";
    if (angler->m_cameraGlide)
        return "the camera still glides to the first aim";
    if (!turning->m_aligned)
        return "the angler still turns to its aim";
    return "";
}

// A gesture that waits until the game can take it, then plays. Fails after kLongestHold frames.
class HeldGesture : public host::ScriptGesture
{
public:
    HeldGesture(std::unique_ptr<host::ScriptGesture> gesture, std::string (*heldBack)())
        : m_gesture(std::move(gesture)), m_heldBack(heldBack)
    {
    }

    Progress poll(uint64_t now, host::PlatformEvents& queue, std::string& failure) override
    {
        if (!m_playing)
        {
            const std::string why = m_heldBack();
            if (!why.empty())
                return ++m_held > kLongestHold ? (failure = why, Progress::Failed) : Progress::Running;
            m_playing = true;
        }
        return m_gesture->poll(now, queue, failure);
    }

private:
    static constexpr int kLongestHold = 1800;
    std::unique_ptr<host::ScriptGesture> m_gesture;
    std::string (*m_heldBack)();
    bool m_playing = false;
    int m_held = 0;
};

// Plays a tilt gesture's samples from the frame it starts, at their times, one a frame, and each the
// device's latest for at least kFramesEach frames. The game reads the latest sample in each update,
// and a fish's update may be passed over in a frame (when another fish leaves the active ones
// during the update): a strike's jolt shown for a single frame could then go unread, as it would at
// 10 frames a second, where the samples' 100 ms steps are a frame each. Frames that keep up (three
// to a step at 30 a second) play the samples at their times as ever.
class SteadySamples : public host::ScriptGesture
{
public:
    explicit SteadySamples(const host::TiltGesture& gesture) : m_samples(gesture.samples) {}

    Progress poll(uint64_t now, host::PlatformEvents& queue, std::string&) override
    {
        if (!m_started)
            m_started = true, m_start = now;
        ++m_framesShown;
        if (m_next < m_samples.size() && m_start + m_samples[m_next].timeMillis <= now && m_framesShown >= kFramesEach)
        {
            host::PlatformEvent event;
            event.kind = host::EventKind::Acceleration;
            event.timeMillis = now;
            event.acceleration = m_samples[m_next++].acceleration;
            queue.push(event);
            m_framesShown = 0;
        }
        return m_next < m_samples.size() ? Progress::Running : Progress::Done;
    }

private:
    static constexpr int kFramesEach = 2;
    std::vector<host::TiltSample> m_samples;
    size_t m_next = 0;
    bool m_started = false;
    uint64_t m_start = 0;
    int m_framesShown = kFramesEach - 1; //!< frames the last sample has been the latest
};

// A condition that takes no arguments.
host::ScriptVocabulary::ConditionMaker NoArguments(std::function<bool()> test)
{
    return [test](const Arguments& args, std::string& what)
    {
        if (!args.empty())
            return what = "takes no arguments", Condition();
        return Condition(test);
    };
}

// A condition without arguments from a test of the angler (false while there is none).
host::ScriptVocabulary::ConditionMaker AnglerFlag(bool (*test)(const CPlayer&))
{
    return NoArguments([test]() { return Angler() && test(*Angler()); });
}

// Circles the reel from the grab angle (a step of 0 holds the finger still on the handle) until the
// condition holds; then lifts the finger. The step is degrees a frame at the game's frame rate.
// Before a fish is hooked the handle turns by the step each frame, however long: the game moves the
// lure by a frame's turn as a speed, for the frame's length, so the lure keeps its pace at any frame
// rate. While a fish is hooked the finger keeps the step's pace in time, as a player's does: the
// fight turns the fish and eases its push by each frame's turn, so slower frames take bigger turns
// for the fish to come round as soon. A frame that comes within the clock's millisecond of the
// game's frame period (every frame on the virtual clock) turns the handle by the step, a longer or
// shorter one by the step for each frame period it took (at most kMostPerFrame).
//
// Countering, it also tilts the device left or right against the hooked fish's pull while the fish
// pulls, as the arrow on the fight's gauge asks, lets go of the reel while the slack gauge reads the
// line nearly taut (see Ease), and lets the device back to rest when the condition holds. Fails when
// the fish it fought is lost before the condition holds, and after ten minutes.
class ReelUntil : public host::ScriptGesture
{
public:
    ReelUntil(Condition until, float step, bool counter) : m_until(std::move(until)), m_step(step), m_counter(counter)
    {
    }

    Progress poll(uint64_t now, host::PlatformEvents& queue, std::string& failure) override
    {
        if (!m_started)
            m_started = true, m_start = now;
        const bool met = m_met || m_until();
        m_met = met;
        if (!met && now - m_start > kLongestMillis)
            return failure = "not met after 600 s of reeling", Progress::Failed;
        if (m_counter && !met && FishLost())
            return failure = m_lineBroke ? "the line broke" : "the fish got away", Progress::Failed;
        if (m_counter)
        {
            Tilt(now, met, queue);
            Ease();
        }
        const bool lift = met || m_easing;
        if (m_down || !lift)
            Turn(now, lift, queue);
        return met && !m_down && !m_tilted ? Progress::Done : Progress::Running;
    }

private:
    // Whether the fish fought so far is off the line (the angler aims again), noting a broken line.
    bool FishLost()
    {
        const CPlayer* angler = Angler();
        const bool onLine = angler && angler->m_hookedFish;
        m_lineBroke = m_lineBroke || (onLine && angler->m_lineBroken);
        const bool lost = m_fought && !onLine;
        m_fought = m_fought || onLine;
        return lost;
    }

    // While the gauge reads the line nearly taut the finger leaves the reel, and takes the handle
    // again once the slack is back.
    void Ease()
    {
        const CPlayer* angler = Angler();
        const float slack = angler && angler->m_hookedFish ? angler->m_lineSlack : 1.f;
        if (slack <= kEaseBelow)
            m_easing = true;
        else if (slack >= kReelAgainAbove)
            m_easing = false;
    }

    // The degrees the handle turns in a frame that came `elapsed` milliseconds after the last.
    float StepFor(uint64_t elapsed) const
    {
        const CPlayer* angler = Angler();
        const double periods = static_cast<double>(elapsed) / kFrameMillis;
        if (!angler || !angler->m_hookedFish || std::fabs(periods - 1.0) * kFrameMillis < 1.0)
            return m_step;
        return std::min(static_cast<float>(m_step * periods), kMostPerFrame);
    }

    // One frame of the finger on the reel: down, moved by the step, or lifted.
    void Turn(uint64_t now, bool met, host::PlatformEvents& queue)
    {
        host::PlatformEvent event;
        event.timeMillis = now;
        host::Touch& touch = event.touch;
        touch.phase = met ? host::TouchPhase::Ended : m_down ? host::TouchPhase::Moved : host::TouchPhase::Began;
        if (!met && m_down)
            m_degrees += StepFor(now - m_lastTurn);
        m_lastTurn = now;
        float cx = 0.f, cy = 0.f;
        CPlayer::GetReelCentre(cx, cy);
        const double a = m_degrees * 3.14159265358979323846 / 180.0;
        const float x = cx + kRadius * static_cast<float>(std::cos(a));
        const float y = cy - kRadius * static_cast<float>(std::sin(a));
        // Landscape (x, y) is portrait (320 - y, x).
        touch.x = 320.f - y;
        touch.y = x;
        touch.previousX = m_down ? m_lastX : touch.x;
        touch.previousY = m_down ? m_lastY : touch.y;
        m_lastX = touch.x;
        m_lastY = touch.y;
        queue.push(event);
        m_down = !met;
    }

    // The device's samples for the frame: tilted towards the side that counters the fish's pull,
    // level while it does not pull and once the condition holds.
    void Tilt(uint64_t now, bool met, host::PlatformEvents& queue)
    {
        const CPlayer* angler = Angler();
        const Fish* fish = angler ? angler->m_hookedFish : nullptr;
        const float pull = met || !fish ? 0.f : fish->m_pullSpeed;
        // A fish pulling to the left of the screen (pull < 0) is countered by rolling the device to
        // the right as the screen is seen, in either landscape, as a player holding the arrow keys does.
        m_tilt.setOrientation(Device::s_instance ? Device::s_instance->GetCurrentOrientation() : 3);
        m_tilt.setKey(host::KeyTilt::Right, pull < 0.f);
        m_tilt.setKey(host::KeyTilt::Left, pull > 0.f);
        m_tilt.poll(now, queue);
        m_tilted = m_tilt.reading().y != 0.f;
    }

    static constexpr uint64_t kLongestMillis = 600000;
    //! The game's frame period (30 frames a second), which the step's degrees a frame count in.
    static constexpr double kFrameMillis = 1000.0 / 30.0;
    //! The most a frame turns, the largest step: well under the half turn past which a turn would
    //! read as one backwards.
    static constexpr float kMostPerFrame = 90.f;
    static constexpr float kRadius = 60.f;
    static constexpr float kEaseBelow = 0.15f;
    static constexpr float kReelAgainAbove = 0.35f;
    Condition m_until;
    float m_step;
    bool m_counter;
    host::KeyTilt m_tilt;
    bool m_started = false;
    bool m_met = false;
    bool m_down = false;
    bool m_tilted = false;
    bool m_easing = false;
    bool m_fought = false;    //!< a fish was on the line
    bool m_lineBroke = false; //!< and broke it
    uint64_t m_start = 0;
    uint64_t m_lastTurn = 0; //!< the last frame the finger was on the reel
    float m_degrees = 45.f;
    float m_lastX = 0.f, m_lastY = 0.f;
};

// A reel gesture's words: [<degrees a frame>] <condition> [<argument> …]; the step is given to
// reel-at and fight-at (a whole number, 0 to 90), reel-until keeps 12.
host::ScriptVocabulary::GestureMaker ReelWords(const host::ScriptVocabulary* words, bool chosenStep, bool counter)
{
    return
        [words, chosenStep, counter](const Arguments& args, std::string& what) -> std::unique_ptr<host::ScriptGesture>
    {
        int step = 12;
        if (chosenStep)
        {
            const char* begin = args.empty() ? nullptr : args[0].data();
            const char* end = args.empty() ? nullptr : begin + args[0].size();
            const auto read = std::from_chars(begin, end, step);
            if (args.empty() || read.ec != std::errc() || read.ptr != end || step < 0 || step > 90)
                return what = "takes a step of 0 to 90 degrees a frame, then a condition", nullptr;
        }
        Condition until = words->makeCondition(Arguments(args.begin() + (chosenStep ? 1 : 0), args.end()), what);
        if (!until)
            return nullptr;
        return std::make_unique<ReelUntil>(std::move(until), static_cast<float>(step), counter);
    };
}

// A tap on the first fish the player sees where a touch opens its card (PSReeling::SeenFish: in its
// information area, its middle on the screen and clear of the reel and of the tutorial's box), while
// reeling: a touch that begins and ends there one frame apart. It waits up to ten seconds for such a
// fish; a fish hidden behind the reel or the box, or off the screen, is not tapped.
class TapFish : public host::ScriptGesture
{
public:
    Progress poll(uint64_t now, host::PlatformEvents& queue, std::string& failure) override
    {
        host::PlatformEvent event;
        event.timeMillis = now;
        if (m_down)
        {
            event.touch = m_touch;
            event.touch.phase = host::TouchPhase::Ended;
            queue.push(event);
            return Progress::Done;
        }
        if (!m_started)
            m_started = true, m_start = now;
        PSReeling* reeling = TopStateAs<PSReeling>(Angler());
        if (!reeling || !CSingletonFast<GSGame>::s_instance)
            return failure = "the angler is not reeling", Progress::Failed;
        irr::core::position2d<int> at;
        if (!reeling->SeenFish(at))
        {
            if (now - m_start > kLongestMillis)
                return failure = "no fish seen on the screen in its information area for 10 s", Progress::Failed;
            return Progress::Running;
        }
        // Landscape (x, y) is portrait (320 - y, x).
        m_touch.x = 320.f - static_cast<float>(at.Y);
        m_touch.y = static_cast<float>(at.X);
        m_touch.previousX = m_touch.x;
        m_touch.previousY = m_touch.y;
        event.touch = m_touch;
        queue.push(event);
        m_down = true;
        return Progress::Running;
    }

private:
    static constexpr uint64_t kLongestMillis = 10000;
    host::Touch m_touch;
    bool m_down = false;
    bool m_started = false;
    uint64_t m_start = 0;
};

} // namespace

void RegisterScriptWords(host::ScriptVocabulary& vocabulary)
{
    // The screens' words hold once the screen takes touches (TouchesHeldBack).
    vocabulary.setTakesTouches([]() { return TouchesHeldBack().empty(); });
    vocabulary.addScreenCondition("state",
                                  [](const Arguments& args, std::string& what)
                                  {
                                      if (args.size() != 1)
                                          return what = "state takes a game state's name", Condition();
                                      const std::string name = args[0];
                                      return Condition(
                                          [name]()
                                          {
                                              const AnglecrestGame* game = Game();
                                              return game && name == game->TopName();
                                          });
                                  });
    vocabulary.addCondition("angler",
                            [](const Arguments& args, std::string& what)
                            {
                                if (args.size() != 1)
                                    return what = "angler takes an angler state's name", Condition();
                                const std::string name = args[0];
                                return Condition([name]() { return Angler() && name == Angler()->TopName(); });
                            });
    // keyboard shown | hidden: the on-screen keyboard is up (typed text reaches its field) or down.
    vocabulary.addCondition("keyboard",
                            [](const Arguments& args, std::string& what)
                            {
                                if (args.size() != 1 || (args[0] != "shown" && args[0] != "hidden"))
                                    return what = "keyboard takes \"shown\" or \"hidden\"", Condition();
                                const bool shown = args[0] == "shown";
                                return Condition([shown]() { return host::Record::keyboardVisible() == shown; });
                            });
    vocabulary.addCondition("bite", AnglerFlag([](const CPlayer& p) { return p.m_hasBite; }));
    vocabulary.addCondition("hooked", AnglerFlag([](const CPlayer& p) { return p.m_isHooked; }));
    // The line held taut longer than it allows: the fight is lost.
    vocabulary.addCondition("line-broken", AnglerFlag([](const CPlayer& p) { return p.m_lineBroken; }));
    // The fish at the boat: the camera's approach has passed 175 while landing.
    vocabulary.addCondition("fish-at-boat", AnglerFlag(
                                                [](const CPlayer& p)
                                                {
                                                    const CCameraControl* camera = CCameraControl::s_instance;
                                                    return std::string(p.TopName()) == "PSRetrieve" && camera &&
                                                           camera->m_swingAngle > 175.f;
                                                }));
    // The catch scene waits for keep or release.
    vocabulary.addCondition("catch-ready", NoArguments(
                                               []()
                                               {
                                                   const PSTakeFish* take = TopStateAs<PSTakeFish>(Angler());
                                                   return take && take->m_keepButton && take->m_keepButton->m_visible &&
                                                          take->m_keepButton->m_enabled;
                                               }));
    // tutorial-step <n>: the step is current; tutorial-tip <n>: it runs with its box shown, neither
    // fading nor waiting to show; tutorial-done <n>: it was done (or passed over).
    const auto stepWord = [&vocabulary](const char* word, bool (*holds)(const Tutorial&, int))
    {
        vocabulary.addCondition(word,
                                [word, holds](const Arguments& args, std::string& what)
                                {
                                    int step = -1;
                                    if (args.size() != 1 || !ParseNumber(args[0], 0, 10, step))
                                        return what = std::string(word) + " takes a step, 0 to 10", Condition();
                                    return Condition(
                                        [step, holds]()
                                        {
                                            const GSGame* play = CSingletonFast<GSGame>::s_instance;
                                            return play && play->m_tutorial && holds(*play->m_tutorial, step);
                                        });
                                });
    };
    stepWord("tutorial-step", [](const Tutorial& t, int step) { return t.m_currentAction == step; });
    stepWord("tutorial-tip", [](const Tutorial& t, int step) { return t.ShowsStep(step); });
    stepWord("tutorial-done", [](const Tutorial& t, int step) { return t.m_actionDone[step]; });
    // page <n> [details | <family>]: the paged screen on top shows page n at rest (ShowsPage); details
    // apply to the guide only, a lure family to the shop only.
    vocabulary.addScreenCondition(
        "page",
        [](const Arguments& args, std::string& what)
        {
            int page = 0;
            int family = -1;
            const bool details = args.size() == 2 && args[1] == "details";
            if (args.empty() || args.size() > 2 || !ParseNumber(args[0], -1, 99, page) ||
                (args.size() == 2 && !details && !ParseNumber(args[1], 0, 9, family)))
                return what = "page takes a page, -1 to 99, then \"details\" or a lure family, 0 to 9", Condition();
            return Condition([page, details, family]() { return ShowsPage(page, details, family); });
        });
    // leaderboard <board>: the online leaderboard shows the board's rows (ShowsBoardRows).
    vocabulary.addScreenCondition("leaderboard",
                                  [](const Arguments& args, std::string& what)
                                  {
                                      int board = 0;
                                      if (args.size() != 1 ||
                                          !ParseNumber(args[0], 0, GSOnlineLeaderBoard::kBoardCount - 1, board))
                                          return what = "leaderboard takes a board, 0 to 2", Condition();
                                      return Condition([board]() { return ShowsBoardRows(board); });
                                  });

    vocabulary.addGesture("cast",
                          [](const Arguments& args, std::string& what) -> std::unique_ptr<host::ScriptGesture>
                          {
                              if (!args.empty())
                                  return what = "cast takes no arguments", nullptr;
                              return std::make_unique<HeldGesture>(std::make_unique<host::ScriptedCast>(),
                                                                   CastHeldBack);
                          });
    vocabulary.addGesture("jerk",
                          [](const Arguments& args, std::string& what) -> std::unique_ptr<host::ScriptGesture>
                          {
                              if (!args.empty())
                                  return what = "jerk takes no arguments", nullptr;
                              return std::make_unique<SteadySamples>(host::UpwardJerk(0));
                          });
    vocabulary.addGesture("tap-fish",
                          [](const Arguments& args, std::string& what) -> std::unique_ptr<host::ScriptGesture>
                          {
                              if (!args.empty())
                                  return what = "tap-fish takes no arguments", nullptr;
                              return std::make_unique<TapFish>();
                          });
    const host::ScriptVocabulary* words = &vocabulary;
    vocabulary.addGesture("reel-until", ReelWords(words, false, false));
    vocabulary.addGesture("reel-at", ReelWords(words, true, false));
    vocabulary.addGesture("fight-at", ReelWords(words, true, true));

    RegisterOnlineScriptWords(vocabulary);

    vocabulary.setSeed([](uint32_t seed) { setRand(static_cast<int>(seed)); });
    vocabulary.setDescribe(
        []()
        {
            const AnglecrestGame* game = Game();
            return "game states: " + (game ? game->DescribeStack() : std::string("(no game)")) +
                   "\nangler states: " + (Angler() ? Angler()->DescribeStack() : std::string("(no angler)")) +
                   (PageMisfit().empty() ? std::string() : "\n" + PageMisfit()) + DescribeOnlineScreens() +
                   DescribeBoard() +
                   (TouchesHeldBack().empty() ? std::string() : "\ntouches held back: " + TouchesHeldBack());
        });
}
