/*
 * Derives the names that an archive entry is sorted and found by, and builds the matching key for
 * a request. An entry and a request match only when both are built with the same case and path
 * flags.
 */
#include "io/SArchiveEntryName.h"

namespace irr
{
namespace io
{

void SArchiveEntryName::extractFilename(bool ignoreCase, bool ignorePaths)
{
    if (fullName.empty())
        return;
    if (ignoreCase)
        fullName.make_lower();

    const s32 slash = fullName.findLast('/');
    // A slash at index 0 is not a folder break: "/a.txt" keeps its whole name as the lookup name,
    // and the folder part stays empty.
    if (slash > 0)
    {
        lookupName = fullName.subString(static_cast<u32>(slash) + 1, static_cast<s32>(fullName.size()) - slash - 1);
        folderPart = fullName.subString(0, slash + 1);
    }
    else
    {
        lookupName = fullName;
        folderPart = "";
    }
    if (!ignorePaths)
        lookupName = fullName;
}

core::stringc makeLookupKey(const c8* name, bool ignoreCase, bool ignorePaths)
{
    core::stringc key(name);
    if (ignoreCase)
        key.make_lower();
    if (ignorePaths)
    {
        const c8 separators[] = {'/', '\\'};
        const s32 last = key.findLastChar(separators, 2);
        if (last > 0)
            key = key.subString(static_cast<u32>(last) + 1, static_cast<s32>(key.size()) - last - 1);
    }
    return key;
}

} // namespace io
} // namespace irr
