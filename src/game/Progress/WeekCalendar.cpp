/*
 * Parses and formats the local date texts of the weekly calendar and does its week arithmetic.
 * Date text goes through Parse into a Date, and DayNumber turns that Date into a day count that
 * WeeksBetween compares. Instants go through host::LocalTime into calendar fields for Format,
 * FirstWeekday and YearAndWeek. Weeks start on Sunday, and week 1 is the week that holds 1
 * January.
 */
#include "WeekCalendar.h"

#include "host/LocalTime.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace WeekCalendar
{
namespace
{
bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    // Index month - 1; callers pass only months already checked to be 1 to 12.
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool IsDigits(const char* text, int count)
{
    for (int i = 0; i < count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

int Number(const char* text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}
} // namespace

int64_t Date::DayNumber() const
{
    // Days from the civil date, counted in 400-year eras from 1 March 0000.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    // Floor division, so years before 0 fall into a negative era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // March is day 0 of the shifted year, so a leap day ends it. Example: 1970-01-01 gives y 1969,
    // era 4, yearOfEra 369, dayOfYear 306 and dayOfEra 135080; 4 * 146097 + 135080 - 719468 = 0.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

bool Parse(const char* text, Date& date)
{
    // "YYYY-MM-DD HH:MM:SS +hhmm"
    if (!text || std::strlen(text) != kDateTextSize - 1)
        return false;
    // '9' stands for a digit, 's' for the offset's sign, and any other character must match
    // exactly. The length was checked first, so every index read exists.
    static const char kShape[] = "9999-99-99 99:99:99 s9999";
    for (int i = 0; i < kDateTextSize - 1; ++i)
    {
        const char want = kShape[i];
        const char c = text[i];
        if (want == '9' ? !IsDigits(&c, 1) : want == 's' ? (c != '+' && c != '-') : c != want)
            return false;
    }
    Date d;
    d.year = Number(text, 4);
    d.month = Number(text + 5, 2);
    d.day = Number(text + 8, 2);
    d.hour = Number(text + 11, 2);
    d.minute = Number(text + 14, 2);
    d.second = Number(text + 17, 2);
    const int offset = Number(text + 21, 2) * 60 + Number(text + 23, 2);
    d.offsetMinutes = text[20] == '-' ? -offset : offset;
    // Range checks run only after the shape check, so Number never sees a non-digit. A seconds
    // value of 60 passes, and so does 29 February only in a leap year.
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 60 || Number(text + 23, 2) > 59)
        return false;
    date = d;
    return true;
}

bool Format(int64_t instant, char* out)
{
    // Cleared first so that every failure leaves out empty.
    out[0] = '\0';
    std::tm fields{};
    if (!host::LocalTime::toLocal(instant, fields))
        return false;
    char text[64];
    const size_t length = std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S %z", &fields);
    // A year of more than four digits, or an offset written in another shape, changes the length
    // and is refused.
    if (length != kDateTextSize - 1)
        return false;
    std::memcpy(out, text, kDateTextSize);
    return true;
}

int64_t FirstWeekday(int64_t instant)
{
    std::tm fields{};
    if (!host::LocalTime::toLocal(instant, fields))
        return instant;
    // Back to Sunday on the calendar, keeping the time of day across a summer-time change.
    fields.tm_mday -= fields.tm_wday;
    // Leaves summer time to the conversion, so the Sunday's own offset applies instead of today's.
    fields.tm_isdst = -1;
    int64_t sunday = instant;
    return host::LocalTime::fromLocal(fields, sunday) ? sunday : instant;
}

int WeeksBetween(const Date& from, const Date& to)
{
    // Example: from a Sunday at 12:00 to the Sunday two weeks later at 11:00 gives days 14 and
    // clock -3600, so 13 days and 1 week.
    int64_t days = to.DayNumber() - from.DayNumber();
    const int clock = to.SecondOfDay() - from.SecondOfDay();
    // Only whole days count: a later date earlier in its day has not completed its last day.
    if (days > 0 && clock < 0)
        --days;
    else if (days < 0 && clock > 0)
        ++days;
    // Integer division truncates toward zero for negative spans too.
    return static_cast<int>(days / 7);
}

bool YearAndWeek(int64_t instant, int& year, int& week)
{
    std::tm fields{};
    if (!host::LocalTime::toLocal(instant, fields))
        return false;
    const int calendarYear = fields.tm_year + 1900;
    // Day of the year of this week's Saturday, which can run past the year's end. Example: Sunday
    // 31 December 2023 has yday 364 and wday 0, so 370, which makes it week 1 of 2024.
    const int saturday = fields.tm_yday + (6 - fields.tm_wday);
    if (saturday >= (IsLeap(calendarYear) ? 366 : 365))
    {
        year = calendarYear + 1;
        week = 1;
        return true;
    }
    // Weekday of 1 January, then whole weeks from the Sunday on or before it.
    const int firstWeekday = ((fields.tm_wday - fields.tm_yday) % 7 + 7) % 7;
    year = calendarYear;
    week = (fields.tm_yday + firstWeekday) / 7 + 1;
    return true;
}

} // namespace WeekCalendar
