// What the angler sees when play starts: the aim marker in its own yellow on the water, no wave
// before a cast, and at every spot the water past the boat, its cabin out of the view.
#include "PlayRun.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "collada/CSceneNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
using play_test::PlayRun;

class StartViewTest : public PlayRun
{
protected:
    //! Runs until the camera's first glide into the aiming view is over and the view is drawn.
    void UntilAimingView()
    {
        Frame();
        Angler()->ClearFirstAim();
        Play()->m_showHudWidgets = false;
        Frame();
    }

    //! The share of points on the faces of the node's meshes (a grid on each mesh's box, in its
    //! own space, turned and placed as drawn) that lie inside the active camera's view.
    static double ShareInView(irr::scene::ISceneNode* node)
    {
        irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
        const irr::core::matrix4 viewProjection = camera->getProjectionMatrix() * camera->getViewMatrix();
        irr::core::array<irr::scene::ISceneNode*> meshes;
        node->getSceneNodesFromType(irr::collada::ESNT_COLLADA_MESH, meshes);
        int points = 0, seen = 0;
        const int steps = 8;
        for (irr::u32 m = 0; m < meshes.size(); ++m)
        {
            const irr::core::aabbox3df box = meshes[m]->getBoundingBox();
            const irr::core::vector3df size = box.getExtent();
            for (int i = 0; i <= steps; ++i)
                for (int j = 0; j <= steps; ++j)
                    for (int k = 0; k <= steps; ++k)
                    {
                        // Only the points on the box's faces.
                        if (i % steps && j % steps && k % steps)
                            continue;
                        irr::core::vector3df p =
                            box.MinEdge + irr::core::vector3df(size.X * float(i) / steps, size.Y * float(j) / steps,
                                                               size.Z * float(k) / steps);
                        meshes[m]->getAbsoluteTransformation().transformVect(p);
                        float clip[4];
                        viewProjection.transformVect(clip, p);
                        ++points;
                        seen += clip[3] > 0.f && std::abs(clip[0]) <= clip[3] && std::abs(clip[1]) <= clip[3];
                    }
        }
        return points ? double(seen) / points : 0.0;
    }
};

TEST_F(StartViewTest, TheAimMarkerShowsItsYellowAndNoWaveWaitsBeforeTheFirstCast)
{
    LaunchInto(0, 0);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    CPlayer* angler = Angler();
    ASSERT_NE(angler->m_aimArrowNode, nullptr);
    ASSERT_NE(angler->m_waveNode, nullptr);
    EXPECT_TRUE(angler->m_aimArrowNode->isVisible());
    EXPECT_FALSE(angler->m_waveNode->isVisible()) << "the wave shows where a cast lands, not before";

    // Round the marker on the screen, its pixels have the yellow it is modelled in (250, 210, 40):
    // the scenes carry no lights, so a lit marker would show a dark ambient shade of it.
    // It lies 1800 out, seen from the boat; drawn larger, it covers enough pixels to tell.
    angler->m_aimArrowNode->setScale(irr::core::vector3df(5.f, 5.f, 5.f));
    UntilAimingView();
    irr::core::vector3df at = angler->m_aimArrowNode->getAbsolutePosition();
    const irr::core::position2di centre = CVavorivo::GetPositionInScreen(at);
    host::ViewPicture frame;
    ASSERT_TRUE(LastFrame(frame));
    int yellow = 0;
    for (int y = std::max(0, centre.Y - 30); y < std::min(frame.height, centre.Y + 30); ++y)
        for (int x = std::max(0, centre.X - 30); x < std::min(frame.width, centre.X + 30); ++x)
        {
            const uint8_t* p = &frame.rgb[(size_t(y) * size_t(frame.width) + size_t(x)) * 3];
            yellow += std::abs(p[0] - 250) <= 12 && std::abs(p[1] - 210) <= 12 && std::abs(p[2] - 40) <= 12;
        }
    EXPECT_GE(yellow, 60) << "pixels of the marker's yellow round (" << centre.X << ", " << centre.Y << ")";
}

TEST_F(StartViewTest, EverySpotsFirstViewLooksPastTheCabin)
{
    // The angler's first view at each spot, from the camera behind the angler: the cabin may reach
    // into it at the edge, but it is no wall between the angler and the water.
    LaunchInto(0, 0);
    for (int location = 0; location < 5; ++location)
        for (int spot = 0; spot < 3; ++spot)
        {
            SCOPED_TRACE("location " + std::to_string(location) + ", spot " + std::to_string(spot));
            Travel(location, spot);
            UntilAimingView();
            ASSERT_NE(Angler()->m_boatNode, nullptr);
            irr::scene::ISceneNode* cabin = Angler()->m_boatNode->getSceneNodeFromName("Cabin");
            ASSERT_NE(cabin, nullptr) << "the boat has no cabin node";
            EXPECT_LE(ShareInView(cabin), 0.02);
            // The deck's rail and floor do show at the bottom of the view.
            EXPECT_GT(ShareInView(Angler()->m_boatNode->getSceneNodeFromName("Deck")), 0.0);
        }
}
} // namespace
