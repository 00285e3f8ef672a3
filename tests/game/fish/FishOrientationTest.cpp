// The model's rotation in its three modes, against an independent evaluation of the formulas in
// Python.
#include "Actors/Fish.h"

#include "support/NumpyOracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace
{

const std::string kScript = std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/fish/fish_rotation.py";

TEST(FishOrientationTest, TheThreeModesMatchAnIndependentEvaluation)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    std::uniform_real_distribution<float> heading(-20.f, 20.f);
    std::ostringstream input;
    // Nine significant digits carry each float to the script without loss.
    input.precision(9);
    std::vector<irr::core::quaternion> ours;
    for (int i = 0; i < 60; ++i)
    {
        const int mode = i % 3;
        irr::core::vector3df d(unit(random), unit(random), unit(random));
        // Odd cases are normalised, so both raw and unit directions are checked.
        if (i % 2)
            d.normalize();
        float yaw = heading(random);
        input << mode << " " << d.X << " " << d.Y << " " << d.Z << " " << yaw << "\n";
        const irr::core::quaternion none(9, 9, 9, 9);
        // A previous rotation of all 9s would show up as a mismatch if any mode fell back to it.
        ours.push_back(mode == 0   ? Fish::DirectionRotation(d, none)
                       : mode == 1 ? Fish::FlatRotation(d, none)
                                   : Fish::YawRotation(yaw));
        // YawRotation takes the heading by reference and wraps it into [0, 2π), though it is drawn
        // from [-20, 20].
        if (mode == 2)
        {
            EXPECT_GE(yaw, 0.f);
            EXPECT_LT(yaw, 6.2831855f);
        }
    }
    // One row per input line, X, Y, Z, W in that order.
    const std::vector<std::vector<double>> expected = test_support::runNumpyOracle(kScript, input.str());
    ASSERT_EQ(expected.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i)
    {
        ASSERT_EQ(expected[i].size(), 4u);
        EXPECT_NEAR(ours[i].X, expected[i][0], 1e-6) << i;
        EXPECT_NEAR(ours[i].Y, expected[i][1], 1e-6) << i;
        EXPECT_NEAR(ours[i].Z, expected[i][2], 1e-6) << i;
        EXPECT_NEAR(ours[i].W, expected[i][3], 1e-6) << i;
    }
}

TEST(FishOrientationTest, HeadingOnlyTurnsHalfwayForMinusXAndKeepsTheLastRotationWithoutADirection)
{
    const irr::core::quaternion previous(0.f, 0.38268343f, 0.f, 0.9238795f);
    // The heading mode ignores the Y component: any +x heading gives the identity, any -x heading
    // the half turn about Y.
    EXPECT_EQ(Fish::FlatRotation({1, 5, 0}, previous), irr::core::quaternion(0, 0, 0, 1));
    EXPECT_EQ(Fish::FlatRotation({-2, 3, 0}, previous), irr::core::quaternion(0, 1, 0, 0));
    // Straight up or down has no heading; a zero direction has none at all.
    EXPECT_EQ(Fish::FlatRotation({0, 1, 0}, previous), previous);
    EXPECT_EQ(Fish::DirectionRotation({0, 0, 0}, previous), previous);
    // A yaw of minus zero still gives exactly the identity.
    float yaw = -0.f;
    EXPECT_EQ(Fish::YawRotation(yaw), irr::core::quaternion(0, 0, 0, 1));
}

} // namespace
