// CSoundManager: the framework's sound and music manager, one of the bases of the game object.
// It keeps the sound effects (by sound id, an index into the game's pack definition), one music
// track, the sound options saved in "<game name>_sound.cfg", the music source (the game's own
// music or the device's music player) and the queued sounds. Sounds are loaded on demand: states
// mark what they need and call RefreshSounds. Everything runs on the main thread; the device
// calls OnUpdate once per frame after the game's update.
#pragma once

#include "CoreArray.h"
#include "IInterruptionListener.h"
#include "IStoreable.h"
#include "IUpdateable.h"
#include "Vector3d.h"

class CIPhoneSoundEngine;
class CQueuedSound;
class IMusic;
class ISound;
class ISoundPackDef;

//! Where music comes from.
enum MUSICSOURCE
{
    //! Not decided yet: resolved on the next frame.
    MUSICSOURCE_NONE = 0,
    //! The game's own music.
    MUSICSOURCE_GAME = 1,
    //! The device's music player; the game's music runs silently.
    MUSICSOURCE_DEVICE_PLAYER = 2
};

class CMediaPlayerStateGetter;

class CSoundManager : public IUpdateable, public IStoreable, public IInterruptionListener
{
public:
    //! GetSoundStatus and GetMusicStatus of a sound or music that is not loaded.
    static constexpr int SOUND_NOT_LOADED = 4;

    CSoundManager();
    //! Deletes the queued sounds, the sounds, the music, everything still waiting for release and
    //! the sound engine.
    ~CSoundManager() override;

    //! Per-frame work: follows the music source, updates the music and the sounds, triggers and
    //! removes queued sounds, runs the release pass and saves changed options.
    void OnUpdate(unsigned int elapsedMs) override;

    //! Keeps the pack definition, creates the sound engine, registers with the device, loads the
    //! options (writing the defaults on first run) and initialises the engine. Every operation
    //! marked "asserts" below stops at the assertion "m_initialized" before Init.
    virtual void Init(ISoundPackDef* packDef);

    //! Loads the track when it is not the loaded one and plays it. The music enabled flag is not
    //! looked at.
    virtual void PlayMusic(unsigned int index, bool loop);
    virtual void PlayMusic(bool loop);
    virtual void PauseMusic();
    virtual void ResumeMusic();
    virtual void StopMusic();

    // The operations below assert, and those on one sound do nothing when it is not loaded (or its
    // id is not below the sound count).
    virtual void SetSoundNeeded(unsigned int id, bool needed);
    //! Plays the sound once the delay has been counted off by the frames.
    virtual void QueueSound(unsigned int id, int delayMs, bool loop, bool managed);
    virtual bool IsAnySoundQueued();
    //! Only while sound is enabled.
    virtual void PlaySound(unsigned int id, bool loop);
    virtual void ResumeSound(unsigned int id);
    virtual void StopAllSounds();
    virtual void RewindAllSounds();
    virtual void PauseAllPlayingSounds();
    virtual void ResumeAllPausedSounds();
    virtual void StopSound(unsigned int id);
    virtual void PauseSound(unsigned int id);
    //! Takes effect at the next RefreshSounds or PlayMusic.
    virtual void SetCurrentMusic(int index);
    //! Loads what is needed and missing, releases what is loaded and not needed, and swaps the
    //! music when the current index changed.
    virtual void RefreshSounds();
    virtual void SetSoundPitch(unsigned int id, float pitch);
    virtual void SetSoundPosition(unsigned int id, const irr::core::vector3d<float>& position);
    //! The sound's own volume.
    virtual void SetSoundVolume(unsigned int id, float volume);
    virtual void SetListenerOrientation(const irr::core::vector3d<float>& at, const irr::core::vector3d<float>& up);

    // Options; a change is saved at the end of the frame.
    virtual void SetSoundEnabled(bool enabled);
    virtual void SetMusicEnabled(bool enabled);
    virtual void SetMasterSoundVolume(float volume);
    //! Also sets the loaded music's volume by the music source.
    virtual void SetMasterMusicVolume(float volume);
    //! Ignored for a group outside 0 … group count − 1.
    virtual void SetSoundGroupVolume(int group, float volume);
    virtual bool IsSoundEnabled();
    virtual bool IsMusicEnabled();
    virtual float GetMasterSoundVolume();
    virtual float GetMasterMusicVolume();
    //! 0 for a group outside the range.
    virtual float GetSoundGroupVolume(int group);

    //! 0 playing, 1 paused, 2 stopped, 3 stopping; SOUND_NOT_LOADED when not loaded.
    virtual int GetSoundStatus(unsigned int id);
    virtual int GetMusicStatus();
    //! Whether the device's music player plays; polled at most once a second.
    virtual bool GetIPodMusicPlaying();
    virtual void SetMusicSource(MUSICSOURCE source);
    virtual MUSICSOURCE GetMusicSource();
    //! Seconds; 0 when not loaded.
    virtual float GetAudioLength(unsigned int id);

    //! Pauses the sounds and the music and suspends the engine.
    void OnInterrupt() override;
    //! Resumes the engine; sounds and music stay paused for the game to resume.
    void OnResume() override;

    void SetInitialValues() override;
    //! Sound enabled (1 byte), music enabled (1 byte), master sound and music volumes (4 bytes
    //! each), one volume per sound group (4 bytes each).
    void InitializeStoreable() override;
    irr::core::string<char> GetFileName() override;

    virtual void UnloadAllSounds();
    virtual void LoadAllSounds();
    //! Recomputes every loaded sound's gain from the current volumes.
    virtual void UpdateAllSoundsVolume();
    virtual void LoadSound(unsigned int id);
    //! Stops the sound and hands it to the release pass.
    virtual void ReleaseSound(unsigned int id);
    virtual void ReleaseMusic();
    virtual void LoadMusic();

    //! The loaded sound, or null.
    ISound* GetSound(unsigned int id);
    IMusic* GetMusic() { return m_music; }
    CIPhoneSoundEngine* GetSoundEngine() { return m_soundEngine; }

    //! The reader of the device music player's state, made on the first query of a device with
    //! a music player (OS 3.0 or later); null before.
    CMediaPlayerStateGetter* GetDevicePlayerStateGetter() const { return m_devicePlayerStateGetter; }

private:
    bool IsLoaded(unsigned int id) const;
    //! Calls the operation on every loaded sound, in id order.
    void ForEachLoadedSound(void (ISound::*operation)());
    void RemoveQueuedSound(irr::u32 index);
    void ApplyMusicSourceVolume();
    void SanitizeLoadedOptions();

    unsigned int m_lastPollTime;
    unsigned int m_devicePlayerPlaying;
    CMediaPlayerStateGetter* m_devicePlayerStateGetter;
    bool m_initialized;
    irr::u8* m_needed;
    irr::u8* m_loaded;
    int m_loadedMusic;
    int m_currentMusic;
    MUSICSOURCE m_musicSource;
    // Saved as single bytes (0 or 1).
    irr::u8 m_soundEnabled;
    irr::u8 m_musicEnabled;
    float m_masterSoundVolume;
    float m_masterMusicVolume;
    bool m_settingsChanged;
    IMusic* m_music;
    ISound** m_sounds;
    ISoundPackDef* m_packDef;
    CIPhoneSoundEngine* m_soundEngine;
    irr::core::array<CQueuedSound*> m_queuedSounds;
    float* m_groupVolumes;
    //! Sizes of the arrays, taken when they were made.
    unsigned int m_soundCount;
    int m_groupCount;
};
