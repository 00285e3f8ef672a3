// The lure: its turn along the line, its kind and drift from the equipped lure, its time on the
// bottom and the dust it raises.
#include "AnglerFixture.h"

#include "Actors/Gear.h"
#include "Actors/Lure.h"
#include "SpecialFX/ParticleManager.h"

#include "support/CapturedOutput.h"

#include <glm/glm.hpp>
#include <glm/gtx/quaternion.hpp>

namespace
{
using angler_test::AnglerTest;
using irr::core::vector3df;

class LureTest : public AnglerTest
{
protected:
    void SetUp() override
    {
        AnglerTest::SetUp();
        lure.m_node = Held(nullptr, "lure");
    }

    Lure lure;
};

// Counts the dust the particle manager is asked for.
class DustCounter : public ParticleManager
{
public:
    void AddParticle(vector3df position, bool belowSurface, PARTICLE_TYPE kind) override
    {
        if (kind == PARTICLE_DUST && belowSurface)
            dust.push_back(position);
    }
    std::vector<vector3df> dust;
};

TEST_F(LureTest, TheModelTurnsAlongTheDirectionOntoMinusX)
{
    const vector3df directions[] = {{1, 2, 3},    {-3, 0.5f, 0.2f}, {0, 0, 1}, {0.99f, 0.01f, -0.1f},
                                    {0, -250, 0}, {-1e-3f, 0, 1}};
    for (const vector3df& d : directions)
    {
        lure.SetDirection(d);
        const glm::dquat expected = glm::rotation(glm::normalize(glm::dvec3(d.X, d.Y, d.Z)), glm::dvec3(-1, 0, 0));
        const irr::core::quaternion& q = lure.m_node->getRotation();
        EXPECT_NEAR(q.X, expected.x, 1e-6) << d.X << " " << d.Y << " " << d.Z;
        EXPECT_NEAR(q.Y, expected.y, 1e-6) << d.X << " " << d.Y << " " << d.Z;
        EXPECT_NEAR(q.Z, expected.z, 1e-6) << d.X << " " << d.Y << " " << d.Z;
        EXPECT_NEAR(q.W, expected.w, 1e-6) << d.X << " " << d.Y << " " << d.Z;
    }

    // Along the axis itself: no turn, and a half turn about Z from the other way.
    const struct
    {
        vector3df direction;
        irr::core::quaternion rotation;
    } ends[] = {{{-5, 0, 0}, {0, 0, 0, 1}}, {{7, 0, 0}, {0, 0, 1, std::cos(irr::core::PI / 2.f)}}};
    for (const auto& end : ends)
    {
        lure.SetDirection(end.direction);
        const irr::core::quaternion& q = lure.m_node->getRotation();
        EXPECT_EQ(q.X, end.rotation.X);
        EXPECT_EQ(q.Y, end.rotation.Y);
        EXPECT_EQ(q.Z, end.rotation.Z);
        EXPECT_EQ(q.W, end.rotation.W);
    }
}

TEST_F(LureTest, KindAndDriftComeFromTheEquippedLure)
{
    const struct
    {
        int speedClass;
        float drift;
    } classes[] = {{0, 1.f}, {1, 2.f}, {2, 4.f}, {3, 2.f}, {-1, 2.f}};
    for (const auto& c : classes)
        EXPECT_EQ(Lure::DriftFactor(c.speedClass), c.drift) << c.speedClass;

    // The jig family's first lure is a bottom lure of speed class 2; the spoon's sinks with class 1.
    // Without their models in the scene's files they load nothing and keep the bounds of +-1.
    const std::string log = folder.path("lure.log");
    const struct
    {
        int family;
        int kind;
        float drift;
    } families[] = {{0, 4, 4.f}, {2, 1, 2.f}};
    for (const auto& f : families)
    {
        Gear::GetInstance()->SetFamilyLureIndex(f.family);
        lure.m_bottomTime = 900;
        {
            test_support::CapturedOutput output(log);
            lure.Init();
        }
        const std::string printed = test_support::readBytes(log);
        EXPECT_NE(printed.find("is missing"), std::string::npos) << printed;
        EXPECT_NE(printed.find("has no vertical bounds"), std::string::npos) << printed;
        EXPECT_EQ(lure.m_type, f.kind) << f.family;
        EXPECT_EQ(lure.m_driftFactor, f.drift) << f.family;
        EXPECT_EQ(lure.m_bottomTime, 0);
        EXPECT_EQ(lure.m_node, nullptr) << "the model failed to load";
        EXPECT_EQ(lure.m_anim, nullptr);
        EXPECT_EQ(lure.m_top, 1.f);
        EXPECT_EQ(lure.m_bottom, -1.f);
    }
    // A lure without a model still turns and lies on the bottom.
    lure.SetDirection(vector3df(1, 0, 0));
    lure.OnCollisionWithBottom(40);
    EXPECT_EQ(lure.m_bottomTime, 40);
}

TEST_F(LureTest, DustRisesDuringTheFirst2500MillisecondsOnTheBottom)
{
    DustCounter* particles = new DustCounter();
    ParticleManager::s_instance = particles;
    lure.m_node->setPosition(vector3df(10, -400, 30));
    // 2450, 2499 (dust), 2500 (none), then on.
    for (int dt : {2450, 49, 1, 30})
        lure.OnCollisionWithBottom(dt);
    EXPECT_EQ(lure.m_bottomTime, 2530);
    ASSERT_EQ(particles->dust.size(), 2u);
    EXPECT_EQ(particles->dust[0], vector3df(10, -400, 30));
    lure.OnCollisionWithWater(33);
    EXPECT_EQ(lure.m_bottomTime, 2530) << "the surface does not count";
    delete particles;
}

} // namespace
