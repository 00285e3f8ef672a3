/*
 * Runs the game's audio. It owns one sound object per pack id, the current music track, the
 * delayed queued sounds, and the user's sound settings, which are saved to a file. Init sizes the
 * per-id arrays from the pack definition, registers for interruptions and updates, then loads and
 * checks the settings. Every per-id call goes through IsLoaded, so ids that are out of range or
 * not loaded are ignored. OnUpdate runs each frame: it switches the music source between game and
 * device player from a polled state, updates streams, counts down queued sounds and saves changed
 * settings. Game music is muted while the device player is the source.
 */
#include "CSoundManager.h"

#include "CAdpcmMusic.h"
#include "CIPhoneSoundEngine.h"
#include "CMediaPlayerStateGetter.h"
#include "CMSWavStreamedSound.h"
#include "CMusic.h"
#include "CQueuedSound.h"
#include "CSoundMpc.h"
#include "CSoundOgg.h"
#include "CSoundWav.h"
#include "Device.h"
#include "GlobalServices.h"
#include "IGame.h"
#include "ISoundPackDef.h"

#include "host/AudioSession.h"
#include "host/MusicPlayer.h"

#include <AL/al.h>

#include <cmath>
#include <cstdio>

namespace
{
// This category code is passed to the engine on every Resume this manager makes.
const unsigned long kAmbient = host::fourCharCode("ambi");

bool DeviceHasPlayer()
{
    // The device player counts as present only on OS version 3.0 or later.
    return GGetOSVersionAsFloat() >= 3.0f;
}

float SaneVolume(float volume)
{
    // Non-finite values become 1 and negative values 0; values above 1 are kept. For example, -0.5
    // becomes 0 and 2.0 stays 2.0.
    if (!std::isfinite(volume))
        return 1.0f;
    return volume < 0.0f ? 0.0f : volume;
}
} // namespace

CSoundManager::CSoundManager()
    : m_lastPollTime(0), m_devicePlayerPlaying(1), m_devicePlayerStateGetter(nullptr), m_initialized(false),
      m_needed(nullptr), m_loaded(nullptr), m_loadedMusic(-1), m_currentMusic(-1), m_musicSource(MUSICSOURCE_GAME),
      m_soundEnabled(1), m_musicEnabled(1), m_masterSoundVolume(1.0f), m_masterMusicVolume(1.0f),
      m_settingsChanged(false), m_music(nullptr), m_sounds(nullptr), m_packDef(nullptr), m_soundEngine(nullptr),
      m_groupVolumes(nullptr), m_soundCount(0), m_groupCount(0)
{
    // These statics let sounds and queued sounds reach this manager. The destructor clears them
    // only if they still point here.
    ISound::s_manager = this;
    CQueuedSound::s_manager = this;
    m_musicSource = DeviceHasPlayer() ? MUSICSOURCE_DEVICE_PLAYER : MUSICSOURCE_GAME;
    m_lastPollTime = GetCurrentTimeMiliseconds() + 4000;
    // The device player counts as playing until a poll replaces this value.
    m_devicePlayerPlaying = 1;
}

CSoundManager::~CSoundManager()
{
    // Queued sounds first: a managed one still releases its sound through the manager.
    while (!m_queuedSounds.empty())
        RemoveQueuedSound(m_queuedSounds.size() - 1);
    // Sounds are deleted directly here, unlike ReleaseSound, which calls Release.
    for (unsigned int id = 0; id < m_soundCount; ++id)
        delete m_sounds[id];
    delete m_music;
    IReleaseable::DeleteAll();
    delete m_soundEngine;
    delete[] m_sounds;
    delete[] m_needed;
    delete[] m_loaded;
    delete[] m_groupVolumes;
    // Joins a reader that still runs.
    delete m_devicePlayerStateGetter;
    if (ISound::s_manager == this)
        ISound::s_manager = nullptr;
    if (CQueuedSound::s_manager == this)
        CQueuedSound::s_manager = nullptr;
}

void CSoundManager::Init(ISoundPackDef* packDef)
{
    IRR_ASSERT(packDef);
    m_packDef = packDef;
    m_soundEngine = new CIPhoneSoundEngine(packDef);
    m_soundCount = packDef->GetSoundCount();
    // The arrays are zero-filled, so no id starts needed or loaded and every slot is null.
    m_loaded = new irr::u8[m_soundCount]();
    m_needed = new irr::u8[m_soundCount]();
    m_sounds = new ISound*[m_soundCount]();
    m_initialized = true;
    if (Device::s_instance)
    {
        Device::s_instance->AddInterruptionListener(this);
        Device::s_instance->AddUpdateable(this);
    }
    // InitializeStoreable sizes the group volumes from m_packDef, which is why m_packDef is set
    // first.
    IStoreable::Load();
    SanitizeLoadedOptions();
    m_loadedMusic = -1;
    m_currentMusic = -1;
    m_soundEngine->Init();
}

void CSoundManager::SanitizeLoadedOptions()
{
    // The file is outside data: flags are 0 or 1 and volumes finite and not negative.
    m_soundEnabled = m_soundEnabled ? 1 : 0;
    m_musicEnabled = m_musicEnabled ? 1 : 0;
    m_masterSoundVolume = SaneVolume(m_masterSoundVolume);
    m_masterMusicVolume = SaneVolume(m_masterMusicVolume);
    for (int g = 0; g < m_groupCount; ++g)
        m_groupVolumes[g] = SaneVolume(m_groupVolumes[g]);
}

bool CSoundManager::IsLoaded(unsigned int id) const
{
    // The range check comes first, so the arrays are never read past m_soundCount. Both the flag
    // and the pointer must be set.
    return id < m_soundCount && m_loaded[id] && m_sounds[id];
}

ISound* CSoundManager::GetSound(unsigned int id)
{
    return IsLoaded(id) ? m_sounds[id] : nullptr;
}

void CSoundManager::OnUpdate(unsigned int elapsedMs)
{
    switch (GetMusicSource())
    {
    case MUSICSOURCE_GAME:
        if (GetIPodMusicPlaying())
        {
            std::printf("iPod music started playing!\n");
            SetMusicSource(MUSICSOURCE_DEVICE_PLAYER);
        }
        break;
    case MUSICSOURCE_DEVICE_PLAYER:
        // Without a device player this case never switches back to game music.
        if (DeviceHasPlayer() && !GetIPodMusicPlaying())
        {
            std::printf("iPod music stopped playing!\n");
            SetMusicSource(MUSICSOURCE_GAME);
        }
        break;
    case MUSICSOURCE_NONE:
        // A source of none resolves on the next update to whichever source the poll indicates.
        SetMusicSource(GetIPodMusicPlaying() ? MUSICSOURCE_DEVICE_PLAYER : MUSICSOURCE_GAME);
        break;
    }

    if (m_music)
        m_music->Update();
    // The players of the user's music stream on the engine's context too.
    host::MusicPlayer::device().update();
    host::MusicPlayer::application().update();
    ForEachLoadedSound(&ISound::Update);

    // i advances only when an entry stays, so after a removal the same index holds the next entry.
    for (irr::u32 i = 0; i < m_queuedSounds.size();)
    {
        CQueuedSound* queued = m_queuedSounds[i];
        if (!queued->IsTriggered())
        {
            if (queued->CountDown(elapsedMs))
                queued->Trigger();
            ++i;
        }
        else if (queued->IsManaged() && !queued->GetSoundStatus())
        {
            ++i;
        }
        else
        {
            RemoveQueuedSound(i);
        }
    }

    IReleaseable::Update2();

    // Several setter calls within one frame lead to a single save.
    if (m_settingsChanged)
    {
        IStoreable::Save();
        m_settingsChanged = false;
    }
}

void CSoundManager::RemoveQueuedSound(irr::u32 index)
{
    CQueuedSound* queued = m_queuedSounds[index];
    // The entry leaves the list before deletion, because a managed sound's destructor calls back
    // into SetSoundNeeded and ReleaseSound.
    m_queuedSounds.erase(index);
    delete queued;
}

void CSoundManager::PlayMusic(unsigned int index, bool loop)
{
    // A new index reloads the track; the same index only replays the one already loaded.
    if (static_cast<int>(index) != m_currentMusic)
        SetCurrentMusic(static_cast<int>(index));
    if (static_cast<int>(index) != m_loadedMusic)
    {
        ReleaseMusic();
        LoadMusic();
    }
    if (m_music)
        m_music->Play(loop);
}

void CSoundManager::PlayMusic(bool loop)
{
    if (m_music)
        m_music->Play(loop);
}

void CSoundManager::PauseMusic()
{
    if (m_music)
        m_music->Pause();
}

void CSoundManager::ResumeMusic()
{
    if (m_music)
        m_music->Resume();
}

void CSoundManager::StopMusic()
{
    if (m_music)
        m_music->Stop();
}

void CSoundManager::SetSoundNeeded(unsigned int id, bool needed)
{
    IRR_ASSERT(m_initialized);
    // This only marks the id; RefreshSounds does the loading or releasing.
    if (id < m_soundCount)
        m_needed[id] = needed ? 1 : 0;
}

void CSoundManager::QueueSound(unsigned int id, int delayMs, bool loop, bool managed)
{
    IRR_ASSERT(m_initialized);
    // The manager owns the queued sound until RemoveQueuedSound deletes it; a managed one loads
    // its sound right away.
    m_queuedSounds.push_back(new CQueuedSound(id, delayMs, loop, managed));
}

bool CSoundManager::IsAnySoundQueued()
{
    return !m_queuedSounds.empty();
}

void CSoundManager::PlaySound(unsigned int id, bool loop)
{
    IRR_ASSERT(m_initialized);
    // Disabled sound blocks only new plays; resume, pause and stop still act on loaded sounds.
    if (m_soundEnabled && IsLoaded(id))
        m_sounds[id]->Play(loop);
}

void CSoundManager::ResumeSound(unsigned int id)
{
    IRR_ASSERT(m_initialized);
    if (IsLoaded(id))
        m_sounds[id]->Resume();
}

void CSoundManager::StopAllSounds()
{
    IRR_ASSERT(m_initialized);
    ForEachLoadedSound(&ISound::Stop);
}

void CSoundManager::RewindAllSounds()
{
    IRR_ASSERT(m_initialized);
    ForEachLoadedSound(&ISound::Rewind);
}

void CSoundManager::PauseAllPlayingSounds()
{
    IRR_ASSERT(m_initialized);
    ForEachLoadedSound(&ISound::Pause);
}

void CSoundManager::ResumeAllPausedSounds()
{
    IRR_ASSERT(m_initialized);
    ForEachLoadedSound(&ISound::Resume);
}

void CSoundManager::StopSound(unsigned int id)
{
    IRR_ASSERT(m_initialized);
    if (IsLoaded(id))
        m_sounds[id]->Stop();
}

void CSoundManager::PauseSound(unsigned int id)
{
    IRR_ASSERT(m_initialized);
    if (IsLoaded(id))
        m_sounds[id]->Pause();
}

void CSoundManager::SetCurrentMusic(int index)
{
    IRR_ASSERT(m_initialized);
    m_currentMusic = index;
}

void CSoundManager::RefreshSounds()
{
    IRR_ASSERT(m_initialized);
    for (unsigned int id = 0; id < m_soundCount; ++id)
    {
        // Each sound is loaded or released so that it matches its needed flag.
        if (!m_needed[id] && m_loaded[id])
            ReleaseSound(id);
        else if (m_needed[id] && !m_loaded[id])
            LoadSound(id);
    }
    // The music reloads only when the current index differs from the loaded one; a current index
    // of -1 just releases it.
    if (m_loadedMusic != m_currentMusic)
    {
        ReleaseMusic();
        if (m_currentMusic >= 0)
            LoadMusic();
    }
}

void CSoundManager::SetSoundPitch(unsigned int id, float pitch)
{
    IRR_ASSERT(m_initialized);
    if (IsLoaded(id))
        m_sounds[id]->SetPitch(pitch);
}

void CSoundManager::SetSoundPosition(unsigned int id, const irr::core::vector3d<float>& position)
{
    IRR_ASSERT(m_initialized);
    if (IsLoaded(id))
        m_sounds[id]->SetPosition(position);
}

void CSoundManager::SetSoundVolume(unsigned int id, float volume)
{
    IRR_ASSERT(m_initialized);
    if (IsLoaded(id))
        m_sounds[id]->SetVolume(volume);
}

void CSoundManager::SetListenerOrientation(const irr::core::vector3d<float>& at, const irr::core::vector3d<float>& up)
{
    IRR_ASSERT(m_initialized);
    const ALfloat orientation[6] = {at.X, at.Y, at.Z, up.X, up.Y, up.Z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void CSoundManager::SetSoundEnabled(bool enabled)
{
    IRR_ASSERT(m_initialized);
    // The stored byte is compared as a bool, so settings are marked changed only on a real change.
    if ((m_soundEnabled != 0) == enabled)
        return;
    m_soundEnabled = enabled ? 1 : 0;
    m_settingsChanged = true;
}

void CSoundManager::SetMusicEnabled(bool enabled)
{
    IRR_ASSERT(m_initialized);
    if ((m_musicEnabled != 0) == enabled)
        return;
    m_musicEnabled = enabled ? 1 : 0;
    m_settingsChanged = true;
}

void CSoundManager::SetMasterSoundVolume(float volume)
{
    IRR_ASSERT(m_initialized);
    // An unchanged value returns early, so sound volumes are not pushed again.
    if (volume == m_masterSoundVolume)
        return;
    m_masterSoundVolume = volume;
    m_settingsChanged = true;
    UpdateAllSoundsVolume();
}

void CSoundManager::SetMasterMusicVolume(float volume)
{
    IRR_ASSERT(m_initialized);
    if (volume != m_masterMusicVolume)
    {
        m_masterMusicVolume = volume;
        m_settingsChanged = true;
    }
    // Unlike the sound volume, this applies even when unchanged; LoadMusic relies on that to set a
    // new track's volume.
    ApplyMusicSourceVolume();
}

void CSoundManager::ApplyMusicSourceVolume()
{
    // The music volume is the user's music's too.
    host::MusicPlayer::device().setVolume(m_masterMusicVolume);
    host::MusicPlayer::application().setVolume(m_masterMusicVolume);
    if (m_music)
        m_music->SetVolume(m_musicSource == MUSICSOURCE_GAME ? m_masterMusicVolume : 0.0f);
}

void CSoundManager::SetSoundGroupVolume(int group, float volume)
{
    IRR_ASSERT(m_initialized);
    // A group out of range, or an unchanged volume, is ignored.
    if (group < 0 || group >= m_groupCount || m_groupVolumes[group] == volume)
        return;
    m_groupVolumes[group] = volume;
    m_settingsChanged = true;
    UpdateAllSoundsVolume();
}

bool CSoundManager::IsSoundEnabled()
{
    return m_soundEnabled != 0;
}

bool CSoundManager::IsMusicEnabled()
{
    return m_musicEnabled != 0;
}

float CSoundManager::GetMasterSoundVolume()
{
    return m_masterSoundVolume;
}

float CSoundManager::GetMasterMusicVolume()
{
    return m_masterMusicVolume;
}

float CSoundManager::GetSoundGroupVolume(int group)
{
    // A group out of range reads as 0.
    if (group < 0 || group >= m_groupCount)
        return 0.0f;
    return m_groupVolumes[group];
}

int CSoundManager::GetSoundStatus(unsigned int id)
{
    IRR_ASSERT(m_initialized);
    return IsLoaded(id) ? m_sounds[id]->GetState() : SOUND_NOT_LOADED;
}

int CSoundManager::GetMusicStatus()
{
    return m_music ? m_music->GetState() : SOUND_NOT_LOADED;
}

bool CSoundManager::GetIPodMusicPlaying()
{
    if (!DeviceHasPlayer())
        return false;
    // The getter is created on first use.
    if (!m_devicePlayerStateGetter)
        m_devicePlayerStateGetter = new CMediaPlayerStateGetter();
    const unsigned int now = GetCurrentTimeMiliseconds();
    // The state is polled at most once per second; between polls the cached value is returned. The
    // getter hands back the value from its previous background read, so each answer lags one poll.
    if (now - m_lastPollTime > 1000u)
    {
        m_lastPollTime = now;
        m_devicePlayerPlaying = static_cast<unsigned int>(m_devicePlayerStateGetter->GetState());
    }
    return m_devicePlayerPlaying != 0;
}

void CSoundManager::SetMusicSource(MUSICSOURCE source)
{
    m_musicSource = source;
    // A source of none is only recorded; the engine and volumes are left unchanged.
    if (source == MUSICSOURCE_NONE)
        return;
    if (m_soundEngine)
    {
        // Any other source suspends and resumes the engine, then reapplies the music volumes for
        // the new source.
        m_soundEngine->Suspend();
        m_soundEngine->Resume(kAmbient);
    }
    ApplyMusicSourceVolume();
}

MUSICSOURCE CSoundManager::GetMusicSource()
{
    return m_musicSource;
}

float CSoundManager::GetAudioLength(unsigned int id)
{
    IRR_ASSERT(m_initialized);
    return IsLoaded(id) ? m_sounds[id]->GetLength() : 0.0f;
}

void CSoundManager::OnInterrupt()
{
    std::printf("CSoundManager::Interrupt\n");
    // Before Init there is no engine to suspend.
    if (!m_initialized)
        return;
    PauseAllPlayingSounds();
    PauseMusic();
    m_soundEngine->Suspend();
}

void CSoundManager::OnResume()
{
    std::printf("CSoundManager::Resume\n");
    // Only the engine resumes here; sounds and music paused by OnInterrupt stay paused.
    if (m_initialized)
        m_soundEngine->Resume(kAmbient);
}

void CSoundManager::SetInitialValues()
{
    m_soundEnabled = 1;
    m_musicEnabled = 1;
    m_masterSoundVolume = 1.0f;
    m_masterMusicVolume = 1.0f;
    // Group volumes are reset only after InitializeStoreable has sized them; before that
    // m_groupCount is 0.
    for (int g = 0; g < m_groupCount; ++g)
        m_groupVolumes[g] = 1.0f;
}

void CSoundManager::InitializeStoreable()
{
    if (!m_groupVolumes)
    {
        const int count = m_packDef ? m_packDef->GetSoundGroupCount() : 0;
        m_groupCount = count > 0 ? count : 0;
        // At least one float is allocated, so the pointer is not null even with zero groups and
        // the guard above never allocates twice.
        m_groupVolumes = new float[m_groupCount > 0 ? m_groupCount : 1];
        for (int g = 0; g < m_groupCount; ++g)
            m_groupVolumes[g] = 1.0f;
    }
    static_assert(sizeof(float) == 4, "the settings file holds 4-byte floats");
    // The stored record is 1 + 1 + 4 + 4 bytes plus 4 per group; with 3 groups that is 22 bytes.
    AddMemToStorage(&m_soundEnabled, 1);
    AddMemToStorage(&m_musicEnabled, 1);
    AddMemToStorage(&m_masterSoundVolume, 4);
    AddMemToStorage(&m_masterMusicVolume, 4);
    AddMemToStorage(m_groupVolumes, 4 * m_groupCount);
}

irr::core::string<char> CSoundManager::GetFileName()
{
    // The manager is a base of the game object, whose name prefixes the framework's settings files.
    IGame* game = dynamic_cast<IGame*>(this);
    // A game named "X" gives "X_sound.cfg"; without a game object the name is "_sound.cfg".
    irr::core::string<char> name(game ? game->GetName().c_str() : "");
    name += "_sound.cfg";
    return name;
}

void CSoundManager::UnloadAllSounds()
{
    IRR_ASSERT(m_initialized);
}

void CSoundManager::LoadAllSounds()
{
    IRR_ASSERT(m_initialized);
}

void CSoundManager::UpdateAllSoundsVolume()
{
    IRR_ASSERT(m_initialized);
    for (unsigned int id = 0; id < m_soundCount; ++id)
        if (IsLoaded(id))
            m_sounds[id]->SetVolume(-1.0f);
}

void CSoundManager::ForEachLoadedSound(void (ISound::*operation)())
{
    for (unsigned int id = 0; id < m_soundCount; ++id)
        if (IsLoaded(id))
            (m_sounds[id]->*operation)();
}

void CSoundManager::LoadSound(unsigned int id)
{
    IRR_ASSERT(m_initialized);
    // A loaded id, or one out of range, is ignored.
    if (id >= m_soundCount || m_loaded[id])
        return;
    const char* name = m_packDef->GetSoundFileName(id);
    ISound* sound = nullptr;
    switch (m_packDef->GetSoundType(id))
    {
    case 0:
        sound = new CSoundWav(name);
        break;
    case 1:
        sound = new CSoundOgg(name);
        break;
    case 2:
        sound = new CSoundMpc(name);
        break;
    case 3:
        sound = new CMSWavStreamedSound(name);
        break;
    default:
        std::printf("Unable to load sound: %s\n", name ? name : "(null)");
        // An unknown type leaves the slot empty, so RefreshSounds tries this id again while it
        // stays needed.
        return;
    }
    m_sounds[id] = sound;
    m_loaded[id] = 1;
    sound->SetVolume(-1.0f);
    sound->SetGroup(m_packDef->GetSoundGroup(id));
}

void CSoundManager::ReleaseSound(unsigned int id)
{
    IRR_ASSERT(m_initialized);
    if (!IsLoaded(id))
        return;
    ISound* sound = m_sounds[id];
    sound->Stop();
    sound->Release();
    // The slot is cleared after Release so no later call reaches the released sound.
    m_sounds[id] = nullptr;
    m_loaded[id] = 0;
}

void CSoundManager::ReleaseMusic()
{
    IRR_ASSERT(m_initialized);
    if (!m_music)
        return;
    m_music->Stop();
    m_music->Release();
    m_music = nullptr;
    // Resetting to -1 makes PlayMusic and RefreshSounds see a mismatch and load again.
    m_loadedMusic = -1;
}

void CSoundManager::LoadMusic()
{
    IRR_ASSERT(m_initialized);
    // An existing track must be released first; this call never replaces one.
    if (m_music)
        return;
    if (m_currentMusic >= 0 && static_cast<unsigned int>(m_currentMusic) < m_packDef->GetMusicCount())
    {
        const char* name = m_packDef->GetMusicFileName(static_cast<unsigned int>(m_currentMusic));
        switch (m_packDef->GetMusicType(static_cast<unsigned int>(m_currentMusic)))
        {
        case 0:
            m_music = new CMusic(name, false);
            break;
        case 1:
            m_music = new CAdpcmMusic(name);
            break;
        default:
            break;
        }
    }
    // This sets the new track's volume for the current music source.
    SetMasterMusicVolume(m_masterMusicVolume);
    // The index is recorded even when no track was created for it.
    m_loadedMusic = m_currentMusic;
}
