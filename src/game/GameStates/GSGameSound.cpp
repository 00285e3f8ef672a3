// The play state's music, voices, ambient cross-fade and the random calls of the spot's animals.
#include "GameStates/GSGame.h"

#include "AnglecrestGame.h"
#include "GlobalServices.h"

#include "MathUtil.h"
#include "data/WorldTables.h"

#include <algorithm>
#include <cmath>

namespace
{
const int kSetCount = 3;
const int kTracksPerSet = 5;
// The calm variant of every track; its action variant is the next music id.
const int kBgmMusicId[kSetCount][kTracksPerSet] = {{0, 2, 4, 6, 8}, {12, 14, 16, 18, 20}, {22, 24, 26, 28, 30}};
// The music set of each location.
const int kBgmDefaultByLocation[] = {1, 0, 2, 1, 0};
// Splashes, drag, cast loop, reel, tension, bubbles, pause and progress jingle, in marking order.
const unsigned int kPlaySounds[] = {51, 52, 53, 20, 19, 21, 9, 50, 26, 6, 7, 8, 39, 46};
const int kMusicStopped = 2;
const unsigned int kFadeMs = 1000;
// Spot sounds: a new one every 5 to 10 s, starting 200 ms after it is queued, 3 units away.
const int kSpotDelayMin = 5000;
const int kSpotDelayMax = 10000;
const int kSpotSoundStart = 200;
const float kSpotSoundDistance = 3.f;

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

// The settings hold the set as a plain int: one from a damaged file counts as set 0.
int MusicSet()
{
    const AnglecrestGame* game = Game();
    const int set = game ? game->m_settings.m_musicChoice : 0;
    return set >= 0 && set < kSetCount ? set : 0;
}

// The music source setting: 0 while the game plays its own music, 1 with the device's library.
int MusicSourceSetting()
{
    const AnglecrestGame* game = Game();
    return game ? game->m_settings.m_musicTrack : 0;
}

void SetVolume(IGame* game, int id, float volume)
{
    if (id >= 0)
        game->SetSoundVolume(static_cast<unsigned int>(id), volume);
}
} // namespace

int GSGame::CurrentMusicId() const
{
    const int track = ((m_bgmTrack % kTracksPerSet) + kTracksPerSet) % kTracksPerSet;
    return kBgmMusicId[MusicSet()][track] + (m_bgmAction ? 1 : 0);
}

void GSGame::SetSoundsNeeded(bool needed)
{
    AnglecrestGame* game = Game();
    if (!game)
        return;
    for (unsigned int id : kPlaySounds)
        game->SetSoundNeeded(id, needed);
    for (int id : {m_ambientUnderId, m_ambientUpId})
        if (id >= 0)
            game->SetSoundNeeded(static_cast<unsigned int>(id), needed);
    game->RefreshSounds();
}

void GSGame::StartMusic()
{
    AnglecrestGame* game = Game();
    if (!game)
        return;
    const bool known = m_location >= 0 && m_location < static_cast<int>(sizeof(kBgmDefaultByLocation) / sizeof(int));
    game->m_settings.m_musicChoice = known ? kBgmDefaultByLocation[m_location] : 0;
    game->m_settings.Save();
    m_bgmTrack = getRand(0, kTracksPerSet - 1);
    RefreshBGM();
}

void GSGame::WatchMusic()
{
    AnglecrestGame* game = Game();
    if (!game || MusicSourceSetting() != 0)
        return;
    if (m_bgmWatchEnd && game->GetMusicStatus() == kMusicStopped)
    {
        m_bgmWatchEnd = false;
        SetNextBGM();
    }
    if (!m_bgmWatchEnd && !m_bgmEnabled)
        game->StopMusic();
}

void GSGame::RefreshBGM()
{
    if (m_bgmEnabled)
        if (AnglecrestGame* game = Game())
            game->PlayMusic(static_cast<unsigned int>(CurrentMusicId()), true);
}

void GSGame::BGMGoAction(bool action)
{
    if (m_bgmAction == action)
        return;
    m_bgmAction = action;
    RefreshBGM();
}

void GSGame::SetPrevBGM()
{
    m_bgmTrack = (m_bgmTrack + kTracksPerSet - 1) % kTracksPerSet;
    RefreshBGM();
}

void GSGame::SetNextBGM()
{
    m_bgmTrack = (m_bgmTrack + 1) % kTracksPerSet;
    RefreshBGM();
}

void GSGame::PlayJingle(int musicId)
{
    m_bgmWatchEnd = true;
    if (m_bgmEnabled && musicId >= 0)
        if (AnglecrestGame* game = Game())
            game->PlayMusic(static_cast<unsigned int>(musicId), false);
}

void GSGame::PlayVFX(int sound, bool replace)
{
    AnglecrestGame* game = Game();
    if (!game || sound < 0)
        return;
    // One voice at a time: a new one waits for nothing, it is dropped or replaces the last.
    if (m_lastVfx >= 0 && game->IsAnySoundQueued())
    {
        if (!replace)
            return;
        game->StopSound(static_cast<unsigned int>(m_lastVfx));
    }
    m_lastVfx = sound;
    game->QueueSound(static_cast<unsigned int>(sound), 0, false, true);
}

void GSGame::UpdateAmbientFade(IGame* game, bool under, unsigned int dt)
{
    const int fadingIn = under ? m_ambientUnderId : m_ambientUpId;
    const int fadingOut = under ? m_ambientUpId : m_ambientUnderId;
    if (m_ambientFadeTime < kFadeMs)
    {
        m_ambientFadeTime += dt;
        const float t = static_cast<float>(std::min(m_ambientFadeTime, kFadeMs)) / kFadeMs;
        SetVolume(game, fadingIn, t);
        SetVolume(game, fadingOut, 1.f - t);
        return;
    }
    if (fadingOut >= 0)
        game->StopSound(static_cast<unsigned int>(fadingOut));
    SetVolume(game, fadingIn, 1.f);
}

void GSGame::UpdateSpotSounds(IGame* game, unsigned int dt)
{
    if (!m_spotInfo)
        return;
    const int count = std::min<int>(m_spotInfo->randomSoundCount, MAX_RANDOM_SOUNDS);
    if (count <= 0)
        return;
    m_spotSoundTimer += dt;
    if (m_spotSoundTimer <= m_spotSoundDelay)
        return;
    m_spotSoundTimer -= m_spotSoundDelay;
    m_spotSoundDelay = static_cast<unsigned int>(getRand(kSpotDelayMin, kSpotDelayMax));
    int index = getRand(0, count - 1);
    // Never the same call twice in a row (a spot with one call repeats it).
    if (index == m_lastSpotSound)
        index = (index + 1) % count;
    m_lastSpotSound = index;
    const int id = m_spotInfo->randomSounds[index];
    if (id < 0)
        return;
    game->QueueSound(static_cast<unsigned int>(id), kSpotSoundStart, false, true);
    const float angle = static_cast<float>(getRand(0, 359)) * irr::core::DEGTORAD;
    game->SetSoundPosition(
        static_cast<unsigned int>(id),
        irr::core::vector3df(kSpotSoundDistance * std::cos(angle), 0.f, kSpotSoundDistance * std::sin(angle)));
}
