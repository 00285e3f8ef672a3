// Packs/ holds the game's sprite, sound and string pack definitions and its fonts.

// The pack definitions' answer for an id outside their tables: nothing, and one logged line.
#pragma once

#include <cstdio>

namespace PackIds
{
inline void LogUnknown(const char* kind, long long id)
{
    std::printf("No %s with id %lld\n", kind, id);
}

//! name, or null with a logged line when the table had none for the id.
inline const char* Named(const char* name, const char* kind, long long id)
{
    if (!name)
        LogUnknown(kind, id);
    return name;
}

//! True for an id below count; otherwise false with a logged line.
inline bool Known(long long id, long long count, const char* kind)
{
    if (id >= 0 && id < count)
        return true;
    LogUnknown(kind, id);
    return false;
}
} // namespace PackIds
