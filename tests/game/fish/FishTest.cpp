// A fish's set-up from its species model, its sizes, its random places and waypoints, the small
// operations the states and the play state call, and its teardown.
#include "FishFixture.h"

#include "Actors/FSRandom.h"
#include "Actors/FishingLine.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "Progress/ProgressData.h"

#include "GlobalServices.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace fish_test
{
namespace
{

const irr::scene::ESCENE_NODE_TYPE kSkinned = irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('d', 'a', 'e', 's'));

//! The ratio of length to the species' maximum, which is the size draw r.
float SizeRatio(const Fish& fish)
{
    return fish.m_length / fish.m_info->maxLength;
}

float MidRatio(const FishInfo& info)
{
    const float rMin = info.minLength / info.maxLength;
    return rMin + (1.f - rMin) * 0.5f;
}

float HalfHeight(const Fish& fish)
{
    const irr::core::aabbox3df& box = fish.m_geometry->getBoundingBox();
    return std::trunc(((box.MaxEdge.Y - box.MinEdge.Y) - 1.f) * 0.5f);
}

//! A fish state that records its calls into the fish's test log and moves the node on exit.
class ProbeState : public IState<Fish>
{
public:
    explicit ProbeState(std::vector<std::string>& log) : IState<Fish>("ProbeState"), m_log(log) {}
    void Update(Fish* fish, unsigned int dt) override
    {
        m_log.push_back("Update " + std::to_string(dt));
        if (onUpdate)
            onUpdate(fish);
    }
    void OnExit(Fish* fish) override
    {
        // Flight puts the fish back at its start: the node must still be alive here.
        fish->m_node->setPosition(irr::core::vector3df(1, 2, 3));
        m_log.push_back("OnExit");
    }
    void Render(Fish*) override {}
    std::function<void(Fish*)> onUpdate;

private:
    std::vector<std::string>& m_log;
};

TEST_F(FishTest, InitLoadsTheSpeciesModelAndStartsAMenuFishWandering)
{
    const irr::u32 rootChildren = scene.smgr->getRootSceneNode()->getChildren().size();
    FishesArea* where = area({100, 0, 200}, 500);
    Fish* fish = spawn(0, where);
    const FishInfo& info = Fish::FishSpecies[0];

    EXPECT_EQ(fish->m_node->getParent(), scene.smgr->getRootSceneNode());
    EXPECT_EQ(scene.smgr->getRootSceneNode()->getChildren().size(), rootChildren + 1);
    ASSERT_NE(fish->m_geometry, nullptr);
    EXPECT_EQ(fish->m_geometry->getType(), kSkinned);
    ASSERT_NE(fish->m_biteNode, nullptr);
    EXPECT_STREQ(fish->m_biteNode->getName(), "d_bite");
    EXPECT_NE(fish->m_animManager, nullptr);
    // The model's clips loop; clip 9 first, then the wandering state's mood: swimming or hovering.
    ASSERT_FALSE(fish->m_node->getAnimators().empty());
    const irr::scene::ITimelineController* timeline = (*fish->m_node->getAnimators().begin())->getTimelineCtrl();
    ASSERT_NE(timeline, nullptr);
    const FSRandom* wandering = dynamic_cast<const FSRandom*>(fish->GetCurrentState());
    ASSERT_NE(wandering, nullptr);
    EXPECT_EQ(timeline->getCurrentClipIndex(), wandering->m_moving ? 31 : 12);
    EXPECT_TRUE(timeline->getLoop());
    EXPECT_TRUE(fish->IsClipLooping());
    EXPECT_STREQ(fish->GetCurrentState()->m_name, "FSRandom");
    EXPECT_EQ(fish->m_area, where);
    EXPECT_EQ(fish->m_energy, info.energy);
    EXPECT_EQ(fish->m_attraction, 0);
    EXPECT_FALSE(fish->m_taken);
    EXPECT_EQ(fish->m_waypoint, nullptr);
    // Every mesh of the model draws alpha-tested, two-sided, fogged and unlit: the scenes have no
    // lights, so a lit fish would show only the dim ambient light.
    ASSERT_GT(fish->m_geometry->getMaterialCount(), 0u);
    for (irr::u32 i = 0; i < fish->m_geometry->getMaterialCount(); ++i)
    {
        const irr::video::SMaterial& material = fish->m_geometry->getMaterial(i);
        EXPECT_FALSE(material.getFlag(irr::video::EMF_LIGHTING)) << "material " << i;
        EXPECT_FALSE(material.getFlag(irr::video::EMF_BACK_FACE_CULLING)) << "material " << i;
        EXPECT_TRUE(material.getFlag(irr::video::EMF_FOG_ENABLE)) << "material " << i;
        EXPECT_EQ(material.MaterialType, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF) << "material " << i;
    }

    // In the menus: somewhere in the area, under the surface, above the menu bottom, no trophy.
    const float h = HalfHeight(*fish);
    const irr::core::vector3df p = fish->m_node->getPosition();
    EXPECT_EQ(p, fish->m_position);
    EXPECT_LE(irr::core::vector3df(p.X - 100, 0, p.Z - 200).getLength(), 500.5f);
    EXPECT_LE(p.Y + h, 0.f);
    EXPECT_GE(p.Y, std::min(info.depth * -350.f / 3.f - h, h + (info.depth + 1) * -350.f / 3.f) - 1e-3f);
    const float r = SizeRatio(*fish);
    EXPECT_LE(r, MidRatio(info) + 1e-5f);
    EXPECT_NEAR(fish->m_node->getScale().X, 0.9f * r, 1e-5f);
}

// A fish cannot swim without its model: one the bundle lacks ends the game as a damaged bundle does,
// with one line naming it and status 2, not an assertion.
TEST_F(FishTest, AModelTheBundleLacksEndsTheGameInOneLine)
{
    FishInfo broken = Fish::FishSpecies[0];
    std::strcpy(broken.model, "Fish_Nowhere.bdae");
    FishesArea* where = area({0, 0, 0}, 100);
    EXPECT_EXIT(
        {
            Fish fish(&broken);
            fish.Init(where);
        },
        testing::ExitedWithCode(2),
        "anglecrest: .*data does not hold Fish_Nowhere\\.bdae: run \\./play\\.sh, which rebuilds the bundle");
}

TEST_F(FishTest, SizeClassesFollowTheWeight)
{
    const struct
    {
        float weight;
        int sizeClass;
    } cases[] = {{0.5f, 1}, {3.99f, 1}, {4, 2},  {10.99f, 2}, {11, 3},     {21, 4},  {35.9f, 4},
                 {36, 5},   {51, 6},    {76, 7}, {101, 8},    {200.9f, 8}, {201, 9}, {500, 9}};
    for (const auto& c : cases)
    {
        FishInfo info = Fish::FishSpecies[3];
        info.minWeight = info.maxWeight = c.weight;
        Fish fish(&info);
        fish.SetRandomSize();
        EXPECT_EQ(fish.m_weight, c.weight);
        EXPECT_EQ(fish.m_sizeClass, c.sizeClass) << c.weight;
    }
}

TEST_F(FishTest, TrophiesComeOnlyInPlayOnceTheTutorialIsDone)
{
    Fish* fish = spawn(0, area({0, 0, 0}, 300));
    const float mid = MidRatio(*fish->m_info);
    const struct
    {
        bool play;
        bool tutorialDone;
        bool trophies;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases)
    {
        if (c.play)
            playState();
        else
            dropPlayState();
        ProgressData::GetInstance()->SetTutorialComplete(c.tutorialDone);
        int big = 0;
        for (int i = 0; i < 200; ++i)
        {
            fish->SetRandomSize();
            const float r = SizeRatio(*fish);
            const bool trophy = r > mid + 1e-5f;
            big += trophy ? 1 : 0;
            EXPECT_NEAR(fish->m_node->getScale().X, (trophy ? 2.0f : 0.9f) * r, 1e-4f);
            EXPECT_NEAR(fish->m_weight,
                        fish->m_info->minWeight + r * (fish->m_info->maxWeight - fish->m_info->minWeight), 1e-3f);
        }
        if (c.trophies)
        {
            EXPECT_GT(big, 15);
            EXPECT_LT(big, 70);
        }
        else
        {
            EXPECT_EQ(big, 0);
        }
    }
}

TEST_F(FishTest, RandomPointsStayInTheDepthBandAndGiveUpAfterTwentyOneShallowTries)
{
    Fish* fish = spawn(0, area({0, 0, 0}, 400));
    const float h = HalfHeight(*fish);
    ASSERT_GE(h, 1.f);
    const float k = static_cast<float>(fish->m_info->depth);
    irr::core::vector3df out;

    // Menus: the bottom is -350.
    for (int i = 0; i < 30; ++i)
    {
        EXPECT_TRUE(fish->CalculateRandomPosition(out));
        EXPECT_LE(out.Y + h, 0.f);
        EXPECT_GE(out.Y, std::min(k * -350.f / 3.f - h, h + (k + 1) * -350.f / 3.f) - 1e-3f);
        EXPECT_LE(irr::core::vector3df(out.X, 0, out.Z).getLength(), 400.5f);
    }

    // In play over the level's bottom.
    playState();
    addBottom(-1200.f);
    for (int i = 0; i < 30; ++i)
    {
        EXPECT_TRUE(fish->CalculateRandomPosition(out));
        EXPECT_GE(out.Y, std::min(k * -1200.f / 3.f - h, h + (k + 1) * -1200.f / 3.f) - 1e-3f);
        EXPECT_LE(out.Y + h, 0.f);
    }

    // Water shallower than the fish: 21 attempts of three draws each, then false with the last point.
    delete CLevel::s_instance;
    addBottom(0.f);
    setRand(77);
    for (int i = 0; i < 21 * 3; ++i)
        getRand(0, 1);
    const int next = getRand(0, 1 << 14);
    setRand(77);
    EXPECT_FALSE(fish->CalculateRandomPosition(out));
    EXPECT_EQ(getRand(0, 1 << 14), next);
    EXPECT_EQ(out.Y, -h);
}

TEST_F(FishTest, WaypointsAreDealtInTurnOnlyInPlayAndAnEmptyGraphCountsAsNone)
{
    const int depth = Fish::FishSpecies[0].depth;
    std::vector<std::vector<irr::core::vector3df>> graphs(3, {{-50, -500, 0}, {-60, -500, 0}});
    graphs[depth] = {{10, -100, 10}, {20, -200, 20}, {30, -300, 30}};
    FishesArea* withGraph = area({0, 0, 0}, 400, graphs);
    WaypointGraph* graph = withGraph->GetWPGraph(F_DEPTH(depth));
    ASSERT_EQ(graph->GetNodeCount(), 3u);

    // The menus never use the graph.
    Fish* menuFish = spawn(0, withGraph);
    EXPECT_EQ(menuFish->m_waypoint, nullptr);
    EXPECT_EQ(graph->m_cursor, 0);

    playState();
    addBottom(-1000.f);
    const float expectedX[] = {20, 30, 10, 20};
    for (float x : expectedX)
    {
        Fish* fish = spawn(0, withGraph);
        ASSERT_NE(fish->m_waypoint, nullptr);
        EXPECT_EQ(fish->m_position, irr::core::vector3df(x, -100.f * x / 10.f, x));
        EXPECT_EQ(fish->m_node->getPosition(), fish->m_position);
    }

    // A missing waypoint file leaves graphs without nodes: a random point instead of a modulo by 0.
    Fish* lost = spawn(0, area({0, 0, 0}, 400));
    EXPECT_EQ(lost->m_waypoint, nullptr);
    EXPECT_LE(lost->m_position.Y, 0.f);
}

TEST_F(FishTest, SmallOperationsReadTheSpeciesAndTheLure)
{
    Fish* fish = spawn(1, area({0, 0, 0}, 300));
    const FishInfo& info = Fish::FishSpecies[1];
    EXPECT_EQ(fish->GetStrength(), info.strength);
    EXPECT_EQ(fish->GetStrId(), info.nameId);
    EXPECT_EQ(fish->GetSpecies(), 1);
    EXPECT_EQ(fish->GetSprId(), info.sprite);
    EXPECT_EQ(fish->GetFrameId(), info.frame);

    for (int i = 0; i < 20; ++i)
    {
        const AttractionPattern pattern = fish->GetPattern();
        bool firstFour = false;
        for (int p = 0; p < 4; ++p)
            firstFour = firstFour || std::memcmp(&pattern, &info.patterns[p], sizeof(pattern)) == 0;
        EXPECT_TRUE(firstFour);
    }

    fish->m_attraction = 40;
    fish->m_lureInspected = fish->m_inCatchScene = true;
    fish->m_attractionTicks = 7;
    fish->m_energy = 1.f;
    fish->Reset();
    EXPECT_EQ(fish->m_attraction, 0);
    EXPECT_FALSE(fish->m_lureInspected || fish->m_inCatchScene);
    EXPECT_EQ(fish->m_attractionTicks, 0);
    EXPECT_EQ(fish->m_energy, info.energy);

    fish->SetVertexColorEnable(true);
    EXPECT_FALSE(fish->m_geometry->getMaterial(0).getFlag(irr::video::EMF_LIGHTING));
    fish->SetVertexColorEnable(false);
    EXPECT_TRUE(fish->m_geometry->getMaterial(0).getFlag(irr::video::EMF_LIGHTING));

    // The fish-information area: shown and less than 1500 units from the lure.
    FishingLine* line = new FishingLine();
    angler(line);
    fish->m_position.set(0, -100, 0);
    line->m_points[FishingLine::kLure].set(1499.f, -100, 0);
    EXPECT_TRUE(fish->IsFishInInfoArea());
    line->m_points[FishingLine::kLure].set(1500.f, -100, 0);
    EXPECT_FALSE(fish->IsFishInInfoArea());
    line->m_points[FishingLine::kLure].set(10.f, -100, 0);
    fish->SetVisible(false);
    EXPECT_FALSE(fish->IsFishInInfoArea());
    line->drop();

    // What the camera reads of a hooked fish.
    fish->m_pullSpeed = -0.3f;
    EXPECT_EQ(fish->GetSidePull(), -0.3f);
    EXPECT_EQ(fish->GetModelNode(), fish->m_node);
    fish->GetCurrentState()->m_subState = 2;
    EXPECT_EQ(fish->GetCurrentFightState(), 2);
}

TEST_F(FishTest, DeletingAFishExitsItsStatesWhileItsNodeStillLives)
{
    const irr::u32 rootChildren = scene.smgr->getRootSceneNode()->getChildren().size();
    Fish* fish = new Fish(&Fish::FishSpecies[0]);
    fish->Init(area({0, 0, 0}, 300));
    std::vector<std::string> log;
    fish->PushState(new ProbeState(log));
    fish->PushState(new ProbeState(log));
    delete fish;
    EXPECT_EQ(log, (std::vector<std::string>{"OnExit", "OnExit"}));
    EXPECT_EQ(scene.smgr->getRootSceneNode()->getChildren().size(), rootChildren);
}

TEST_F(FishTest, UpdateRunsTheTopStateThenTurnsTheModelAsTheStateAsks)
{
    Fish* fish = spawn(0, area({0, 0, 0}, 300));
    std::vector<std::string> log;
    ProbeState* state = new ProbeState(log);
    fish->SetState(state);
    fish->m_position.set(5, -50, 5);
    fish->m_direction.set(0, 0, 1);

    state->onUpdate = [](Fish* f)
    {
        f->m_position += irr::core::vector3df(1, 0, 0);
        f->m_useYawAngle = true;
        f->m_yawAngle = -1.5707964f;
    };
    fish->Update(33);
    EXPECT_EQ(log.back(), "Update 33");
    EXPECT_EQ(fish->m_prevPosition, irr::core::vector3df(5, -50, 5));
    EXPECT_NEAR(fish->m_yawAngle, 4.712389f, 1e-6f);
    EXPECT_TRUE(fish->m_node->getRotation().equals(
        irr::core::quaternion(0, std::sin(2.3561945f), 0, std::cos(2.3561945f)), 1e-6f));

    // The flags last one frame: next time the direction turns the model; a skip leaves it as it is.
    state->onUpdate = nullptr;
    fish->Update(16);
    EXPECT_FALSE(fish->m_useYawAngle);
    const irr::core::quaternion alongZ = fish->m_node->getRotation();
    EXPECT_TRUE(alongZ.equals(Fish::DirectionRotation(fish->m_direction, irr::core::quaternion()), 1e-6f));
    state->onUpdate = [](Fish* f)
    {
        f->m_direction.set(1, 1, 0);
        f->m_skipOrientation = true;
    };
    fish->Update(16);
    EXPECT_EQ(fish->m_node->getRotation(), alongZ);
    fish->SetState(new FSRandom);
}

} // namespace
} // namespace fish_test
