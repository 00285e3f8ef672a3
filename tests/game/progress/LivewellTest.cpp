/*
 * Tests Livewell, which keeps catch statistics and a list of mission fish, writes them to a save
 * file in the Documents folder, and tracks the week the catches fall in. The fixture fixes TZ to
 * UTC and pins the local clock to Wednesday 11 February 2009 at 15:00, returning to the wall clock
 * after each test. The file layout and week numbering are checked against Python scripts written
 * into the test folder and fed through standard input. One decodes the 187-byte file with struct,
 * the other computes weeks with python3-icu.
 */
#include "Progress/Livewell.h"

#include "ProgressTestSupport.h"

#include "host/LocalTime.h"
#include "support/NumpyOracle.h"
#include "support/ScopedEnv.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>

namespace
{
using progress_test::MakeFish;

// Seconds since the epoch of a UTC date and time.
int64_t Utc(int year, int month, int day, int hour = 12, int minute = 0)
{
    // timegm reads the fields as UTC, so the result does not depend on TZ; fields left zeroed give
    // 0 seconds.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return static_cast<int64_t>(timegm(&fields));
}

class LivewellTest : public progress_test::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The week holding this date starts Sunday 8 February, which the saved week text shows.
        host::LocalTime::set(Utc(2009, 2, 11, 15)); // a Wednesday
    }
    void TearDown() override
    {
        // Returns LocalTime to the wall clock so a pinned time cannot leak into later tests.
        host::LocalTime::useWallClock();
        GameFixture::TearDown();
    }

    //! Rows of numbers the Python script prints for the input.
    std::vector<std::vector<double>> RunPython(const std::string& script, const std::string& input)
    {
        // The script reads its input from standard input, and each line it prints becomes one row
        // of numbers.
        const std::string path = m_folder.path("oracle.py");
        test_support::writeBytes(path, script);
        return test_support::runNumpyOracle(path, input);
    }

    std::string SaveFile() { return m_folder.path("Documents/Anglecrest_save.data"); }

    //! The mission list written by SaveFishesVector, or read back from bytes.
    std::string WriteMissionList(Livewell& well)
    {
        const std::string path = m_folder.path("list.bin");
        FILE* file = std::fopen(path.c_str(), "wb");
        // The true flag writes the list; ReadMissionList passes false to read it.
        EXPECT_TRUE(well.SaveFishesVector(true, file));
        std::fclose(file);
        return test_support::readBytes(path);
    }
    void ReadMissionList(Livewell& well, const std::string& bytes)
    {
        const std::string path = m_folder.path("list.bin");
        test_support::writeBytes(path, bytes);
        FILE* file = std::fopen(path.c_str(), "rb");
        // No result is checked here; the read is judged only by what it appended to
        // m_missionFishes.
        well.SaveFishesVector(false, file);
        std::fclose(file);
    }

    // TZ stays UTC for the fixture's lifetime, so week texts carry a fixed +0000 offset.
    test_support::ScopedEnv m_tz{"TZ", "UTC"};
};

std::string Le32(uint32_t v)
{
    // Lowest byte first, as the mission list's count is stored: 2 gives the bytes 02 00 00 00.
    return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

std::string Record(int nameId, int species, float length, float weight)
{
    // Encoded with FishStats::Write itself, so expected bytes follow the layout Livewell writes.
    // That layout is 16 bytes per record, as the cut-record case below assumes.
    FishStats stats = {nameId, species, length, weight};
    unsigned char bytes[FishStats::kStoredBytes];
    stats.Write(bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

TEST_F(LivewellTest, SaveFileReadsBackWithAnIndependentDecoder)
{
    Livewell well;
    well.Init();
    // Init writes the whole 187-byte file at once, even before any fish is stored.
    EXPECT_EQ(test_support::readBytes(SaveFile()).size(), 187u);
    Fish a = MakeFish(3, 5.5f, 20.0f);
    Fish b = MakeFish(28, 1.25f, 9.0f);
    well.StoreFishStats(&a, true);
    well.StoreFishStats(&b, false);
    well.StoreFishStats(&b, false);

    // The decoded layout is 29 int species counts and a float total weight. Heaviest and lightest
    // follow, each as int, int, float, float. Last come an int fish count, a float week weight,
    // one flag byte and a 26-byte week text. That sums to 116+4+16+16+4+4+1+26 = 187, with no
    // padding under the '<' prefix.
    const std::string script = R"(
import struct, sys
data = open(sys.stdin.read().strip(), 'rb').read()
assert len(data) == 187, len(data)
f = struct.unpack('<29if' + 'iiff' + 'iiff' + 'ifB26s', data)
print(' '.join(str(v) for v in f[:41]))
print(' '.join(str(c) for c in f[41].split(b'\0')[0]))
)";
    // The file path goes in on stdin. Row 0 holds the 41 numbers, row 1 the week text's character
    // codes up to its first zero.
    const auto rows = RunPython(script, SaveFile());
    ASSERT_EQ(rows.size(), 2u);
    const std::vector<double>& f = rows[0];
    ASSERT_EQ(f.size(), 41u);
    // Only species 3 (one fish) and 28 (b stored twice) have counts.
    for (int s = 0; s < 29; ++s)
        EXPECT_EQ(f[s], s == 3 ? 1 : s == 28 ? 2 : 0) << "species " << s;
    // 5.5 + 1.25 + 1.25.
    EXPECT_FLOAT_EQ(f[29], 8.0f);                  // total weight
    EXPECT_EQ(f[30], Fish::FishSpecies[3].nameId); // heaviest
    EXPECT_EQ(f[31], 3);
    EXPECT_FLOAT_EQ(f[32], 20.0f);
    EXPECT_FLOAT_EQ(f[33], 5.5f);
    EXPECT_EQ(f[35], 28); // lightest
    EXPECT_FLOAT_EQ(f[37], 1.25f);
    EXPECT_EQ(f[38], 3);          // fish count
    EXPECT_FLOAT_EQ(f[39], 8.0f); // this week
    EXPECT_EQ(f[40], 0);          // new week
    std::string week;
    for (double c : rows[1])
        week += static_cast<char>(c);
    // The week starts Sunday 8 February at the pinned time of day, 15:00, not at midnight.
    EXPECT_EQ(week, "2009-02-08 15:00:00 +0000");
    EXPECT_EQ(week, well.m_weekStart);
}

TEST_F(LivewellTest, StoringKeepsTotalsAndExtremes)
{
    Livewell well;
    well.Init();
    Fish fish = MakeFish(5, 5.5f, 14.0f);
    // The true flag stores into the free list, which GetFishCount(true) counts; the mission list
    // stays empty.
    well.StoreFishStats(&fish, true);
    EXPECT_EQ(well.m_fishCount, 1);
    EXPECT_FLOAT_EQ(well.m_totalWeight, 5.5f);
    EXPECT_FLOAT_EQ(well.m_weekWeight, 5.5f);
    EXPECT_EQ(well.m_heaviest.m_species, 5);
    EXPECT_EQ(well.m_lightest.m_species, 5);
    EXPECT_EQ(well.m_speciesCount[5], 1);
    EXPECT_EQ(well.GetFishCount(true), 1);
    EXPECT_EQ(well.GetFishCount(false), 0);

    // 999 pounds never replaces the default lightest; 0 pounds never the default heaviest.
    Livewell fresh;
    // After ResetValues, heaviest and lightest have species -1, and the lightest weighs 999
    // pounds. The comparisons are strict, so a fish exactly at a default does not replace it.
    fresh.ResetValues();
    Fish huge = MakeFish(1, 999.0f);
    Fish none = MakeFish(2, 0.0f);
    fresh.StoreFishStats(&huge, true);
    EXPECT_EQ(fresh.m_lightest.m_species, -1);
    fresh.ResetValues();
    fresh.StoreFishStats(&none, true);
    EXPECT_EQ(fresh.m_heaviest.m_species, -1);

    // A fish without a species of the table is not kept.
    Fish unknown;
    // After the second ResetValues only the zero-pound fish was counted. A Fish with no species
    // and a null pointer leave the count at 1.
    fresh.StoreFishStats(&unknown, true);
    fresh.StoreFishStats(nullptr, true);
    EXPECT_EQ(fresh.m_fishCount, 1);
}

TEST_F(LivewellTest, MissionQueriesUseStrictBounds)
{
    Livewell well;
    well.Init();
    Fish two = MakeFish(3, 2.0f, 10.0f);
    Fish three = MakeFish(3, 3.0f, 12.0f);
    Fish other = MakeFish(4, 7.0f, 30.0f);
    for (Fish* fish : {&two, &three, &other})
        well.StoreFishStats(fish, false);
    well.StoreFishStats(&other, true); // the free list is never queried

    // Species -1 yields 12, the sum 2 + 3 + 7 of all three mission fish, despite the bounds of
    // 100.
    EXPECT_FLOAT_EQ(well.GetMissionFishTypeTotalWeight(-1, 100.0f, 100.0f), 12.0f);
    // The first bound is a weight the fish must exceed: 2.0 drops the 2-pound fish, leaving 3.
    EXPECT_FLOAT_EQ(well.GetMissionFishTypeTotalWeight(3, 2.0f, 0.0f), 3.0f);
    // The second bound is a length the fish must exceed: 10 drops the 10-long fish, leaving the
    // 3-pound one.
    EXPECT_FLOAT_EQ(well.GetMissionFishTypeTotalWeight(3, 0.0f, 10.0f), 3.0f);
    EXPECT_EQ(well.GetMissionFishTypeCount(3, 0.0f, 0.0f, 100.0f, 100.0f), 2);
    // Lower and upper weight both at 2 leave no fish, since each bound excludes its own value.
    EXPECT_EQ(well.GetMissionFishTypeCount(3, 2.0f, 0.0f, 2.0f, 100.0f), 0);
    // An upper weight of 3 excludes the 3-pound fish, leaving the 2-pound one.
    EXPECT_EQ(well.GetMissionFishTypeCount(3, 0.0f, 0.0f, 3.0f, 100.0f), 1);
    EXPECT_FLOAT_EQ(well.GetMissionFishTypeHeaviestWeight(3, 0.0f, 0.0f), 3.0f);
    EXPECT_FLOAT_EQ(well.GetMissionFishTypeBiggestSize(3, 0.0f, 0.0f), 12.0f);
    // 10 + 12.
    EXPECT_FLOAT_EQ(well.GetMissionFishTypeTotalSize(3, 0.0f, 0.0f), 22.0f);
    EXPECT_FLOAT_EQ(well.GetMissionFishTypeHeaviestWeight(9, 0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(well.GetMissionFishTypeTotalSize(3, 5.0f, 0.0f), 0.0f);
}

TEST_F(LivewellTest, MissionListReadsNoMoreThanTheFileHolds)
{
    Livewell well;
    well.m_missionFishes = {{1, 3, 10.0f, 2.0f}, {2, 7, 11.0f, 4.0f}};
    const std::string written = WriteMissionList(well);
    // A 4-byte count followed by the records back to back.
    EXPECT_EQ(written, Le32(2) + Record(1, 3, 10.0f, 2.0f) + Record(2, 7, 11.0f, 4.0f));

    // The read appends no more records than are really present. A count of 0, a count with the top
    // bit set, and a 2-byte file add nothing. A huge count adds only the one record present.
    // 4+16+9 bytes add the first record and drop the partial second. Species 29 and -1 are
    // rejected while 28 is kept.
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t appended;
    } cases[] = {
        {"whole", written, 2},
        {"count 0", Le32(0) + Record(1, 3, 1.0f, 1.0f), 0},
        {"negative count", Le32(0xffffffff) + Record(1, 3, 1.0f, 1.0f), 0},
        {"no count", std::string("\x02\0", 2), 0},
        {"huge count", Le32(0x7fffffff) + Record(1, 3, 1.0f, 1.0f), 1},
        {"cut record", written.substr(0, 4 + 16 + 9), 1},
        {"species outside", Le32(3) + Record(1, 29, 1.0f, 1.0f) + Record(1, -1, 1.0f, 1.0f) + Record(1, 28, 1.0f, 1.0f),
         1},
    };
    for (const Case& c : cases)
    {
        Livewell reader;
        reader.m_missionFishes = {{9, 9, 9.0f, 9.0f}}; // appended to, never emptied
        ReadMissionList(reader, c.bytes);
        EXPECT_EQ(reader.m_missionFishes.size(), 1 + c.appended) << c.what;
    }
}

TEST_F(LivewellTest, DamagedSaveFileLoadsWithoutGarbage)
{
    {
        // Scoped so this Livewell is gone before the file is read back.
        Livewell well;
        well.Init();
        Fish fish = MakeFish(3, 5.0f);
        well.StoreFishStats(&fish, true);
    }
    const std::string whole = test_support::readBytes(SaveFile());
    ASSERT_EQ(whole.size(), 187u);

    // Cut inside the heaviest fish: what follows keeps the defaults.
    test_support::writeBytes(SaveFile(), whole.substr(0, 130));
    // 130 bytes end inside the heaviest record (bytes 120 to 135). Species counts and total weight
    // load, while heaviest, fish count and lightest keep their defaults.
    Livewell cut;
    cut.Init();
    EXPECT_EQ(cut.m_speciesCount[3], 1);
    EXPECT_FLOAT_EQ(cut.m_totalWeight, 5.0f);
    EXPECT_EQ(cut.m_heaviest.m_species, -1);
    EXPECT_EQ(cut.m_fishCount, 0);
    EXPECT_FLOAT_EQ(cut.m_lightest.m_weight, 999.0f);

    // A week text without its terminator is cut to the field; one that does not parse counts as
    // this week and is replaced by it.
    std::string forged = whole;
    // Bytes 161 to 186 are the 26-byte week text; filling them with 'x' leaves no terminator.
    std::memset(&forged[161], 'x', 26);
    test_support::writeBytes(SaveFile(), forged);
    Livewell unterminated;
    unterminated.Init();
    // The loaded text is cut to 25 characters, one short of the field, leaving room for the
    // terminator.
    EXPECT_EQ(std::strlen(unterminated.m_weekStart), 25u);
    EXPECT_FLOAT_EQ(unterminated.m_weekWeight, 5.0f);
    Fish fish = MakeFish(3, 1.0f);
    // The stored start does not parse, so this fish counts toward the current week. That gives 5 +
    // 1 = 6 with no new-week flag, and the start is rewritten to this week's Sunday.
    unterminated.StoreFishStats(&fish, true);
    EXPECT_FLOAT_EQ(unterminated.m_weekWeight, 6.0f);
    EXPECT_FALSE(unterminated.m_newWeek);
    EXPECT_STREQ(unterminated.m_weekStart, "2009-02-08 15:00:00 +0000");
}

TEST_F(LivewellTest, WeeksTurnOnTheCalendar)
{
    Livewell well;
    well.Init();
    Fish five = MakeFish(3, 5.0f);
    Fish two = MakeFish(3, 2.0f);
    well.StoreFishStats(&five, true);
    EXPECT_FLOAT_EQ(well.m_weekWeight, 5.0f);

    // Saturday of the same week, then the next Sunday earlier in the day than the stored start.
    host::LocalTime::set(Utc(2009, 2, 14, 23));
    // Saturday 14th at 23:00 is still before the next Sunday, so the weights add: 5 + 2 = 7.
    well.StoreFishStats(&two, true);
    EXPECT_FLOAT_EQ(well.m_weekWeight, 7.0f);
    EXPECT_FALSE(well.m_newWeek);
    // Sunday 15th at 08:00 is under seven days past the stored 15:00 start, yet a new week begins.
    // The turn follows the calendar day, not elapsed time.
    host::LocalTime::set(Utc(2009, 2, 15, 8));
    well.StoreFishStats(&two, true);
    EXPECT_TRUE(well.m_newWeek);
    EXPECT_FLOAT_EQ(well.m_weekWeight, 2.0f); // the week starts with the fish that opens it
    // The new start takes the time of the fish that opened the week.
    EXPECT_STREQ(well.m_weekStart, "2009-02-15 08:00:00 +0000");

    // The clock goes back a week: the week restarts without a new-week flag.
    well.m_newWeek = false;
    host::LocalTime::set(Utc(2009, 2, 10, 8));
    well.StoreFishStats(&five, true);
    EXPECT_FALSE(well.m_newWeek);
    EXPECT_FLOAT_EQ(well.m_weekWeight, 5.0f);

    // GetWeeksFromDates counts elapsed seven-day spans: one second short of seven days is 0,
    // exactly seven days is 1.
    EXPECT_EQ(Livewell::GetWeeksFromDates("2009-02-08 10:00:00 +0000", "2009-02-15 09:59:59 +0000"), 0);
    EXPECT_EQ(Livewell::GetWeeksFromDates("2009-02-08 10:00:00 +0000", "2009-02-15 10:00:00 +0000"), 1);
    // A later first date gives a negative count: 14 days back is -2.
    EXPECT_EQ(Livewell::GetWeeksFromDates("2009-02-22 10:00:00 +0000", "2009-02-08 10:00:00 +0000"), -2);
    // A day that does not exist, 30 February, and text that is not a date both give 0.
    EXPECT_EQ(Livewell::GetWeeksFromDates("2009-02-30 10:00:00 +0000", "2009-02-08 10:00:00 +0000"), 0);
    EXPECT_EQ(Livewell::GetWeeksFromDates("garbage", "2009-02-08 10:00:00 +0000"), 0);
}

// Every day of 2008 to 2012 at three times of day, in a zone with summer time, against the
// calendar of python3-icu with weeks from Sunday and week 1 holding 1 January.
TEST_F(LivewellTest, WeeksAgreeWithAnIndependentCalendar)
{
    // A zone with summer time, so the chosen hours cross the clock changes.
    test_support::ScopedEnv tz("TZ", "America/New_York");
    // For each line the script prints a week code, then the date and time of that week's Sunday.
    // The code is the week-of-year year times 100 plus the week number minus 1. Days late in
    // December that share a week with 1 January count to the next year.
    const std::string script = R"(
import icu, sys
zone = icu.TimeZone.createTimeZone('America/New_York')
cal = icu.GregorianCalendar(zone)
cal.setFirstDayOfWeek(icu.Calendar.SUNDAY)
cal.setMinimalDaysInFirstWeek(1)
for line in sys.stdin:
    y, m, d, h = (int(v) for v in line.split())
    cal.clear()
    cal.set(y, m - 1, d, h, 30, 0)
    yw = cal.get(icu.Calendar.YEAR_WOY) * 100 + cal.get(icu.Calendar.WEEK_OF_YEAR) - 1
    cal.add(icu.Calendar.DATE, 1 - cal.get(icu.Calendar.DAY_OF_WEEK))
    print(yw, cal.get(icu.Calendar.YEAR), cal.get(icu.Calendar.MONTH) + 1, cal.get(icu.Calendar.DATE),
          cal.get(icu.Calendar.HOUR_OF_DAY), cal.get(icu.Calendar.MINUTE))
)";
    std::ostringstream days;
    std::vector<std::string> ours;
    std::tm fields{};
    // Steps through the days at UTC noon; toLocal gives each day's local date, and its hour is
    // then replaced.
    for (int64_t day = Utc(2008, 1, 1, 12); day < Utc(2013, 1, 1, 12); day += 86400)
    {
        for (int hour : {0, 12, 23})
        {
            std::tm date{};
            ASSERT_TRUE(host::LocalTime::toLocal(day, date));
            date.tm_hour = hour;
            date.tm_min = 30;
            date.tm_sec = 0;
            // tm_isdst -1 leaves summer time undecided for the conversion, as mktime treats it.
            date.tm_isdst = -1;
            int64_t instant = 0;
            ASSERT_TRUE(host::LocalTime::fromLocal(date, instant));
            // Converting the instant back gives the local fields it really has, and those are what
            // the script receives.
            ASSERT_TRUE(host::LocalTime::toLocal(instant, fields));
            days << fields.tm_year + 1900 << ' ' << fields.tm_mon + 1 << ' ' << fields.tm_mday << ' ' << fields.tm_hour
                 << '\n';
            // GetYearWeekAsString and GetFirstWeekdayDateAsString read this pinned clock.
            host::LocalTime::set(instant);
            char yearWeek[16];
            char sunday[Livewell::kDateTextSize];
            Livewell::GetYearWeekAsString(yearWeek);
            Livewell::GetFirstWeekdayDateAsString(sunday);
            // Only "YYYY-MM-DD HH:MM" is compared, dropping seconds and offset.
            ours.push_back(std::string(yearWeek) + " " + std::string(sunday).substr(0, 16));
        }
    }
    const auto rows = RunPython(script, days.str());
    // The message names python3-icu because the script imports icu and prints nothing without it.
    ASSERT_EQ(rows.size(), ours.size()) << "python3-icu is needed";
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& r = rows[i];
        char expected[64];
        // Rebuilds the expected text from the script's numbers: the week code as a plain integer,
        // the Sunday zero-padded.
        std::snprintf(expected, sizeof(expected), "%d %04d-%02d-%02d %02d:%02d", int(r[0]), int(r[1]), int(r[2]),
                      int(r[3]), int(r[4]), int(r[5]));
        ASSERT_EQ(ours[i], expected) << "row " << i;
    }

    // The seventh week of 2009.
    host::LocalTime::set(Utc(2009, 2, 11, 15));
    char yearWeek[16];
    Livewell::GetYearWeekAsString(yearWeek);
    // Week numbers count from 0, so the seventh week prints as 06.
    EXPECT_STREQ(yearWeek, "200906");
}

} // namespace
