// The species panel while reeling: a touch released over a fish near the lure opens the panel of
// that fish, the earlier one of the spawn list where two overlap, and a species met for the first
// time is counted as met.
#include "ReelRun.h"

#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "Progress/Statistics.h"

#include "ISceneNode.h"

#include <algorithm>

namespace cast_test
{
namespace
{
class ReelPanelTest : public ReelRun
{
protected:
    //! The fish's screen rectangle as the panel's touch test sees it.
    void Rect(Fish* fish, irr::core::position2di& min, irr::core::position2di& max)
    {
        Reeling()->GetBoxMinMaxEdge2d(min, max, fish->m_geometry->getTransformedBoundingBox());
    }
};

TEST_F(ReelPanelTest, ScreenRectanglesAreAtLeastThirtyPixelsEachWay)
{
    CastToReeling();
    const irr::core::vector3df lure = Angler()->m_fishingLine->m_points[FishingLine::kLure];
    // A point box widens evenly to 30; one 1 pixel wide (or more) widens to 31 or stays as it is.
    const struct
    {
        irr::core::vector3df size;
    } cases[] = {{{0.f, 0.f, 0.f}}, {{0.5f, 0.5f, 0.5f}}, {{400.f, 400.f, 400.f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size.X);
        irr::core::position2di min, max;
        ASSERT_TRUE(Reeling()->GetBoxMinMaxEdge2d(min, max, irr::core::aabbox3df(lure - c.size, lure + c.size)));
        EXPECT_GE(max.X - min.X, 30);
        EXPECT_LE(max.X - min.X, c.size.X < 100.f ? 31 : 10000);
        EXPECT_GE(max.Y - min.Y, 30);
        if (c.size.X == 0.f)
        {
            EXPECT_EQ(max.X - min.X, 30);
            EXPECT_EQ(max.Y - min.Y, 30);
        }
    }
}

TEST_F(ReelPanelTest, ATouchOverTwoFishOpensThePanelOfTheEarlierOne)
{
    CastToReeling();
    const irr::core::vector3df lure = Angler()->m_fishingLine->m_points[FishingLine::kLure];
    Fish* first = Play()->m_fishes.at(0);
    Fish* second = Play()->m_fishes.at(1);
    for (Fish* fish : {first, second})
    {
        // Asleep, so they stay where they are put, but shown.
        fish->SetActive(false);
        fish->SetVisible(true);
        fish->m_position = lure + irr::core::vector3df(0.f, 0.f, fish == first ? 0.f : 5.f);
        fish->m_node->setPosition(fish->m_position);
    }
    Frame();
    irr::core::position2di min1, max1, min2, max2;
    Rect(first, min1, max1);
    Rect(second, min2, max2);
    const irr::core::position2di at((std::max(min1.X, min2.X) + std::min(max1.X, max2.X)) / 2,
                                    (std::max(min1.Y, min2.Y) + std::min(max1.Y, max2.Y)) / 2);
    ASSERT_LE(std::max(min1.X, min2.X), std::min(max1.X, max2.X)) << "the fish overlap on screen";
    Statistics* stats = Statistics::GetInstance();
    ASSERT_FALSE(stats->IsFishSpecieMeet(first));
    ASSERT_FALSE(Angler()->m_reelGrabbed);

    Touch(at.X, at.Y);
    ASSERT_EQ(AnglerState(), "PSReeling");
    EXPECT_EQ(Reeling()->m_infoFish, first);
    EXPECT_EQ(Reeling()->m_infoTime, 3000);
    Frame();
    EXPECT_TRUE(Reeling()->m_infoVisible);
    EXPECT_TRUE(Reeling()->m_newSpecies);
    EXPECT_TRUE(stats->IsFishSpecieMeet(first));

    // A touch outside every fish leaves the panel as it is; it closes after its 3000 ms.
    const int right = std::max(max1.X, max2.X) + 20;
    Touch(right < 470 ? right : std::min(min1.X, min2.X) - 20, at.Y);
    EXPECT_EQ(Reeling()->m_infoFish, first);
    for (int frame = 0; frame < 100 && Reeling()->m_infoVisible; ++frame)
        Frame();
    EXPECT_FALSE(Reeling()->m_infoVisible);
    EXPECT_FALSE(Reeling()->m_newSpecies);
}
TEST_F(ReelPanelTest, ACardOpenedJustBeforeABiteClosesAfterItsTimeDuringTheFight)
{
    CastToReeling();
    Fish* fish = Play()->m_fishes.at(0);
    fish->SetActive(false);
    fish->SetVisible(true);
    fish->m_position = Angler()->m_fishingLine->m_points[FishingLine::kLure];
    fish->m_node->setPosition(fish->m_position);
    Frame();
    irr::core::position2di min, max;
    Rect(fish, min, max);
    Touch((min.X + max.X) / 2, (min.Y + max.Y) / 2);
    Frame();
    ASSERT_TRUE(Reeling()->m_infoVisible);

    // The fish takes the lure while its card shows: the card still goes after its 3000 ms, and
    // does not cover the fight.
    fish->SetActive(true);
    fish->SetState(new FSStruggle());
    Angler()->m_hookedFish = fish;
    Angler()->m_isHooked = true;
    for (int frame = 0; frame < 120 && AnglerState() == "PSReeling" && Reeling()->m_infoVisible; ++frame)
        Frame();
    ASSERT_EQ(AnglerState(), "PSReeling");
    EXPECT_FALSE(Reeling()->m_infoVisible);
}

TEST_F(ReelPanelTest, WithTapFishingATouchedFishIsCaughtAtOnce)
{
    CastToReeling();
    Fish* fish = Play()->m_fishes.at(0);
    // Asleep far out of its area, but on screen: the cheat counts every fish as in its area.
    fish->SetActive(false);
    fish->SetVisible(true);
    fish->m_position = Angler()->m_fishingLine->m_points[FishingLine::kLure] + irr::core::vector3df(0.f, 0.f, 40.f);
    fish->m_node->setPosition(fish->m_position);
    Frame();
    irr::core::position2di min, max;
    Rect(fish, min, max);
    const irr::core::vector3df scale = fish->m_node->getScale();
    Play()->m_cheatTapFishing = true;
    Touch((min.X + max.X) / 2, (min.Y + max.Y) / 2);
    EXPECT_EQ(AnglerState(), "PSTakeFish");
    EXPECT_EQ(Angler()->m_hookedFish, fish);
    EXPECT_TRUE(Angler()->m_fishTaken);
    EXPECT_TRUE(fish->IsActive());
    EXPECT_STREQ(fish->GetCurrentState()->m_name, "FSStruggle");
    EXPECT_FLOAT_EQ(fish->m_node->getScale().X, scale.X * 0.5f);
}
} // namespace
} // namespace cast_test
