// The calendar of the live well's weeks: weeks start on Sunday, week 1 of a year is the week that
// holds 1 January, and a date is kept as the text "YYYY-MM-DD HH:MM:SS +hhmm" (25 characters) in
// local time. The date comes from host::LocalTime.
#pragma once

#include <cstdint>

namespace WeekCalendar
{

//! Characters of a date text with its terminating zero.
const int kDateTextSize = 26;

//! The local date and time of day a date text names; the zone offset is kept but not applied.
struct Date
{
    int year, month, day; //!< month 1 … 12
    int hour, minute, second;
    int offsetMinutes;

    //! Days since 1970-01-01 of the calendar day.
    int64_t DayNumber() const;
    int SecondOfDay() const { return (hour * 60 + minute) * 60 + second; }
};

//! Reads a date text; false when it is not exactly one (fields out of range included).
bool Parse(const char* text, Date& date);

//! Writes the date text of an instant (out holds kDateTextSize); false, with out empty, when the
//! instant cannot be written in 25 characters.
bool Format(int64_t instant, char* out);

//! The instant of the Sunday that starts the week holding instant, at the same time of day.
int64_t FirstWeekday(int64_t instant);

//! Whole weeks from one date to the other by the calendar, truncated toward zero.
int WeeksBetween(const Date& from, const Date& to);

//! The week of the year holding instant and the year that week belongs to (the year of its
//! Saturday: the days of late December in the week of 1 January count as week 1 of the new year).
bool YearAndWeek(int64_t instant, int& year, int& week);

} // namespace WeekCalendar
