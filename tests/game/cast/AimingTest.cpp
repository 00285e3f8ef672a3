// Aiming on a generated spot through the game's input layer: where a touch puts the arrow, how the
// angler turns toward it, and when the flick casts.
#include "CastRun.h"

#include "Actors/PSTurning.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "Levels/CLevel.h"
#include "TouchScreen/CControlManager.h"
#include "Levels/WaterPatch.h"

#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITriangleSelector.h"
#include "IVideoDriver.h"

#include "ScriptWords.h"
#include "host/Clock.h"
#include "host/FrameTimer.h"
#include "host/ScriptVocabulary.h"
#include "Tutorial/Tutorial.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace cast_test
{
namespace
{
using irr::core::vector3df;

class AimingTest : public CastRun
{
protected:
    PSTurning* Turning() const { return dynamic_cast<PSTurning*>(Angler()->GetCurrentState()); }

    vector3df Arrow() const { return Angler()->m_aimArrowNode->getPosition(); }

    //! Where the camera's ray through the landscape point meets the water, worked out from the
    //! active camera's own matrices.
    vector3df WaterUnder(int x, int y) const
    {
        irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
        const glm::dmat4 view(glm::make_mat4(camera->getViewMatrix().pointer()));
        const glm::dmat4 projection(glm::make_mat4(camera->getProjectionMatrix().pointer()));
        // The landscape screen is the portrait framebuffer turned a quarter: its point (x, y) is the
        // framebuffer's (w - y, x), or (y, h - x) turned the other way.
        irr::video::IVideoDriver* driver = CVavorivo::s_driver;
        const double w = driver->getViewPort().getWidth(), h = driver->getViewPort().getHeight();
        double ix = x, iy = y;
        if (driver->getOrientation3D() == irr::video::EOO_270)
        {
            ix = w - y;
            iy = x;
        }
        else if (driver->getOrientation3D() == irr::video::EOO_90)
        {
            ix = y;
            iy = h - x;
        }
        const glm::dvec3 far = glm::unProjectZO(glm::dvec3(ix, h - iy, 1.0), view, projection, glm::dvec4(0, 0, w, h));
        const vector3df eyeAt = camera->getAbsolutePosition();
        const glm::dvec3 eye(eyeAt.X, eyeAt.Y, eyeAt.Z);
        const glm::dvec3 d = glm::normalize(far - eye);
        const glm::dvec3 hit = eye + d * (-eye.y / d.y);
        vector3df point(static_cast<float>(hit.x), 0.f, static_cast<float>(hit.z));
        if (CLevel::GetInstance()->m_waterPatch)
            CLevel::GetInstance()->m_waterPatch->GetYPosition(point);
        return point;
    }

    //! The water point pulled into [nearest, 2500] units from the angler's base.
    vector3df Clamped(const vector3df& water, double nearest) const
    {
        const vector3df base = Angler()->m_basePos;
        const glm::dvec3 v(water.X - base.X, water.Y - base.Y, water.Z - base.Z);
        const double length = glm::length(v);
        const double kept = std::min(std::max(length, nearest), 2500.0);
        const glm::dvec3 c = glm::dvec3(base.X, base.Y, base.Z) + v * (kept / length);
        return vector3df(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z));
    }

    static void ExpectSamePlace(const vector3df& expected, const vector3df& actual, const std::string& what)
    {
        const double scale = std::max({1.0, std::fabs(double(expected.X)), std::fabs(double(expected.Z))});
        EXPECT_NEAR(actual.X, expected.X, 1e-3 * scale) << what;
        EXPECT_NEAR(actual.Z, expected.Z, 1e-3 * scale) << what;
    }

    //! A device sample of that tilt (quarter turns), plus a jolt on z.
    static irr::core::vector3df Sample(double tilt, float jolt = 0.f)
    {
        const double a = tilt * 3.14159265358979 / 2.0;
        return irr::core::vector3df(static_cast<float>(std::cos(a)), 0.f, static_cast<float>(-std::sin(a)) + jolt);
    }

    //! Lets the clock run on so that the next frame's update happens at game time at.
    static void NextFrameAt(unsigned int at)
    {
        const unsigned int now = GetCurrentTimeMiliseconds();
        ASSERT_GE(at, now);
        host::Clock::advanceMicros(static_cast<uint64_t>(at - now) * 1000u);
    }
};

TEST_F(AimingTest, ATouchAimsWhereTheCameraRayMeetsTheWaterKeptBetween800And2500)
{
    LaunchInto(0, 0);
    const struct
    {
        int x, y;
        int asIfX; //!< the touch counts as if here
    } touches[] = {{240, 299, 240}, {240, 101, 240}, {10, 200, 40}, {470, 250, 440}, {240, 240, 240}, {300, 150, 300}};
    bool nearClamped = false, farClamped = false;
    for (bool tutorial : {false, true})
    {
        delete Play()->m_tutorial;
        Play()->m_tutorial = tutorial ? new Tutorial(0) : nullptr;
        const double nearest = tutorial ? 1800.0 : 800.0;
        for (const auto& t : touches)
        {
            Settle();
            const vector3df water = WaterUnder(t.asIfX, t.y);
            const double raw = (water - Angler()->m_basePos).getLength();
            nearClamped = nearClamped || raw < 800.0;
            farClamped = farClamped || raw > 2500.0;
            Touch(t.x, t.y);
            const std::string what = std::to_string(t.x) + "," + std::to_string(t.y) + (tutorial ? " tutorial" : "");
            ExpectSamePlace(Clamped(water, nearest), Arrow(), what);
            // The arrow sinks with the distance and grows with it.
            const float fraction = ((Clamped(water, nearest) - Angler()->m_basePos).getLength() - 800.f) / 1700.f;
            EXPECT_NEAR(Turning()->m_aimFraction, fraction, 2e-3) << what;
            EXPECT_NEAR(Angler()->m_aimArrowNode->getScale().X, 1.f + 1.5f * fraction, 3e-3) << what;
        }
    }
    EXPECT_TRUE(nearClamped) << "a touch hit the water closer than 800";
    EXPECT_TRUE(farClamped) << "a touch hit the water farther than 2500";

    // The band's edges do not aim.
    Settle();
    const vector3df before = Arrow();
    for (int y : {100, 300, 20})
    {
        Touch(240, y);
        EXPECT_EQ(Arrow().X, before.X) << y;
        EXPECT_EQ(Arrow().Z, before.Z) << y;
    }
}

TEST_F(AimingTest, AWallBetweenTheBoatAndTheWaterStopsTheArrow)
{
    LaunchInto(0, 0);
    Settle();
    const vector3df base = Angler()->m_basePos;
    const vector3df water = WaterUnder(240, 200);
    const vector3df aim = Clamped(water, 800.0);
    // A wall 700 units out on the way, 200 wide, across the height the wall test looks at.
    vector3df along = aim - base;
    along.Y = 0.f;
    along.normalize();
    vector3df centre = base + along * 700.f;
    centre.Y = 5.f;
    irr::scene::ISceneManager* smgr = CVavorivo::s_scene;
    irr::scene::ISceneNode* wall = smgr->addCubeSceneNode(200.f, nullptr, -1, centre);
    wall->updateAbsolutePosition();
    irr::scene::ITriangleSelector* selector = smgr->createTriangleSelectorFromBoundingBox(wall);
    CLevel::GetInstance()->m_wallSelectors.push_back(selector);

    // Where the segment at height 5 from the boat to the aim point enters the box.
    const irr::core::aabbox3df box = wall->getTransformedBoundingBox();
    const glm::dvec2 from(base.X, base.Z), to(aim.X, aim.Z);
    const glm::dvec2 low(box.MinEdge.X, box.MinEdge.Z), high(box.MaxEdge.X, box.MaxEdge.Z);
    double enter = 0.0;
    for (int axis = 0; axis < 2; ++axis)
    {
        const double a = (low[axis] - from[axis]) / (to[axis] - from[axis]);
        const double b = (high[axis] - from[axis]) / (to[axis] - from[axis]);
        enter = std::max(enter, std::min(a, b));
    }
    const glm::dvec2 expected = from + (to - from) * enter;

    Touch(240, 200);
    ExpectSamePlace(vector3df(static_cast<float>(expected.x), 0.f, static_cast<float>(expected.y)), Arrow(), "wall");
    const float reached = std::hypot(Arrow().X - base.X, Arrow().Z - base.Z);
    EXPECT_LT(reached, (aim - base).getLength() - 100.f) << "short of the water point";
}

TEST_F(AimingTest, TheFlickCastsWithin750MillisecondsOfTiltingBackWhileFacingTheArrow)
{
    LaunchInto(0, 0);
    // The tutorial's first step would hold the cast back until the water is touched.
    DropTutorial();
    CControlManager* input = CControlManager::GetInstance();
    struct Case
    {
        const char* what;
        unsigned int after; //!< ms from the last tilted-back update to the flick's
        float offDegrees;   //!< the angler's turn away from its target before the flick
        bool aligned;       //!< facing the target within 3 degrees at the flick
        bool casts;
    };
    const Case cases[] = {{"749 ms", 749, 0.f, true, true},
                          {"750 ms", 750, 0.f, true, false},
                          {"still turning", 300, 5.f, false, false},
                          {"almost facing", 300, 4.9f, true, true}};
    for (const Case& c : cases)
    {
        Settle();
        ASSERT_EQ(AnglerState(), "PSTurning") << c.what;
        input->OnAccelerate(Sample(-0.5));
        Frame();
        const unsigned int back = Turning()->m_rodBackTime;
        ASSERT_NE(back, 0u) << c.what;
        input->OnAccelerate(Sample(0.5));
        // One long frame before the flick turns the angler back toward its target by 30 x 0.066
        // degrees, 1.98: from 4.9 off it faces the target within 3 degrees, from 5 it does not.
        Angler()->m_turnAngle = Angler()->m_initialTurnAngle + c.offDegrees;
        NextFrameAt(back + c.after - 34);
        Frame();
        ASSERT_EQ(AnglerState(), "PSTurning") << c.what;
        EXPECT_EQ(Turning()->m_aligned, c.aligned) << c.what;
        input->OnAccelerate(Sample(0.5, 0.6f));
        ASSERT_GT(input->GetAccelRotSpeedFwdBack(), 5.f);
        ASSERT_GT(input->GetAccelRotFwdBack(), 0.f);
        NextFrameAt(back + c.after);
        const int casts = Angler()->m_castCount;
        Frame();
        EXPECT_EQ(AnglerState() == "PSCasting", c.casts) << c.what << ": " << AnglerState();
        EXPECT_EQ(Angler()->m_castCount, casts + (c.casts ? 1 : 0)) << c.what;
        input->OnAccelerate(Sample(0.5));
        if (c.casts)
        {
            Angler()->Reset();
            UntilAiming();
        }
    }
}

// The script's cast plays its samples a frame each, as the key cast does, so it casts at a slow
// frame rate as well as at the game's own: frames of a third of a second still bring the flick
// within 750 ms of the rod's tilt back.
TEST_F(AimingTest, TheScriptsCastCastsAtAnyFrameRate)
{
    LaunchInto(0, 0);
    DropTutorial();
    host::ScriptVocabulary words;
    RegisterScriptWords(words);
    host::FrameTimer& timer = host::FrameTimer::main();
    const double gamePeriod = timer.interval();
    for (const double period : {gamePeriod, 0.1, 0.3})
    {
        SCOPED_TRACE(period);
        Settle();
        ASSERT_EQ(AnglerState(), "PSTurning");
        timer.setInterval(period);
        const bool cast = RunUntil(
            60, "0 cast\n", [this]() { return AnglerState() != "PSTurning"; }, &words);
        timer.setInterval(gamePeriod);
        ASSERT_TRUE(cast) << "never cast";
        EXPECT_EQ(AnglerState(), "PSCasting");
        Angler()->Reset();
        UntilAiming();
    }
}

TEST_F(AimingTest, TheAnglerTurnsTowardTheArrowWithin70Degrees)
{
    LaunchInto(0, 0);
    Settle();
    // Every way round the angler: the target stays within [-70, 70] and reaches both ends.
    irr::scene::ISceneNode* arrow = Angler()->m_aimArrowNode;
    const vector3df at = Angler()->m_anglerNode->getPosition();
    float lowest = 0.f, highest = 0.f;
    for (int degrees = 0; degrees < 360; degrees += 15)
    {
        const float a = static_cast<float>(degrees) * irr::core::DEGTORAD;
        arrow->setPosition(at + vector3df(std::sin(a), 0.f, std::cos(a)) * 1500.f);
        Frame();
        const float target = Angler()->m_initialTurnAngle;
        EXPECT_LE(std::fabs(target), 70.f) << degrees;
        lowest = std::min(lowest, target);
        highest = std::max(highest, target);
    }
    EXPECT_EQ(lowest, -70.f);
    EXPECT_EQ(highest, 70.f);

    // A difference under 3 degrees (2.9 counts as 2) snaps; 3 or more turns 0.066 degrees per ms for
    // at most 30 ms a frame.
    Settle();
    const float target = Angler()->m_initialTurnAngle;
    Angler()->m_turnAngle = target - 2.9f;
    Frame();
    EXPECT_EQ(Angler()->m_turnAngle, target);
    Angler()->m_turnAngle = target - 3.f;
    Frame();
    EXPECT_NEAR(Angler()->m_turnAngle, target - 3.f + 30 * 0.066f, 1e-4) << "a 33 ms frame turns as 30";
    Angler()->m_turnAngle = target + 10.f;
    NextFrameAt(GetCurrentTimeMiliseconds() + 400);
    Frame();
    EXPECT_NEAR(Angler()->m_turnAngle, target + 10.f - 30 * 0.066f, 1e-4) << "a long frame turns as 30";
}

} // namespace
} // namespace cast_test
