/*
 * Wraps a media library whose calls start with MP_. The constructor starts the library, creates
 * one player controller and one song query, and loads the saved song list; the destructor releases
 * them in reverse order and shuts the library down. Filters attach to the current query. While
 * m_collectionIndex is -1, the group count, names and ids come from that query; otherwise the
 * library's no-query calls supply them. SetPlaylist or Prepare then hand songs to the player.
 * Play, Pause, Stop and Skip each refresh the cached playback state afterwards.
 */
#include "CMediaPlayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

CMediaPlayer::CMediaPlayer()
    : m_collectionIndex(-1), m_playlist(nullptr), m_player(0), m_query(0), m_playing(false), m_songsFound(false),
      m_mainQueryType(MPQT_SONGS), m_playbackState(0)
{
    MP_Initialize();
    m_player = MP_CreateMusicPlayerController(1);
    m_query = MP_createQuery(MPQT_SONGS);
    m_playlist = new CMediaPlayerList();
}

CMediaPlayer::~CMediaPlayer()
{
    delete m_playlist;
    m_playlist = nullptr;
    MP_ReleaseMediaObject(m_query);
    MP_ReleaseMediaObject(m_player);
    MP_ShutDown();
}

// Filters added before this belong to the released query. Their handles no longer act on the new
// one.
void CMediaPlayer::Reset(MPQT type)
{
    MP_ReleaseMediaObject(m_query);
    m_query = MP_createQuery(type);
}

// The returned handle is what RemoveFilter takes; RemoveFilter also releases it, so it must not be
// used afterwards.
int CMediaPlayer::AddFilter(int property, const char* value, int comparison)
{
    const int filter = MP_CreateFilter(property, value, comparison);
    MP_AddFilter(m_query, filter);
    return filter;
}

void CMediaPlayer::RemoveFilter(int filter)
{
    MP_RemoveFilter(m_query, filter);
    MP_ReleaseMediaObject(filter);
}

int CMediaPlayer::GetNumberOfGroups()
{
    // The same m_collectionIndex test picks the source in GetGroupName and GetGroupId, so a count
    // and the indices used with it stay consistent.
    return m_collectionIndex == -1 ? MP_GetCollectionSize(m_query) : MP_GetCollectionSizeNoQuery();
}

int CMediaPlayer::GetGroupName(int index, char* out)
{
    return m_collectionIndex == -1 ? MP_GetCollectionItem(m_query, index, out)
                                   : MP_GetCollectionItemNoQuery(index, out);
}

long long CMediaPlayer::GetGroupId(int index)
{
    return m_collectionIndex == -1 ? MP_GetCollectionItemId(m_query, index) : MP_GetCollectionItemIdNoQuery(index);
}

void CMediaPlayer::Prepare(int index)
{
    // Only playlist and artist query types pass the index to the player; any other type does
    // nothing.
    if (m_mainQueryType == MPQT_PLAYLISTS)
        MP_SetPlaylist(m_player, index);
    else if (m_mainQueryType == MPQT_ARTISTS)
        MP_SetArtist(m_player, index);
}

void CMediaPlayer::Prepare()
{
    MP_SetQueueWithQuery(m_player, m_query);
}

void CMediaPlayer::SetPlaylist()
{
    MP_ReleaseMediaObject(m_query);
    m_query = MP_createQuery(MPQT_SONGS);
    m_mainQueryType = MPQT_SONGS;

    // Ids come from a fresh, unfiltered song query. For saved ids {5, 9} and query ids [3, 5, 9],
    // the player gets indices [1, 2] and m_songsFound becomes true.
    const int count = GetNumberOfGroups();
    std::vector<int> indices;
    const std::vector<CSong>& saved = m_playlist->m_songs;
    for (int i = 0; i < count; ++i)
    {
        const long long id = GetGroupId(i);
        const bool wanted =
            std::any_of(saved.begin(), saved.end(),
                        [id](const CSong& song) { return static_cast<long long>(song.m_id) == id && id > 0; });
        if (wanted)
            indices.push_back(i);
    }
    m_songsFound = !indices.empty();
    MP_SetPlaylistWithIndices(m_player, indices.data(), static_cast<int>(indices.size()));
    std::printf("%d songs were added to the playlist\n", static_cast<int>(indices.size()));
}

void CMediaPlayer::ReadState()
{
    m_playbackState = MP_GetPlaybackState(m_player);
    // m_playing is true only for state 1; every other state counts as not playing.
    m_playing = m_playbackState == 1;
}

void CMediaPlayer::Play()
{
    MP_Play(m_player);
    ReadState();
}

void CMediaPlayer::Pause()
{
    MP_Pause(m_player);
    ReadState();
}

void CMediaPlayer::Stop()
{
    MP_Stop(m_player);
    ReadState();
}

void CMediaPlayer::Skip(MP_CONTROL mode)
{
    const int result = MP_Skip(m_player, mode);
    std::printf("CMediaPlayer::Skip(int mode)                        res = %i\n", result);
    ReadState();
}

int CMediaPlayer::GetPlayerState()
{
    return MP_GetPlayerState();
}

int CMediaPlayer::GetCurrentPlayingName(char* out)
{
    return MP_GetPlayingItemName(m_player, out);
}

// Shuts the library down but leaves the query and player for the destructor to release.
void CMediaPlayer::ShutDown()
{
    MP_ShutDown();
}
