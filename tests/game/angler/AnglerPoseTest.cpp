// Where the angler rests, how the reel follows the rod, and the first aim of each spot, checked
// against the formulas evaluated in Python.
#include "AnglerFixture.h"

#include "support/NumpyOracle.h"

#include "Quaternion.h"

#include <sstream>

namespace
{
using angler_test::AnglerTest;
using angler_test::ExpectClose;

// The oracle script gets one line of numbers per case and answers with one row per line; the
// checks below read each row as heading, angler x, y and z, marker x and z, then marker scale.
const std::string kPoseScript = std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/angler/angler_pose.py";

// One resting pose: the spot set in the play state, the BoatEnd node's position and rotation, and
// the first aim expected at that spot.
struct PoseCase
{
    const char* what;
    int location, spot;
    irr::core::vector3df boatEnd;
    irr::core::quaternion rotation;
    float firstAim;
};

TEST_F(AnglerTest, RestingPoseFollowsTheBoatEndAndTheSpotsFirstAim)
{
    // (0, s, 0, c) is a unit quaternion turning 1.2 radians about Y; negating s turns the other
    // way, and negating all four terms gives the same rotation with a negative w.
    const float s = std::sin(0.6f), c = std::cos(0.6f);
    const PoseCase cases[] = {
        {"location 0 spot 0", 0, 0, {120.f, 170.f, -340.f}, {0.f, s, 0.f, c}, 45.f},
        {"location 2 spot 0 turns 135 more", 2, 0, {-800.f, 160.f, 900.f}, {0.f, -s, 0.f, c}, -9.f},
        {"a negative w is the same turn", 3, 0, {10.f, 165.8f, 20.f}, {0.f, -s, 0.f, -c}, 55.f},
    };
    // The Dummy01 offset inside the boat is the same for every case, because the boat is built
    // only on the first pass.
    const irr::core::vector3df dummy01(35.f, 120.f, -12.f);
    std::ostringstream input;
    // Each case becomes one line of 13 numbers: BoatEnd position, rotation x y z w, the Dummy01
    // offset, location, spot and first aim.
    for (const PoseCase& pose : cases)
        input << pose.boatEnd.X << ' ' << pose.boatEnd.Y << ' ' << pose.boatEnd.Z << ' ' << pose.rotation.X << ' '
              << pose.rotation.Y << ' ' << pose.rotation.Z << ' ' << pose.rotation.W << ' ' << dummy01.X << ' '
              << dummy01.Y << ' ' << dummy01.Z << ' ' << pose.location << ' ' << pose.spot << ' ' << pose.firstAim
              << '\n';
    const auto rows = test_support::runNumpyOracle(kPoseScript, input.str());
    ASSERT_EQ(rows.size(), 3u);

    for (size_t i = 0; i < 3; ++i)
    {
        const PoseCase& pose = cases[i];
        // The spot is set before SetInitialPosition, which reads the spot's first aim from the
        // play state.
        play->SetLocationAndSpot(pose.location, pose.spot);
        player->m_boatEndNode = Held(nullptr, "BoatEnd");
        player->m_boatEndNode->setPosition(pose.boatEnd);
        player->m_boatEndNode->setRotation(pose.rotation);
        // The boat, its two dummies, the angler and the arrow are made on the first pass only and
        // kept for the later cases; the game object's end deletes them.
        if (!player->m_boatNode)
        {
            player->m_boatNode = Held(scene.smgr->getRootSceneNode(), "boat");
            Dummy(player->m_boatNode, "Dummy01", dummy01);
            // The door sits 50 above the boat's origin, so the door check below expects the boat's
            // resting height plus 50.
            Dummy(player->m_boatNode, "Door", {0.f, 50.f, 80.f});
            player->m_anglerNode = Held(scene.smgr->getRootSceneNode(), "angler");
            player->m_aimArrowNode = Held(scene.smgr->getRootSceneNode(), "arrow");
        }
        player->SetInitialPosition();

        const std::vector<double>& r = rows[i];
        // Compared exactly: the first aim is taken as it is, not worked out.
        EXPECT_EQ(player->m_turnAngle, pose.firstAim) << pose.what;
        EXPECT_EQ(player->m_initialTurnAngle, pose.firstAim) << pose.what;
        ExpectClose(r[0], player->m_baseYaw, std::string(pose.what) + " heading");
        const irr::core::vector3df angler = player->m_anglerNode->getPosition();
        // A magnitude of 1000 is used because these positions come from sums of terms in the
        // hundreds, so float rounding is measured against that size.
        ExpectClose(r[1], angler.X, std::string(pose.what) + " angler x", 1000.0);
        ExpectClose(r[2], angler.Y, std::string(pose.what) + " angler y", 1000.0);
        ExpectClose(r[3], angler.Z, std::string(pose.what) + " angler z", 1000.0);
        const irr::core::vector3df marker = player->m_aimArrowNode->getAbsolutePosition();
        ExpectClose(r[4], marker.X, std::string(pose.what) + " marker x", 1000.0);
        // The marker always lies on the plane y = 0, whatever the height of BoatEnd.
        EXPECT_EQ(marker.Y, 0.f);
        ExpectClose(r[5], marker.Z, std::string(pose.what) + " marker z", 1000.0);
        ExpectClose(r[6], player->m_aimArrowNode->getScale().X, std::string(pose.what) + " marker scale");
        // The boat rests 165.8 below BoatEnd with a rotation of w >= 0; the door is read after.
        EXPECT_NEAR(player->m_basePos.Y, pose.boatEnd.Y - 165.8f, 1e-3f) << pose.what;
        // This holds in the third case too, where BoatEnd is given a rotation with a negative w.
        EXPECT_GE(player->m_boatNode->getRotation().W, 0.f) << pose.what;
        // For the first case this is 170 - 165.8 + 50 = 54.2.
        ExpectClose(pose.boatEnd.Y - 165.8 + 50.0, player->m_doorPos.Y, std::string(pose.what) + " door");

        // Gives back the reference Held took, before the next pass makes a new BoatEnd.
        player->m_boatEndNode->drop();
        player->m_boatEndNode = nullptr;
    }
}

TEST_F(AnglerTest, WithoutABoatEndTheRestingPlaceIsLeftAlone)
{
    player->m_anglerNode = Held(scene.smgr->getRootSceneNode(), "angler");
    player->m_anglerNode->setPosition({1.f, 2.f, 3.f});
    player->SetInitialPosition();
    EXPECT_EQ(player->m_anglerNode->getPosition(), irr::core::vector3df(1.f, 2.f, 3.f));
    EXPECT_EQ(player->m_baseYaw, 0.f);
}

TEST_F(AnglerTest, FirstAimBySpot)
{
    struct Case
    {
        int location, spot;
        float aim;
    };
    // Level2B, Level3A and Level4A have their own first aim; every other spot 45.
    const Case cases[] = {{1, 2, -7.f}, {2, 0, -9.f}, {3, 0, 55.f}, {0, 0, 45.f},
                          {1, 1, 45.f}, {2, 1, 45.f}, {4, 2, 45.f}};
    for (const Case& c : cases)
    {
        play->SetLocationAndSpot(c.location, c.spot);
        EXPECT_EQ(player->GetInitialTurnAngle(), c.aim) << c.location << " " << c.spot;
    }
}

// The reel script takes the grip and rod rotations on one line and answers with a single row: the
// reel's quaternion x, y, z and w.
const std::string kReelScript = std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/angler/reel_rotation.py";

TEST_F(AnglerTest, ReelTurnsWithTheGripAndSitsOnTheReelSeat)
{
    player->m_rodNode = Held(scene.smgr->getRootSceneNode(), "rod");
    player->m_reelNode = Held(scene.smgr->getRootSceneNode(), "reel");
    irr::scene::ISceneNode* grip = Dummy(player->m_rodNode, "D_Grip", {0.f, 0.f, 0.f});
    Dummy(player->m_rodNode, "D_Reel", {4.f, -8.f, 2.f});
    // Both are unit quaternions: 0.01 + 0.04 + 0.09 + 0.927362² ≈ 1, and 0.16 + 0.01 + 0.04 +
    // 0.888819² ≈ 1.
    const irr::core::quaternion g(0.1f, 0.2f, -0.3f, 0.927362f);
    const irr::core::quaternion r(-0.4f, 0.1f, 0.2f, 0.888819f);
    grip->setRotation(g);
    player->m_rodNode->setRotation(r);
    player->m_rodNode->setPosition({100.f, 0.f, 0.f});
    // The rod's pose is refreshed after it is set, so the D_Reel seat's absolute position already
    // includes the rod's turn and its offset of 100.
    player->m_rodNode->updateAbsolutePosition(true);

    std::ostringstream input;
    input << g.X << ' ' << g.Y << ' ' << g.Z << ' ' << g.W << ' ' << r.X << ' ' << r.Y << ' ' << r.Z << ' ' << r.W
          << '\n';
    const auto rows = test_support::runNumpyOracle(kReelScript, input.str());
    ASSERT_EQ(rows.size(), 1u);
    player->UpdateReel(33);
    const irr::core::quaternion reel = player->m_reelNode->getRotation();
    ExpectClose(rows[0][0], reel.X, "x");
    ExpectClose(rows[0][1], reel.Y, "y");
    ExpectClose(rows[0][2], reel.Z, "z");
    ExpectClose(rows[0][3], reel.W, "w");
    const irr::core::vector3df seat = player->m_rodNode->getSceneNodeFromName("D_Reel")->getAbsolutePosition();
    // Compared exactly: the reel is put on the seat's own absolute position.
    EXPECT_EQ(player->m_reelNode->getAbsolutePosition(), seat);
}
} // namespace
