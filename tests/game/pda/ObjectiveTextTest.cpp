// The objective text of a mission mail: the goal frame by kind and count, filled in, with its
// species lowered where the language writes it so; the lure family, the missing tackle, the one
// bound line with its numbers in the language's form, and the time limit; species, lure families
// and reward items outside the tables name nothing.
#include "PdaTestSupport.h"

#include "Actors/Fish.h"
#include "Missions/MissionObjectiveText.h"

#include <cstdio>
#include <string>

namespace
{
using pda_test::Id;

enum
{
    EN = 0,
    FR = 1,
    DE = 2,
    JA = 5
};

const int kSpecies = 3;

std::wstring Plural(int species)
{
    return Id(399 + species);
}

//! The lure family section of a species.
std::wstring Lure(int species)
{
    return Id(682) + L"*4" + Id(584 + Fish::FishSpecies[species].favouriteFamily.family) + L"4*";
}

std::wstring Head(const std::wstring& sentence)
{
    return Id(729) + L"*4" + sentence + L"4*\n\n";
}

std::wstring BoundLine(int label, const std::wstring& phrase, int unit)
{
    return L"\n\n" + Id(label) + L"*4" + phrase + L" " + Id(unit) + L"4*";
}

class ObjectiveTextTest : public pda_test::PdaTest
{
protected:
    void SetUp() override
    {
        PdaTest::SetUp();
        m_object.game->SetString(819, L"# or more");
        m_object.game->SetString(820, L"up to #");
        m_object.game->SetString(821, L"# to #");
        // The goal frames: "[id] count name", and "[id] count" for fish of any species.
        for (int frame : {829, 830, 831, 832, 833, 834, 835})
            m_object.game->SetString(frame, (Id(frame) + L" # @").c_str());
        for (int frame : {863, 864})
            m_object.game->SetString(frame, (Id(frame) + L" #").c_str());
    }

    std::wstring Text(int lang, bool tournament, const ObjectiveScript& script,
                      const MissionObjectiveText::TackleNeeds& needs = {false, false, 0, 0})
    {
        m_object.game->Use(lang);
        Entry(2, 4, tournament, script);
        const MissionMail mail{2, 0, 4, -1, static_cast<uint8_t>(tournament), 0, 0};
        return MissionObjectiveText::Build(mail, needs).c_str();
    }
};

TEST_F(ObjectiveTextTest, GoalFramesByKindCountAndLanguage)
{
    // Real-looking names, to see where they are lowered.
    m_object.game->SetString(370 + kSpecies, L"Blue Marlin");
    m_object.game->SetString(399 + kSpecies, L"\u00C9perlans Bleus");
    const std::wstring name = L"Blue Marlin";
    const std::wstring plural = L"\u00C9perlans Bleus";
    const std::wstring lowName = L"blue marlin";
    const std::wstring lowPlural = L"\u00E9perlans bleus";
    // The frame that puts the species first keeps its capital in every language.
    m_object.game->SetString(834, L"@: [834]");
    struct Case
    {
        int lang;
        bool tournament;
        int kind, count, species;
        std::wstring goal;
    } cases[] = {
        // Missions: so many of the species, the name for a count of at most one.
        {EN, false, 0, 1, kSpecies, Id(835) + L" 1 " + lowName},
        {EN, false, 0, 0, kSpecies, Id(835) + L" 0 " + lowName},
        {FR, false, 0, 3, kSpecies, Id(835) + L" 3 " + lowPlural},
        {DE, false, 0, 3, kSpecies, Id(835) + L" 3 " + plural},
        {JA, false, 0, 3, kSpecies, Id(835) + L" 3 " + plural},
        {EN, false, 1, 2, kSpecies, Id(835) + L" 2 " + lowPlural},
        {EN, false, 3, 2, kSpecies, Id(835) + L" 2 " + lowPlural},
        {EN, false, 5, 1, kSpecies, Id(835) + L" 1 " + lowName},
        // As many as the time allows; fish of any species, one or several.
        {EN, false, 6, 2, kSpecies, Id(833) + L" 2 " + lowPlural},
        {EN, false, 7, 1, -1, Id(863) + L" 1"},
        {EN, false, 7, 5, -1, Id(864) + L" 5"},
        {EN, false, 8, 5, kSpecies, L""},
        // Tournaments: the total weight (species first) or length, the longest, the heaviest, the most.
        {EN, true, 0, 1, kSpecies, plural + L": [834]"},
        {EN, true, 1, 0, kSpecies, Id(832) + L" 0 " + lowPlural},
        {EN, true, 2, 0, kSpecies, Id(829) + L" 0 " + lowName},
        {DE, true, 3, 2, kSpecies, Id(829) + L" 2 " + name},
        {EN, true, 4, -1, kSpecies, Id(831) + L" -1 " + lowName},
        {EN, true, 5, 2, kSpecies, Id(830) + L" 2 " + lowPlural},
        {JA, true, 6, 2, kSpecies, Id(830) + L" 2 " + plural},
        {EN, true, 7, 2, kSpecies, L""},
    };
    for (const Case& c : cases)
    {
        const ObjectiveScript script{c.kind, c.count, c.species, 0, 0, 0, 0, 0};
        const std::wstring lure = c.species >= 0 ? Lure(c.species) : L"";
        EXPECT_EQ(Head(c.goal) + lure, Text(c.lang, c.tournament, script))
            << "lang " << c.lang << " tournament " << c.tournament << " kind " << c.kind << " count " << c.count;
    }
}

// French elides the word "de" before a vowel, and only that word: never the end of a longer one.
TEST_F(ObjectiveTextTest, FrenchElidesTheWordDeBeforeAVowelOnly)
{
    m_object.game->SetString(370 + kSpecies, L"Anguille");
    m_object.game->SetString(399 + kSpecies, L"Anguilles");
    const struct
    {
        int lang;
        const wchar_t* frame;
        const wchar_t* goal;
    } cases[] = {
        {FR, L"# de @", L"2 d'anguille"},
        {FR, L"de @", L"d'anguille"},
        {FR, L"(# fois de @)", L"(2 fois d'anguille)"},
        {FR, L"# la plus grande @", L"2 la plus grande anguille"},
        {FR, L"# rem\u00E8de @", L"2 rem\u00E8de anguille"},
        {EN, L"# de @", L"2 de anguille"},
    };
    for (const auto& c : cases)
    {
        m_object.game->SetString(829, c.frame);
        const ObjectiveScript longest{2, 2, kSpecies, 0, 0, 0, 0, 0};
        EXPECT_EQ(Head(c.goal) + Lure(kSpecies), Text(c.lang, true, longest)) << "lang " << c.lang;
    }
}

TEST_F(ObjectiveTextTest, OneBoundLineWithItsNumbersInTheLanguagesForm)
{
    struct Case
    {
        int lang;
        float minLength, maxLength, minWeight, maxWeight;
        std::wstring line;
    } cases[] = {
        // A whole number loses its ".0" and the rest of the phrase stays.
        {EN, 20, 0, 0, 0, BoundLine(731, L"20 or more", 823)},
        {FR, 20, 0, 0, 0, BoundLine(731, L"50,8 or more", 823)},
        {DE, 0, 0, 12.5f, 0, BoundLine(730, L"5,7 or more", 822)},
        {EN, 0, 0, 0, 10, BoundLine(730, L"up to 10", 822)},
        {FR, 0, 0, 0, 10, BoundLine(730, L"up to 4,5", 822)},
        {EN, 10, 20, 0, 0, BoundLine(731, L"10 to 20", 823)},
        {EN, 10.5f, 20, 0, 0, BoundLine(731, L"10.5 to 20", 823)},
        {EN, 0, 20, 0, 0, BoundLine(731, L"up to 20", 823)},
        {EN, 0, 0, 2, 3.25f, BoundLine(730, L"2 to 3.2", 822)},
        // A length bound hides the weight bound.
        {EN, 10, 0, 5, 8, BoundLine(731, L"10 or more", 823)},
        {EN, 0, 0, 0, 0, L""},
        // 999, where the missions want no bound, limits nothing: no "up to 999" line.
        {EN, 0, 999, 0, 999, L""},
        {EN, 0, 999, 12.5f, 999, BoundLine(730, L"12.5 or more", 822)},
        {FR, 20, 999, 0, 999, BoundLine(731, L"50,8 or more", 823)},
        {EN, 0, 1200, 0, 8, BoundLine(730, L"up to 8", 822)},
    };
    for (const Case& c : cases)
    {
        const ObjectiveScript script{7, 1, -1, c.minLength, c.maxLength, c.minWeight, c.maxWeight, 0};
        EXPECT_EQ(Head(Id(863) + L" 1") + c.line, Text(c.lang, false, script))
            << "lang " << c.lang << " length " << c.minLength << "-" << c.maxLength << " weight " << c.minWeight << "-"
            << c.maxWeight;
    }
}

TEST_F(ObjectiveTextTest, PhrasesKeepTheirWordsAndTakeAnyNumber)
{
    // The number alone takes the language's form: a point or a ".0" in the words stays.
    m_object.game->Use(JA);
    m_object.game->SetString(819, L"#以上");
    EXPECT_EQ(L"20以上", std::wstring(MissionObjectiveText::AtLeast(20.0f).c_str()));
    m_object.game->Use(FR);
    m_object.game->SetString(819, L"# min. 0.5");
    EXPECT_EQ(L"50,8 min. 0.5", std::wstring(MissionObjectiveText::AtLeast(50.8f).c_str()));
    // A text without '#' is returned unchanged; a range needs both.
    m_object.game->SetString(820, L"any");
    EXPECT_EQ(L"any", std::wstring(MissionObjectiveText::AtTheMost(3.0f).c_str()));
    m_object.game->SetString(821, L"from # on");
    EXPECT_EQ(L"", std::wstring(MissionObjectiveText::Between(1.0f, 2.0f).c_str()));
    EXPECT_EQ(Head(Id(863) + L" 1") + BoundLine(731, L"", 823),
              Text(EN, false, {7, 1, -1, 10, 20, 0, 0, 0}));
    // Numbers of any size are written whole.
    char printed[64];
    std::snprintf(printed, sizeof(printed), "%.1f", static_cast<double>(1e30f));
    std::string whole(printed);
    whole.resize(whole.size() - 2);
    m_object.game->Use(EN);
    EXPECT_EQ(std::wstring(whole.begin(), whole.end()),
              std::wstring(MissionObjectiveText::FormatNumber(1e30f).c_str()));
}

TEST_F(ObjectiveTextTest, TackleNotesTimeLimitAndSpeciesOutsideTheTable)
{
    const ObjectiveScript script{5, 2, kSpecies, 0, 0, 0, 0, 0};
    const std::wstring head = Head(Id(835) + L" 2 " + Plural(kSpecies)) + Lure(kSpecies);
    const std::wstring warning = L"*4\n" + Id(684) + L"4*";
    struct Case
    {
        MissionObjectiveText::TackleNeeds needs;
        std::wstring notes;
    } cases[] = {
        {{true, false, 0, 2}, L"\n\n" + Id(683) + L"*4\n" + Id(558) + L"4*\n" + warning},
        {{true, true, 1, 0}, L"\n\n" + Id(683) + L"*4\n" + Id(571) + L"4*\n" + warning},
        {{true, false, 2, 0}, L"\n\n" + Id(683) + L"*4\n" + Id(581) + L"4*\n" + warning},
        {{true, false, 3, 0}, L"\n\n" + Id(683) + L"*4\n" + Id(576) + L"4*\n" + warning},
        // A lure reward outside the families, or another kind, names nothing.
        {{true, false, 0, 5}, L"\n\n" + Id(683) + L"*4\n4*\n" + warning},
        {{true, false, 4, 0}, L"\n\n" + Id(683) + L"*4\n4*\n" + warning},
        {{false, true, 0, 2}, warning},
    };
    for (const Case& c : cases)
        EXPECT_EQ(head + c.notes, Text(EN, false, script, c.needs)) << "kind " << c.needs.rewardKind;

    EXPECT_EQ(head, Text(EN, false, script)) << "no time section for a limit of 0";
    EXPECT_EQ(head + L"\n\n" + Id(732) + L"*415 " + Id(818) + L"4*", Text(EN, false, {5, 2, kSpecies, 0, 0, 0, 0, 15}));
    // Species 29 is outside the table: no name and no lure family.
    EXPECT_EQ(Head(Id(835) + L" 3 "), Text(EN, false, {0, 3, 29, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Head(Id(835) + L" 2 "), Text(EN, false, {5, 2, -7, 0, 0, 0, 0, 0}));
}

TEST_F(ObjectiveTextTest, AMailWithoutAMissionGivesNoText)
{
    const MissionMail mail{4, 0, 9, -1, 0, 0, 0};
    EXPECT_EQ(L"", std::wstring(MissionObjectiveText::Build(mail, {true, true, 0, 0}).c_str()));
    const MissionMail outside{7, 0, 12, -1, 0, 0, 0};
    EXPECT_EQ(L"", std::wstring(MissionObjectiveText::Build(outside, {false, false, 0, 0}).c_str()));
}
} // namespace
