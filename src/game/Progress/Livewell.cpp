/*
 * Records the fish the player keeps. Each catch updates the running totals, the heaviest and
 * lightest fish, the per-species counts and the current week's weight, and then saves the file.
 * LivewellFields writes and reads those totals field by field for the storage base class.
 * SaveFishesVector moves the list of mission fishes separately, and the query methods filter that
 * list by species and size. The week bookkeeping compares first-weekday date texts built from the
 * local clock through WeekCalendar.
 */
#include "Livewell.h"

#include "Actors/Fish.h" // reads the fish it is handed
#include "AnglecrestGame.h" // the game's name for the save file
#include "host/LocalTime.h"

#include <algorithm>
#include <cstring>

namespace
{
// The save file's fields in their order, read and written one by one.
class LivewellFields : public IStorageItem
{
public:
    explicit LivewellFields(Livewell& well) : m_well(well) {}

    bool Save(FILE* file) override
    {
        Livewell& w = m_well;
        unsigned char record[FishStats::kStoredBytes];
        // The field order is the file layout and must match Load: species counts, total weight,
        // heaviest and lightest records, fish count, week weight, the new-week byte, then the week
        // text.
        bool ok = FileFields::WriteInts(file, w.m_speciesCount, FISH_SPECIES_COUNT);
        ok = FileFields::WriteFloat(file, w.m_totalWeight) && ok;
        w.m_heaviest.Write(record);
        ok = FileFields::WriteBytes(file, record, sizeof(record)) && ok;
        w.m_lightest.Write(record);
        ok = FileFields::WriteBytes(file, record, sizeof(record)) && ok;
        ok = FileFields::WriteInt(file, w.m_fishCount) && ok;
        ok = FileFields::WriteFloat(file, w.m_weekWeight) && ok;
        const unsigned char newWeek = w.m_newWeek ? 1 : 0;
        ok = FileFields::WriteBytes(file, &newWeek, 1) && ok;
        // The text with its terminator; the bytes after it are zeros.
        char week[Livewell::kDateTextSize] = {};
        // strnlen caps the copy at the field size minus one, so the written text ends in a zero
        // byte even when m_weekStart fills its buffer.
        std::memcpy(week, w.m_weekStart, strnlen(w.m_weekStart, sizeof(week) - 1));
        ok = FileFields::WriteBytes(file, week, sizeof(week)) && ok;
        return ok;
    }

    void Load(FILE* file) override
    {
        // The first short read ends the file; the fields after it keep their values.
        Livewell& w = m_well;
        int32_t counts[FISH_SPECIES_COUNT];
        // The counts go through a local int32_t array that is copied from and back to the stored
        // counts. Those read before a short read take the new values, and the rest keep theirs.
        std::memcpy(counts, w.m_speciesCount, sizeof(counts));
        const bool countsRead = FileFields::ReadInts(file, counts, FISH_SPECIES_COUNT);
        std::memcpy(w.m_speciesCount, counts, sizeof(counts));
        if (!countsRead || !FileFields::ReadFloat(file, w.m_totalWeight) || !ReadRecord(file, w.m_heaviest) ||
            !ReadRecord(file, w.m_lightest) || !FileFields::ReadInt(file, w.m_fishCount) ||
            !FileFields::ReadFloat(file, w.m_weekWeight))
            return;
        unsigned char newWeek = 0;
        if (!FileFields::ReadBytes(file, &newWeek, 1))
            return;
        w.m_newWeek = newWeek != 0;
        char week[Livewell::kDateTextSize];
        if (!FileFields::ReadBytes(file, week, sizeof(week)))
            return;
        // A text without its terminator is cut to the field.
        week[sizeof(week) - 1] = '\0';
        std::memcpy(w.m_weekStart, week, sizeof(week));
    }

private:
    static bool ReadRecord(FILE* file, FishStats& stats)
    {
        unsigned char record[FishStats::kStoredBytes];
        if (!FileFields::ReadBytes(file, record, sizeof(record)))
            return false;
        stats.Read(record);
        return true;
    }

    Livewell& m_well;
};

bool InTable(int species)
{
    return species >= 0 && species < FISH_SPECIES_COUNT;
}
} // namespace

Livewell::Livewell()
{
    SetInitialValues();
}

irr::core::string<char> Livewell::GetFileName()
{
    irr::core::string<char> name(AnglecrestGame::kName);
    name += "_save.data";
    return name;
}

void Livewell::SetInitialValues()
{
    std::memset(m_speciesCount, 0, sizeof(m_speciesCount));
    m_fishCount = 0;
    m_totalWeight = 0.0f;
    m_weekWeight = 0.0f;
    m_newWeek = false;
    GetFirstWeekdayDateAsString(m_weekStart);
    // The lightest record starts at 999 and the heaviest at 0, so the first kept fish replaces
    // both. Species -1 marks each record as empty.
    m_heaviest = {0, -1, 0.0f, 0.0f};
    m_lightest = {0, -1, 0.0f, 999.0f};
}

void Livewell::InitializeStoreable()
{
    AddStorageItem(new LivewellFields(*this));
}

void Livewell::ResetValues()
{
    m_missionFishes.clear();
    m_freeFishes.clear();
    ResetToDefault();
}

void Livewell::StoreFishStats(Fish* fish, bool free)
{
    // A null fish gets species -1 and is turned away, like any species outside the table, before
    // fish is dereferenced.
    const int species = fish ? fish->GetSpecies() : -1;
    if (!InTable(species))
    {
        std::printf("Livewell: a fish without a species is not kept\n");
        return;
    }
    const FishStats stats = {fish->GetStrId(), species, fish->m_length, fish->m_weight};
    (free ? m_freeFishes : m_missionFishes).push_back(stats);
    ++m_fishCount;
    m_totalWeight += stats.m_weight;
    CountWeek(stats.m_weight);
    if (stats.m_weight > m_heaviest.m_weight)
        m_heaviest = stats;
    if (m_lightest.m_weight > stats.m_weight)
        m_lightest = stats;
    ++m_speciesCount[species];
    // Each kept fish writes the save file straight away, after all the totals above have changed.
    Save();
}

void Livewell::CountWeek(float weight)
{
    char thisWeek[kDateTextSize];
    GetFirstWeekdayDateAsString(thisWeek);
    WeekCalendar::Date now{};
    WeekCalendar::Date stored{};
    if (!WeekCalendar::Parse(thisWeek, now))
    {
        m_weekWeight += weight;
        return;
    }
    // Both texts name Sundays: compare their calendar days, whatever their times of day. A stored
    // text that does not parse counts as this week and is replaced by it.
    if (!WeekCalendar::Parse(m_weekStart, stored))
    {
        std::memcpy(m_weekStart, thisWeek, sizeof(thisWeek));
        m_weekWeight += weight;
        return;
    }
    // A stored day of 700 and this week's day of 714 give (700 - 714) / 7 = -2: a new week,
    // flagged as such. A stored day after now gives a positive count, which restarts the week
    // without the flag.
    const int64_t weeks = (stored.DayNumber() - now.DayNumber()) / 7;
    if (weeks == 0)
    {
        m_weekWeight += weight;
        return;
    }
    // A new week (or a clock gone back): the week restarts with this fish.
    m_weekWeight = weight;
    std::memcpy(m_weekStart, thisWeek, sizeof(thisWeek));
    if (weeks < 0)
        m_newWeek = true;
}

bool Livewell::SaveFishesVector(bool save, FILE* file)
{
    if (!file)
        return false;
    unsigned char record[FishStats::kStoredBytes];
    if (save)
    {
        // Only the mission fishes are written, as a count followed by 16-byte records; the free
        // fishes are not written here.
        bool ok = FileFields::WriteInt(file, static_cast<int32_t>(m_missionFishes.size()));
        for (const FishStats& stats : m_missionFishes)
        {
            stats.Write(record);
            ok = FileFields::WriteBytes(file, record, sizeof(record)) && ok;
        }
        return ok;
    }
    int32_t count = 0;
    // If the count cannot be read it stays 0, so no records are read. Loading appends to the list
    // already held without clearing it.
    FileFields::ReadInt(file, count);
    // One record at a time: the count is never trusted beyond what the file holds.
    for (int32_t i = 0; i < count; ++i)
    {
        std::memset(record, 0, sizeof(record));
        if (!FileFields::ReadBytes(file, record, sizeof(record)))
            break;
        FishStats stats;
        stats.Read(record);
        // A record whose species is outside the table is still consumed but dropped, so the later
        // records stay aligned.
        if (InTable(stats.m_species))
            m_missionFishes.push_back(stats);
    }
    // Loading reports success even when the records ran short.
    return true;
}

template <class Visit> void Livewell::ForMatching(int species, float minWeight, float minLength, Visit visit) const
{
    for (const FishStats& stats : m_missionFishes)
        if (stats.m_species == species && stats.m_weight > minWeight && stats.m_length > minLength)
            visit(stats);
}

int Livewell::GetMissionFishTypeCount(int species, float minWeight, float minLength, float maxWeight,
                                      float maxLength) const
{
    int count = 0;
    ForMatching(species, minWeight, minLength,
                [&](const FishStats& stats)
                {
                    // The upper bounds are strict too: with minWeight 2 and maxWeight 5, a 5-pound
                    // fish is not counted.
                    if (stats.m_weight < maxWeight && stats.m_length < maxLength)
                        ++count;
                });
    return count;
}

float Livewell::GetMissionFishTypeTotalWeight(int species, float minWeight, float minLength) const
{
    float total = 0.0f;
    // Species -1 sums every mission fish and ignores both lower bounds.
    if (species == -1)
    {
        for (const FishStats& stats : m_missionFishes)
            total += stats.m_weight;
        return total;
    }
    ForMatching(species, minWeight, minLength, [&](const FishStats& stats) { total += stats.m_weight; });
    return total;
}

float Livewell::GetMissionFishTypeHeaviestWeight(int species, float minWeight, float minLength) const
{
    // Because the search starts at 0, no match yields 0.
    float heaviest = 0.0f;
    ForMatching(species, minWeight, minLength,
                [&](const FishStats& stats) { heaviest = std::max(heaviest, stats.m_weight); });
    return heaviest;
}

float Livewell::GetMissionFishTypeBiggestSize(int species, float minWeight, float minLength) const
{
    float biggest = 0.0f;
    ForMatching(species, minWeight, minLength,
                [&](const FishStats& stats) { biggest = std::max(biggest, stats.m_length); });
    return biggest;
}

float Livewell::GetMissionFishTypeTotalSize(int species, float minWeight, float minLength) const
{
    float total = 0.0f;
    ForMatching(species, minWeight, minLength, [&](const FishStats& stats) { total += stats.m_length; });
    return total;
}

void Livewell::GetYearWeekAsString(char* out)
{
    int year = 0;
    int week = 1;
    if (!WeekCalendar::YearAndWeek(host::LocalTime::now(), year, week))
    {
        out[0] = '\0';
        return;
    }
    // The week number is written less one and padded to two digits, so year Y and week 9 give Y
    // followed by 08. The out buffer must hold 16 bytes, and a failed lookup leaves an empty text.
    std::snprintf(out, 16, "%d%02d", year, week - 1);
}

void Livewell::GetFirstWeekdayDateAsString(char* out)
{
    // The text names the first weekday of the current week, the form that CountWeek and the save
    // file compare.
    WeekCalendar::Format(WeekCalendar::FirstWeekday(host::LocalTime::now()), out);
}

int Livewell::GetWeeksFromDates(const char* from, const char* to)
{
    WeekCalendar::Date first{};
    WeekCalendar::Date second{};
    // If either text fails to parse, the result is 0 weeks.
    if (!WeekCalendar::Parse(from, first) || !WeekCalendar::Parse(to, second))
        return 0;
    return WeekCalendar::WeeksBetween(first, second);
}
