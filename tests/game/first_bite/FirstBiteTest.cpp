// How long a newcomer waits for the first bite on a free trip: at each location's first spot, the
// tutorial done, an angler who fishes as the help and the tips say. The first cast goes where the
// arrow points when play starts; then the angler circles the reel steadily, jerks the device up
// now and then to make the lure dart, and, with the lure back at the boat and no bite, touches
// the water somewhere else and casts again. The clock is the game's own, advanced by the real
// frame period, so each seed replays the same trip.
//
// At every location's first spot the median wait is within five minutes of the game's clock (a spot
// whose first casts land where no fish takes the starting lures waits the whole ten minutes
// watched); the check plays seed 1 alone, a trip a location. With ANGLECREST_FIRST_BITE set (to the
// number of seeds, 10 when it is not a number) it is a measurement as well: it prints each trip's
// time and each spot's median.
// ANGLECREST_FIRST_BITE_LOCATIONS picks locations ("0,3"; all when unset), so that several runs can
// share the locations out. Build it optimised for a quick run:
//   cmake -S . -B build/measure -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DANGLECREST_SANITIZE=OFF
//   cmake --build build/measure --target test_game_first_bite
//   ANGLECREST_FIRST_BITE=10 build/measure/tests/test_game_first_bite
#include "../cast/CastRun.h"

#include "Progress/ProgressData.h"
#include "iphone/AppController.h"
#include "data/WorldTables.h"

#include "GlobalServices.h"
#include "support/Gestures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace cast_test
{
namespace
{
// The longest a trip is watched, in milliseconds of the game's clock.
const unsigned int kLongestTrip = 10u * 60u * 1000u;
// The longest median wait for the first bite at a location's first spot, and the seeds it is taken
// over when no number is asked for.
const unsigned int kLongestMedian = 5u * 60u * 1000u;
const int kCheckedSeeds = 1;
// The frame period the clock advances by.
const int kFrameMillis = 33;
// A newcomer's pause before touching the water and before casting.
const int kPauseFrames = 30;
// Circling the reel: one second of steady turns at 12 degrees a frame, lifted; a jerk every fourth
// second.
const int kReelSteps = 30;
const int kJerkEvery = 4;
// Where the angler touches the water for the second cast on (landscape points), in turn: the
// middle, left, right, farther out, nearer left and nearer right.
const int kAims[][2] = {{240, 175}, {150, 170}, {330, 170}, {240, 140}, {190, 200}, {290, 200}};

std::string FormatTime(unsigned int millis)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u:%02u", millis / 60000, millis / 1000 % 60);
    return text;
}

class FirstBite : public CastRun
{
protected:
    //! Milliseconds from the first aim to the first bite, or kLongestTrip when none came.
    unsigned int Trip(int location, unsigned int seed)
    {
        Device::s_instance = new Device();
        m_game = new CastGame();
        CSingletonFast<AnglecrestGame>::s_instance = m_game;
        AppController::applicationDidFinishLaunching();
        if (!FramesUntilTop("GSSplash", 40))
            return ADD_FAILURE() << "no splash", 0;
        ProgressData::GetInstance()->SetTutorialComplete(true);
        setRand(static_cast<int>(seed));
        Travel(location, 0);
        UntilAiming();
        if (HasFatalFailure())
            return 0;
        const unsigned int start = GetCurrentTimeMiliseconds();
        const auto elapsed = [&]() { return GetCurrentTimeMiliseconds() - start; };
        const auto bite = [&]() { return Angler()->m_hasBite; };
        for (int cast = 0; elapsed() < kLongestTrip; ++cast)
        {
            Run(kPauseFrames, "");
            if (cast > 0)
            {
                const int* aim = kAims[(cast - 1) % (sizeof(kAims) / sizeof(kAims[0]))];
                Run(kPauseFrames, test_support::TapLines(0, aim[0], aim[1], 60));
            }
            if (!RunUntil(600, test_support::AccelLines(test_support::TiltBackThenFlick(0, 700)),
                          [&]() { return bite() || AnglerState() == "PSReeling"; }))
                return ADD_FAILURE() << "cast " << cast << " never reeled; the angler is in " << AnglerState(), 0;
            for (int second = 1; !bite() && AnglerState() == "PSReeling" && elapsed() < kLongestTrip; ++second)
            {
                float cx = 0.f, cy = 0.f;
                CPlayer::GetReelCentre(cx, cy);
                std::string script = test_support::CircleTheReel(0, cx, cy, 60.f, 12.f, kFrameMillis, kReelSteps);
                int frames = kReelSteps + 2;
                if (second % kJerkEvery == 0)
                {
                    script += test_support::AccelLines(test_support::UpwardJerk(kFrameMillis * frames));
                    frames += 15;
                }
                RunUntil(frames, script, bite);
            }
            if (bite())
                return elapsed();
            // The lure back at the boat: the angler aims again once the camera has come round.
            for (int frame = 0; frame < 600 && (AnglerState() != "PSTurning" || Angler()->m_cameraGlide); ++frame)
                Frame();
        }
        return kLongestTrip;
    }
};

TEST_F(FirstBite, TheMedianFirstBiteAtEachLocationsFirstSpotComesWithinFiveMinutes)
{
    const char* asked = std::getenv("ANGLECREST_FIRST_BITE");
    const int seeds = !asked ? kCheckedSeeds : std::atoi(asked) > 0 ? std::atoi(asked) : 10;
    const char* picked = std::getenv("ANGLECREST_FIRST_BITE_LOCATIONS");
    std::printf("first bite at each location's first spot, %d seeds (a time of %s: no bite)\n", seeds,
                FormatTime(kLongestTrip).c_str());
    for (int location = 0; location < LOCATION_COUNT; ++location)
    {
        if (picked && !std::strchr(picked, '0' + location))
            continue;
        std::vector<unsigned int> times;
        std::string line;
        for (int seed = 1; seed <= seeds; ++seed)
        {
            if (seed > 1)
            {
                TearDown();
                SetUp();
            }
            times.push_back(Trip(location, static_cast<unsigned int>(seed)));
            if (HasFailure())
                return;
            line += " " + FormatTime(times.back());
            std::printf("location %d, seed %d: %s\n", location, seed, FormatTime(times.back()).c_str());
            std::fflush(stdout);
        }
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        const unsigned int median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
        std::printf("location %d: median %s; trips%s\n", location, FormatTime(median).c_str(), line.c_str());
        std::fflush(stdout);
        EXPECT_LE(median, kLongestMedian) << "location " << location << "'s first spot: trips" << line;
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace cast_test
