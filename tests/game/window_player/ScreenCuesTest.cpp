// What the screen player reads of a fight from pictures a window showed: the line's gauge whether
// the water behind it is light or dark, and the reel and the gauge gone once the fish is at the boat.
// A gauge missed over dark water made the player take the fish to be at the boat and stop reeling;
// the depth panel taken for a tip box kept it from reeling while it waited for a bite.
#include "support/PngFile.h"
#include "support/ScreenCues.h"
#include "support/ScreenLook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

test_support::ScreenLook Picture(const std::string& name)
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const std::string path = std::string(ANGLECREST_FIXTURES_DIR) + "/window_player/" + name + ".png";
    if (!test_support::ReadPngRgb(path, width, height, rgb))
        return {};
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (uint32_t{rgb[3 * i]} << 16) | (uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
    return test_support::ScreenLook(std::move(pixels), width, height);
}

TEST(ScreenCuesTest, TheGaugeIsReadOverAnyWaterAndGoesWithTheReelAtTheBoat)
{
    const struct
    {
        const char* picture;
        bool gauge;
        bool tip;
        double slackAtLeast; //!< the fill read, when the gauge is seen
        double slackAtMost;
    } cases[] = {
        // A slack line over the dark shadow of the boat, the side-pull tip beside it.
        {"gauge_over_dark_water", true, true, 0.3, 0.9},
        // A tired fish: its slack held at one half, over light water.
        {"tired_fish", true, false, 0.3, 0.9},
        // At the boat: no gauge and no reel, the landing call shown.
        {"at_the_boat", false, true, 0.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.picture);
        const test_support::ScreenLook seen = Picture(c.picture);
        ASSERT_FALSE(seen.empty());
        EXPECT_TRUE(test_support::cues::reelingView(seen));
        double slack = -1.0;
        EXPECT_EQ(test_support::cues::slackGauge(seen, slack), c.gauge);
        EXPECT_EQ(test_support::cues::reel(seen), c.gauge);
        // A tip box, and not the depth panel above: the player stops reeling to follow a tip.
        EXPECT_EQ(test_support::cues::tip(seen).size > 0, c.tip);
        if (c.gauge)
        {
            EXPECT_GE(slack, c.slackAtLeast);
            EXPECT_LE(slack, c.slackAtMost);
        }
    }
}

} // namespace
