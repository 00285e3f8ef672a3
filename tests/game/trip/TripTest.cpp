// A new player's first trip, played by the program itself from a script on the generated bundle:
// start-up, the angler choice, the maps, the tutorial's cast, fight and catch, the live well and
// the pause menu's quit. Five captures are compared with the committed pictures, the saves are read
// back independently; the optimised build plays it twice, leaving the same saves and like pictures,
// and the same captures and saves both times.
//
// To rewrite the committed pictures for review, run the test with ANGLECREST_TRIP_REWRITE=1
// (tests/game/trip/rewrite_pictures.sh does it).
#include "TripRun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
const std::vector<std::string> kCaptures = {"aiming", "hooked", "catch", "livewell", "pause"};

using TripTest = TripRun;

TEST_F(TripTest, TheFirstTripRunsToTheEndAndLeavesItsCatchInTheSaves)
{
    ASSERT_NO_FATAL_FAILURE(PlayFirst("trip/trip.txt", "trip", kCaptures));

    // The typed name, the tutorial done, the intro of location 1 spot 0 seen and the spot fished
    // (index location * 3 + spot), one fish of the kept species, the first achievements at level 1.
    std::map<std::string, std::string> saves = Saves("first");
    EXPECT_EQ("Mira", saves["name"]);
    EXPECT_EQ("1 0", saves["tutorial"]) << "complete, no new game asked for";
    EXPECT_EQ("3", saves["intro"]);
    EXPECT_EQ("3", saves["spots"]);
    const std::string species = saves["heaviest"].substr(0, saves["heaviest"].find(' '));
    const std::string weight = saves["heaviest"].substr(species.size() + 1);
    EXPECT_EQ(species, saves["species"]);
    EXPECT_EQ("1 0 0 0 " + weight, saves["caught"]) << "one fish, no mission or tournament, none released";
    EXPECT_EQ("1 " + weight + " " + species + ":1", saves["well"]);
    EXPECT_EQ(saves["heaviest"], saves["lightest"]);
    // The week is keyed by the calendar the virtual clock holds (Monday 2026-01-05, 12:00 UTC): it
    // began on the Sunday before.
    EXPECT_EQ("2026-01-04 12:00:00 +0000", saves["week"]);
    // The big fish's first level (over 100 lb), the catch on the first cast and the tutorial's end.
    EXPECT_EQ("8:1 9:1 10:1", saves["achievements"]);
    // Quitting free fishing saves no mission: only a mission under way or an erased progress
    // writes the file.
    EXPECT_EQ("absent", saves["mission"]);

    // Again from an empty Documents folder, in the optimised build: the same saves, and twice there
    // the same pictures and saves, byte for byte (the virtual clock holds the calendar, which keys
    // the live well's week).
    ExpectReplaysAlike("trip/trip.txt", "trip", kCaptures);
}
} // namespace
