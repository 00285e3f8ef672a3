// Names of an archive entry and the lookup rules shared by the zip and pak readers.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"

namespace irr
{
namespace io
{

//! How an entry is stored and found: entries are ordered and searched by their lookup name.
struct SArchiveEntryName
{
    //! The stored name, lower-cased when the archive ignores case.
    core::stringc fullName;
    //! The name requests are matched against: the part after the last "/" when paths are ignored,
    //! otherwise the full name.
    core::stringc lookupName;
    //! The full name up to and including its last "/", empty when there is none.
    core::stringc folderPart;

    bool operator<(const SArchiveEntryName& other) const { return lookupName < other.lookupName; }
    bool operator==(const SArchiveEntryName& other) const { return lookupName == other.lookupName; }

    //! Fills the lookup name and folder part from the full name (lower-casing it first when case is
    //! ignored). Only "/" separates folders inside an archive.
    void extractFilename(bool ignoreCase, bool ignorePaths);
};

//! The lookup name a request is matched with: lower-cased when case is ignored, and cut after its
//! last "/" or backslash when paths are ignored.
core::stringc makeLookupKey(const c8* name, bool ignoreCase, bool ignorePaths);

//! Index of the entry whose lookup name matches the request, or −1 (sorts the entries first when
//! they are not sorted).
template <class TEntry>
s32 findArchiveEntry(core::array<TEntry>& entries, const c8* name, bool ignoreCase, bool ignorePaths)
{
    if (!name)
        return -1;
    TEntry probe;
    probe.lookupName = makeLookupKey(name, ignoreCase, ignorePaths);
    return entries.binary_search(probe);
}

} // namespace io
} // namespace irr
