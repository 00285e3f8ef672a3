// Slerp, rotation products and blends against the same rules computed independently with numpy.
#include "AnimTestScenes.h"

#include "collada/animation/CQuaternionTrack.h"
#include "support/NumpyOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace
{
using namespace anim_test;
using collada::animation_track::CQuaternionAngleEx;
using collada::animation_track::CQuaternionEx;

// The numpy script reads one operation per input line and prints one quaternion per line.
const std::string Oracle = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/bdae_anim/rotation_oracle.py";

struct Q
{
    f32 v[4];
};

// Normalised to length 1, so every input is a valid rotation.
Q unit(f32 x, f32 y, f32 z, f32 w)
{
    const f32 n = std::sqrt(x * x + y * y + z * z + w * w);
    return {{x / n, y / n, z / n, w / n}};
}

// Nine significant digits are enough to carry a float exactly, so numpy works on the same values
// the engine used.
std::string text(const Q& q)
{
    std::ostringstream s;
    s.precision(9);
    s << q.v[0] << ' ' << q.v[1] << ' ' << q.v[2] << ' ' << q.v[3];
    return s.str();
}

TEST(RotationOracle, SlerpProductsAndBlendsMatchNumpy)
{
    const Q a = unit(0.1f, 0.7f, -0.2f, 0.6f);
    const Q b = unit(-0.5f, 0.1f, 0.4f, 0.3f);
    // negA is a with every component negated, and nearA lies close to a, so the pairs include
    // opposite-sign and near-equal inputs.
    const Q negA = {{-a.v[0], -a.v[1], -a.v[2], -a.v[3]}};
    const Q nearA = unit(0.12f, 0.69f, -0.21f, 0.6f);
    const Q c = unit(0.3f, -0.3f, 0.8f, 0.1f);

    std::ostringstream input;
    input.precision(9);
    std::vector<Q> engine;
    const collada::IAnimationTrackEx& kind = CQuaternionEx::getInstance();

    // Slerp through a two-key track at 0 and 1000 ms, and the relative value conj(from) (x) to.
    struct Pair
    {
        Q from, to;
        f32 t;
    };
    const Pair pairs[] = {{a, b, 0.25f}, {a, b, 0.5f}, {b, negA, 0.3f}, {a, negA, 0.5f}, {a, nearA, 0.4f}};
    for (const Pair& p : pairs)
    {
        // Type 5 takes four floats per key. Keys at 0 and 1000 ms make the lookup time p.t * 1000,
        // so 0.25 gives 250 ms and a factor of 0.25.
        content::BdaeAnimation anim = floatAnimation(5, {0, 1000}, {});
        anim.values.assign(p.from.v, p.from.v + 4);
        anim.values.insert(anim.values.end(), p.to.v, p.to.v + 4);
        LoadedScene scene(sceneOf({anim}));
        Q out = {};
        scene.track()->getValue(s32(p.t * 1000), out.v, true);
        engine.push_back(out);
        input << "slerp " << text(p.from) << ' ' << text(p.to) << ' ' << p.t << '\n';

        s32 key = 0;
        // A relative lookup between the keys at 0 and 1000 ms, compared with conj(from) (x) to.
        kind.getValue(scene.keys(), 0, 1000, out.v, key, true);
        engine.push_back(out);
        input << "relative " << text(p.from) << ' ' << text(p.to) << '\n';
    }

    {
        Q values[2] = {a, b};
        f32 weights[2] = {0.5f, 2.f};
        Q out = {};
        // The weights 0.5 and 2 are passed exactly as written, and numpy gets the same two
        // weights.
        kind.getAddedValue(values, weights, 2, out.v);
        engine.push_back(out);
        input << "added " << text(a) << ' ' << text(b) << " 0.5 2\n";
    }

    struct Blend
    {
        std::vector<Q> values;
        std::vector<f32> weights;
    };
    // The cases include weights that do not add up to 1, a zero weight, and all weights zero.
    const Blend blends[] = {
        {{a, b}, {0.3f, 0.7f}},          {{a, b}, {0.3f, 1.f}},         {{a, negA}, {0.5f, 0.5f}},
        {{a, b, c}, {0.2f, 0.5f, 0.3f}}, {{a, b, c}, {0.f, 1.f, 0.7f}}, {{a, b, c}, {0.f, 0.f, 0.f}},
    };
    for (const Blend& bl : blends)
    {
        std::vector<Q> values = bl.values;
        std::vector<f32> weights = bl.weights;
        Q out = {};
        kind.getBlendedValue(values.data(), weights.data(), s32(values.size()), out.v);
        engine.push_back(out);
        input << "blend " << values.size();
        for (const Q& q : values)
            input << ' ' << text(q);
        for (f32 w : weights)
            input << ' ' << w;
        input << '\n';
    }

    // Every operation pushed one engine result and wrote one input line, in the same order, so row
    // i pairs with engine entry i: 10 from the pairs, 1 added and 6 blends.
    const auto rows = test_support::runNumpyOracle(Oracle, input.str());
    ASSERT_EQ(engine.size(), rows.size()) << "numpy oracle did not run";
    for (size_t i = 0; i < rows.size(); ++i)
        for (u32 k = 0; k < 4; ++k)
            EXPECT_NEAR(rows[i][k], engine[i].v[k], 1e-5) << "row " << i << " component " << k;
}

TEST(RotationOracle, AngleKeysTakeTheAxisOfTheHeldRotation)
{
    // Angle keys 0 and 2 at 0 and 1000 ms. Key 1 holds the angle 2, so the expected rotation has
    // half-angle 1: the axis times sin(1), with w equal to cos(1).
    LoadedScene scene(sceneOf({floatAnimation(9, {0, 1000}, {0.f, 2.f})}));
    const collada::SAnimationKeys keys = scene.keys();
    const collada::IAnimationTrackEx& kind = CQuaternionAngleEx::getInstance();
    const f32 s = std::sin(1.f);
    const f32 c = std::cos(1.f);
    struct Case
    {
        Q held;
        Q expected;
    };
    const Case cases[] = {
        {{{0.f, 0.f, 0.f, 1.f}}, {{0.f, s, 0.f, c}}},        // no vector part: about (0, 1, 0)
        {{{0.f, 0.f, 0.0000005f, 1.f}}, {{0.f, s, 0.f, c}}}, // vector part too short
        {{{0.5f, 0.f, 0.f, 1.5f}}, {{0.f, s, 0.f, c}}},      // w outside [-1, 1]
        {{{0.f, 0.f, -0.3f, 0.9f}}, {{0.f, 0.f, -s, c}}},    // about -z
    };
    for (const Case& k : cases)
    {
        // out starts as the held rotation whose axis is kept. In the first three cases no usable
        // axis comes out of it, so (0, 1, 0) is used instead.
        Q out = k.held;
        kind.getKeyBasedValue(keys, 1, out.v);
        for (u32 i = 0; i < 4; ++i)
            EXPECT_NEAR(k.expected.v[i], out.v[i], 1e-6);
    }

    // The identity is a tiny turn about the held axis; the stateless kind ignores weighted calls.
    Q identity = {{0.f, 0.f, 0.f, 1.f}};
    // With no vector part held, the identity becomes a turn of 0.0001 about (0, 1, 0), whose y
    // component is sin(0.00005).
    kind.getIdentityValue(identity.v);
    EXPECT_NEAR(std::sin(0.00005f), identity.v[1], 1e-9);
    Q weighted = {{1.f, 2.f, 3.f, 4.f}};
    // A weighted call on the stateless kind leaves the buffer unchanged.
    kind.getKeyBasedValue(keys, 1, weighted.v, 0.5f);
    EXPECT_EQ(1.f, weighted.v[0]);

    // The per-animation track mixes weighted angles in about (0, 1, 0).
    Q mixed = {{0.f, 0.f, 0.f, 1.f}};
    // With weight 1 at 1000 ms the track gives the full angle 2 about (0, 1, 0).
    scene.track()->getValue(1000, mixed.v, 1.f, true);
    EXPECT_NEAR(s, mixed.v[1], 1e-6);
}

} // namespace
