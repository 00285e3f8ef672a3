/*
 * Turns the bytes of the mission script file into mission records, all or none. Load reads the
 * whole file into a buffer one byte larger than the largest legal file, then Parse walks it with a
 * Reader, one ReadRecord per record, and refuses duplicate entries and leftover bytes. Reader's
 * failure flag sticks: after the first short read every field reads as zero, so ReadRecord checks
 * ok() only once after each stretch of reads.
 */
#include "MissionScripts.h"

#include "Progress/FileFields.h"
#include "Progress/SaveData.h"
#include "WorldTables.h"

#include <cstdio>

namespace MissionScripts
{
namespace
{
// Reads the fields of the buffer in order; the first read past its end fails every later one.
class Reader
{
public:
    Reader(const unsigned char* data, size_t size) : m_data(data), m_size(size), m_at(0), m_ok(true) {}

    int32_t Int()
    {
        // Has turns m_ok false for good, so the 0 returned here only fills a record that is then
        // refused as cut short.
        if (!Has(4))
            return 0;
        const int32_t value = FileFields::GetInt(m_data + m_at);
        m_at += 4;
        return value;
    }
    float Float()
    {
        if (!Has(4))
            return 0.0f;
        const float value = FileFields::GetFloat(m_data + m_at);
        m_at += 4;
        return value;
    }
    bool ok() const { return m_ok; }
    size_t at() const { return m_at; }

private:
    bool Has(size_t bytes)
    {
        m_ok = m_ok && m_size - m_at >= bytes;
        return m_ok;
    }

    const unsigned char* m_data;
    size_t m_size;
    size_t m_at;
    bool m_ok;
};

ObjectiveScript ReadObjective(Reader& in)
{
    ObjectiveScript o;
    o.type = in.Int();
    o.target = in.Int();
    o.species = in.Int();
    o.minLength = in.Float();
    o.maxLength = in.Float();
    o.minWeight = in.Float();
    o.maxWeight = in.Float();
    o.timeLimit = in.Int();
    return o;
}

PlaceSpot ReadSpot(Reader& in)
{
    PlaceSpot spot;
    spot.location = in.Int();
    spot.spot = in.Int();
    return spot;
}

ItemsStruct ReadItem(Reader& in)
{
    ItemsStruct item;
    item.kind = in.Int();
    item.value = in.Int();
    return item;
}

bool InRange(int32_t value, int32_t low, int32_t high)
{
    return value >= low && value <= high;
}

// The head of a record up to its rank range, then the optional tail; the counts are checked before
// they steer the reading.
bool ReadRecord(Reader& in, MissionRecord& r, std::string& why)
{
    r = MissionRecord{};
    r.script.location = in.Int();
    r.script.number = in.Int();
    r.script.type = in.Int();
    r.script.spot = in.Int();
    r.objectiveCount = in.Int();
    // The first objective always sits in the record's head, before the counts that steer the rest
    // are read and checked.
    r.objectives[0] = ReadObjective(in);
    r.spotCount = in.Int();
    r.itemCount = in.Int();
    if (!in.ok())
        return why = "cut short", false;
    if (!InRange(r.script.location, 0, LOCATION_COUNT - 1) || !InRange(r.script.number, 1, 10) ||
        !InRange(r.script.spot, 0, SPOTS_PER_LOCATION - 1))
        return why = "an entry outside the mission table", false;
    if (!InRange(r.objectiveCount, 1, MissionRecord::kMaxObjectives) ||
        !InRange(r.spotCount, 0, MissionRecord::kMaxRewards) || !InRange(r.itemCount, 0, MissionRecord::kMaxRewards))
        return why = "a count outside its limits", false;
    // The file numbers entries 1 … 10 and the table indexes them from 0: file number 1 becomes
    // entry 0.
    --r.script.number;
    // Layout: a 60-byte head, then the first spot and item when counted, 28 bytes of money,
    // trigger and range, then objective, spot and item 1, 2, … interleaved. Two objectives, one
    // spot and no items take 60 + 8 + 28 + 32 = 128 bytes.
    if (r.spotCount > 0)
        r.spots[0] = ReadSpot(in);
    if (r.itemCount > 0)
        r.items[0] = ReadItem(in);
    r.money = in.Int();
    r.trigger.kind = in.Int();
    r.trigger.fishCount = in.Int();
    r.trigger.location = in.Int();
    r.trigger.spot = in.Int();
    r.range.minimum = in.Int();
    r.range.maximum = in.Int();
    // A slot is read only while its checked count exceeds its index, so no array is indexed past
    // its size.
    for (int i = 1; i < MissionRecord::kMaxObjectives; ++i)
    {
        if (r.objectiveCount > i)
            r.objectives[i] = ReadObjective(in);
        if (r.spotCount > i)
            r.spots[i] = ReadSpot(in);
        if (r.itemCount > i)
            r.items[i] = ReadItem(in);
    }
    if (!in.ok())
        return why = "cut short", false;
    for (int i = 0; i < r.spotCount; ++i)
        if (!InRange(r.spots[i].location, 0, LOCATION_COUNT - 1) ||
            !InRange(r.spots[i].spot, 0, SPOTS_PER_LOCATION - 1))
            return why = "a reward spot outside the world", false;
    return true;
}
} // namespace

bool Parse(const unsigned char* data, size_t size, std::vector<MissionRecord>& records, std::string* error)
{
    records.clear();
    std::vector<MissionRecord> read;
    bool seen[LOCATION_COUNT][10] = {};
    Reader in(data, size);
    std::string why;
    for (int i = 0; i < kRecords && why.empty(); ++i)
    {
        MissionRecord record;
        if (!ReadRecord(in, record, why))
        {
            why = "record " + std::to_string(i) + ": " + why;
            break;
        }
        // The index stays inside the table: ReadRecord checked the location and turned the number
        // into 0 … 9.
        bool& entry = seen[record.script.location][record.script.number];
        if (entry)
            why = "record " + std::to_string(i) + ": an entry named twice";
        entry = true;
        read.push_back(record);
    }
    // Exactly the 50 records must fill the buffer; any byte after them refuses the file.
    if (why.empty() && in.at() != size)
        why = "bytes after the last record";
    if (!why.empty())
    {
        if (error)
            *error = why;
        return false;
    }
    // records was cleared above and takes the read ones only here, so any failure leaves it empty.
    records.swap(read);
    return true;
}

bool Load(const char* name, std::vector<MissionRecord>& records, std::string* error)
{
    records.clear();
    FILE* file = SaveData::OpenFile(name, "rb", false);
    if (!file)
    {
        if (error)
            *error = "cannot open it";
        return false;
    }
    // One byte more than the largest legal file of 50 × 296 = 14800 bytes: a read that fills all
    // 14801 shows the file is too long.
    std::vector<unsigned char> bytes(kMaxFileBytes + 1);
    const size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool failed = std::ferror(file) != 0;
    SaveData::CloseFile(file);
    if (failed || size > kMaxFileBytes)
    {
        if (error)
            *error = failed ? "cannot read it" : "longer than 50 records can be";
        return false;
    }
    return Parse(bytes.data(), size, records, error);
}

} // namespace MissionScripts
