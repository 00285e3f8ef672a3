// The loading pictures' camera: at every spot the boat lies whole inside the picture (and inside
// the spot card's crop of it at every bob), not cut by an edge.
#include "PlayModels.h"
#include "SpotLayout.h"
#include "SpriteShapes.h"
#include "render/SpotPictures.h"

#include "Matrix4.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The spot cards' picture box.
    int cardW = 0, cardH = 0;
    ASSERT_TRUE(content::FrameSize(content::render::kFirstSpotCardSprite, 0, cardW, cardH));
    const double boxW = content::render::SpotCardPictureWidth(cardW);
    const double boxH = content::render::SpotCardPictureHeight(cardH);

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
        // What a spot card shows of the picture, in the picture's -1 to 1 across and up: the
        // picture scaled to cover the card's picture box, zoomed, centred, then moved down by its
        // bob (which shows more of the top and less of the bottom).
        const double pictureW = shot.width, pictureH = shot.height;
        const double scale = content::render::kSpotCardZoom * std::max(boxW / pictureW, boxH / pictureH);
        const double shownX = boxW / (pictureW * scale), shownY = boxH / (pictureH * scale);
        const double bob = 2 * content::render::SpotCardMostBob() / (pictureH * scale);
        ASSERT_LT(shownX, 1.0);
        ASSERT_LT(shownY, 1.0);
        // The boat stays inside the spot card's crop of the picture at every bob.
        for (const irr::core::vector3df& p : boat)
        {
            float clip[4];
            viewProjection.transformVect(clip, p);
            ASSERT_GT(clip[3], 0.f) << "a corner behind the camera";
            const double x = clip[0] / clip[3], y = clip[1] / clip[3];
            EXPECT_LE(std::fabs(x), shownX) << "cut at the side: " << p.X << ", " << p.Y << ", " << p.Z;
            EXPECT_LE(y, shownY) << "cut at the top";
            EXPECT_GE(y, -shownY + bob) << "cut at the bottom";
        }
    }
}

} // namespace
