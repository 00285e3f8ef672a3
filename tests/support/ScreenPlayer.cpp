#include "support/ScreenPlayer.h"

#include "support/PlayerAtWindow.h"
#include "support/ScreenCues.h"

#include <X11/keysym.h>

#include <cmath>
#include <cstdio>
#include <thread>

namespace test_support
{

namespace
{
// The reel drawn on the left of the reeling display, and the circle the hand drags around it.
const double kReelX = 88.0;
const double kReelY = 227.0;
const double kReelRadius = 60.0;
// A person circles the reel about twice a second, as quickly as a fish asks: degrees a 16 ms move.
const double kReelStep = 600.0 * 0.016;
const double kPi = 3.14159265358979323846;
// The slack the player takes for a taut line, and the slack it lets the line ease to before
// reeling again; a taut line is reeled on for a moment first (it breaks only after seconds).
const double kTight = 0.02;
const double kSlack = 0.08;
} // namespace

ScreenPlayer::ScreenPlayer(PlayerAtWindow& hands, std::function<bool()> running, std::string shotsDir,
                           std::chrono::seconds stepLimit)
    : m_hands(hands), m_running(std::move(running)), m_shotsDir(std::move(shotsDir)), m_stepLimit(stepLimit),
      m_stepStart(Clock::now()), m_started(Clock::now()), m_lastLookSaved(Clock::now() - std::chrono::hours(1)),
      m_random(std::random_device{}())
{
}

void ScreenPlayer::note(const ScreenLook& seen, const std::string& line)
{
    if (m_shotsDir.empty())
        return;
    const auto now = Clock::now();
    const double seconds = std::chrono::duration<double>(now - m_started).count();
    if (FILE* trace = std::fopen((m_shotsDir + "/trace.txt").c_str(), "a"))
    {
        std::fprintf(trace, "%8.1f %s\n", seconds, line.c_str());
        std::fclose(trace);
    }
    if (now - m_lastLookSaved > std::chrono::seconds(4))
    {
        char name[32];
        std::snprintf(name, sizeof name, "/look-%06.1f.png", seconds);
        seen.save(m_shotsDir + name);
        m_lastLookSaved = now;
    }
}

ScreenLook ScreenPlayer::look()
{
    int width = 0, height = 0;
    m_hands.windowSize(width, height);
    return ScreenLook(m_hands.picture(), width, height);
}

void ScreenPlayer::pause(int millis)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

void ScreenPlayer::react()
{
    pause(std::uniform_int_distribution<int>(300, 800)(m_random));
}

void ScreenPlayer::reactPrimed()
{
    pause(std::uniform_int_distribution<int>(200, 400)(m_random));
}

bool ScreenPlayer::outOfTime()
{
    return Clock::now() - m_stepStart > m_stepLimit || !m_running();
}

bool ScreenPlayer::endStep(const std::string& name, bool passed)
{
    letGoOfTheReel();
    holdArrow(0);
    const auto now = Clock::now();
    m_steps.push_back({name, passed, std::chrono::duration<double>(now - m_stepStart).count()});
    if (!m_shotsDir.empty())
    {
        char number[8];
        std::snprintf(number, sizeof number, "%02zu", m_steps.size());
        look().save(m_shotsDir + "/" + number + "-" + name + ".png");
    }
    m_stepStart = Clock::now();
    return passed;
}

bool ScreenPlayer::until(const std::function<bool(const ScreenLook&)>& done,
                         const std::function<void(const ScreenLook&)>& act)
{
    while (!outOfTime())
    {
        const ScreenLook seen = look();
        if (seen.empty())
        {
            pause(200);
            continue;
        }
        if (done(seen))
            return true;
        act(seen);
    }
    return false;
}

// The front end ------------------------------------------------------------------------------------

bool ScreenPlayer::passTitle()
{
    // The title takes a click anywhere once it has come in.
    return until(cues::mainMenu,
                 [&](const ScreenLook& seen)
                 {
                     if (!seen.empty())
                         m_hands.click(240, 160);
                     pause(2000);
                 });
}

bool ScreenPlayer::choosePlay()
{
    return until(cues::anglerChoice,
                 [&](const ScreenLook& seen)
                 {
                     if (cues::mainMenu(seen))
                     {
                         react();
                         m_hands.click(240, 150);
                     }
                     pause(1500);
                 });
}

bool ScreenPlayer::nameTheAngler()
{
    // Rename, a name typed and Return, then Let's fish; again if the world map did not come.
    return until([](const ScreenLook& seen) { return cues::questionButtons(seen).size() >= 2; },
                 [&](const ScreenLook& seen)
                 {
                     if (cues::anglerChoice(seen))
                     {
                         react();
                         m_hands.click(346, 107);
                         pause(1200);
                         m_hands.type("mira", true);
                         pause(1000);
                         m_hands.click(317, 182);
                     }
                     pause(2500);
                 });
}

bool ScreenPlayer::acceptTheLessonAndGo()
{
    // Yes to the lesson, its tips on the world map read and clicked away, then the first
    // location and the forward arrow, until the map has changed to the location's.
    ScreenLook world;
    bool accepted = false;
    return until(
        [&](const ScreenLook& seen)
        { return accepted && !world.empty() && seen.difference(world) > 0.5 && cues::questionButtons(seen).empty(); },
        [&](const ScreenLook& seen)
        {
            const std::vector<double> buttons = cues::questionButtons(seen);
            react();
            if (!accepted && buttons.size() >= 2)
            {
                m_hands.click(240, static_cast<int>(buttons.front()));
                accepted = true;
                pause(1000);
                return;
            }
            if (cues::middleBox(seen))
            {
                // A tip over the map: read, then clicked away.
                pause(700);
                m_hands.click(240, 160);
                pause(600);
                return;
            }
            world = seen;
            m_hands.click(250, 110);
            pause(900);
            m_hands.click(432, 287);
            pause(2000);
        });
}

bool ScreenPlayer::chooseTheSpot()
{
    // The location's tip clicked away, the first spot and the forward arrow, until the map goes.
    ScreenLook location;
    return until([&](const ScreenLook& seen) { return !location.empty() && seen.difference(location) > 0.6; },
                 [&](const ScreenLook&)
                 {
                     react();
                     pause(800);
                     m_hands.click(240, 160);
                     pause(900);
                     location = look();
                     m_hands.click(180, 262);
                     pause(900);
                     m_hands.click(432, 287);
                     pause(2500);
                 });
}

bool ScreenPlayer::reachThePlay()
{
    // The level loads, then its intro runs until a click skips it.
    return until(cues::castView,
                 [&](const ScreenLook&)
                 {
                     pause(3000);
                     const ScreenLook seen = look();
                     if (!cues::castView(seen))
                         m_hands.click(240, 160);
                 });
}

bool ScreenPlayer::pastPopUps()
{
    // Achievements go with their arrow; the question of playing the lesson again gets No.
    return until(cues::castView,
                 [&](const ScreenLook& seen)
                 {
                     react();
                     const std::vector<double> buttons = cues::questionButtons(seen);
                     if (buttons.size() >= 2)
                         m_hands.click(240, static_cast<int>(buttons.back()));
                     else if (cues::forwardArrow(seen))
                         m_hands.click(432, 287);
                     pause(1000);
                 });
}

// Play at the spot ---------------------------------------------------------------------------------

bool ScreenPlayer::cast()
{
    // A click on the water aims, Space casts; a person tries again when nothing happened.
    return until(cues::reelingView,
                 [&](const ScreenLook& seen)
                 {
                     react();
                     if (!cues::castView(seen))
                     {
                         pause(500);
                         return;
                     }
                     m_hands.click(240, 200);
                     pause(1200);
                     react();
                     pressKey(XK_space);
                     pause(3000);
                 });
}

bool ScreenPlayer::clickAFish(const ScreenLook& seen)
{
    // The fish are silver in blue-green water: the 16-point cell with the most near-grey bright
    // pixels, below the depth panel, above the gesture hint at the bottom and away from the reel (a
    // click there would grip it), not beside red (the lure is red with a metal head) nor on dark
    // blue (the tip's white words).
    const int cell = 16;
    const auto silver = [](const Rgb& c) { return c.r > 150 && std::abs(c.g - c.r) < 30 && std::abs(c.b - c.r) < 30; };
    const auto red = [](const Rgb& c) { return c.r > 170 && c.g < 90 && c.b < 90; };
    const auto darkBlue = [](const Rgb& c) { return c.b > 90 && c.b - c.r > 60 && c.g < 100; };
    double bestShare = 0.0;
    int bestX = 0, bestY = 0;
    for (int y = 60; y + cell <= 284; y += cell)
        for (int x = 0; x + cell <= 430; x += cell)
        {
            if (std::hypot(x + cell / 2 - kReelX, y + cell / 2 - kReelY) < 110.0)
                continue;
            const double share = seen.share(x, y, x + cell, y + cell, silver);
            if (share > bestShare && seen.share(x - cell, y - cell, x + 2 * cell, y + 2 * cell, red) < 0.01 &&
                seen.share(x - cell, y - cell, x + 2 * cell, y + 2 * cell, darkBlue) < 0.05)
                bestShare = share, bestX = x, bestY = y;
        }
    if (bestShare < 0.08)
        return false;
    // The middle of the silver around that cell: the fish's body.
    double x = bestX + cell / 2.0, y = bestY + cell / 2.0;
    seen.centre(bestX - cell, bestY - cell / 2, bestX + 2 * cell, bestY + cell + cell / 2, silver, x, y);
    m_hands.click(static_cast<int>(x), static_cast<int>(y));
    return true;
}

void ScreenPlayer::reelFor(int millis)
{
    const auto at = [&](double& x, double& y)
    {
        x = kReelX + kReelRadius * std::cos(m_reelAngle * kPi / 180.0);
        y = kReelY - kReelRadius * std::sin(m_reelAngle * kPi / 180.0);
    };
    double x = 0.0, y = 0.0;
    if (!m_reeling)
    {
        // The hand takes the handle where the screen shows it.
        double degrees = 0.0;
        if (cues::reelHandle(look(), degrees))
            m_reelAngle = degrees;
        at(x, y);
        m_hands.buttonDown(x, y);
        m_reeling = true;
    }
    for (int t = 0; t < millis; t += 16)
    {
        m_reelAngle = std::fmod(m_reelAngle + kReelStep, 360.0);
        at(x, y);
        m_hands.moveTo(x, y);
        pause(16);
    }
}

void ScreenPlayer::letGoOfTheReel()
{
    if (m_reeling)
        m_hands.buttonUp();
    m_reeling = false;
}

void ScreenPlayer::pressKey(unsigned long keysym)
{
    // A finger rests on a key for a moment: the game sees it down for a frame or more.
    m_hands.holdKey(keysym, true);
    pause(120);
    m_hands.holdKey(keysym, false);
}

void ScreenPlayer::holdArrow(unsigned long keysym)
{
    if (m_heldArrow == keysym)
        return;
    if (m_heldArrow)
        m_hands.holdKey(m_heldArrow, false);
    m_heldArrow = keysym;
    if (m_heldArrow)
        m_hands.holdKey(m_heldArrow, true);
}

bool ScreenPlayer::drawABite(bool& castAgain)
{
    // Reels the lure through the water; a tip that shows gets a click on a fish first (the lesson
    // asks for one), and again between spells of reeling while the same tip stays.
    castAgain = false;
    cues::Tip followed;
    auto lastClick = Clock::now() - std::chrono::seconds(10);
    double fill = 0.0;
    const bool bitten =
        until([&](const ScreenLook& seen)
              { return cues::biteCall(seen) || cues::slackGauge(seen, fill) || cues::castView(seen); },
              [&](const ScreenLook& seen)
              {
                  const cues::Tip shown = cues::tip(seen);
                  if (shown.size > 0 && (!shown.same(followed) || Clock::now() - lastClick > std::chrono::seconds(3)))
                  {
                      letGoOfTheReel();
                      react();
                      if (clickAFish(seen))
                      {
                          followed = shown;
                          lastClick = Clock::now();
                          pause(1200);
                          return;
                      }
                  }
                  // Short spells, so that a bite is seen at once: the strike must come within
                  // a second and a half.
                  reelFor(150);
              });
    letGoOfTheReel();
    if (!bitten)
        return false;
    if (cues::castView(look()))
    {
        castAgain = true;
        return false;
    }
    return true;
}

bool ScreenPlayer::fight(bool& lost, const std::function<void()>& atBoat)
{
    // Strike at once, then keep the line between slack and tight; the arrow opposite the pull held
    // (the corner arrow's colour tells whether it counters; without one, a tip that stays while
    // reeling gets one arrow, then the other); Up lands the fish once the gauge goes at the boat.
    lost = false;
    reactPrimed();
    pressKey(XK_Up);
    note(look(), "fight strike");
    cues::Tip standing;
    auto standingSince = Clock::now();
    auto arrowSince = Clock::now();
    bool tight = false;
    auto gaugeSeen = Clock::now();
    auto tightSince = Clock::now();
    auto tautSince = Clock::now();
    auto reelUntil = Clock::now();
    auto lastUp = Clock::now();
    const bool landed =
        until([&](const ScreenLook& seen) { return cues::catchPanel(seen) || cues::castView(seen); },
              [&](const ScreenLook& seen)
              {
                  // The gauge and the reel go together when the fish comes to the boat; a gauge
                  // not made out beside the reel leaves the tension as it was last read.
                  double fill = (kTight + kSlack) / 2.0;
                  const bool gauge = cues::slackGauge(seen, fill);
                  const bool reeling = gauge || cues::reel(seen);
                  if (reeling)
                      gaugeSeen = Clock::now();
                  else if (Clock::now() - gaugeSeen < std::chrono::seconds(1))
                  {
                      // A look the gauge was hidden in (a flying text); the next one tells.
                      pause(100);
                      return;
                  }
                  if (!reeling)
                  {
                      // At the boat: the gauge and the reel have gone; Up lands the fish, again
                      // after a moment while the screen stays.
                      note(seen, "fight at the boat");
                      atBoat();
                      letGoOfTheReel();
                      holdArrow(0);
                      if (cues::reelingView(seen) && Clock::now() - lastUp > std::chrono::seconds(1))
                      {
                          reactPrimed();
                          pressKey(XK_Up);
                          lastUp = Clock::now();
                      }
                      pause(200);
                      return;
                  }
                  // A bite still called for: the strike did not take.
                  if (cues::biteCall(seen) && Clock::now() - lastUp > std::chrono::seconds(1))
                  {
                      pressKey(XK_Up);
                      lastUp = Clock::now();
                  }
                  // The side pull.
                  const cues::Arrow pull = cues::arrow(seen);
                  const cues::Tip shown = cues::tip(seen);
                  if (!shown.same(standing))
                      standing = shown, standingSince = Clock::now();
                  if (pull.side != 0)
                  {
                      if (m_heldArrow == 0)
                          holdArrow(pull.side < 0 ? XK_Right : XK_Left), arrowSince = Clock::now();
                      else if (!pull.countered && Clock::now() - arrowSince > std::chrono::milliseconds(1200))
                          holdArrow(m_heldArrow == XK_Left ? XK_Right : XK_Left), arrowSince = Clock::now();
                      else if (pull.countered)
                          arrowSince = Clock::now();
                  }
                  else if (shown.size > 0 && Clock::now() - standingSince > std::chrono::seconds(5))
                  {
                      if (m_heldArrow == 0 || Clock::now() - arrowSince > std::chrono::seconds(3))
                          holdArrow(m_heldArrow == XK_Left ? XK_Right : XK_Left), arrowSince = Clock::now();
                  }
                  else
                      holdArrow(0);
                  // The tension: a line taut for a moment is let go of until it slackens, or for
                  // two seconds while the fish runs with it; then reeling takes up again.
                  const auto now = Clock::now();
                  if (fill >= kTight)
                      tautSince = now;
                  if (!tight && now - tautSince > std::chrono::milliseconds(1500) && now > reelUntil)
                      tight = true, tightSince = now;
                  else if (tight && (fill > kSlack || now - tightSince > std::chrono::seconds(2)))
                      tight = false, tautSince = now, reelUntil = now + std::chrono::milliseconds(1000);
                  char line[96];
                  std::snprintf(line, sizeof line, "fight gauge %d slack %.2f pull %d %s held %s tip %d %s", gauge ? 1 : 0,
                                fill, pull.side, pull.countered ? "countered" : "-",
                                m_heldArrow == XK_Left ? "left" : m_heldArrow == XK_Right ? "right" : "-",
                                shown.size > 0 ? 1 : 0, tight ? "rest" : "reel");
                  note(seen, line);
                  if (tight)
                  {
                      letGoOfTheReel();
                      pause(150);
                  }
                  else
                      reelFor(150);
              });
    letGoOfTheReel();
    holdArrow(0);
    if (!landed)
        return false;
    lost = !cues::catchPanel(look());
    return !lost;
}

bool ScreenPlayer::keep()
{
    bool clicked = false;
    return until([&](const ScreenLook& seen) { return clicked && !cues::catchPanel(seen); },
                 [&](const ScreenLook& seen)
                 {
                     react();
                     if (cues::catchPanel(seen))
                     {
                         pause(800);
                         m_hands.click(384, 247);
                         clicked = true;
                     }
                     pause(1000);
                 });
}

bool ScreenPlayer::fishUntilKept(const std::string& prefix)
{
    // A lure home without a bite sends the player back to casting, the bite step running on. A
    // fish that gets away ends its fight (or its landing) as a step of its own, "<step>-lost", and
    // the next fish's steps are named "again-…".
    const char* const steps[] = {"cast", "bite", "fight", "land", "keep"};
    std::string round = prefix;
    size_t passed = 0;
    const auto pass = [&](size_t step)
    {
        if (step == passed)
            endStep(round + steps[passed++], true);
    };
    const auto fail = [&] { return endStep(round + steps[passed], false); };
    for (;;)
    {
        if (!cast())
            return fail();
        pass(0);
        bool castAgain = false;
        if (!drawABite(castAgain))
        {
            if (castAgain && !outOfTime())
                continue;
            return fail();
        }
        pass(1);
        bool lost = false;
        if (!fight(lost, [&] { pass(2); }))
        {
            if (lost && !outOfTime())
            {
                endStep(round + steps[passed] + "-lost", true);
                round = prefix + "again-";
                passed = 0;
                continue;
            }
            return fail();
        }
        pass(2);
        pass(3);
        if (!keep())
            return fail();
        pass(4);
        return true;
    }
}

bool ScreenPlayer::playLesson()
{
    m_stepStart = Clock::now();
    return endStep("title", passTitle()) && endStep("menu", choosePlay()) && endStep("angler", nameTheAngler()) &&
           endStep("world-map", acceptTheLessonAndGo()) && endStep("location", chooseTheSpot()) &&
           endStep("level", reachThePlay()) && fishUntilKept("lesson-");
}

bool ScreenPlayer::playFreeTrip()
{
    return endStep("back-at-spot", pastPopUps()) && fishUntilKept("trip-");
}

} // namespace test_support
