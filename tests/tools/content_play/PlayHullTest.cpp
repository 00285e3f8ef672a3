// The hull under the water as the retrieve view sees it close up: its picture's colours by height
// (white topsides, the navy stripe at the waterline, red antifouling below) and its shading (the
// bottom darker than the sides).
#include "PlayModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using content::models::Vertex;

// The hull picture's colour under a vertex.
content::Rgba Under(const content::Picture& picture, const Vertex& v)
{
    const int x = std::clamp(int(v.u * float(picture.width())), 0, picture.width() - 1);
    const int y = std::clamp(int(v.v * float(picture.height())), 0, picture.height() - 1);
    return picture.at(x, y);
}

TEST(PlayHull, HullShowsTheWaterlineStripeAndRedAntifoulingAndIsDarkerUnderneath)
{
    content::ModelFile under = content::MakeBoatUnder();
    const content::models::ModelNode* hull = under.model.find("Hull");
    ASSERT_NE(nullptr, hull);
    const content::Picture picture = content::HullPicture();
    const content::Rgba bronze = picture.at(picture.width() - 1, 0);
    int stripe = 0, red = 0;
    float bottomShade = 0, sideShade = 0;
    int bottoms = 0, sides = 0;
    for (const Vertex& v : under.model.mesh(hull->mesh).vertices())
    {
        const content::Rgba c = Under(picture, v);
        const float y = v.position.y;
        // The rudder and the screw are bronze, wherever they are.
        if (c.r == bronze.r && c.g == bronze.g && c.b == bronze.b)
            continue;
        if (y < -8 && y > -14)
        {
            EXPECT_GT(c.b, c.r + 30) << "the navy stripe at " << y;
            ++stripe;
        }
        else if (y < -30 && y > -95)
        {
            EXPECT_GT(c.r, 3 * c.g) << "antifouling at " << y;
            ++red;
        }
        if (v.normal.y < -0.8f)
            bottomShade += v.colour.r, ++bottoms;
        else if (std::fabs(v.normal.y) < 0.3f)
            sideShade += v.colour.r, ++sides;
    }
    EXPECT_GT(stripe, 0);
    EXPECT_GT(red, 0);
    ASSERT_GT(bottoms, 0);
    ASSERT_GT(sides, 0);
    EXPECT_LT(bottomShade / float(bottoms) + 20, sideShade / float(sides));
}

} // namespace
