// A fish at the lure as the reeling camera sees it when it bites: drawn at its species' length
// against the camera's distance, with water around it.
#include "ReelRun.h"

#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "CVavorivo.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"

#include <algorithm>
#include <cmath>

namespace cast_test
{
namespace
{
struct Seen
{
    float distance;    //!< from the camera to the fish's middle, in units
    int width, height; //!< of the fish's box on screen, in pixels
};

class BiteViewTest : public ReelRun
{
protected:
    //! The fish as an ordinary fish of that length (inches), broadside to the camera with its
    //! mouth at the lure, the others out of the way.
    Seen AtTheLure(Fish* fish, float grown)
    {
        for (Fish* other : Play()->m_fishes)
        {
            other->SetActive(false);
            other->SetVisible(other == fish);
        }
        const float s = 0.9f * grown / fish->m_info->maxLength;
        fish->m_node->setScale(irr::core::vector3df(s, s, s));
        const irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
        irr::core::vector3df view = camera->getTarget() - camera->getAbsolutePosition();
        view.normalize();
        // Turned about the vertical so that its length runs across the view.
        float yaw = std::atan2(view.X, view.Z);
        for (int turn = 0; turn < 2; ++turn, yaw = -yaw)
        {
            irr::core::quaternion turned;
            turned.fromAngleAxis(yaw, irr::core::vector3df(0, 1, 0));
            fish->m_node->setRotation(turned);
            fish->m_node->updateAbsolutePosition();
            irr::core::vector3df along(1, 0, 0);
            fish->m_node->getAbsoluteTransformation().rotateVect(along);
            if (std::fabs(along.dotProduct(view)) < 0.01f)
                break;
        }
        for (int pass = 0; pass < 2; ++pass)
        {
            const irr::core::vector3df lure = Angler()->m_fishingLine->m_points[FishingLine::kLure];
            const irr::core::vector3df mouth = fish->m_biteNode->getAbsolutePosition();
            fish->m_position = fish->m_node->getPosition() + (lure - mouth);
            fish->m_node->setPosition(fish->m_position);
            Frame();
        }
        const irr::core::aabbox3df box = fish->m_geometry->getTransformedBoundingBox();
        irr::core::vector3df corners[8];
        box.getEdges(corners);
        int left = 1 << 20, right = -(1 << 20), top = 1 << 20, bottom = -(1 << 20);
        for (irr::core::vector3df& corner : corners)
        {
            const irr::core::position2di p = CVavorivo::GetPositionInScreen(corner);
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        return {box.getCenter().getDistanceFrom(CVavorivo::s_scene->getActiveCamera()->getAbsolutePosition()),
                right - left, bottom - top};
    }
};

TEST_F(BiteViewTest, AFishIsDrawnAtItsLengthWithWaterAroundIt)
{
    // The ocean spot, where the tarpon swims with smaller fish.
    LaunchInto(1, 0);
    DropTutorial();
    Cast();
    // The spot's longest and shortest growing species, each at the middle of its lengths.
    Fish* longest = nullptr;
    Fish* shortest = nullptr;
    for (Fish* fish : Play()->m_fishes)
    {
        if (!longest || fish->m_info->maxLength > longest->m_info->maxLength)
            longest = fish;
        if (!shortest || fish->m_info->maxLength < shortest->m_info->maxLength)
            shortest = fish;
    }
    ASSERT_NE(nullptr, longest);
    ASSERT_LT(1.5f * shortest->m_info->maxLength, longest->m_info->maxLength) << "two species of different lengths";
    const auto middle = [](const Fish* fish) { return (fish->m_info->minLength + fish->m_info->maxLength) / 2; };
    const Seen big = AtTheLure(longest, middle(longest));
    const Seen small = AtTheLure(shortest, middle(shortest));

    // On screen a fish spans its length (one unit per inch, as the cameras that follow it count)
    // against its distance: the two widths keep the lengths' ratio once each is brought to the
    // same distance.
    const float ratio = (float(big.width) * big.distance) / (float(small.width) * small.distance);
    EXPECT_NEAR(middle(longest) / middle(shortest), ratio, 0.15f * ratio);
    // A fish of a common size leaves water above and below it and at the sides.
    EXPECT_LT(small.height, 320 * 2 / 3);
    EXPECT_LT(small.width, 480 * 3 / 4);
}

} // namespace
} // namespace cast_test
