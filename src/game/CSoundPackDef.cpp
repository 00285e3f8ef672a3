/*
 * Maps sound and music ids to file names under "sound/" ending in ".msadpcm", each kind through
 * its own name table built on first use. Type and group lookups check the id's range first; an id
 * out of range gives -1 and a logged line.
 */
#include "CSoundPackDef.h"

#include "PackNames.h"
#include "PackRows.h"

namespace
{
const char* const kFolder = "sound/";
const char* const kEnding = ".msadpcm";

// The id when it is in range, else -1 with a logged line.
long long Checked(unsigned int id, unsigned int count, const char* kind)
{
    if (id < count)
        return id;
    PackRows::LogBadId(kind, id);
    return -1;
}
} // namespace

unsigned int CSoundPackDef::GetSoundCount()
{
    return kSoundCount;
}

unsigned int CSoundPackDef::GetMusicCount()
{
    return kMusicCount;
}

const char* CSoundPackDef::GetSoundFileName(unsigned int id)
{
    // Built once, on the first call; later calls reuse the same table.
    static const PackRows rows(kSoundCount, kFolder, kEnding, PackNames::Sound);
    return rows.Get(id, "sound");
}

const char* CSoundPackDef::GetMusicFileName(unsigned int index)
{
    static const PackRows rows(kMusicCount, kFolder, kEnding, PackNames::Music);
    return rows.Get(index, "music track");
}

int CSoundPackDef::GetSoundType(unsigned int id)
{
    return Checked(id, kSoundCount, "sound") < 0 ? -1 : 3;
}

int CSoundPackDef::GetMusicType(unsigned int index)
{
    return Checked(index, kMusicCount, "music track") < 0 ? -1 : 1;
}

int CSoundPackDef::GetSoundGroup(unsigned int id)
{
    // Ids below kFirstVoiceLine fall in group 0 and the rest in group 1, matching the count of 2
    // below.
    if (Checked(id, kSoundCount, "sound") < 0)
        return -1;
    return id < kFirstVoiceLine ? 0 : 1;
}

int CSoundPackDef::GetSoundGroupCount()
{
    return 2;
}
