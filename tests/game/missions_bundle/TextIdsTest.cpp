// Every text id the game can draw from its code's tables and constants and from its data (the
// missions of the bundle, the species, the tackle, the places and the help's pages) has a text in
// every language's table: a missing one would show as a blank page or an empty line.
#include "BundleMissionsTest.h"

#include "Actors/FSStruggle.h"
#include "Actors/PSRetrieve.h"
#include "Menus/GSFishingGuide.h"
#include "Menus/GSHelp.h"
#include "Missions/MissionObjectiveText.h"
#include "Packs/WindowTexts.h"
#include "content/text/StringPacks.h"
#include "data/FishTables.h"
#include "data/TackleTables.h"
#include "data/WorldTables.h"

#include "support/TempFolder.h"

#include <map>
#include <set>
#include <string>

namespace
{

// The guide's texts of a species after its name: the scientific name, the description and the
// habitat, each a row of one text per species.
const int kGuideRows[] = {437, 466, 497};
// A mission mail's subject: this plus 10 × location plus the number.
const int kFirstMailSubject = 757;
// The fixed pieces of the objective texts: lure, tackle and bound labels, units and phrases.
const int kObjectivePieces[] = {682, 683, 684, 729, 730, 731, 732, 818, 819, 820, 821, 822, 823};
// The lure family names follow this id.
const int kFirstLureFamilyName = 584;

class TextIdsTest : public missions_test::BundleMissionsTest
{
protected:
    void SetUp() override
    {
        BundleMissionsTest::SetUp();
        m_progress->LoadMissions();
    }

    //! The ids, each with where it comes from.
    std::map<int, std::string> DrawnIds()
    {
        std::map<int, std::string> ids;
        auto add = [&](int id, const std::string& what) { ids.emplace(id, what); };
        for (const HelpTopic& topic : GSHelp::kTopics)
        {
            add(topic.titleId, "help topic");
            for (int page = 0; page <= topic.lastOffset; ++page)
                add(topic.firstPageId + page, "help page");
        }
        add(PSRetrieve::kMessage, "landing message");
        add(FSStruggle::kSecondWindMsg, "second wind message");
        for (int s = 0; s < FISH_SPECIES_COUNT; ++s)
        {
            add(FishSpeciesTable()[s].nameId, "species name");
            add(FishSpeciesTable()[s].nameId + 29, "species plural");
            for (int row : kGuideRows)
                add(row + s, "guide row");
        }
        for (const RodInfo& rod : RodTypes)
            add(rod.name, "rod");
        for (const LineInfo& line : LineTypes)
            add(line.name, "line");
        for (const ReelInfo& reel : ReelTypes)
            add(reel.name, "reel");
        for (const LureInfo& lure : LureTypes)
            add(lure.name, "lure");
        for (int family = 0; family < LURE_FAMILY_COUNT; ++family)
            add(kFirstLureFamilyName + family, "lure family");
        for (const CharacterInfo& angler : Characters)
            add(angler.name, "angler");
        for (const LevelInfo& level : LevelDefinition)
        {
            add(level.name, "location");
            for (const SpotInfo& spot : level.spots)
                add(spot.name, "spot");
        }
        for (int id : kObjectivePieces)
            add(id, "objective piece");
        for (int location = 0; location < LOCATION_COUNT; ++location)
            for (int number = 0; number < ProgressData::kMissionsPerLocation; ++number)
            {
                const GameObjectives* entry = m_progress->GetEntry(location, number);
                if (!entry)
                    continue;
                add(kFirstMailSubject + 10 * location + number, "mail subject");
                for (int slot = 0; slot < GameObjectives::kSlots; ++slot)
                    if (const Objectives* o = entry->GetObjective(slot))
                    {
                        bool plural = false;
                        const int frame =
                            MissionObjectiveText::GoalFrame(entry->getMissionType() != 0, o->m_type, o->m_target, plural);
                        EXPECT_NE(frame, 0) << "no goal for entry " << location << "/" << number << " slot " << slot;
                        if (frame != 0)
                            add(frame, "goal frame");
                    }
            }
        // The versions of the texts that name the keys, shown in a window.
        for (const WindowTexts::Pair& pair : WindowTexts::kPairs)
            add(pair.keyId, "key version of " + std::to_string(pair.deviceId));
        return ids;
    }
};

TEST_F(TextIdsTest, EveryTextTheGameDrawsExistsInEveryLanguage)
{
    const std::map<int, std::string> ids = DrawnIds();
    ASSERT_GT(ids.size(), 200u);
    for (int language = 0; language < content::kLanguageCount; ++language)
        for (const auto& [id, what] : ids)
        {
            ASSERT_GE(id, 0);
            ASSERT_LT(id, content::kStringCount) << what;
            const char* text = content::LanguageText(language, id);
            EXPECT_TRUE(text && *text) << content::LanguageCode(language) << " has no text " << id << " (" << what
                                       << ")";
        }
}
} // namespace
