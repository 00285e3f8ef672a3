// The fishing lesson played at a real window on a private X server, from the title screen to the
// catch kept, with the X server's own mouse and keys only: at each tip the player does once what
// the tip names, as a person at a desktop would: Space casts, dragging the mouse around the reel
// reels, a click touches a fish, Up strikes and lands the fish, the arrow key opposite the fish's
// pull, held, counters it. The program's script only waits for each screen and tip and captures it,
// which is how the player knows the tip is showing.
#include "support/GeneratedBundle.h"
#include "support/PlayerAtWindow.h"
#include "support/ReplyWait.h"
#include "support/TempFolder.h"
#include "support/VirtualScreen.h"
#include "support/WindowedProgram.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
using test_support::PlayerAtWindow;
using Picture = std::vector<uint32_t>;
using std::chrono::milliseconds;
using std::chrono::seconds;

// What the program does by itself: it waits for each screen and tip and captures it. No wait may
// run out before the test's own limits do.
const char* const kScript = R"(0 wait state GSSplash 1000000
0 capture title
0 wait state GSMainMenu 1000000
0 capture menu
0 wait state GSCharacterMenu 1000000
0 capture angler
0 wait state GSWorldMap 1000000
0 capture world
0 wait state GSLocationMap 1000000
0 capture location
0 wait state GSGame 1000000
0 seed 1
0 capture play
0 wait angler PSTurning 1000000
0 wait tutorial-tip 0 1000000
0 capture tip-245
0 wait tutorial-tip 1 1000000
0 capture tip-246
0 wait tutorial-tip 2 1000000
0 capture tip-248
0 wait tutorial-tip 3 1000000
0 capture tip-247
0 wait tutorial-tip 4 1000000
0 capture tip-249
0 wait tutorial-tip 5 1000000
0 capture tip-250
0 wait tutorial-tip 6 1000000
0 capture tip-251
0 wait tutorial-done 6 1000000
0 capture eased
0 wait tutorial-tip 7 1000000
0 capture tip-252
0 wait tutorial-tip 8 1000000
0 capture tip-253
0 wait angler PSRetrieve 1000000
0 capture at-boat
0 wait tutorial-tip 9 1000000
0 capture tip-254
0 wait tutorial-tip 10 1000000
0 wait catch-ready 1000000
0 capture tip-256
0 wait state GSShowAchievement 1000000
0 capture kept
)";

// The reel's middle on the landscape picture (the reel on the left, as a new angler has it) and
// the radius the finger circles it at.
const double kReelX = 88.0;
const double kReelY = 227.0;
const double kReelRadius = 60.0;
// A touch this near the reel's middle grips the reel.
const double kReelReach = 150.0;
const double kPi = 3.14159265358979323846;

//! Waits until done, checking every 50 ms, for at most limit of the wall clock.
bool waitFor(const std::function<bool()>& done, seconds limit)
{
    return test_support::pumpUntilReplied([] {}, done, milliseconds(50), limit);
}

void pause(int millis)
{
    std::this_thread::sleep_for(milliseconds(millis));
}

// A tip is read before it is followed.
void readTheTip()
{
    pause(1500);
}

class WindowLessonTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_bundle = new test_support::TempFolder();
        s_generated = test_support::GenerateBundle(ANGLECREST_CONTENT_GENERATOR, s_bundle->root(), "");
    }
    static void TearDownTestSuite()
    {
        delete s_bundle;
        s_bundle = nullptr;
    }

    //! Whether the script's capture of that name was written.
    bool captured(const std::string& name) const
    {
        struct stat shot;
        return stat(m_out.path("shots/" + name + ".png").c_str(), &shot) == 0;
    }
    //! Waits for the capture (the screen or tip it names showing); false when it did not come or
    //! the program ended.
    bool await(const std::string& name, seconds limit = seconds(120))
    {
        return waitFor([&] { return !m_program.running() || captured(name); }, limit) && m_program.running();
    }
    //! Clicks at the point, once every few seconds, until the capture comes (a button takes no click
    //! while it is still appearing).
    bool clickUntil(int x, int y, const std::string& name)
    {
        return waitFor(
                   [&]
                   {
                       if (!m_program.running() || captured(name))
                           return true;
                       m_player->click(x, y);
                       return waitFor([&] { return !m_program.running() || captured(name); }, seconds(3));
                   },
                   seconds(120)) &&
               m_program.running();
    }

    //! Clicks at points of the picture, each after its pause in milliseconds.
    struct PausedClick
    {
        int pauseMillis, x, y;
    };
    void clicks(std::initializer_list<PausedClick> all)
    {
        for (const PausedClick& c : all)
        {
            pause(c.pauseMillis);
            m_player->click(c.x, c.y);
        }
    }

    //! Grips the reel's handle where it was left and circles it, step degrees every 16 ms, until the
    //! capture comes; then lets go.
    bool reelUntil(const std::string& name, double step)
    {
        const auto at = [&](double degrees, double& x, double& y)
        {
            x = kReelX + kReelRadius * std::cos(degrees * kPi / 180.0);
            y = kReelY - kReelRadius * std::sin(degrees * kPi / 180.0);
        };
        double x = 0.0, y = 0.0;
        at(m_reelAngle, x, y);
        m_player->buttonDown(x, y);
        const auto end = std::chrono::steady_clock::now() + seconds(180);
        bool done = false;
        while (!(done = captured(name) || !m_program.running()) && std::chrono::steady_clock::now() < end)
        {
            m_reelAngle = std::fmod(m_reelAngle + step, 360.0);
            at(m_reelAngle, x, y);
            m_player->moveTo(x, y);
            pause(16);
        }
        m_player->buttonUp();
        return done && m_program.running();
    }

    //! Clicks a fish the player sees in the water, until the capture comes.
    bool clickAFishUntil(const std::string& name);

    static test_support::TempFolder* s_bundle;
    static bool s_generated;
    test_support::TempFolder m_out;
    test_support::WindowedProgram m_program;
    PlayerAtWindow* m_player = nullptr;
    double m_reelAngle = 45.0; // where the reel's handle stands
};

test_support::TempFolder* WindowLessonTest::s_bundle = nullptr;
bool WindowLessonTest::s_generated = false;

bool WindowLessonTest::clickAFishUntil(const std::string& name)
{
    return waitFor(
               [&]
               {
                   if (!m_program.running() || captured(name))
                       return true;
                   // The fish are silver in blue-green water: the cell of 16 x 16 points of the
                   // landscape picture with the most near-grey bright pixels, below the tip and
                   // away from the reel (a click there would grip it).
                   const int cell = 16;
                   const int columns = 480 / cell;
                   std::vector<int> silver(static_cast<size_t>(columns * (320 / cell)), 0);
                   const Picture look = m_player->picture();
                   int width = 0, height = 0;
                   m_player->windowSize(width, height);
                   if (look.size() != static_cast<size_t>(width) * static_cast<size_t>(height) || look.empty())
                       return false;
                   const double scale = std::min(width / 480.0, height / 320.0);
                   const double left = (width - 480.0 * scale) / 2.0;
                   const double top = (height - 320.0 * scale) / 2.0;
                   for (int py = 0; py < height; ++py)
                       for (int px = 0; px < width; ++px)
                       {
                           const int x = static_cast<int>((px - left) / scale);
                           const int y = static_cast<int>((py - top) / scale);
                           if (x < 0 || x >= 480 || y < 150 || y >= 320 ||
                               std::hypot(x - kReelX, y - kReelY) < kReelReach)
                               continue;
                           const uint32_t rgb = look[static_cast<size_t>(py) * width + px];
                           const int r = static_cast<int>(rgb >> 16), g = static_cast<int>((rgb >> 8) & 0xFF),
                                     b = static_cast<int>(rgb & 0xFF);
                           if (r > 150 && std::abs(g - r) < 30 && std::abs(b - r) < 30)
                               ++silver[static_cast<size_t>((y / cell) * columns + x / cell)];
                       }
                   size_t best = 0;
                   for (size_t i = 1; i < silver.size(); ++i)
                       if (silver[i] > silver[best])
                           best = i;
                   if (silver[best] < 20)
                       return waitFor([&] { return !m_program.running() || captured(name); }, seconds(1));
                   m_player->click(static_cast<int>(best % columns) * cell + cell / 2,
                                   static_cast<int>(best / columns) * cell + cell / 2);
                   return waitFor([&] { return !m_program.running() || captured(name); }, seconds(3));
               },
               seconds(120)) &&
           m_program.running();
}

TEST_F(WindowLessonTest, EachTipAnsweredWithOneKeyPressOrTheMouseFinishesTheLesson)
{
    ASSERT_TRUE(s_generated) << "the content generator failed";
    test_support::VirtualScreen screen("1280x1024x24");
    ASSERT_TRUE(screen.running()) << "no Xvfb (./test.sh installs it: the package xvfb)";
    test_support::writeBytes(m_out.path("script.txt"), kScript);
    ASSERT_TRUE(m_program.start(
        ANGLECREST_PROGRAM,
        {"--bundle", s_bundle->root(), "--script", m_out.path("script.txt"), "--capture-dir", m_out.path("shots")},
        m_out.root()));
    ASSERT_TRUE(await("title", seconds(300))) << m_program.log();
    PlayerAtWindow player;
    m_player = &player;
    ASSERT_TRUE(player.connected());
    ASSERT_TRUE(player.findWindowOf(m_program.pid())) << m_program.log();

    // The title screen, Play on the main menu, the angler's name and its confirmation.
    ASSERT_TRUE(clickUntil(240, 160, "menu")) << m_program.log();
    ASSERT_TRUE(clickUntil(220, 150, "angler")) << m_program.log();
    pause(1000);
    player.click(346, 107);
    pause(1500);
    player.type("mira", true);
    pause(1000);
    ASSERT_TRUE(clickUntil(317, 182, "world")) << m_program.log();
    // The world map: yes to the lesson, its six tips read, the first location and go.
    clicks({{1500, 240, 180},
            {1000, 240, 160},
            {1000, 240, 160},
            {1000, 240, 160},
            {1000, 240, 160},
            {1000, 240, 160},
            {1000, 240, 160},
            {400, 250, 110}});
    pause(1000);
    ASSERT_TRUE(clickUntil(432, 287, "location")) << m_program.log();
    // The location map: its tip, the first spot and go; the level loads and its intro is skipped.
    clicks({{1500, 240, 160}, {1000, 180, 262}});
    pause(1000);
    ASSERT_TRUE(clickUntil(432, 287, "play")) << m_program.log();
    // One tap skips the intro; a later one would already aim the cast.
    pause(1000);
    player.click(240, 160);
    ASSERT_TRUE(await("tip-245", seconds(180))) << m_program.log();

    // "Touch the water": a click where the lure should land. At each tip the player reads it
    // first, as a person does.
    readTheTip();
    ASSERT_TRUE(clickUntil(240, 200, "tip-246")) << m_program.log();
    // "Tilt the device back, then flick it forward": Space, once.
    readTheTip();
    player.pressKey(XK_space);
    ASSERT_TRUE(await("tip-248", seconds(60))) << "Space did not cast\n" << m_program.log();
    // "Touch a fish": a click on one.
    readTheTip();
    ASSERT_TRUE(clickAFishUntil("tip-247")) << "no fish took the click\n" << m_program.log();
    // "Circle the reel", until a fish bites: "Pull the device up" is Up, once.
    readTheTip();
    ASSERT_TRUE(reelUntil("tip-249", 12.0)) << m_program.log();
    player.pressKey(XK_Up);
    ASSERT_TRUE(await("tip-250", seconds(60))) << "Up did not strike\n" << m_program.log();
    // "Reel in", then "Stop reeling for a moment": the player lets go until the tip goes (a loaded
    // machine can take longer than a moment of the wall clock to draw the line slack), then reels
    // in slowly.
    ASSERT_TRUE(reelUntil("tip-251", 12.0)) << m_program.log();
    ASSERT_TRUE(await("eased", seconds(60))) << "letting go of the reel did not ease the line\n" << m_program.log();
    ASSERT_TRUE(reelUntil("tip-252", 4.0)) << m_program.log();
    // "Tilt the device the other way": the arrow opposite the pull held; the player who cannot tell
    // the side at once tries one arrow, then the other.
    const bool countered = waitFor(
        [&]
        {
            for (unsigned long arrow : {XK_Left, XK_Right})
            {
                player.holdKey(arrow, true);
                const bool next = waitFor([&] { return !m_program.running() || captured("tip-253"); }, seconds(4));
                player.holdKey(arrow, false);
                if (next)
                    return true;
            }
            return false;
        },
        seconds(120));
    ASSERT_TRUE(countered && m_program.running()) << "holding an arrow did not counter the pull\n" << m_program.log();
    // "Keep reeling" until the fish is at the boat; "Flick the device up" is Up, once.
    ASSERT_TRUE(reelUntil("at-boat", 12.0)) << m_program.log();
    ASSERT_TRUE(await("tip-254", seconds(60))) << m_program.log();
    readTheTip();
    player.pressKey(XK_Up);
    ASSERT_TRUE(await("tip-256", seconds(60))) << "Up did not land the fish\n" << m_program.log();
    // "Touch Keep".
    readTheTip();
    ASSERT_TRUE(clickUntil(384, 247, "kept")) << m_program.log();
}

} // namespace
