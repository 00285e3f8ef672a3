// Fish areas and their waypoint graphs, read from files written by a Python struct script: counts,
// directed edges, files that end early or promise more than they hold, and a missing file.
#include "WorldTestSupport.h"

#include "Actors/Fish.h"
#include "Levels/FishesArea.h"

#include "support/LogCapture.h"

#include <cstdio>

namespace world_test
{
namespace
{

// Three nodes (46 bytes with their edges) then a graph of one node (16 bytes).
const char* const kTwoGraphs = R"([{"nodes": [[1, 0, 0], [2, 0, 0], [3, 0, 0]], "edges": [1, 1, 1, 1, 1, 1]},
    {"nodes": [[5, 5, 5]]}])";

//! The bytes the file of kTwoGraphs loses at its end, per case.
const int kCuts[] = {0, 16, 17, 19, 22, 30, 60};
//! Counts far beyond what a file of 42 bytes after them holds.
const int kHugeCounts[] = {0x7FFFFFFF, 0x10000000, 1000};

class FishesAreaTest : public WorldTest
{
protected:
    //! Every waypoint file of the suite, written in one run of the script (see make_waypoints.py).
    static void SetUpTestSuite()
    {
        s_files = new test_support::TempFolder();
        std::vector<std::pair<std::string, std::string>> files = {
            {"mixed.wp", R"([{"count": -5},
                {"nodes": [[1, 2, 3], [4, 5, 6]], "edges": [1, 0]},
                {"nodes": [[0, 0, 0], [10, 0, 0], [0, 0, 10]], "edges": [0, 255, 1, 0, 0, 7]}])"},
            {"single.wp", R"([{"nodes": [[7, 8, 9]]}, {"count": 0}, {"nodes": [[1, 1, 1]]}])"},
            {"empty.wp", "[]"},
        };
        for (int cut : kCuts)
            files.push_back({"cut" + std::to_string(cut) + ".wp",
                             std::string("{\"graphs\": ") + kTwoGraphs + ", \"cut\": " + std::to_string(cut) + "}"});
        for (int count : kHugeCounts)
            files.push_back(
                {"huge" + std::to_string(count) + ".wp",
                 "{\"graphs\": [{\"count\": " + std::to_string(count) + ", \"nodes\": [[1, 2, 3]]}], \"pad\": 30}"});
        std::string command =
            "python3 '" + std::string(ANGLECREST_SOURCE_DIR) + "/tests/game/levels/make_waypoints.py'";
        for (const auto& file : files)
            command += " '" + s_files->path(file.first) + "' '" + file.second + "'";
        ASSERT_EQ(test_support::runCommand(command), 0);
    }

    static void TearDownTestSuite()
    {
        delete s_files;
        s_files = nullptr;
    }

    static std::string waypoints(const std::string& name) { return s_files->path(name); }

    static test_support::TempFolder* s_files;

    //! Node count and each node's neighbour indices of a graph.
    static std::vector<std::vector<int>> edges(WaypointGraph* graph)
    {
        std::vector<std::vector<int>> out;
        for (unsigned int j = 0; j < graph->GetNodeCount(); ++j)
        {
            out.emplace_back();
            const auto& neighbours = graph->GetNode(j)->GetNeighbours();
            for (unsigned int n = 0; n < neighbours.size(); ++n)
                for (unsigned int k = 0; k < graph->GetNodeCount(); ++k)
                    if (graph->GetNode(k) == neighbours[n])
                        out.back().push_back(int(k));
        }
        return out;
    }
};

TEST_F(FishesAreaTest, ReadsThreeGraphsBackToBack)
{
    // Depth 0: a negative count (4 bytes); depth 1: two nodes, 1 then 0; depth 2: three nodes.
    const std::string file = waypoints("mixed.wp");
    FishesArea area(3, irr::core::vector3d<float>(10, 5, 20), 40.f, file.c_str());

    EXPECT_EQ(area.GetID(), 3u);
    EXPECT_EQ(area.GetCenter(), irr::core::vector3d<float>(10, 0, 20));
    EXPECT_EQ(area.GetRadius(), 40.f);

    ASSERT_NE(area.GetWPGraph(F_DEPTH_SHALLOW), nullptr);
    EXPECT_EQ(area.GetWPGraph(F_DEPTH_SHALLOW)->GetNodeCount(), 0u);

    WaypointGraph* two = area.GetWPGraph(F_DEPTH_MIDDLE);
    ASSERT_EQ(two->GetNodeCount(), 2u);
    EXPECT_EQ(two->GetNode(1)->GetPosition(), irr::core::vector3d<float>(4, 5, 6));
    EXPECT_EQ(edges(two), (std::vector<std::vector<int>>{{1}, {}})) << "edges are directed";
    EXPECT_EQ(two->m_cursor, 0);

    // Pairs (0,1) (0,2) (1,0) (1,2) (2,0) (2,1); 255 and 7 count as edges.
    WaypointGraph* three = area.GetWPGraph(F_DEPTH_DEEP);
    ASSERT_EQ(three->GetNodeCount(), 3u);
    EXPECT_EQ(edges(three), (std::vector<std::vector<int>>{{2}, {0}, {1}}));

    EXPECT_EQ(area.GetWPGraph(static_cast<F_DEPTH>(3)), nullptr);
    EXPECT_EQ(area.GetWPGraph(static_cast<F_DEPTH>(-1)), nullptr);
}

TEST_F(FishesAreaTest, OneNodeHasNoEdgeBytesAndZeroCountsAreEmpty)
{
    const std::string file = waypoints("single.wp");
    FishesArea area(0, irr::core::vector3d<float>(), 1.f, file.c_str());
    EXPECT_EQ(area.GetWPGraph(F_DEPTH_SHALLOW)->GetNodeCount(), 1u);
    EXPECT_EQ(area.GetWPGraph(F_DEPTH_MIDDLE)->GetNodeCount(), 0u);
    ASSERT_EQ(area.GetWPGraph(F_DEPTH_DEEP)->GetNodeCount(), 1u);
    EXPECT_EQ(area.GetWPGraph(F_DEPTH_DEEP)->GetNode(0)->GetPosition(), irr::core::vector3d<float>(1, 1, 1));
}

TEST_F(FishesAreaTest, AFileThatEndsEarlyKeepsWhatWasReadWhole)
{
    struct Case
    {
        int cut;
        unsigned int nodes;
        std::vector<std::vector<int>> edges;
        unsigned int second;
    };
    const Case cases[] = {
        {0, 3, {{1, 2}, {0, 2}, {0, 1}}, 1},
        {16, 3, {{1, 2}, {0, 2}, {0, 1}}, 0}, // the second graph lost its node
        {17, 3, {{1, 2}, {0, 2}, {0}}, 0},    // one edge byte short
        {19, 3, {{1, 2}, {0}, {}}, 0},        // a row and a half of edges
        {22, 3, {{}, {}, {}}, 0},             // no edge byte
        {30, 2, {{}, {}}, 0},                 // the third node cut
        {60, 0, {}, 0},                       // not even the first count whole
    };
    for (const Case& c : cases)
    {
        const std::string file = waypoints("cut" + std::to_string(c.cut) + ".wp");
        FishesArea area(1, irr::core::vector3d<float>(), 1.f, file.c_str());
        EXPECT_EQ(area.GetWPGraph(F_DEPTH_SHALLOW)->GetNodeCount(), c.nodes) << "cut " << c.cut;
        EXPECT_EQ(edges(area.GetWPGraph(F_DEPTH_SHALLOW)), c.edges) << "cut " << c.cut;
        EXPECT_EQ(area.GetWPGraph(F_DEPTH_MIDDLE)->GetNodeCount(), c.second) << "cut " << c.cut;
        EXPECT_EQ(area.GetWPGraph(F_DEPTH_DEEP)->GetNodeCount(), 0u) << "cut " << c.cut;
    }
}

TEST_F(FishesAreaTest, CountsBeyondTheFileAreNotTrusted)
{
    // Huge counts over a few bytes: nothing is allocated for them, the reader stops at the end.
    for (int count : kHugeCounts)
    {
        const std::string file = waypoints("huge" + std::to_string(count) + ".wp");
        FishesArea area(2, irr::core::vector3d<float>(), 1.f, file.c_str());
        // 42 bytes after the count hold three whole nodes.
        EXPECT_EQ(area.GetWPGraph(F_DEPTH_SHALLOW)->GetNodeCount(), 3u) << "count " << count;
        EXPECT_EQ(area.GetWPGraph(F_DEPTH_SHALLOW)->GetNode(0)->GetPosition(), irr::core::vector3d<float>(1, 2, 3));
        EXPECT_EQ(area.GetWPGraph(F_DEPTH_MIDDLE)->GetNodeCount(), 0u);
    }
}

TEST_F(FishesAreaTest, AMissingFileGivesThreeEmptyGraphsAndAWarning)
{
    test_support::LogCapture log;
    const std::string missing = folder.path("nowhere.irr_4.wp");
    FishesArea area(4, irr::core::vector3d<float>(1, 2, 3), 5.f, missing.c_str());
    for (F_DEPTH depth : {F_DEPTH_SHALLOW, F_DEPTH_MIDDLE, F_DEPTH_DEEP})
        EXPECT_EQ(area.GetWPGraph(depth)->GetNodeCount(), 0u);
    bool named = false;
    for (const auto& line : log.lines)
        named = named || (line.level == irr::ELL_WARNING && line.hint == missing);
    EXPECT_TRUE(named);
}

TEST_F(FishesAreaTest, SpeciesAreListedAsAdded)
{
    FishesArea area(0, irr::core::vector3d<float>(), 1.f, waypoints("empty.wp").c_str());
    area.AddFishInfo(&Fish::FishSpecies[3]);
    area.AddFishInfo(&Fish::FishSpecies[0]);
    area.AddFishInfo(&Fish::FishSpecies[3]);
    ASSERT_EQ(area.GetFishInfos().size(), 3u);
    EXPECT_EQ(area.GetFishInfos()[0], &Fish::FishSpecies[3]);
    EXPECT_EQ(area.GetFishInfos()[1], &Fish::FishSpecies[0]);
    EXPECT_EQ(area.GetFishInfos()[2], &Fish::FishSpecies[3]);
}

test_support::TempFolder* FishesAreaTest::s_files = nullptr;

} // namespace
} // namespace world_test
