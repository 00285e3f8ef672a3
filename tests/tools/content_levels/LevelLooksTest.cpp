// How the spots look from the boat: a sky dome the play camera sees whole, its painted sky, the
// water fading into the haze far off, and each spot's own landmark kept clear of the open water
// the angler casts into.
#include "LevelModels.h"
#include "LevelSky.h"
#include "SpotFeatures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace
{
using content::SpotLayout;
using content::models::Vec3;
using content::models::Vertex;

//! How far the camera above the water sees (its far plane in play).
const float kPlayFarDistance = 28000;

std::vector<Vertex> Vertices(content::ModelFile file, const char* node)
{
    const content::models::ModelNode* found = file.model.find(node);
    EXPECT_NE(nullptr, found) << node;
    return found ? file.model.mesh(found->mesh).vertices() : std::vector<Vertex>();
}

float Flat(const Vec3& a, const Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

int Brightness(const content::Rgba& c)
{
    return c.r + c.g + c.b;
}

TEST(LevelLooks, SkyDomeLiesInsideThePlayCamerasReachAndGoesBelowTheHorizonAllRound)
{
    for (const SpotLayout& spot : content::SpotLayouts())
    {
        SCOPED_TRACE(content::SceneName(spot));
        const content::ModelFile sky = content::MakeLevelSky(spot);
        const Vec3 centre = content::LakeCentre(spot);
        // From any corner of the water the camera can look out from, a little above it.
        std::vector<Vec3> eyes = {spot.boatEnd + Vec3(0, 400, 0)};
        for (float dx : {-1.f, 1.f})
            for (float dz : {-1.f, 1.f})
                eyes.push_back(centre + Vec3(dx * content::kLakeHalfSize, 400, dz * content::kLakeHalfSize));
        float farthest = 0;
        // The lowest point of the dome in each of eight directions round the lake.
        float lowest[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (const Vertex& v : Vertices(sky, "Sky"))
        {
            for (const Vec3& eye : eyes)
                farthest = std::max(farthest, (v.position - eye).length());
            const float angle = std::atan2(v.position.z - centre.z, v.position.x - centre.x);
            const int sector = int(std::floor((angle + 3.14159265f) / (2 * 3.14159265f) * 8)) % 8;
            if (Flat(v.position, centre) > 0.5f * content::kSkyDomeRadius)
                lowest[sector] = std::min(lowest[sector], v.position.y);
        }
        EXPECT_LT(farthest, kPlayFarDistance);
        for (float y : lowest)
            EXPECT_LT(y, -1000.f);
    }
}

TEST(LevelLooks, SkyPictureRunsFromItsZenithToAPaleHorizonWithCloudsAndEachSpotHasItsOwn)
{
    std::set<std::vector<int>> skies;
    for (const SpotLayout& spot : content::SpotLayouts())
    {
        SCOPED_TRACE(content::SceneName(spot));
        const content::Picture sky = content::LevelSkyPicture(spot);
        ASSERT_EQ(content::kSkyWidth, sky.width());
        ASSERT_EQ(content::kSkyHeight, sky.height());
        const int horizon = sky.height() / 2;
        // The zenith darker than the horizon; under the horizon one even haze.
        int zenith = 0, atHorizon = 0, clouds = 0;
        std::vector<int> column;
        for (int x = 0; x < sky.width(); ++x)
        {
            zenith = std::min(zenith ? zenith : 1000, Brightness(sky.at(x, 0)));
            atHorizon = std::max(atHorizon, Brightness(sky.at(x, horizon - 1)));
            for (int y = horizon + 8; y < sky.height(); ++y)
                EXPECT_EQ(Brightness(sky.at(0, horizon + 8)), Brightness(sky.at(x, y)));
            // A cloud stands out from the sky's gradient beside it in its row.
            for (int y = 0; y < horizon; ++y)
                clouds += Brightness(sky.at(x, y)) > Brightness(sky.at((x + sky.width() / 2) % sky.width(), y)) + 60;
        }
        for (int y = 0; y < sky.height(); y += 4)
            column.push_back(Brightness(sky.at(sky.width() / 3, y)));
        EXPECT_LT(zenith + 120, atHorizon);
        EXPECT_GT(clouds, 100);
        skies.insert(column);
    }
    EXPECT_EQ(content::SpotLayouts().size(), skies.size());
}

TEST(LevelLooks, SkyNeverPassesThroughGreyOnItsWayFromTheZenithToTheHorizon)
{
    // A straight blend of the evening's blue and orange passes through a muddy grey half way down;
    // every row's sky (its most common colour: clouds vary) keeps some colour unless it is pale,
    // as a morning's sky is just above the horizon.
    for (const SpotLayout& spot : content::SpotLayouts())
    {
        SCOPED_TRACE(content::SceneName(spot));
        const content::Picture sky = content::LevelSkyPicture(spot);
        for (int y = 0; y < sky.height() / 2; ++y)
        {
            std::map<uint32_t, int> counts;
            for (int x = 0; x < sky.width(); ++x)
            {
                const content::Rgba c = sky.at(x, y);
                ++counts[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b];
            }
            const auto common = std::max_element(counts.begin(), counts.end(),
                                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            const int r = int(common->first >> 16), g = int(common->first >> 8 & 255), b = int(common->first & 255);
            if (std::min({r, g, b}) <= 185)
            {
                EXPECT_GT(std::max({r, g, b}) - std::min({r, g, b}), 20) << "row " << y;
            }
        }
    }
}

TEST(LevelLooks, WaterKeepsItsTintByTheBoatAndFadesFarOff)
{
    for (const SpotLayout& spot : content::SpotLayouts())
    {
        SCOPED_TRACE(content::SceneName(spot));
        const int alpha = content::LevelWaterTint(spot.location).a;
        int near = 0, far = 0;
        for (const Vertex& v : Vertices(content::MakeLevelWater(spot), "Water"))
        {
            const float d = Flat(v.position, spot.boatEnd);
            if (d < 1000)
            {
                EXPECT_EQ(alpha, v.colour.a);
                ++near;
            }
            else if (d > 4600)
            {
                EXPECT_LT(v.colour.a, alpha / 2);
                ++far;
            }
        }
        EXPECT_GT(near, 0);
        EXPECT_GT(far, 0);
    }
}

TEST(LevelLooks, EachSpotsLandmarksAreItsOwnAndStandClearOfTheOpenWater)
{
    const std::vector<SpotLayout>& spots = content::SpotLayouts();
    for (int location = 0; location < 5; ++location)
    {
        // Each spot's landmarks differ in what they are made of and of which colours.
        std::set<std::pair<size_t, std::set<int>>> kinds;
        for (const SpotLayout& spot : spots)
        {
            if (spot.location != location)
                continue;
            SCOPED_TRACE(content::SceneName(spot));
            const content::ModelFile shore = content::MakeLevelShore(spot);
            const std::vector<Vertex> marks = Vertices(shore, "Landmarks");
            ASSERT_FALSE(marks.empty());
            std::set<int> swatches;
            for (const Vertex& v : marks)
            {
                const Vec3 off = v.position - spot.boatEnd;
                swatches.insert(int(v.u * float(shore.painting.swatchCount())));
                // Nothing stands in the water the angler first casts into.
                const float d = Flat(v.position, spot.boatEnd);
                const float bearing = std::atan2(off.z, off.x) * 180 / 3.14159265f;
                const float turn = std::fabs(std::remainder(bearing - spot.openWaterBearing, 360.f));
                EXPECT_FALSE(v.position.y > -50 && d > content::kOpenWaterNear && d < content::kOpenWaterFar &&
                             turn < content::kOpenWaterSpread)
                    << v.position.x << ", " << v.position.y << ", " << v.position.z;
            }
            kinds.insert({marks.size(), swatches});
        }
        EXPECT_EQ(3u, kinds.size()) << "location " << location;
    }
}

} // namespace
