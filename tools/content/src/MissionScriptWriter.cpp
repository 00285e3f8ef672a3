/*
 * Encodes mission records as runs of little-endian 32-bit words through ByteWriter, and builds a
 * default set of 50 records. Each record holds its fixed fields together with its first objective,
 * spot and item, then appends the remaining ones interleaved by index. A record's length therefore
 * depends on its counts, and records are concatenated with nothing between them.
 */
#include "content/MissionScriptWriter.h"

#include "content/ByteWriter.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace content
{
namespace
{
void Int(ByteWriter& out, int value)
{
    // Reinterprets the int as unsigned, so negatives fit u32's range. For example, -1 becomes FF
    // FF FF FF.
    out.u32(static_cast<long long>(static_cast<uint32_t>(value)));
}

void Float(ByteWriter& out, float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    out.u32(static_cast<long long>(bits));
}

// An objective is always 8 words, or 32 bytes.
void Objective(ByteWriter& out, const MissionObjectiveDesc& o)
{
    Int(out, o.type);
    Int(out, o.target);
    Int(out, o.species);
    Float(out, o.minLength);
    Float(out, o.maxLength);
    Float(out, o.minWeight);
    Float(out, o.maxWeight);
    Int(out, o.timeLimit);
}

void Pair(ByteWriter& out, const std::pair<int, int>& pair)
{
    Int(out, pair.first);
    Int(out, pair.second);
}
} // namespace

std::string EncodeMissionRecord(const MissionRecordDesc& r)
{
    // Throws unless there are 1 to 5 objectives and at most 5 spots and 5 items.
    if (r.objectives.empty() || r.objectives.size() > 5 || r.spots.size() > 5 || r.items.size() > 5)
        throw std::invalid_argument("a mission record holds 1 to 5 objectives and 0 to 5 spots and items");
    ByteWriter out;
    Int(out, r.location);
    // The mission number is stored one higher than the given value.
    Int(out, r.number + 1);
    Int(out, r.type);
    Int(out, r.spot);
    Int(out, static_cast<int>(r.objectives.size()));
    Objective(out, r.objectives[0]);
    Int(out, static_cast<int>(r.spots.size()));
    Int(out, static_cast<int>(r.items.size()));
    if (!r.spots.empty())
        Pair(out, r.spots[0]);
    if (!r.items.empty())
        Pair(out, r.items[0]);
    Int(out, r.money);
    Int(out, r.triggerKind);
    Int(out, r.triggerFishCount);
    Int(out, r.triggerLocation);
    Int(out, r.triggerSpot);
    Int(out, r.rankMin);
    Int(out, r.rankMax);
    // A record with one objective and no spots or items is 88 bytes, and each further objective
    // adds 32 and each pair adds 8. For example, 2 objectives and 1 item give 88 + 32 + 8 = 128
    // bytes.
    for (size_t i = 1; i < 5; ++i)
    {
        if (r.objectives.size() > i)
            Objective(out, r.objectives[i]);
        if (r.spots.size() > i)
            Pair(out, r.spots[i]);
        if (r.items.size() > i)
            Pair(out, r.items[i]);
    }
    return out.bytes();
}

std::string EncodeMissionScripts(const std::vector<MissionRecordDesc>& records)
{
    std::string bytes;
    for (const MissionRecordDesc& record : records)
        bytes += EncodeMissionRecord(record);
    return bytes;
}

std::vector<MissionRecordDesc> DefaultMissionScripts()
{
    const int kSpecies = 29;
    std::vector<MissionRecordDesc> records;
    // Builds 5 locations times 10 numbers. For example, location 2 number 7 gives species 27, spot
    // 1, target 2 and money 800.
    for (int location = 0; location < 5; ++location)
    {
        for (int number = 0; number < 10; ++number)
        {
            MissionRecordDesc r;
            r.location = location;
            r.number = number;
            r.spot = number % 3;
            // Numbers 4 and 9 use type 1 with no species and a rank range that grows with
            // location. For example, location 1 gives ranks 10 to 40.
            r.type = (number == 4 || number == 9) ? 1 : 0;
            MissionObjectiveDesc objective;
            // The species index wraps at 29. For example, location 3 number 3 gives 33 % 29 = 4.
            objective.species = (location * 10 + number) % kSpecies;
            if (r.type == 0)
            {
                objective.type = 5; // any fish of the species
                objective.target = 1 + number % 3;
            }
            else
            {
                objective.type = 0; // total weight of the species
                objective.species = -1;
                objective.target = 0;
                r.rankMin = 5 + 5 * location;
                r.rankMax = 30 + 10 * location;
            }
            r.objectives.push_back(objective);
            r.money = 100 * (number + 1);
            if (number == 3)
                r.items.push_back({0, location * 4 + 3}); // the last lure of a family
            if (number == 8)
                r.items.push_back({1 + location % 3, 4}); // the rod, line or reel a mission awards
            if (number == 5 && location < 4)
                r.spots.push_back({location + 1, 1});
            r.triggerLocation = location;
            // Number 0 of each location takes trigger kind 1, and the rest take 2.
            r.triggerKind = number == 0 ? 1 : 2;
            records.push_back(r);
        }
    }
    return records;
}

} // namespace content
