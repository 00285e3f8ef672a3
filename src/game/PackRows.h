// The file names of a pack, made once from a name table as "<prefix><name><suffix>" and kept for
// the whole run (the managers keep the pointers).
#pragma once

#include <string>
#include <vector>

class PackRows
{
public:
    PackRows(int count, const char* prefix, const char* suffix, const char* (*name)(int id));

    //! The row of id; null, with one logged line naming the kind, for an id out of range.
    const char* Get(long long id, const char* kind) const;
    //! One logged line about an id out of range.
    static void LogBadId(const char* kind, long long id);

private:
    std::vector<std::string> m_rows;
};
