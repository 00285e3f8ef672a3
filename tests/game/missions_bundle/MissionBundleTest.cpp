// The mission table the game builds from the generated "scripts.dat" holds, field by field, what
// an independent Python reader finds in the file; and the game's own mission cycle plays it
// through, from the opening chain to the last entry.
#include "BundleMissionsTest.h"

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

class MissionBundleTest : public missions_test::BundleMissionsTest
{
protected:

    //! The shop's price of the next level of a tackle kind (a lure family's for kind 0).
    int NextPrice(int kind, int family)
    {
        const int next = m_progress->GetTackleImprove(kind, family) + 1;
        switch (kind)
        {
        case ProgressData::TACKLE_LURE:
            return LureTypes[LureFamilies[family].lures[next]].price;
        case ProgressData::TACKLE_ROD:
            return RodTypes[next].price;
        case ProgressData::TACKLE_LINE:
            return LineTypes[next].price;
        default:
            return ReelTypes[next].price;
        }
    }

    //! Buys levels in the shop until the entry's tackle reward may be accepted.
    void BuyFor(int location, int number)
    {
        int kind = -1;
        int family = 0;
        while (!m_progress->CheckImprove(location, number, kind, family))
        {
            const int index = kind == ProgressData::TACKLE_LURE ? family : 0;
            const int price = NextPrice(kind, index);
            ASSERT_GT(price, 0) << "the shop does not sell what (" << location << ", " << number << ") needs";
            ASSERT_GE(m_progress->GetMoney(), price) << "(" << location << ", " << number << ")";
            m_progress->AddMoney(-price);
            m_progress->AddTackleImprove(kind, index);
        }
    }

    //! Runs the trigger test at every location the player can reach until no mail comes.
    void OfferMails()
    {
        for (size_t before = 0; before != m_progress->m_mails.size();)
        {
            before = m_progress->m_mails.size();
            for (int location = 0; location < LOCATION_COUNT; ++location)
                for (int spot = 0; spot < SPOTS_PER_LOCATION; ++spot)
                    if (!m_progress->IsZoneLocked(location, spot))
                    {
                        Play(location, spot);
                        m_progress->CheckMissionTrigger();
                        break;
                    }
        }
    }
};

TEST_F(MissionBundleTest, TheGamesTableIsTheOneTheIndependentReaderFinds)
{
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
                             "/content_missions/missions_decoder.py' dump '" + Scripts() + "' 2>&1");
    const std::vector<std::string> expected = Sorted(reader, "entry ");
    ASSERT_EQ(expected.size(), 50u) << reader;
    EXPECT_EQ(Sorted(game, "entry "), expected);
}

TEST_F(MissionBundleTest, TheGamesMissionCyclePlaysEveryEntry)
{
    m_progress->ResetProgress();
    const int missionsBefore = Statistics::GetInstance()->m_missionsWon;
    const int tournamentsBefore = Statistics::GetInstance()->m_tournamentsWon;
    Play(1, 0);
    Keep(Fish::FishSpecies[0].species, 20.0f, true); // the first fish kept starts the chain
    m_progress->CheckMissionTrigger();
    // Each mail is accepted at its spot and won in the order it came, then the result screen
    // closes, and every reachable location may offer its next entry.
    for (size_t next = 0; next < m_progress->m_mails.size(); ++next)
    {
        const MissionMail mail = *m_progress->m_mails[next];
        ASSERT_FALSE(m_progress->IsZoneLocked(mail.m_location, mail.m_spot))
            << "(" << mail.m_location << ", " << mail.m_number << ")";
        ASSERT_TRUE(m_progress->CheckLure(mail.m_location, mail.m_number))
            << "(" << mail.m_location << ", " << mail.m_number << ")";
        BuyFor(mail.m_location, mail.m_number);
        Play(mail.m_location, mail.m_spot);
        ASSERT_TRUE(m_progress->AcceptMission(static_cast<int>(next), true));
        m_progress->InstanceWin();
        ASSERT_TRUE(m_progress->GetEntry(mail.m_location, mail.m_number)->getMissionDone());
        m_progress->m_currentMission[mail.m_location] = -1;
        m_progress->m_missionStarted = 0;
        m_progress->CheckMissionTrigger(); // the chain moves on at the spot just played
        OfferMails();
    }

    EXPECT_EQ(m_progress->m_mails.size(), 50u);
    EXPECT_EQ(m_progress->m_chainActive, 0);
    EXPECT_EQ(Statistics::GetInstance()->m_missionsWon - missionsBefore, 28);
    EXPECT_EQ(Statistics::GetInstance()->m_tournamentsWon - tournamentsBefore, 22);
    for (int location = 0; location < LOCATION_COUNT; ++location)
        for (int spot = 0; spot < SPOTS_PER_LOCATION; ++spot)
            EXPECT_FALSE(m_progress->IsZoneLocked(location, spot)) << location << " " << spot;
    // Every family at its top lure, and the rod, line and reel the missions award.
    for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
        EXPECT_EQ(m_progress->GetTackleImprove(ProgressData::TACKLE_LURE, family), 3) << family;
    for (int kind : {ProgressData::TACKLE_ROD, ProgressData::TACKLE_LINE, ProgressData::TACKLE_REEL})
        EXPECT_EQ(m_progress->GetTackleImprove(kind, 0), 4) << kind;
}

} // namespace
