// The generated "scripts.dat": an independent Python reader takes it apart record by record, and a
// Python play-through of the mission cycle checks that the 50 entries fit the opening chain, the
// spots, the fish of each spot and the tackle tables. The subjects of the mails carry their ":"
// and, in English, name the entry's kind.
#include "tools/ContentTestSupport.h"

#include "MissionTable.h"
#include "SelfCheck.h"
#include "content/ByteWriter.h"
#include "content/MissionScriptWriter.h"

#include "support/NumpyOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace
{
using content::MissionRecordDesc;

// Builds the path of a Python script in the content_missions folder under
// ANGLECREST_CONTENT_TESTS_DIR.
std::string Script(const char* name)
{
    return std::string(ANGLECREST_CONTENT_TESTS_DIR) + "/content_missions/" + name;
}

//! What a script prints (with its errors) for a file argument.
std::string RunScript(const char* script, const std::string& arguments)
{
    // The arguments are pasted in unquoted, so callers wrap paths with Quoted. Errors are merged
    // in with 2>&1, so a failing script's message becomes part of the text the tests compare.
    return content_test::Output(content_test::Python() + " " + Script(script) + " " + arguments + " 2>&1");
}

std::string Quoted(const std::string& path)
{
    // Single quotes keep a path with spaces as one shell argument.
    return "'" + path + "'";
}

std::string Play(const std::string& scripts)
{
    // The play-through script gets both the scripts file and the source folder.
    return RunScript("missions_play.py", Quoted(scripts) + " " + Quoted(ANGLECREST_SOURCE_DIR));
}

void Word(content::ByteWriter& out, int32_t value)
{
    // Writes the value's two's-complement bit pattern, so -1 goes out as 0xFFFFFFFF.
    out.u32(static_cast<long long>(static_cast<uint32_t>(value)));
}

void Real(content::ByteWriter& out, float value)
{
    // The float's IEEE bits are copied through memcpy rather than by casting a pointer, so 13.5f
    // is written as the word holding those bits.
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    out.u32(static_cast<long long>(bits));
}

//! An objective whose eight fields are told apart by their base.
void Objective(content::ByteWriter& out, int base)
{
    // Three whole words, four floats and a whole word, in that order. For base 10 the reader
    // prints "[ 10 11 12 13.5 14.5 15.25 16.25 17 ]".
    Word(out, base);
    Word(out, base + 1);
    Word(out, base + 2);
    Real(out, base + 3.5f);
    Real(out, base + 4.5f);
    Real(out, base + 5.25f);
    Real(out, base + 6.25f);
    Word(out, base + 7);
}

// Both records begin with five words, and the word at byte 16 is the objective count: 1, then 3.
// Record 0 is 5 + 8 + 9 = 22 words, or 88 bytes. Record 1 is 5 + 8 + 2 + 4 + 7 + 8 + 2 + 8 = 44
// words, or 176 bytes. Together they are the 264 bytes the reader reports.
TEST(MissionContent, TheReaderTakesRecordsApartInTheirFieldOrder)
{
    // Assembled word by word: a record with one objective and no rewards, then one with three
    // objectives, a spot and two items, whose tail after the rank range is objective 1, item 1,
    // objective 2.
    content::ByteWriter out;
    for (int32_t w : {2, 5, 1, 1, 1})
        Word(out, w);
    Objective(out, 10);
    for (int32_t w : {0, 0, 99, 3, 0, 2, -1, 7, 30})
        Word(out, w);
    for (int32_t w : {4, 10, 0, 2, 3})
        Word(out, w);
    Objective(out, 20);
    // The spot count and the item count, which the dump shows as one spot and two items.
    for (int32_t w : {1, 2})
        Word(out, w);
    for (int32_t w : {4, 1, 0, 3}) // spot 0, item 0
        Word(out, w);
    for (int32_t w : {250, 2, 0, 4, -1, 0, 0})
        Word(out, w);
    Objective(out, 30);
    for (int32_t w : {1, 4}) // item 1
        Word(out, w);
    Objective(out, 40);
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("two.dat"), out.bytes());

    EXPECT_EQ(RunScript("missions_decoder.py", "dump " + Quoted(folder.path("two.dat")) + " 2"),
              "record 0 bytes 88\n"
              "entry 2 4 type 1 spot 1 trigger 3 0 2 -1 range 7 30 money 99 objectives "
              "[ 10 11 12 13.5 14.5 15.25 16.25 17 ] spots items\n"
              "record 1 bytes 176\n"
              "entry 4 9 type 0 spot 2 trigger 2 0 4 -1 range 0 0 money 250 objectives "
              "[ 20 21 22 23.5 24.5 25.25 26.25 27 ] [ 30 31 32 33.5 34.5 35.25 36.25 37 ] "
              "[ 40 41 42 43.5 44.5 45.25 46.25 47 ] spots [ 4 1 ] items [ 0 3 ] [ 1 4 ]\n"
              "used 264 of 264\n");
}

TEST(MissionContent, TheBundlesFileHoldsFiftyWholeRecords)
{
    EXPECT_EQ(RunScript("missions_decoder.py", "check " + Quoted(content_test::Bundle("scripts.dat"))), "ok 50\n");

    // The reader's rules catch a file that is cut, runs on, names an entry twice or breaks a count.
    const std::string good = test_support::readBytes(content_test::Bundle("scripts.dat"));
    // Returns a copy of the good file with a little-endian value at byte offset at. Offsets 4, 8
    // and 16 are words 1, 2 and 4 of the first record.
    const auto word = [&good](size_t at, int32_t value)
    {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xff);
        return bytes;
    };
    const struct
    {
        std::string bytes;
        const char* finding;
    } cases[] = {
        {good.substr(0, good.size() - 4), "not 50 records: cut short"},
        {good + std::string(8, '\0'), "8 bytes after the 50th record"},
        {word(4, 2), "again"},                          // the first record's number field: (0, 1) twice
        {word(8, 1), "27 missions and 23 tournaments"}, // its type
        {word(16, 0), "counts 0, 0, 1"},                // its objective count
    };
    test_support::TempFolder folder;
    // Every damaged copy is written to the same file name in turn. Each report only has to contain
    // its own finding.
    for (const auto& c : cases)
    {
        test_support::writeBytes(folder.path("scripts.dat"), c.bytes);
        const std::string report = RunScript("missions_decoder.py", "check " + Quoted(folder.path("scripts.dat")));
        EXPECT_NE(report.find(c.finding), std::string::npos) << c.finding << "\n" << report;
    }
}

TEST(MissionContent, TheTablePlaysThroughFromTheChainToTheLastTournament)
{
    const std::string report = Play(content_test::Bundle("scripts.dat"));
    // The search includes both newlines, so it needs "ok" as a whole line after earlier output.
    EXPECT_NE(report.find("\nok\n"), std::string::npos) << report;
}

TEST(MissionContent, ThePlayThroughFindsATableThatCannotBePlayed)
{
    // Entries are laid out ten per location, so (2, 5) is index 25. Here at() throws for an index
    // past the table.
    const auto entry = [](std::vector<MissionRecordDesc>& table, int location, int number) -> MissionRecordDesc&
    { return table.at(size_t(location * 10 + number)); };
    const struct
    {
        const char* what;
        std::function<void(std::vector<MissionRecordDesc>&)> change;
        const char* finding;
    } cases[] = {
        {"location 4 never opened", [&](auto& t) { entry(t, 3, 3).spots.pop_back(); }, "offered 40 entries"},
        {"a grouper before the spoons", [&](auto& t) { entry(t, 1, 1).objectives[0].species = 13; },
         "entry (1, 1) offered without lure family 2"},
        {"spot 2 opened after its first entry", [&](auto& t) { std::swap(entry(t, 0, 6).spots, entry(t, 0, 8).spots); },
         "entry (0, 7) offered while spot 2 is locked"},
        {"a lure one mission late", [&](auto& t) { std::swap(entry(t, 2, 6).items, entry(t, 2, 7).items); },
         "tackle (0, 11) not paid at (2, 6)"},
        {"a river fish in the lake", [&](auto& t) { entry(t, 0, 5).objectives[0].species = 16; },
         "Piranha does not live at spot 1"},
        {"a weight no fish reaches", [&](auto& t) { entry(t, 0, 0).objectives[0].minWeight = 15; },
         "Walleye bounds 15 .. 15 outside 8 .. 15"},
        {"competitors out of reach", [&](auto& t) { entry(t, 4, 9).rankMax = 39; }, "cannot be beaten"},
        {"an entry offered out of turn", [&](auto& t) { entry(t, 2, 5).triggerKind = 1; },
         "entry (2, 5): trigger kind 1"},
        {"no money", [&](auto& t) { entry(t, 1, 4).money = 0; }, "entry (1, 4): no money"},
    };
    test_support::TempFolder folder;
    for (const auto& c : cases)
    {
        // Each case starts from a fresh table, so earlier changes do not carry over. The changed
        // table is then encoded by the generator's own writer before it is played.
        std::vector<MissionRecordDesc> table = content::MissionTable();
        c.change(table);
        test_support::writeBytes(folder.path("scripts.dat"), content::EncodeMissionScripts(table));
        const std::string report = Play(folder.path("scripts.dat"));
        EXPECT_NE(report.find(c.finding), std::string::npos) << c.what << "\n" << report;
        // The report must also lack the ok line, so a play-through that mentions the fault but
        // still passes fails here.
        EXPECT_EQ(report.find("\nok\n"), std::string::npos) << c.what;
    }
}

TEST(MissionContent, TheGeneratorsCheckFindsAFishAwayFromItsSpot)
{
    std::vector<MissionRecordDesc> table = content::MissionTable();
    std::vector<std::string> findings;
    // The first check of the unchanged table leaves findings empty. The second call appends to the
    // same vector, so a size of 1 is the new finding alone.
    content::CheckMissions(table, findings);
    EXPECT_TRUE(findings.empty());
    // Index 23 is location 2, number 3, which the message names as "(2, 3)".
    table.at(23).objectives.at(0).species = 21; // a snapper in the river
    content::CheckMissions(table, findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0], "mission (2, 3): Snapper does not live at spot 0");
}

TEST(MissionContent, EveryMailSubjectHasItsColonInEveryLanguageAndNamesItsKind)
{
    const int kStrings = 896, kLanguages = 8;
    const auto rows = test_support::runNumpyOracle(
        std::string(ANGLECREST_CONTENT_TESTS_DIR) + "/content_strings/strings_reader.py", content_test::Bundle());
    // The reader's output has one row per string per language, plus one more row. The row for
    // language L and string id sits at index L * 896 + id.
    ASSERT_EQ(rows.size(), static_cast<size_t>(kLanguages * kStrings + 1));
    for (const MissionRecordDesc& r : content::MissionTable())
    {
        // Subjects are numbered from 757, ten per location. For example, location 4, number 9
        // gives 806.
        const int id = 757 + 10 * r.location + r.number;
        for (int language = 0; language < kLanguages; ++language)
        {
            const std::vector<double>& row = rows[size_t(language * kStrings + id)];
            ASSERT_EQ(row[1], id);
            // The text runs from column 3 on, one character code per number. Column 1 holds the
            // string id.
            EXPECT_NE(std::find(row.begin() + 3, row.end(), double(':')), row.end())
                << "language " << language << " string " << id;
        }
        // The English subject names the entry's kind.
        const std::vector<double>& english = rows[size_t(id)];
        const std::string text(english.begin() + 3, english.end());
        // "Tournament" must appear exactly when the entry's type is 1.
        EXPECT_EQ(text.find("Tournament") != std::string::npos, r.type == 1) << text;
    }
}

} // namespace
