// CMediaPlayer: the framework's bridge to the device's music library and music player: browses the
// library through one media query (songs, artists, playlists …) with filters, fills and controls
// the device player's queue, and keeps the user's saved playlist. Made on the first frame and
// handed out by the device.
//
// The sound engine stops the device player through it when the game's own music is on; the sound
// manager reads the player's state with GetPlayerState (CMediaPlayerStateGetter).
#pragma once

#include "CMediaPlayerList.h"
#include "CSingleton.h"
#include "MediaPlayerBridge.h"

class CMediaPlayer : public CSingleton<CMediaPlayer>
{
public:
    //! Starts the bridge with the device's music player and a songs query; loads the playlist.
    CMediaPlayer();
    ~CMediaPlayer() override;
    CMediaPlayer(const CMediaPlayer&) = delete;
    CMediaPlayer& operator=(const CMediaPlayer&) = delete;

    void SetMainQueryType(MPQT type) { m_mainQueryType = type; }
    //! A new query of that type in place of the current one; the main query type stays.
    void Reset(MPQT type);

    //! A filter of the current query; returns its handle.
    int AddFilter(int property, const char* value, int comparison);
    void RemoveFilter(int filter);

    // Read the current query, or the current list when m_collectionIndex is not -1. Count first:
    // counting makes the list that names and ids are read from.
    int GetNumberOfGroups();
    int GetGroupName(int index, char* out);
    long long GetGroupId(int index);

    //! Narrows the current list to playlist or artist index (by the main query type).
    void Prepare(int index);
    //! The player's queue becomes the current query.
    void Prepare();
    //! The player's queue becomes the saved songs the library still holds, in the library's order.
    void SetPlaylist();

    void Play();
    void Pause();
    void Stop();
    void Skip(MP_CONTROL mode);

    bool IsPlaying() const { return m_playing; }
    bool GetSongsFound() const { return m_songsFound; }
    int GetPlaybackState() const { return m_playbackState; }

    //! The device player's state, without a player object.
    static int GetPlayerState();
    //! "<artist> - <title>" of the now-playing item into out (255 bytes); the byte count.
    int GetCurrentPlayingName(char* out);
    //! Releases every platform object of the bridge.
    static void ShutDown();

    //! -1: the list operations work on the current query; other values: on the current list.
    int m_collectionIndex;
    //! The user's saved playlist; owned.
    CMediaPlayerList* m_playlist;

private:
    void ReadState();

    int m_player;
    int m_query;
    bool m_playing;
    bool m_songsFound;
    MPQT m_mainQueryType;
    int m_playbackState;
};
