// A big fish reeled in to the boat as the fight camera sees it: on its way past the hull and while
// the camera swings round it at the rod tip, the fish stays in sight and the hull is seen as a hull
// beyond it, never as a wall over the screen.
#include "ReelRun.h"

#include "Actors/Fish.h"
#include "Camera/CCameraControl.h"
#include "CVavorivo.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"

#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "ITriangleSelector.h"

#include "support/Gestures.h"

#include <cmath>
#include <vector>

namespace cast_test
{
namespace
{
class LandingViewTest : public ReelRun
{
protected:
    void TearDown() override
    {
        for (irr::scene::ITriangleSelector* selector : m_hull)
            selector->drop();
        ReelRun::TearDown();
    }

    //! The hull's triangles, where it lies now.
    void HullSelectors(irr::scene::ISceneNode* node)
    {
        if (auto* mesh = dynamic_cast<irr::scene::IMeshSceneNode*>(node))
            m_hull.push_back(CVavorivo::s_scene->createTriangleSelector(mesh->getMesh(), mesh));
        for (irr::scene::ISceneNode* child : node->getChildren())
            HullSelectors(child);
    }

    bool HitsHull(const irr::core::line3df& ray) const
    {
        irr::scene::ISceneCollisionManager* collision = CVavorivo::s_scene->getSceneCollisionManager();
        for (irr::scene::ITriangleSelector* selector : m_hull)
        {
            irr::core::vector3df at;
            irr::core::triangle3df triangle;
            if (collision->getCollisionPoint(ray, selector, at, triangle))
                return true;
        }
        return false;
    }

    //! The share of the screen (a grid of rays through it) that shows the hull.
    float HullShare() const
    {
        irr::scene::ISceneCollisionManager* collision = CVavorivo::s_scene->getSceneCollisionManager();
        int hull = 0, all = 0;
        for (int y = 10; y < 320; y += 20)
            for (int x = 10; x < 480; x += 20, ++all)
                hull += HitsHull(collision->getRayFromScreenCoordinates(irr::core::position2di(x, y)));
        return float(hull) / float(all);
    }

    std::vector<irr::scene::ITriangleSelector*> m_hull;
};

TEST_F(LandingViewTest, ABigFishComingInPastTheHullStaysInSight)
{
    // The spot where the fish comes in from the bow, under the hull's side, to the rod tip.
    LaunchInto(2, 2);
    DropTutorial();
    ASSERT_TRUE(AimAtNearestArea());
    Settle();
    Play()->m_cheatAttract = true;
    Play()->m_safeLine = true;
    ASSERT_TRUE(FlickUntil("PSReeling", 600));
    ASSERT_TRUE(RunUntil(1800, "", [&]() { return Angler()->m_hasBite; })) << "no fish bit";
    Run(8, test_support::AccelLines(test_support::UpwardJerk(0)));
    Fish* fish = Angler()->m_hookedFish;
    ASSERT_NE(fish, nullptr);
    // A trophy as long as the tour's tarpon: the fight camera stands back five lengths from it.
    const float length = 65.f;
    fish->m_length = length;
    const float scale = 2.f * length / fish->m_info->maxLength;
    fish->m_node->setScale(irr::core::vector3df(scale, scale, scale));
    HullSelectors(Angler()->m_boatUnderNode);
    ASSERT_FALSE(m_hull.empty());

    // From six metres out until the camera has swung round the fish at the rod tip.
    float worst = 0.f;
    int worstLine = 0, hidden = 0, seen = 0, frame = 0;
    const auto look = [&]()
    {
        if (++frame % 4 != 0 || Angler()->GetLineDistance() >= 600)
            return;
        ++seen;
        const float share = HullShare();
        if (share > worst)
            worst = share, worstLine = Angler()->GetLineDistance();
        const irr::core::vector3df eye = CVavorivo::s_scene->getActiveCamera()->getAbsolutePosition();
        hidden += HitsHull(irr::core::line3df(eye, fish->m_biteNode->getAbsolutePosition()));
    };
    ASSERT_TRUE(RunUntil(3000, test_support::CircleTheReel(0, 88.f, 227.f, 60.f, 12.f, 16, 2900),
                         [&]()
                         {
                             look();
                             return AnglerState() == "PSRetrieve";
                         }))
        << "the angler is in " << AnglerState();
    EXPECT_TRUE(RunUntil(120, "",
                         [&]()
                         {
                             look();
                             return CCameraControl::GetInstance()->m_swingAngle > 175.f;
                         }));
    ASSERT_GT(seen, 20) << "the fish came in too fast to be watched";
    EXPECT_LT(worst, 0.5f) << "the hull covers most of the view at " << worstLine << " units of line";
    EXPECT_EQ(hidden, 0) << "frames the hull hides the fish in";
}

} // namespace
} // namespace cast_test
