// Two trips outside the tutorial, at location 2 on a fresh angler who declined the tutorial, with
// the line's real limits: no tutorial, no cheats. In the first the fight is won by reeling steadily,
// tilting against the fish's runs and easing off while the line is taut, and the kept fish shows in
// the live well; in the second the angler reels hard and never counters, the line stays taut too
// long and breaks, its message shows, and nothing is kept. Each is played once in the test build and
// twice in the optimised build, which must leave the same saves and like pictures as the test build
// and the same captures and saves both times.
#include "TripRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using FightTripsTest = TripRun;

//! The saves every fresh angler at location 2 spot 0 leaves: the tutorial declined and the intro
//! seen (index location * 3 + spot).
void ExpectFreshAnglerAtLocation2(std::map<std::string, std::string>& saves)
{
    EXPECT_EQ("Tarn", saves["name"]);
    EXPECT_EQ("1 0", saves["tutorial"]) << "declined counts as complete";
    EXPECT_EQ("6", saves["intro"]);
    EXPECT_EQ("absent", saves["mission"]);
}

TEST_F(FightTripsTest, AFightUnderTheRealLimitsLandsTheFishIntoTheLiveWell)
{
    ASSERT_NO_FATAL_FAILURE(PlayFirst("trip_landed/trip.txt", "trip_landed", {"livewell"}));

    std::map<std::string, std::string> saves = Saves("first");
    ExpectFreshAnglerAtLocation2(saves);
    // A piranha (species 16) of 3.025 lb from the river's shoal, kept: the first catch, the spot
    // fished, the catch on the first cast.
    EXPECT_EQ("16", saves["species"]);
    EXPECT_EQ("16 3.0250", saves["heaviest"]);
    EXPECT_EQ(saves["heaviest"], saves["lightest"]);
    EXPECT_EQ("1 0 0 0 3.0250", saves["caught"]) << "one fish, none released";
    EXPECT_EQ("1 3.0250 16:1", saves["well"]) << "the live well holds it";
    EXPECT_EQ("6", saves["spots"]);
    EXPECT_EQ("9:1", saves["achievements"]);

    ExpectReplaysAlike("trip_landed/trip.txt", "trip_landed", {"livewell"});
}

TEST_F(FightTripsTest, ALineHeldTautTooLongBreaksAndNothingIsKept)
{
    ASSERT_NO_FATAL_FAILURE(PlayFirst("trip_broken/trip.txt", "trip_broken", {"broken"}));

    std::map<std::string, std::string> saves = Saves("first");
    ExpectFreshAnglerAtLocation2(saves);
    EXPECT_EQ("0 0 0 0 0.0000", saves["caught"]);
    EXPECT_EQ("", saves["spots"]) << "no catch, so the spot is not counted as fished";
    EXPECT_EQ("", saves["achievements"]);
    EXPECT_EQ("", saves["species"]);
    EXPECT_EQ("0 0.0000 ", saves["well"]);

    ExpectReplaysAlike("trip_broken/trip.txt", "trip_broken", {"broken"});
}
} // namespace
