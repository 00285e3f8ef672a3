// ISoundPackDef: what the game tells the sound manager about its sounds and music. Sound ids and
// music indexes are indexes into it. The manager never deletes it.
#pragma once

class ISoundPackDef
{
public:
    //! Number of sound effects; sound ids are 0 … count − 1. Must not change during a run.
    virtual unsigned int GetSoundCount() = 0;
    virtual unsigned int GetMusicCount() = 0;

    //! Path of the effect's file relative to the working directory, such as
    //! "sound/reel_in.msadpcm"; it must stay valid for the whole run (sounds keep the pointer).
    virtual const char* GetSoundFileName(unsigned int id) = 0;
    virtual const char* GetMusicFileName(unsigned int index) = 0;

    //! Kind of the effect: 0 WAV decoded whole, 1 Ogg Vorbis decoded whole, 2 placeholder,
    //! 3 ADPCM stream.
    virtual int GetSoundType(unsigned int id) = 0;
    //! Kind of the music track: 0 audio-queue playback of a music file, 1 ADPCM stream.
    virtual int GetMusicType(unsigned int index) = 0;

    //! The effect's sound group, 0 … GetSoundGroupCount() − 1.
    virtual int GetSoundGroup(unsigned int id) = 0;
    virtual int GetSoundGroupCount() = 0;
};
