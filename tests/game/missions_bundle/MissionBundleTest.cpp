// The mission table the game builds from the generated "scripts.dat" holds, field by field, what
// an independent Python reader finds in the file.
#include "game/missions/MissionsTestSupport.h"

#include "Missions/MissionReward.h"
#include "Missions/MissionTrigger.h"

#include "support/TempFolder.h"
#include "tools/ContentTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace
{
using missions_test::MissionsTest;

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

//! The entry in the reader's line format.
std::string Line(const GameObjectives& e)
{
    std::ostringstream out;
    const MissionTrigger* trigger = dynamic_cast<const MissionTrigger*>(e.m_trigger);
    out << "entry " << e.getLocation() << " " << e.getMissionNumber() << " type " << e.getMissionType() << " spot "
        << e.getSpot() << " trigger";
    if (trigger)
        out << " " << trigger->m_kind << " " << trigger->m_fishCount << " " << trigger->m_location << " "
            << trigger->m_spot;
    out << " range " << e.getRankRange()->minimum << " " << e.getRankRange()->maximum << " money "
        << e.GetReward()->m_money << " objectives";
    for (int slot = 0; slot < GameObjectives::kSlots; ++slot)
        if (const Objectives* o = e.GetObjective(slot))
            out << " [ " << o->m_type << " " << o->m_target << " " << o->m_species << " " << Number(o->m_minLength)
                << " " << Number(o->m_maxLength) << " " << Number(o->m_minWeight) << " " << Number(o->m_maxWeight)
                << " " << o->m_timeLimit << " ]";
    out << " spots";
    for (int i = 0; i < e.GetReward()->m_spotCount; ++i)
        out << " [ " << e.GetReward()->m_spots[i].location << " " << e.GetReward()->m_spots[i].spot << " ]";
    out << " items";
    for (int i = 0; i < e.GetReward()->m_itemCount; ++i)
        out << " [ " << e.GetReward()->m_items[i].kind << " " << e.GetReward()->m_items[i].value << " ]";
    return out.str();
}

std::vector<std::string> Sorted(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, prefix.size(), prefix) == 0)
            lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

using MissionBundleTest = MissionsTest;

TEST_F(MissionBundleTest, TheGamesTableIsTheOneTheIndependentReaderFinds)
{
    const std::string scripts = std::string(ANGLECREST_BUNDLE_DIR) + "/scripts.dat";
    test_support::writeBytes(m_folder.path("bundle/scripts.dat"), test_support::readBytes(scripts));
    m_progress->LoadMissions();

    std::string game;
    for (int location = 0; location < LOCATION_COUNT; ++location)
        for (int number = 0; number < ProgressData::kMissionsPerLocation; ++number)
        {
            const GameObjectives* entry = m_progress->GetEntry(location, number);
            ASSERT_NE(entry, nullptr) << location << " " << number;
            ASSERT_NE(dynamic_cast<const MissionTrigger*>(entry->m_trigger), nullptr);
            // A mission's objectives count fish; a tournament's measure for the whole time limit.
            for (int slot = 0; slot < GameObjectives::kSlots; ++slot)
            {
                const Objectives* o = entry->GetObjective(slot);
                if (o)
                {
                    EXPECT_EQ(dynamic_cast<const ObjectiveMission*>(o) != nullptr, entry->getMissionType() == 0);
                }
            }
            game += Line(*entry) + "\n";
        }
    const std::string reader =
        content_test::Output(content_test::Python() + " '" + ANGLECREST_CONTENT_TESTS_DIR +
                             "/content_missions/missions_decoder.py' dump '" + scripts + "' 2>&1");
    const std::vector<std::string> expected = Sorted(reader, "entry ");
    ASSERT_EQ(expected.size(), 50u) << reader;
    EXPECT_EQ(Sorted(game, "entry "), expected);
}

} // namespace
