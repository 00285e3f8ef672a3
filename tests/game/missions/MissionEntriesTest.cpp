// The mission table from "scripts.dat", the objectives' tests, the triggers, rewards and tackle.
#include "MissionsTestSupport.h"

#include "Actors/Lure.h"
#include "Missions/MissionReward.h"
#include "Missions/MissionScripts.h"
#include "Missions/MissionTrigger.h"

namespace
{
using content::MissionRecordDesc;
using missions_test::MissionsTest;
using missions_test::Record;

// Counts the table slots that hold an entry by asking GetEntry for every location and mission
// number; a fully loaded default table gives 50 here, and a rejected or missing "scripts.dat"
// gives 0.
int Entries(const ProgressData* progress)
{
    int count = 0;
    for (int location = 0; location < LOCATION_COUNT; ++location)
        for (int number = 0; number < ProgressData::kMissionsPerLocation; ++number)
            count += progress->GetEntry(location, number) ? 1 : 0;
    return count;
}

using MissionEntriesTest = MissionsTest;

TEST_F(MissionEntriesTest, ScriptsBuildTheTable)
{
    std::vector<MissionRecordDesc> records = content::DefaultMissionScripts();
    // Record looks up location 2, number 0 in the default records; if no record matched, it would
    // return the first record, and that one would be edited instead.
    MissionRecordDesc& r = Record(records, 2, 0);
    r.type = 1;
    r.spot = 2;
    // Only objectives 1 and 3 get a species; the checks below expect slot 0 to come out as a
    // tournament objective and slot 2 to exist even though nothing was set in it.
    r.objectives.resize(4);
    r.objectives[3].species = 17;
    r.objectives[1].species = 11;
    // Pairs of kind and value; the checks below expect an item count of 2 and kind 3 in the second
    // slot.
    r.items = {{1, 4}, {3, 4}};
    r.spots = {{4, 0}};
    r.rankMin = 3;
    r.rankMax = 9;
    // WriteScripts replaces "scripts.dat" in the bundle folder, which SetUp made the working
    // directory, so LoadMissions reads the edited table.
    WriteScripts(records);
    m_progress->LoadMissions();
    EXPECT_EQ(Entries(m_progress), 50);

    // The record with the number field 1 fills entry 0; its trigger tests mission 0.
    GameObjectives* entry = m_progress->GetEntry(2, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getMissionNumber(), 0);
    EXPECT_EQ(static_cast<MissionTrigger*>(entry->m_trigger)->m_missionNumber, 0);
    EXPECT_EQ(entry->getSpot(), 2);
    EXPECT_EQ(entry->getRankRange()->maximum, 9);
    EXPECT_NE(dynamic_cast<ObjectiveTournament*>(entry->GetObjective(0)), nullptr);
    EXPECT_EQ(entry->GetObjective(1)->m_species, 11);
    EXPECT_NE(entry->GetObjective(2), nullptr);
    EXPECT_EQ(entry->GetReward()->m_itemCount, 2);
    EXPECT_EQ(entry->GetReward()->m_items[1].kind, 3);
    EXPECT_EQ(entry->GetReward()->m_spots[0].location, 4);
    int kind = 0;
    int value = 0;
    // For the edited entry the reported kind is 1, taken from its items {1,4} and {3,4}; the value
    // is not checked here.
    entry->GetRewardEquipment(kind, value);
    EXPECT_EQ(kind, 1);
    // The same variables are reused, so the two -1 results prove the call overwrote them for an
    // entry with no equipment reward.
    m_progress->GetEntry(0, 0)->GetRewardEquipment(kind, value);
    EXPECT_EQ(kind, -1);
    EXPECT_EQ(value, -1);
}

TEST_F(MissionEntriesTest, BadScriptsGiveNoEntries)
{
    // The encoded default table, which the byte-level cases below cut short, extend or shift.
    const std::string good = content::EncodeMissionScripts(content::DefaultMissionScripts());
    // Copies the default records, changes record 7 only and encodes them, so each case differs
    // from a good file in one field.
    const auto with = [](void (*change)(MissionRecordDesc&))
    {
        std::vector<MissionRecordDesc> records = content::DefaultMissionScripts();
        change(records[7]);
        return content::EncodeMissionScripts(records);
    };
    struct Case
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"location 5", with([](MissionRecordDesc& r) { r.location = 5; })},
        {"number field 0", with([](MissionRecordDesc& r) { r.number = -1; })},
        {"number field 11", with([](MissionRecordDesc& r) { r.number = 10; })},
        {"spot 3", with([](MissionRecordDesc& r) { r.spot = 3; })},
        {"reward spot outside", with(
                                    [](MissionRecordDesc& r) {
                                        // Location 2, spot 3: a spot the "spot 3" case already
                                        // rejects as a mission spot, this time given as a reward
                                        // spot.
                                        r.spots = {{2, 3}};
                                    })},
        {"an entry twice", with([](MissionRecordDesc& r) { r.number = 1; })},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte more", good + '\0'},
        {"49 records", good.substr(88)},
        {"empty", std::string()},
    };
    // Each case must fail as a whole: Parse returns false, hands back no records at all, even for
    // a file that is sound up to a late fault, and fills the error text.
    for (const Case& c : cases)
    {
        std::vector<MissionRecord> records;
        std::string error;
        EXPECT_FALSE(MissionScripts::Parse(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(),
                                           records, &error))
            << c.what;
        EXPECT_TRUE(records.empty());
        EXPECT_FALSE(error.empty());
    }
    // Counts outside their limits, forged into the bytes: C 0 and 6, S 6, I -1.
    for (const auto& forge : std::vector<std::pair<size_t, int>>{{16, 0}, {16, 6}, {52, 6}, {56, -1}})
    {
        // A fresh copy for each forge, so exactly one count is out of range at a time.
        std::string bytes = good;
        // Writes the value little-endian, one byte at a time; the cast to uint32_t turns -1 into
        // four 0xff bytes.
        for (int i = 0; i < 4; ++i)
            bytes[forge.first + i] = static_cast<char>(static_cast<uint32_t>(forge.second) >> (8 * i));
        std::vector<MissionRecord> records;
        // Passing nullptr for the error text checks that Parse also works when no message is
        // wanted.
        EXPECT_FALSE(
            MissionScripts::Parse(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), records, nullptr))
            << forge.first;
    }

    // A bad or missing file logs one line and leaves every entry absent: nothing is offered.
    m_progress->LoadProgress();
    // The good default file from SetUp fills the whole table.
    EXPECT_EQ(Entries(m_progress), 50);
    test_support::writeBytes(m_folder.path("bundle/scripts.dat"), cases[0].bytes);
    m_progress->LoadProgress();
    // The file from the "location 5" case is rejected as a whole, so no entry survives, not even
    // the sound records.
    EXPECT_EQ(Entries(m_progress), 0);
    // The working directory is the bundle folder, so this removes the same file that was written
    // just above.
    std::remove("scripts.dat");
    m_progress->LoadProgress();
    EXPECT_EQ(Entries(m_progress), 0);
    // With an empty table, neither a trigger check with the chain active nor one with
    // m_chainActive cleared may send a mail or advance the chain step.
    Play(1, 0);
    Keep(3, 1.0f, true);
    m_progress->CheckMissionTrigger();
    m_progress->m_chainActive = 0;
    m_progress->CheckMissionTrigger();
    EXPECT_TRUE(m_progress->m_mails.empty());
    EXPECT_EQ(m_progress->m_chainStep, 0);
    EXPECT_FALSE(m_progress->AcceptMission(0, true));
    // With no entry at (1, 0), CheckLure is expected to answer true.
    EXPECT_TRUE(m_progress->CheckLure(1, 0));
}

TEST_F(MissionEntriesTest, MissionCountsNeedEquality)
{
    // Type 5 with a count of 3 for species 4; only species 4 adds to m_value.
    ObjectiveScript script{5, 3, 4, 0.0f, 999.0f, 0.0f, 999.0f, 10};
    ObjectiveMission objective(script);
    for (int fish = 1; fish <= 4; ++fish)
    {
        Keep(4, 1.0f, false);
        Keep(5, 1.0f, false); // another species
        // Completion needs equality: after 3 fish the objective is complete, after the 4th it is
        // not, although m_value keeps counting up to 4.
        EXPECT_EQ(objective.isComplete(), fish == 3) << fish << " fish";
        EXPECT_EQ(objective.m_value, static_cast<float>(fish));
    }
    // Type 7 counts every fish of the mission list; type 1 those above the minimum weight.
    ObjectiveMission all({7, 8, -1, 0, 0, 0, 0, 0});
    // The loop kept 8 fish, 4 of species 4 and 4 of species 5, none of them free, so a type 7
    // count of 8 is met exactly.
    EXPECT_TRUE(all.isComplete());
    ObjectiveMission heavy({1, 0, 4, 0.0f, 999.0f, 1.0f, 999.0f, 0});
    EXPECT_TRUE(heavy.isComplete());
    // Type 9 has no rule, so it never completes.
    ObjectiveMission unknown({9, 0, 4, 0, 0, 0, 0, 0});
    EXPECT_FALSE(unknown.isComplete());
}

TEST_F(MissionEntriesTest, LocationsOfferInNumberOrder)
{
    m_progress->LoadProgress();
    Play(2, 0);
    // Kind 1 fires only when the mission number equals the mails received at the trigger's
    // location: with 4 received, only number 4 fires.
    m_progress->m_mailsReceived[2] = 4;
    for (int number = 0; number < 10; ++number)
    {
        MissionTrigger trigger({1, 0, 2, -1}, number);
        EXPECT_EQ(trigger.isTrigger(), number == 4) << number;
    }
    // Kinds 2 and 3 follow the previous entry; at number 0 there is none.
    m_progress->m_mailsReceived[2] = 0;
    EXPECT_FALSE(MissionTrigger({2, 0, 2, -1}, 0).isTrigger());
    EXPECT_FALSE(MissionTrigger({3, 0, 2, -1}, 0).isTrigger());
    m_progress->m_mailsReceived[2] = 1;
    // Kind 2 at number 1 stays false while entry (2, 0) is not done; kind 3 turns true once that
    // entry is marked done.
    EXPECT_FALSE(MissionTrigger({2, 0, 2, -1}, 1).isTrigger());
    m_progress->GetEntry(2, 0)->setMissionDone(true);
    EXPECT_TRUE(MissionTrigger({3, 0, 2, -1}, 1).isTrigger());
    // Kind 0: the free list holds exactly the fish count, at the trigger's location, any spot.
    Keep(1, 1.0f, true);
    // One free fish kept at location 2. Only the exact count 1 with spot -1 passes: a spot of 0
    // fails even though the play state is at spot 0, as do location 3 and kind 4.
    EXPECT_TRUE(MissionTrigger({0, 1, 2, -1}, 1).isTrigger());
    EXPECT_FALSE(MissionTrigger({0, 2, 2, -1}, 1).isTrigger());
    EXPECT_FALSE(MissionTrigger({0, 1, 2, 0}, 1).isTrigger());
    EXPECT_FALSE(MissionTrigger({0, 1, 3, -1}, 1).isTrigger());
    EXPECT_FALSE(MissionTrigger({4, 1, 2, -1}, 1).isTrigger());
}

TEST_F(MissionEntriesTest, RewardsAndTackle)
{
    m_progress->LoadProgress();
    CPlayer* angler = new CPlayer();
    CSingletonFast<CPlayer>::s_instance = angler;
    angler->m_lure = new Lure();
    // A nonzero bottom time shows whether applying the reward set the lure up again.
    angler->m_lure->m_bottomTime = 7;
    const ItemsStruct items[] = {{0, 9}, {0, 10}, {0, 11}, {1, 4}, {1, 3}, {2, 4}, {3, 4}, {0, 44}, {7, 4}};
    const PlaceSpot spots[] = {{4, 1}};
    MissionReward(250, 5, items, 1, spots).ApplyReward();
    // 50 money from a new game plus the 250 of the reward gives 300.
    EXPECT_EQ(m_progress->GetMoney(), 300);
    EXPECT_FALSE(m_progress->IsZoneLocked(4, 1));
    // Family 2: lure levels 1 and 2 change nothing, level 3 raises it and sets the lure up again.
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LURE, 2), 0);
    EXPECT_EQ(angler->m_lure->m_bottomTime, 0) << "the lure was set up again";
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_ROD, 0), 1);
    // The equipment takes the new rod (the angler reloads it; without a scene nothing loads).
    EXPECT_EQ(Gear::GetInstance()->m_rodIndex, ROD_1);
    // The remaining four items, with no money and no spots, which is why nullptr goes with a spot
    // count of 0.
    MissionReward(0, 4, items + 5, 0, nullptr).ApplyReward();
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LINE, 0), 1);
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_REEL, 0), 1);
    EXPECT_EQ(Gear::GetInstance()->m_reelIndex, REEL_1);
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LURE, 1), -1); // family 11 does not exist

    // Levels stop where the tables end; money never goes below 0.
    for (int i = 0; i < 9; ++i)
    {
        // Nine more levels each push both families well past their tables, so the levels stop at 3
        // for lure family 4 and at 4 for the line.
        m_progress->AddTackleImprove(ProgressData::TACKLE_LURE, 4);
        m_progress->AddTackleImprove(ProgressData::TACKLE_LINE, 4);
    }
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LURE, 4), 3);
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LINE, 0), 4);
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LURE, 5), -1);
    EXPECT_EQ(m_progress->GetTackleImprove(7, 0), -1);
    m_progress->AddMoney(50 - m_progress->GetMoney());
    // Money is first set to exactly 50; then 50 - 80 would give -30, which is held at 0.
    m_progress->AddMoney(-80);
    EXPECT_EQ(m_progress->GetMoney(), 0);

    // A fresh start with the debug flag: every family, yet 50 money.
    GSGame::m_cheatEnable = true;
    // With the debug flag, lure family 3 starts open at level 0, yet the money is still the usual
    // 50; TearDown clears the flag again.
    m_progress->InitTackles();
    EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LURE, 3), 0);
    EXPECT_EQ(m_progress->GetMoney(), 50);
}

TEST_F(MissionEntriesTest, PdaQueries)
{
    std::vector<MissionRecordDesc> records = content::DefaultMissionScripts();
    Record(records, 0, 1).objectives[0].species = 40;
    Record(records, 0, 2).objectives[0].species = 3;
    Record(records, 0, 3).items = {{0, 7}};
    Record(records, 0, 5).items = {{2, 4}};
    Record(records, 0, 6).items = {{1, 2}};
    Record(records, 0, 7).items = {{9, 0}};
    WriteScripts(records);
    m_progress->LoadProgress();
    EXPECT_TRUE(m_progress->CheckLure(0, 1)); // a species outside the table
    const int favourite = Fish::FishSpecies[3].favouriteFamily.family;
    // The favourite family of species 3 decides the answer before any improvement; once that
    // family is added, the check passes either way.
    EXPECT_EQ(m_progress->CheckLure(0, 2), favourite == 0);
    m_progress->AddTackleImprove(ProgressData::TACKLE_LURE, favourite);
    EXPECT_TRUE(m_progress->CheckLure(0, 2));

    int kind = 0;
    int family = 0;
    // kind and family are out-parameters reused by every later call; entry (0, 0) has no tackle
    // item, so the answer is true with kind -1.
    EXPECT_TRUE(m_progress->CheckImprove(0, 0, kind, family));
    EXPECT_EQ(kind, -1);
    EXPECT_FALSE(m_progress->CheckImprove(0, 3, kind, family)); // family 1's last lure, family not above 1
    EXPECT_EQ(family, 1);
    m_progress->AddTackleImprove(ProgressData::TACKLE_LURE, 1);
    m_progress->AddTackleImprove(ProgressData::TACKLE_LURE, 1);
    m_progress->AddTackleImprove(ProgressData::TACKLE_LURE, 1);
    // After three lure improvements of family 1, the item of entry (0, 3) passes.
    EXPECT_TRUE(m_progress->CheckImprove(0, 3, kind, family));
    EXPECT_FALSE(m_progress->CheckImprove(0, 5, kind, family));
    EXPECT_TRUE(m_progress->CheckImprove(0, 6, kind, family));
    EXPECT_FALSE(m_progress->CheckImprove(0, 7, kind, family));
}

} // namespace
