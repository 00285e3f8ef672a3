/*
 * Answers the sound manager's questions about the game's sound pack by checking each id against
 * the GameData counts through PackIds::Known, then reading GameData's tables.
 */
#include "Packs/CSoundPackDef.h"

#include "Packs/PackIds.h"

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
    return PackIds::Known(id, kSoundCount, "sound") ? GameData::GetSoundFile(static_cast<int>(id)) : nullptr;
}

const char* CSoundPackDef::GetMusicFileName(unsigned int index)
{
    return PackIds::Known(index, kMusicCount, "music track") ? GameData::GetMusicFile(static_cast<int>(index))
                                                               : nullptr;
}

int CSoundPackDef::GetSoundType(unsigned int id)
{
    // The type depends only on whether the id is known: 3 for any known sound, otherwise -1.
    return PackIds::Known(id, kSoundCount, "sound") ? 3 : -1;
}

int CSoundPackDef::GetMusicType(unsigned int index)
{
    return PackIds::Known(index, kMusicCount, "music track") ? 1 : -1;
}

int CSoundPackDef::GetSoundGroup(unsigned int id)
{
    if (!PackIds::Known(id, kSoundCount, "sound"))
        return -1;
    // Split at kFirstVoiceLine; if that is 62, id 61 is in group 0 and id 62 in group 1.
    return id < kFirstVoiceLine ? 0 : 1;
}

int CSoundPackDef::GetSoundGroupCount()
{
    return GameData::kSoundGroupCount;
}
