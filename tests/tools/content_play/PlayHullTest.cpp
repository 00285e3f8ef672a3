// The hull under the water as the retrieve view sees it close up: its picture's colours by height
// (white topsides, the navy stripe at the waterline, red antifouling below), the marks that make the
// antifouling read as a hull's (draft marks near both ends, the strakes' seams) and its shading (the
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

    // Close up the antifouling is no flat red: a column down it crosses the strakes' darker seams,
    // and white draft marks stand on it near the stern and near the bow, not amidships.
    const auto white = [](const content::Rgba& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    int seams = 0, previous = -1;
    const int middle = picture.width() / 2;
    for (int row = picture.height() / 3; row < picture.height(); ++row)
    {
        const int r = picture.at(middle, row).r;
        seams += previous >= 0 && r < previous * 4 / 5;
        previous = r;
    }
    EXPECT_GE(seams, 3);
    int marks[3] = {0, 0, 0};
    for (int column = 0; column < picture.width(); ++column)
        for (int row = picture.height() / 3; row < picture.height(); ++row)
            marks[3 * column / picture.width()] += white(picture.at(column, row));
    EXPECT_GT(marks[0], 10) << "draft marks at the stern";
    EXPECT_EQ(marks[1], 0) << "none amidships";
    EXPECT_GT(marks[2], 10) << "draft marks at the bow";
}

} // namespace
