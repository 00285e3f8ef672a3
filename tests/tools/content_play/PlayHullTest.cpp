// The hull under the water as the views beside a fish at the boat see it: its shape (a shallow
// vee that the camera swinging round a fish brought alongside stays outside of), its picture's
// colours by height (white topsides, the navy stripe at the waterline, red antifouling below),
// the marks that make the antifouling read as a hull's (draft marks near both ends, the lifting
// strakes) and its shading (the bottom darker than the sides).
#include "PlayModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
using content::models::MeshBuilder;
using content::models::Vec3;
using content::models::Vertex;

// The hull picture's colour at texture coordinates (u, v).
content::Rgba At(const content::Picture& picture, float u, float v)
{
    const int x = std::clamp(int(u * float(picture.width())), 0, picture.width() - 1);
    const int y = std::clamp(int(v * float(picture.height())), 0, picture.height() - 1);
    return picture.at(x, y);
}

// Whether the point lies inside the closed mesh: a ray straight up from it crosses the mesh's
// faces an odd number of times.
bool Inside(const MeshBuilder& mesh, const Vec3& p)
{
    const std::vector<Vertex>& v = mesh.vertices();
    const std::vector<uint32_t>& index = mesh.indices();
    int crossings = 0;
    for (size_t i = 0; i + 2 < index.size(); i += 3)
    {
        const Vec3 &a = v[index[i]].position, &b = v[index[i + 1]].position, &c = v[index[i + 2]].position;
        // The point's barycentric place in the triangle seen from above.
        const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::fabs(d) < 1e-6f)
            continue;
        const float l1 = ((b.z - c.z) * (p.x - c.x) + (c.x - b.x) * (p.z - c.z)) / d;
        const float l2 = ((c.z - a.z) * (p.x - c.x) + (a.x - c.x) * (p.z - c.z)) / d;
        const float l3 = 1 - l1 - l2;
        if (l1 < 0 || l2 < 0 || l3 < 0)
            continue;
        crossings += l1 * a.y + l2 * b.y + l3 * c.y > p.y;
    }
    return crossings % 2 == 1;
}

TEST(PlayHull, TheCameraSwingingRoundAFishAtTheBoatStaysOutsideTheHull)
{
    // Where the camera stood, in the boat's space, over the first frames of landing a tarpon at
    // the first spot: between the fish and the angler's rod, a little deeper than the fish, on
    // either side of the boat. Inside the hull it would see nothing but the inside of the hull's
    // side, a wall of antifouling over the whole screen.
    content::ModelFile under = content::MakeBoatUnder();
    const content::models::ModelNode* hull = under.model.find("Hull");
    ASSERT_NE(nullptr, hull);
    const MeshBuilder& mesh = under.model.mesh(hull->mesh);
    const Vec3 seen[] = {{41, -34, -81}, {36, -34, -107}, {40, -33, -139}, {49, -33, -169}, {-60, -30, -60}};
    for (const Vec3& camera : seen)
        for (const float side : {-1.f, 1.f})
            EXPECT_FALSE(Inside(mesh, {camera.x, camera.y, side * camera.z}))
                << camera.x << ", " << camera.y << ", " << side * camera.z;
    // The hull itself is there: under the deck, and just under the waterline off the middle.
    EXPECT_TRUE(Inside(mesh, {10, -20, 3}));
    EXPECT_TRUE(Inside(mesh, {10, -6, -140}));
}

TEST(PlayHull, HullShowsTheWaterlineStripeAndRedAntifoulingAndIsDarkerUnderneath)
{
    content::ModelFile under = content::MakeBoatUnder();
    const content::models::ModelNode* hull = under.model.find("Hull");
    ASSERT_NE(nullptr, hull);
    const std::vector<Vertex>& vertices = under.model.mesh(hull->mesh).vertices();
    const content::Picture picture = content::HullPicture();
    const content::Rgba bronze = picture.at(picture.width() - 1, 0);
    // The picture's rows run down the hull by height: the mesh's own heights and rows give the
    // row of any height (from the highest and the lowest points inside the painted heights).
    const auto painted = [&](const Vertex& v)
    {
        const content::Rgba c = At(picture, v.u, v.v);
        return !(c.r == bronze.r && c.g == bronze.g && c.b == bronze.b);
    };
    const Vertex *top = nullptr, *bottom = nullptr;
    for (const Vertex& v : vertices)
        if (painted(v) && v.v > 0 && v.v < 1)
        {
            if (!top || v.position.y > top->position.y)
                top = &v;
            if (!bottom || v.position.y < bottom->position.y)
                bottom = &v;
        }
    ASSERT_TRUE(top && bottom && top->position.y > bottom->position.y);
    const auto rowAt = [&](float y)
    {
        const float t = (y - top->position.y) / (bottom->position.y - top->position.y);
        return top->v + t * (bottom->v - top->v);
    };
    const auto colourAt = [&](float y) { return At(picture, 0.5f, rowAt(y)); };
    const content::Rgba topsides = colourAt(10), stripe = colourAt(-3), antifouling = colourAt(-20);
    EXPECT_GT(topsides.r + topsides.g + topsides.b, 3 * 200) << "white topsides";
    EXPECT_GT(stripe.b, stripe.r + 30) << "the navy stripe at the waterline";
    EXPECT_GT(antifouling.r, 3 * antifouling.g) << "red antifouling";

    float bottomShade = 0, sideShade = 0;
    int bottoms = 0, sides = 0;
    for (const Vertex& v : vertices)
    {
        if (v.normal.y < -0.8f)
            bottomShade += v.colour.r, ++bottoms;
        else if (std::fabs(v.normal.y) < 0.3f)
            sideShade += v.colour.r, ++sides;
    }
    ASSERT_GT(bottoms, 0);
    ASSERT_GT(sides, 0);
    EXPECT_LT(bottomShade / float(bottoms) + 20, sideShade / float(sides));

    // Close up the antifouling is no flat red: a column down it crosses the strakes' darker steps,
    // and white draft marks stand on it near the stern and near the bow, not amidships.
    const auto white = [](const content::Rgba& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    const int first = int(rowAt(-12) * float(picture.height()));
    ASSERT_GT(first, 0);
    int steps = 0, previous = -1;
    const int middle = picture.width() / 2;
    for (int row = first; row < picture.height(); ++row)
    {
        const int r = picture.at(middle, row).r;
        steps += previous >= 0 && r < previous * 4 / 5;
        previous = r;
    }
    EXPECT_GE(steps, 3);
    int marks[3] = {0, 0, 0};
    for (int column = 0; column < picture.width(); ++column)
        for (int row = first; row < picture.height(); ++row)
            marks[3 * column / picture.width()] += white(picture.at(column, row));
    EXPECT_GT(marks[0], 10) << "draft marks at the stern";
    EXPECT_EQ(marks[1], 0) << "none amidships";
    EXPECT_GT(marks[2], 10) << "draft marks at the bow";
}

} // namespace
