// The fishing line's kinematics against the Python model of its description: the cast, the landing,
// the blend into the rest shape, the resting lure between the water line and the bottom, the reel,
// the twitch and the tilt; and the guards that keep degenerate shapes finite.
#include "LineRun.h"

#include <cmath>

namespace fish_test
{
namespace
{

TEST_F(LineTest, ACastFliesLandsBlendsAndRestsAsTheModelDoes)
{
    run("floor -600");
    run("lure 1 1");
    run("boat 0 0 0 1200 0 0");
    run("init 0 300 0 10");
    frames(3, 33);
    run("dump");
    run("throw 1000 0 800 1000");
    run("dump");

    // Flight, with one move of the tip on the way, until the lure first drops below the water.
    size_t landing = 0;
    for (int frame = 0; frame < 200 && line->m_throwing; ++frame)
    {
        if (frame == 10)
            run("top 5 310 -5");
        const float before = line->m_points[FishingLine::kLure].Y;
        run("update 33");
        run("dump");
        if (line->m_throwing)
            EXPECT_GE(line->m_points[FishingLine::kLure].Y, 0.f);
        else
            EXPECT_GE(before, 0.f);
    }
    ASSERT_FALSE(line->m_throwing);
    landing = rows.size() - 1;
    EXPECT_EQ(line->m_points[FishingLine::kLure].Y, 0.f);
    EXPECT_TRUE(line->m_blending);

    // The blend changes heights only, for 3000 ms.
    for (int frame = 0; frame < 90; ++frame)
    {
        run("update 33");
        run("dump");
        for (int i = 0; i < FishingLine::kPointCount; ++i)
        {
            EXPECT_EQ(rows.back()[PointIndex(i, 0)], rows[landing][PointIndex(i, 0)]);
            EXPECT_EQ(rows.back()[PointIndex(i, 2)], rows[landing][PointIndex(i, 2)]);
        }
    }
    EXPECT_TRUE(line->m_blending);
    run("update 33");
    EXPECT_TRUE(line->m_resting);
    EXPECT_EQ(line->m_blendFrom, nullptr);

    // Resting: the first step puts the lure under the water line; then it sinks.
    run("dump");
    run("update 33");
    run("dump");
    EXPECT_EQ(line->m_points[FishingLine::kLure].Y, -68.f);
    EXPECT_EQ(CSingletonFast<CPlayer>::s_instance->m_lure->m_bottomTime, 0)
        << "held at the water line, not on the bottom";
    for (int frame = 0; frame < 40; ++frame)
    {
        run("update 33");
        run("dump");
    }

    // Reeling pulls the lure toward the tip and marks the line taut.
    run("reel 0.4");
    for (int frame = 0; frame < 10; ++frame)
    {
        run("update 33");
        run("dump");
    }
    EXPECT_TRUE(line->m_reeling);
    compareWithModel();
}

TEST_F(LineTest, AnAimPointBeyond1200UnitsFromTheBoatFliesASecondLonger)
{
    run("lure 1 1");
    unsigned int flight[2] = {0, 0};
    const int aims[2] = {1200, 1201};
    for (int i = 0; i < 2; ++i)
    {
        run("boat 100 0 0 " + std::to_string(100 + aims[i]) + " 0 0");
        run("init 0 300 0 10");
        run("throw 700 0 -600 1000");
        run("dump");
        flight[i] = line->m_flightTime;
        run("reset");
    }
    EXPECT_EQ(flight[1], flight[0] + 1000);
    compareWithModel();
}

TEST_F(LineTest, StepsAreClampedToFiftyMilliseconds)
{
    run("boat 0 0 0 100 0 0");
    run("init 0 300 0 10");
    run("throw 1000 0 0 1000");
    const struct
    {
        int dt;
        unsigned int advance;
    } cases[] = {{80, 50}, {49, 49}, {50, 50}, {0, 0}, {-5, 0}};
    for (const auto& c : cases)
    {
        const unsigned int before = line->m_flightElapsed;
        line->Update(static_cast<unsigned int>(c.dt));
        EXPECT_EQ(line->m_flightElapsed - before, c.advance) << c.dt;
    }
}

TEST_F(LineTest, ARestingLureKeepsBetweenTheWaterLineAndTheBottom)
{
    run("floor -1000");
    run("boat 0 0 0 100 0 0");
    const struct
    {
        int kind;
        float settles; //!< where the lure ends
    } cases[] = {{1, -1000.f}, {4, -368.f}, {0, -68.f}, {2, -68.f}};
    for (const auto& c : cases)
    {
        run("lure " + std::to_string(c.kind) + " 4");
        run("init 0 300 0 10");
        frames(1, 33);
        run("throw 600 0 300 1000");
        for (int frame = 0; frame < 500 && !line->m_resting; ++frame)
            run("update 50");
        ASSERT_TRUE(line->m_resting);
        for (int frame = 0; frame < 300; ++frame)
        {
            run("update 50");
            const float y = line->m_points[FishingLine::kLure].Y;
            EXPECT_LE(y, -68.f);
            EXPECT_GE(y, c.kind == 4 ? -368.f : -1000.f);
            if (frame % 50 == 0)
                run("dump");
        }
        EXPECT_NEAR(line->m_points[FishingLine::kLure].Y, c.settles, 1e-3f) << c.kind;
        if (c.kind == 1)
        {
            EXPECT_GT(CSingletonFast<CPlayer>::s_instance->m_lure->m_bottomTime, 0)
                << "the sinking lure lies on the bottom";
        }
        run("dump");
        run("reset");
    }
    compareWithModel();
}

TEST_F(LineTest, ATiltTwitchesTheLureOnlyOnAChangeAboveFortyDegrees)
{
    run("floor -1000");
    run("angler 0 0 0 0 0");
    run("init 0 300 0 10");
    run("bottom 1000 -100 0");
    frames(1, 33);
    run("dump");

    // 0 to 45: a twitch, its size clamped to 30, across the line's first segment.
    run("tilt 45");
    run("dump");
    EXPECT_TRUE(line->m_shaking);
    EXPECT_EQ(line->m_shakeTime, 1000);
    EXPECT_NEAR(line->m_shakeVelocity.X, 0.f, 1e-6f);
    EXPECT_NEAR(line->m_shakeVelocity.Z, 3.f, 1e-5f);

    // The cool-down passes; then 10 to 45 is a change of 35: no twitch.
    frames(21, 50);
    EXPECT_FALSE(line->m_shaking);
    run("tilt 0");
    run("tilt 10");
    run("tilt 45");
    run("dump");
    EXPECT_FALSE(line->m_shaking);
    EXPECT_EQ(line->m_tilt, 45.f);

    // Too much slack: no twitch, but the cool-down starts again.
    run("length 5000");
    run("shake 20");
    run("dump");
    EXPECT_FALSE(line->m_shaking);
    EXPECT_EQ(line->m_shakeTime, 1000);
    compareWithModel();
}

TEST_F(LineTest, ALureStraightUnderTheTipOrALineOfNoLengthStaysFinite)
{
    run("floor -1000");
    const struct
    {
        irr::core::vector3df tip;
        irr::core::vector3df lure;
        float length;
    } cases[] = {{{0, 100, 0}, {0, -200, 5}, 10.f}, {{0, -100, 0}, {0, -100, 0}, 0.f}, {{3, 50, 0}, {3, -300, 0}, 0.f}};
    for (const auto& c : cases)
    {
        line->Init(c.tip, c.length);
        line->SetBottomVertex(c.lure);
        line->m_length = c.length;
        line->m_hanging = false;
        line->m_resting = true;
        for (int frame = 0; frame < 20; ++frame)
            line->Update(33);
        for (const irr::core::vector3df& p : line->m_points)
        {
            EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z));
            EXPECT_NEAR(p.X, c.tip.X, 1e-3f);
        }
        EXPECT_TRUE(std::isfinite(line->m_length));
    }
}

TEST_F(LineTest, ResetLeavesARunningTwitchAndTheBlendBuffersUntilTheNextLanding)
{
    run("floor -600");
    run("boat 0 0 0 100 0 0");
    run("init 0 300 0 10");
    run("throw 500 0 200 1000");
    for (int frame = 0; frame < 200 && line->m_throwing; ++frame)
        run("update 33");
    ASSERT_TRUE(line->m_blending);
    run("bottom 500 -100 200");
    run("shake 10");
    ASSERT_TRUE(line->m_shaking);
    const int shakeTime = line->m_shakeTime;

    run("reset");
    EXPECT_TRUE(line->m_hanging);
    EXPECT_FALSE(line->m_blending || line->m_shaking || line->m_resting);
    EXPECT_EQ(line->m_shakeTime, shakeTime);
    EXPECT_NE(line->m_blendFrom, nullptr);
    EXPECT_EQ(line->m_length, 10.f);

    // The next landing replaces the buffers (the leak check at exit sees the old ones go).
    run("throw 400 0 -300 1000");
    for (int frame = 0; frame < 200 && line->m_throwing; ++frame)
        run("update 33");
    EXPECT_TRUE(line->m_blending);
    EXPECT_NE(line->m_blendTo, nullptr);
}

TEST_F(LineTest, WithoutABottomAFreeLureRisesToTheSurface)
{
    run("lure 1 1");
    run("init 0 300 0 10");
    run("bottom 300 -200 0");
    line->m_hanging = false;
    line->m_resting = true;
    run("update 33");
    // The level answers the origin for a missing bottom: the lure is kept above y = 0.
    EXPECT_EQ(line->m_points[FishingLine::kLure].Y, 0.f);
    EXPECT_EQ(CSingletonFast<CPlayer>::s_instance->m_lure->m_bottomTime, 33) << "one bottom contact of 33 ms";
}

} // namespace
} // namespace fish_test
