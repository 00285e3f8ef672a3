// A whole cast on a generated spot, driven by an input script: touch the water, tilt back, flick.
#include "CastRun.h"

#include "Actors/FishingLine.h"
#include "Actors/PSThrowing.h"
#include "GlobalServices.h"

#include "ISceneNode.h"

#include "support/Gestures.h"
#include "support/NumpyOracle.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace cast_test
{
namespace
{
using irr::core::vector3df;

// The line's model in Python, run as an oracle through runNumpyOracle.
const std::string kLineModel = std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/fish/line_model.py";

// What one frame of the throw left behind.
struct ThrowFrame
{
    // The game clock in ms, read after the frame's update.
    unsigned int clock;
    std::string state;
    int clipTime;
    bool hanging;
    bool throwing;
    unsigned int flightElapsed;
    vector3df tip;
    vector3df lure;
    // Only the sounds that this frame's update queued or stopped.
    std::vector<test_support::SoundCall> sounds;
};

// Nine significant digits let every float go to the model and back unchanged.
std::string Words(const vector3df& v)
{
    std::ostringstream out;
    out.precision(9);
    out << v.X << ' ' << v.Y << ' ' << v.Z;
    return out.str();
}

// Distance in the water plane (X and Z), in doubles.
double Horizontal(const vector3df& a, const vector3df& b)
{
    return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Z) - b.Z);
}
} // namespace

TEST_F(CastRun, AScriptedCastFliesTheLureToTheAimPointAndReelsAfterTheLanding)
{
    LaunchInto(0, 0);
    CPlayer* angler = Angler();
    ASSERT_NE(angler->m_aimArrowNode, nullptr);
    const test_support::Gesture gesture = test_support::TiltBackThenFlick(1500, 700);
    // Script times count from the first frame, so the cast's clock is compared against this start.
    const unsigned int start = GetCurrentTimeMiliseconds();
    std::vector<ThrowFrame> frames;
    size_t heard = 0;
    m_game->m_afterUpdate = [&]()
    {
        const FishingLine* line = angler->m_fishingLine;
        frames.push_back({GetCurrentTimeMiliseconds(), AnglerState(), angler->GetCurrentAnimFrame(), line->m_hanging,
                          line->m_throwing, line->m_flightElapsed, line->m_points[FishingLine::kTip],
                          line->m_points[FishingLine::kLure],
                          std::vector<test_support::SoundCall>(m_game->m_sounds.begin() + static_cast<long>(heard),
                                                               m_game->m_sounds.end())});
        // Marks the sounds already handed out, so the next frame keeps only its new ones.
        heard = m_game->m_sounds.size();
    };
    // A touch at (240, 180) from 0 to 60 ms, then the gesture from 1500 ms, flicking 700 ms after
    // the tilt back.
    Run(420, TouchLine(0, "began", 240, 180) + TouchLine(60, "ended", 240, 180) + test_support::AccelLines(gesture));
    m_game->m_afterUpdate = nullptr;
    ASSERT_EQ(AnglerState(), "PSReeling");

    // The flick cast: the angler aimed until the flick's sample and cast in that frame.
    const auto cast =
        std::find_if(frames.begin(), frames.end(), [](const ThrowFrame& f) { return f.state != "PSTurning"; });
    ASSERT_NE(cast, frames.end());
    EXPECT_EQ(cast->state, "PSCasting");
    // The cast's clock may lie up to 16 ms before the flick's time and must be less than 50 ms
    // after it.
    EXPECT_GE(cast->clock - start + 16, gesture.flickMillis) << "not before the flick";
    EXPECT_LT(cast->clock - start, gesture.flickMillis + 50) << "in the flick's frame";
    const vector3df aim = angler->m_aimPoint;
    EXPECT_EQ(aim.Y, 0.f);

    // The throw: the start sound on every update from clip time 700 while the line hangs, the
    // release on the first update above 900.
    const double metres = (aim - angler->m_basePos).getLength() * 0.01;
    // 25 m gives 10, 15 m gives 11, and 10 m exactly gives 12.
    const unsigned int startSound = metres > 20 ? 10u : metres > 10 ? 11u : 12u;
    size_t release = 0;
    int startSounds = 0, expectedStartSounds = 0;
    // Starts two frames after the cast, so frames[i - 1] is already a frame of the throw, and
    // stops at the release.
    for (size_t i = static_cast<size_t>(cast - frames.begin()) + 2; i < frames.size() && !release; ++i)
    {
        const int clip = frames[i - 1].clipTime; // what this frame's update read
        ASSERT_TRUE(frames[i - 1].hanging);
        if (clip > 700)
            ++expectedStartSounds;
        for (const test_support::SoundCall& s : frames[i].sounds)
            if (s.kind == "QueueSound" && s.id == startSound && !s.loop && s.delayMs == 0)
                ++startSounds;
        // The line hangs exactly while the clip time the update read is at most 900.
        EXPECT_EQ(frames[i].hanging, clip <= 900) << "clip time " << clip;
        if (!frames[i].hanging)
        {
            release = i;
            const auto loop = std::find_if(frames[i].sounds.begin(), frames[i].sounds.end(),
                                           [](const test_support::SoundCall& s) { return s.id == 9; });
            ASSERT_NE(loop, frames[i].sounds.end()) << "the cast loop starts with the release";
            EXPECT_EQ(loop->kind, "QueueSound");
            EXPECT_TRUE(loop->loop);
            EXPECT_EQ(loop->delayMs, 300);
        }
    }
    ASSERT_NE(release, 0u);
    EXPECT_GT(expectedStartSounds, 1) << "several updates between 700 and 900";
    EXPECT_EQ(startSounds, expectedStartSounds);

    // The flight against the line's model, fed the same tips and frame times.
    std::ostringstream script;
    // The model gets the boat and aim, the tip at release, the throw at the aim, then each
    // throwing frame's tip and the growth of its flight time, and a final dump.
    script << "boat " << Words(angler->m_basePos) << ' ' << Words(aim) << "\n"
           << "init " << Words(frames[release].tip) << " 10\n"
           << "throw " << Words(aim) << " 1200\n";
    size_t landing = release + 1;
    // Runs while the frame before was throwing; after the decrement, landing is the first frame
    // whose line no longer throws.
    for (; landing < frames.size() && frames[landing - 1].throwing; ++landing)
        script << "top " << Words(frames[landing].tip) << "\nupdate "
               << frames[landing].flightElapsed - frames[landing - 1].flightElapsed << "\n";
    script << "dump\n";
    // The throw must have ended within the recorded frames.
    ASSERT_LT(landing, frames.size());
    --landing;
    ASSERT_FALSE(frames[landing].throwing);
    const std::vector<std::vector<double>> rows = test_support::runNumpyOracle(kLineModel, script.str());
    ASSERT_EQ(rows.size(), 1u);
    const vector3df lure = frames[landing].lure;
    // The model's row holds the lure's coordinates from column 12 + 3 * kLure.
    const size_t at = 12 + 3 * FishingLine::kLure;
    // The tolerance is relative to the lure's size, and never tighter than 1e-3.
    const double scale = std::max({1.0, std::fabs(rows[0][at]), std::fabs(rows[0][at + 2])});
    EXPECT_NEAR(lure.X, rows[0][at], 1e-3 * scale);
    EXPECT_NEAR(lure.Y, rows[0][at + 1], 1e-3 * scale);
    EXPECT_NEAR(lure.Z, rows[0][at + 2], 1e-3 * scale);
    // The lure stops no farther from the aim than it moved in its last frame.
    EXPECT_LE(Horizontal(lure, aim), Horizontal(lure, frames[landing - 1].lure)) << "within one frame's flight";

    // Reeling starts once more than 3000 ms passed since the lure landed (during the landing frame).
    const unsigned int reeling = angler->GetCurrentState()->m_enterTime;
    EXPECT_GT(reeling - frames[landing - 1].clock, 3000u);
    EXPECT_LE(reeling - frames[landing].clock, 3000u);
    EXPECT_TRUE(angler->m_fishingLine->m_resting);
}

} // namespace cast_test
