// The line the fight's notices fly along: one notice at a time, taken in turn, and each drawn whole on
// the screen.
#include "HUD/NoticeLane.h"

#include <gtest/gtest.h>

namespace
{
unsigned int Wanting(std::initializer_list<NoticeLane::Notice> notices)
{
    unsigned int mask = 0;
    for (NoticeLane::Notice notice : notices)
        mask |= 1u << notice;
    return mask;
}

TEST(NoticeLaneTest, OneFliesAtATimeAndTheWaitingOnesTakeTheLineInTurn)
{
    NoticeLane lane;
    const unsigned int all = Wanting({NoticeLane::kFightCry, NoticeLane::kTension, NoticeLane::kMessage});
    EXPECT_EQ(lane.Pick(0), NoticeLane::kNone);
    EXPECT_EQ(lane.Pick(Wanting({NoticeLane::kTension})), NoticeLane::kTension);
    // Others that come meanwhile wait for it to land.
    EXPECT_EQ(lane.Pick(all), NoticeLane::kTension);
    EXPECT_EQ(lane.Pick(all), NoticeLane::kTension);
    lane.Landed();
    // The tension text wants the line again at once, but the ones that waited come first, in turn.
    EXPECT_EQ(lane.Pick(all), NoticeLane::kMessage);
    lane.Landed();
    EXPECT_EQ(lane.Pick(all), NoticeLane::kFightCry);
    lane.Landed();
    EXPECT_EQ(lane.Pick(all), NoticeLane::kTension);

    // A notice that no longer wants the line leaves it to the next.
    EXPECT_EQ(lane.Pick(Wanting({NoticeLane::kExtraMessage})), NoticeLane::kExtraMessage);

    // While held, nothing flies; the one in flight goes on afterwards.
    lane.Hold(true);
    EXPECT_EQ(lane.Pick(all), NoticeLane::kNone);
    lane.Hold(false);
    EXPECT_EQ(lane.Pick(all | Wanting({NoticeLane::kExtraMessage})), NoticeLane::kExtraMessage);
}

TEST(NoticeLaneTest, ATextIsDrawnWholeOnTheScreen)
{
    struct Case
    {
        int place, width, left, centre;
    };
    // A 100-wide text on a 480-wide screen: its left edge (or its centre) follows the place inside
    // and stops at the edges; one wider than the screen is centred.
    const Case cases[] = {
        {-100, 100, 0, 50},   {0, 100, 0, 50},    {200, 100, 200, 200}, {380, 100, 380, 380},
        {580, 100, 380, 430}, {240, 480, 0, 240}, {-50, 600, -60, 240}, {100, 0, 100, 100},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(NoticeLane::OnScreen(c.place, c.width, 480), c.left) << c.place << " " << c.width;
        EXPECT_EQ(NoticeLane::CentreOnScreen(c.place, c.width, 480), c.centre) << c.place << " " << c.width;
    }
}
} // namespace
