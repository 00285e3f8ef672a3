// The game's sound effects and music tracks for the sound manager: 102 effects in two volume
// groups (the voice lines, ids 62 to 101, are group 1) and 34 tracks, all ADPCM files streamed from
// "sound/".
#pragma once

#include "ISoundPackDef.h"
#include "data/PackNames.h"

class CSoundPackDef : public ISoundPackDef
{
public:
    static const unsigned int kSoundCount = GameData::kSoundCount;
    static const unsigned int kMusicCount = GameData::kMusicCount;
    //! The first voice line, the first sound of group 1.
    static const unsigned int kFirstVoiceLine = GameData::kFirstVoiceSound;

    unsigned int GetSoundCount() override;
    unsigned int GetMusicCount() override;
    // Ids out of range give null names and kind or group -1, with a logged line.
    const char* GetSoundFileName(unsigned int id) override;
    const char* GetMusicFileName(unsigned int index) override;
    //! 3: an ADPCM stream.
    int GetSoundType(unsigned int id) override;
    //! 1: an ADPCM stream.
    int GetMusicType(unsigned int index) override;
    int GetSoundGroup(unsigned int id) override;
    int GetSoundGroupCount() override;
};
