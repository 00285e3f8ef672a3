// Shared by the animator tests: a scene over the null driver with the engine clock held still, so
// that creation times are the test's, and a vector comparison with a tolerance.
#pragma once

#include "ISceneManager.h"
#include "ISceneNode.h"
#include "OsServices.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

namespace animator_test
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

class AnimatorTest : public ::testing::Test
{
protected:
    AnimatorTest()
    {
        os::Timer::stopTimer();
        os::Timer::setTime(1000);
        smgr = scene.smgr;
    }
    ~AnimatorTest() override { os::Timer::startTimer(); }

    test_support::NullDriverScene scene;
    ISceneManager* smgr;
};

inline ::testing::AssertionResult near(const vector3df& actual, const vector3df& expected, f32 tolerance = 1e-4f)
{
    if (actual.equals(expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.X << ", " << actual.Y << ", " << actual.Z << ") is not ("
                                         << expected.X << ", " << expected.Y << ", " << expected.Z << ")";
}
} // namespace animator_test
