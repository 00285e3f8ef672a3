// A written scene played through its animator under the virtual clock: node transforms,
// visibility and the material colour against an independent evaluation of the same keys.
#include "AnimatorTestScenes.h"

#include "support/NumpyOracle.h"
#include "support/VirtualClock.h"

#include <cmath>
#include <sstream>

namespace
{
using namespace animator_test;

// A Python script run by runNumpyOracle on the text built below; it returns one row of values per
// frame line.
const std::string Oracle = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/bdae_animator/animator_oracle.py";

// Serves both for building the scene and for the oracle's input, where channel tags each line.
struct Keys
{
    const char* channel;
    std::vector<s32> times;
    std::vector<std::vector<f32>> values;
};

TEST_F(AnimatorSceneTest, ClipFramesMatchAnIndependentEvaluation)
{
    // π/4 to eight digits, so the rotation key 4·quarter/2 is a quarter turn, π/2.
    const f32 quarter = 0.78539816f;
    const std::vector<Keys> keys = {
        {"P", {1000, 2000, 3000}, {{0, 0, 0}, {10, 20, 30}, {10, 0, -30}}},
        {"R", {1000, 3000}, {{0}, {4 * quarter / 2}}},
        {"S", {1000, 3000}, {{1}, {3}}},
        {"V", {1000, 1500, 2500}, {{1}, {0}, {1}}},
        {"C", {1000, 3000}, {{0, 0, 0, 255}, {200, 100, 50, 255}}},
    };
    auto flat = [](const Keys& k)
    {
        std::vector<f32> out;
        for (const auto& v : k.values)
            out.insert(out.end(), v.begin(), v.end());
        return out;
    };
    // The scene gets quaternions about z made from half the angle, (0, 0, sin a/2, cos a/2), while
    // the oracle receives the angle itself.
    std::vector<f32> rotations;
    for (const auto& v : keys[1].values)
        for (f32 x : {0.f, 0.f, std::sin(v[0] / 2), std::cos(v[0] / 2)})
            rotations.push_back(x);
    // The colour record targets the effect "fx" and carries its keys as bytes, one per channel.
    content::BdaeAnimation colour = animation(21, "fx", keys[4].times, {});
    for (f32 c : flat(keys[4]))
        colour.bytes.push_back(u8(c));

    content::BdaeScene scene = quadScene({animation(1, "quad-node", keys[0].times, flat(keys[0])),
                                          animation(5, "quad-node", keys[1].times, rotations),
                                          animation(11, "quad-node", keys[2].times, flat(keys[2])),
                                          animation(20, "quad-node", keys[3].times, flat(keys[3])), colour});
    scene.clips = {{"walk", 1000, 3000}};
    scene::ISceneNode* root = load(scene);
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, animator());
    ASSERT_EQ(5, animator()->getTargetCount());
    ASSERT_NE(nullptr, material());

    std::ostringstream input;
    // Nine significant digits are enough for every f32 to read back exactly.
    input.precision(9);
    for (const Keys& k : keys)
        for (size_t i = 0; i < k.times.size(); ++i)
        {
            input << k.channel << ' ' << k.times[i];
            for (f32 v : k.values[i])
                input << ' ' << v;
            input << '\n';
        }
    // Frames: the first only starts the timeline; then steps of the clock up to past the end.
    const std::vector<u32> steps = {0, 250, 250, 500, 750, 250, 400};
    const std::vector<s32> times = {1000, 1250, 1500, 2000, 2750, 3000, 3000};
    for (s32 t : times)
        input << "F " << t << '\n';
    const auto expected = test_support::runNumpyOracle(Oracle, input.str());
    ASSERT_EQ(times.size(), expected.size()) << "numpy oracle failed";

    test_support::VirtualClock clock;
    for (size_t f = 0; f < steps.size(); ++f)
    {
        // advance returns the new clock time, which animates the whole scene from the root.
        root->OnAnimate(clock.advance(steps[f]));
        ASSERT_EQ(times[f], animator()->getTimelineCtrl()->getCurrentTime()) << f;
        scene::ISceneNode* node = quadNode();
        const core::vector3df& p = node->getPosition();
        const core::quaternion& q = node->getRotation();
        const video::SColor c = material()->getVideoMaterial().DiffuseColor;
        // This order must match the columns of the oracle's rows.
        const std::vector<double> got = {p.X,
                                         p.Y,
                                         p.Z,
                                         q.X,
                                         q.Y,
                                         q.Z,
                                         q.W,
                                         node->getScale().X,
                                         node->isVisible() ? 1.0 : 0.0,
                                         double(c.getRed()),
                                         double(c.getGreen()),
                                         double(c.getBlue()),
                                         double(c.getAlpha())};
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(expected[f][i], got[i], 1e-4) << "frame " << times[f] << " value " << i;
        // The scale track keys x only.
        EXPECT_EQ(1.f, node->getScale().Y);
    }
}
} // namespace
