// The spots' textures and frames: none of them is a flat stand-in fill (checked by an independent
// reader), and the buoy's parts take their own bands of its frames, so that its lamp blinks.
#include "LevelModels.h"
#include "MenuModels.h"
#include "tools/ContentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include <tuple>

namespace
{
using content_test::PythonReport;

std::string Quoted(const std::string& name)
{
    return " '" + name + "'";
}

TEST(LevelTextures, NoSpotTextureBuoyFrameOrWaterFrameIsAFlatStandInFill)
{
    std::string names;
    int count = 0;
    for (const content::SpotLayout& spot : content::SpotLayouts())
        for (const char* piece : {"upwater", "underwater", "sky", "water", "buoy"})
        {
            names += Quoted(content::TextureNameFor(content::LevelModelName(spot, piece)));
            ++count;
        }
    for (int location = 0; location < 5; ++location)
        for (int frame = 0; frame < content::kBuoyFrameCount; ++frame, ++count)
            names += Quoted(content::BuoyFrameName(location, frame));
    for (int frame = 0; frame < content::kWaterFrameCount; ++frame, ++count)
        names += Quoted(content::WaterFrameName(frame));
    EXPECT_EQ("ok " + std::to_string(count) + "\n",
              PythonReport("check_flat_fills.py", "'" + content_test::Bundle("data") + "'" + names));
}

TEST(LevelTextures, FillCheckNamesFlatRedGreenAndMagentaPicturesAndMissingOnes)
{
    // Flat fills with a few stripes of another colour, a picture mostly but not wholly red, a teal
    // fill and a yellow one (neither a stand-in colour).
    test_support::TempFolder folder;
    const std::string make = "cd '" + folder.root() + "' && convert -size 16x16 ";
    const char* pictures[][2] = {
        {"red.png", "xc:'#b23324' -fill '#ff8080' -draw 'rectangle 0,0 15,2'"},
        {"green.png", "xc:'#20c030'"},
        {"magenta.png", "xc:'#c020c0' -fill white -draw 'rectangle 0,14 15,15'"},
        {"half.png", "xc:'#ff0000' -fill '#3080a0' -draw 'rectangle 0,0 15,7'"},
        {"teal.png", "xc:'#3a8a90'"},
        {"yellow.png", "xc:'#f0c828'"},
    };
    std::string names;
    for (const auto& picture : pictures)
    {
        ASSERT_EQ(0, test_support::runCommand(make + picture[1] + " " + picture[0])) << picture[0];
        names += Quoted(picture[0]);
    }
    ASSERT_EQ(0, test_support::runCommand("cd '" + folder.root() + "' && zip -q pictures.zip *.png"));
    const std::string report =
        PythonReport("check_flat_fills.py", "'" + folder.path("pictures.zip") + "'" + names + Quoted("gone.png"));
    EXPECT_EQ("red.png: a flat red (178, 51, 36) fill\n"
              "green.png: a flat green (32, 192, 48) fill\n"
              "magenta.png: a flat magenta (192, 32, 192) fill\n"
              "gone.png: missing\n",
              report);
}

// The largest step in any channel between the two texels.
int Step(const content::Rgba& a, const content::Rgba& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(LevelTextures, WaterFramesTileAndMoveOnFromFrameToFrameRoundTheLoop)
{
    const int n = content::kWaterFrameCount;
    std::vector<content::Picture> frames;
    for (int frame = 0; frame < n; ++frame)
        frames.push_back(content::WaterFrame(frame));
    const int w = frames[0].width(), h = frames[0].height();
    for (int frame = 0; frame < n; ++frame)
    {
        SCOPED_TRACE(frame);
        const content::Picture& p = frames[size_t(frame)];
        // Across the wrapped edges the water steps no more than between neighbours inside.
        int inside = 0, across = 0, moved = 0;
        for (int i = 0; i < w; ++i)
            for (int j = 1; j < h; ++j)
            {
                inside = std::max({inside, Step(p.at(i, j - 1), p.at(i, j)), Step(p.at(j - 1, i), p.at(j, i))});
                across = std::max({across, Step(p.at(i, h - 1), p.at(i, 0)), Step(p.at(w - 1, i), p.at(0, i))});
            }
        EXPECT_LE(across, inside);
        // The next frame (the first after the last) has moved on, by a step like any other.
        const content::Picture& next = frames[size_t((frame + 1) % n)];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                moved = std::max(moved, Step(p.at(x, y), next.at(x, y)));
        EXPECT_GT(moved, 8);
        EXPECT_LT(moved, 128);
    }
}

TEST(LevelTextures, BuoyPartsTakeTheirOwnBandsOfTheFramesSoThatOnlyTheLampBlinks)
{
    const content::SpotLayout& spot = content::SpotLayouts().front();
    const content::ModelFile model = content::MakeLevelBuoy(spot);
    const content::models::MeshBuilder mesh = content::BuoyMesh(spot, model.painting);
    ASSERT_GT(mesh.vertexCount(), 0u);
    using Texel = std::tuple<int, int, int>;
    for (int location = 0; location < 5; ++location)
    {
        std::set<Texel> unlit;
        for (int frame = 0; frame < content::kBuoyFrameCount; ++frame)
        {
            SCOPED_TRACE("location " + std::to_string(location) + " frame " + std::to_string(frame));
            const content::Picture picture = content::BuoyFrame(location, frame);
            ASSERT_EQ(content::kBuoyFrameWidth, picture.width());
            ASSERT_EQ(content::kBuoyFrameHeight, picture.height());
            // The texels under the vertices, and under every neighbour a linear filter reaches.
            std::set<Texel> seen;
            for (const content::models::Vertex& v : mesh.vertices())
            {
                ASSERT_TRUE(v.u >= 0 && v.u <= 1 && v.v >= 0 && v.v <= 1) << v.u << ", " << v.v;
                const float x = v.u * float(picture.width()) - 0.5f, y = v.v * float(picture.height()) - 0.5f;
                for (int dx = 0; dx < 2; ++dx)
                    for (int dy = 0; dy < 2; ++dy)
                    {
                        const int tx = std::clamp(int(std::floor(x)) + dx, 0, picture.width() - 1);
                        const int ty = std::clamp(int(std::floor(y)) + dy, 0, picture.height() - 1);
                        const content::Rgba c = picture.at(tx, ty);
                        seen.insert(Texel{c.r, c.g, c.b});
                    }
            }
            const content::Rgba lamp = content::BuoyLampColour(frame);
            EXPECT_EQ(1u, seen.count(Texel{lamp.r, lamp.g, lamp.b})) << "the lamp shows its frame's light";
            EXPECT_GE(seen.size(), 4u) << "lamp, mast, band and body";
            // Everything but the lamp looks the same in every frame.
            seen.erase(Texel{lamp.r, lamp.g, lamp.b});
            if (frame == 0)
                unlit = seen;
            EXPECT_EQ(unlit, seen);
        }
        const content::Rgba dark = content::BuoyLampColour(0), lit = content::BuoyLampColour(2);
        EXPECT_NE(std::tie(dark.r, dark.g, dark.b), std::tie(lit.r, lit.g, lit.b));
    }
}

} // namespace
