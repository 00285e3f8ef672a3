/*
 * Builds every file name once in the constructor and then hands out pointers into the stored
 * strings.
 */
#include "PackRows.h"

#include <cstdio>

PackRows::PackRows(int count, const char* prefix, const char* suffix, const char* (*name)(int id))
{
    m_rows.reserve(static_cast<size_t>(count));
    for (int id = 0; id < count; ++id)
    {
        const char* base = name(id);
        // A null name still makes a row, just prefix plus suffix, so ids stay aligned.
        m_rows.push_back(std::string(prefix) + (base ? base : "") + suffix);
    }
}

const char* PackRows::Get(long long id, const char* kind) const
{
    if (id < 0 || id >= static_cast<long long>(m_rows.size()))
    {
        LogBadId(kind, id);
        return nullptr;
    }
    return m_rows[static_cast<size_t>(id)].c_str();
}

void PackRows::LogBadId(const char* kind, long long id)
{
    std::printf("No %s with id %lld\n", kind, id);
}
