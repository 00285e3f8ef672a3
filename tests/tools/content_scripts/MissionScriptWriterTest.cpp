// The mission script writer against an independent encoding with Python's struct module.
#include "content/MissionScriptWriter.h"

#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
using content::MissionObjectiveDesc;
using content::MissionRecordDesc;

// Reads records as lines of numbers: location number type spot money, the trigger, the rank
// range, then C and C objectives, S and S spots, I and I items. Prints each record's bytes.
const char* const kEncoder = R"(
import struct, sys
for line in sys.stdin:
    v = line.split()
    at = [0]
    def take(n, kind=int):
        out = [kind(x) for x in v[at[0]:at[0] + n]]
        at[0] += n
        return out
    loc, num, typ, spot, money = take(5)
    trigger = take(4)
    rank = take(2)
    objectives = []
    for _ in range(take(1)[0]):
        o = take(8, float)
        objectives.append(struct.pack('<3i4fi', int(o[0]), int(o[1]), int(o[2]), o[3], o[4], o[5], o[6], int(o[7])))
    spots = [struct.pack('<2i', *take(2)) for _ in range(take(1)[0])]
    items = [struct.pack('<2i', *take(2)) for _ in range(take(1)[0])]
    b = struct.pack('<4i', loc, num + 1, typ, spot) + struct.pack('<i', len(objectives)) + objectives[0]
    b += struct.pack('<2i', len(spots), len(items))
    b += spots[0] if spots else b''
    b += items[0] if items else b''
    b += struct.pack('<i', money) + struct.pack('<4i', *trigger) + struct.pack('<2i', *rank)
    for i in range(1, 5):
        if len(objectives) > i: b += objectives[i]
        if len(spots) > i: b += spots[i]
        if len(items) > i: b += items[i]
    print(' '.join(str(x) for x in b))
)";

// Writes a record as one line of numbers in exactly the order kEncoder's take calls read them.
// Each list is preceded by its count: objectives in eights, then spots and items in pairs. If any
// field moves, the Python side reads every later value out of place.
std::string Line(const MissionRecordDesc& r)
{
    std::ostringstream out;
    out << r.location << ' ' << r.number << ' ' << r.type << ' ' << r.spot << ' ' << r.money << ' ' << r.triggerKind
        << ' ' << r.triggerFishCount << ' ' << r.triggerLocation << ' ' << r.triggerSpot << ' ' << r.rankMin << ' '
        << r.rankMax << ' ' << r.objectives.size();
    for (const MissionObjectiveDesc& o : r.objectives)
        out << ' ' << o.type << ' ' << o.target << ' ' << o.species << ' ' << o.minLength << ' ' << o.maxLength << ' '
            << o.minWeight << ' ' << o.maxWeight << ' ' << o.timeLimit;
    out << ' ' << r.spots.size();
    for (const auto& s : r.spots)
        out << ' ' << s.first << ' ' << s.second;
    out << ' ' << r.items.size();
    for (const auto& i : r.items)
        out << ' ' << i.first << ' ' << i.second;
    return out.str() + "\n";
}

// Writes the script into a temporary folder, pipes one line per record through it, and gets back
// one row per record. Each printed value from 0 to 255 becomes one byte of that record's expected
// encoding.
std::vector<std::string> PythonEncoding(const std::vector<MissionRecordDesc>& records)
{
    test_support::TempFolder folder;
    const std::string script = folder.path("encode.py");
    test_support::writeBytes(script, kEncoder);
    std::string input;
    for (const MissionRecordDesc& r : records)
        input += Line(r);
    std::vector<std::string> encoded;
    for (const std::vector<double>& row : test_support::runNumpyOracle(script, input))
    {
        std::string bytes;
        for (double b : row)
            bytes += static_cast<char>(static_cast<int>(b));
        encoded.push_back(bytes);
    }
    return encoded;
}

// Only these fields and timeLimit are set. minWeight and maxLength keep MissionObjectiveDesc's
// defaults, which both encoders then see alike.
MissionObjectiveDesc Objective(int type, int target, int species, float minLength, float maxWeight)
{
    MissionObjectiveDesc o;
    o.type = type;
    o.target = target;
    o.species = species;
    o.minLength = minLength;
    o.maxWeight = maxWeight;
    o.timeLimit = 7;
    return o;
}

TEST(MissionScriptWriterTest, RecordsMatchAnIndependentEncoding)
{
    // One objective, no spots and no items: the shortest record. 16 header + 4 count + 32
    // objective + 8 counts + 4 money + 16 trigger + 8 rank = 88 bytes.
    MissionRecordDesc small;
    small.location = 2;
    // The encoder stores number plus one, so entry 0 goes out as 1.
    small.number = 0;
    small.objectives = {Objective(5, 3, 4, 0.0f, 999.0f)};
    small.money = 150;

    MissionRecordDesc mixed;
    mixed.location = 4;
    mixed.number = 9;
    mixed.type = 1;
    mixed.spot = 2;
    // The objectives span a negative species, fractional floats and several types.
    mixed.objectives = {Objective(0, 0, -1, 1.5f, 20.25f), Objective(3, 2, 7, 12.0f, 999.0f),
                        Objective(6, 1, 28, 0.0f, 3.5f)};
    mixed.spots = {{3, 1}};
    mixed.items = {{0, 7}, {1, 4}};
    // A negative money value checks that the writer uses signed little-endian packing.
    mixed.money = -1;
    mixed.triggerKind = 0;
    mixed.triggerFishCount = 2;
    mixed.triggerLocation = 4;
    mixed.rankMin = 5;
    mixed.rankMax = 30;

    MissionRecordDesc full = mixed;
    // resize keeps mixed's three objectives and appends two copies of this one, for five. With
    // five spots and five items, every optional slot up to index 4 is filled.
    full.objectives.resize(5, Objective(7, 9, 1, 2.0f, 3.0f));
    full.spots = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 1}};
    full.items = {{0, 3}, {1, 4}, {2, 4}, {3, 4}, {0, 19}};

    const std::vector<MissionRecordDesc> records = {small, mixed, full};
    const std::vector<std::string> expected = PythonEncoding(records);
    ASSERT_EQ(expected.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(content::EncodeMissionRecord(records[i]), expected[i]) << "record " << i;
    EXPECT_EQ(content::EncodeMissionRecord(small).size(), 88u);
    // 176 = 88 + spot 0 and item 0 (16) + objectives 1 and 2 (64) + item 1 (8).
    EXPECT_EQ(content::EncodeMissionRecord(mixed).size(), 176u);
    EXPECT_EQ(content::EncodeMissionRecord(full).size(), 88u + 4 * 32 + 5 * 8 + 5 * 8);

    // kEncoder writes objective 0 unconditionally and later ones only up to index 4. That makes
    // one to five the range a record can hold, so zero and six are both refused.
    MissionRecordDesc none = small;
    none.objectives.clear();
    EXPECT_THROW(content::EncodeMissionRecord(none), std::invalid_argument);
    none.objectives.resize(6);
    EXPECT_THROW(content::EncodeMissionRecord(none), std::invalid_argument);
}

TEST(MissionScriptWriterTest, DefaultTableNamesEveryEntryOnce)
{
    const std::vector<MissionRecordDesc> records = content::DefaultMissionScripts();
    ASSERT_EQ(records.size(), 50u);
    // The set orders pairs by location, then number. Its first pair therefore holds the lowest
    // location, and its last pair the highest number within the highest location.
    std::set<std::pair<int, int>> entries;
    for (const MissionRecordDesc& r : records)
        entries.insert({r.location, r.number});
    EXPECT_EQ(entries.size(), 50u);
    EXPECT_EQ(entries.begin()->first, 0);
    EXPECT_EQ(entries.rbegin()->second, 9);

    const std::vector<std::string> expected = PythonEncoding(records);
    std::string joined;
    for (const std::string& record : expected)
        joined += record;
    // The whole script is the records' encodings laid end to end in table order, with nothing
    // between or around them.
    EXPECT_EQ(content::EncodeMissionScripts(records), joined);
}

} // namespace
