// The loading pictures' camera: at every spot the boat lies whole inside the picture (and inside
// the spot card's crop of it), not cut by an edge.
#include "PlayModels.h"
#include "SpotLayout.h"
#include "render/SpotPictures.h"

#include "Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using content::models::Vec3;

TEST(LoadingShot, TheBoatLiesWholeInsideEverySpotsPicture)
{
    // The corners of the deck side's meshes (deck, cabin, rails and mast), turned and placed as
    // the spot rests the boat.
    content::ModelFile top = content::MakeBoatTop();
    std::vector<Vec3> corners;
    for (const content::models::ModelNode& node : top.model.nodes())
        if (node.mesh >= 0)
        {
            const content::models::Box3 box = top.model.mesh(node.mesh).bounds();
            for (int i = 0; i < 8; ++i)
                corners.push_back(
                    {i & 1 ? box.hi.x : box.lo.x, i & 2 ? box.hi.y : box.lo.y, i & 4 ? box.hi.z : box.lo.z});
        }
    ASSERT_GE(corners.size(), 16u);

    for (const content::SpotLayout& spot : content::SpotLayouts())
    {
        SCOPED_TRACE("location " + std::to_string(spot.location) + ", spot " + std::to_string(spot.spot));
        const auto turn = content::models::Rotation::Turn(Vec3(0, 1, 0), spot.heading * 3.14159265f / 180);
        std::vector<irr::core::vector3df> boat;
        for (const Vec3& corner : corners)
        {
            const Vec3 p = turn.apply(corner) + spot.boatEnd;
            boat.emplace_back(p.x, p.y, p.z);
        }
        const content::render::Shot shot = content::render::LoadingShot(spot, boat);
        irr::core::matrix4 projection, view;
        projection.buildProjectionMatrixPerspectiveFovLH(shot.fov, float(shot.width) / float(shot.height),
                                                         shot.nearValue, shot.farValue);
        view.buildCameraLookAtMatrixLH(shot.from, shot.to, irr::core::vector3df(0, 1, 0));
        const irr::core::matrix4 viewProjection = projection * view;
        // The spot card shows the picture 1.06 times larger, its middle: the boat stays inside that.
        const float inside = 1 / 1.06f;
        for (const irr::core::vector3df& p : boat)
        {
            float clip[4];
            viewProjection.transformVect(clip, p);
            ASSERT_GT(clip[3], 0.f) << "a corner behind the camera";
            EXPECT_LE(std::fabs(clip[0] / clip[3]), inside) << "cut at the side: " << p.X << ", " << p.Y << ", " << p.Z;
            EXPECT_LE(std::fabs(clip[1] / clip[3]), inside) << "cut at the top or bottom";
        }
    }
}

} // namespace
