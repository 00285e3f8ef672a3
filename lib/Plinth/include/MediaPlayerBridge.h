// The flat layer over the device's music library and music players (host::MusicLibrary,
// host::MusicPlayer). Platform objects (player controllers, media queries, filter predicates) live
// in a table of 32 slots and are handed out as small integer handles, valid from 1 to 31.
//
// The layer also keeps a current list: the items or collections of the query counted last
// (MP_GetCollectionSize), or the items of the artist or playlist chosen last. Names and ids are
// read from it, so callers count before they read.
//
// Results: MP_OK, MP_FULL (table full, or no current list), MP_INVALID (bad handle or argument),
// MP_STOPPED (skip only: the player is stopped after the skip). Main thread only, except
// MP_GetPlayerState, which may be called from any thread.
#pragma once

//! Media query types.
enum MPQT : int
{
    MPQT_ALBUMS = 0,
    MPQT_ARTISTS = 1,
    MPQT_SONGS = 2,
    MPQT_PLAYLISTS = 3,
    MPQT_PODCASTS = 4,
    MPQT_AUDIOBOOKS = 5,
    MPQT_COMPILATIONS = 6,
    MPQT_COMPOSERS = 7,
    MPQT_GENRES = 8,
    //! A handle with no query behind it.
    MPQT_NONE = 9
};

//! Skip commands.
enum MP_CONTROL : int
{
    MP_NEXT = 1,
    MP_PREVIOUS = 2,
    MP_BEGINNING = 3
};

//! Filter properties.
enum MP_PROPERTY : int
{
    MP_PROPERTY_TITLE = 0,
    MP_PROPERTY_ARTIST = 1,
    MP_PROPERTY_ALBUM = 2
};

enum MP_RESULT : int
{
    MP_OK = 0,
    MP_FULL = -1,
    MP_INVALID = -2,
    MP_STOPPED = -3
};

//! Texts are copied into the caller's buffer as at most this many UTF-8 bytes and a zero byte.
const int MP_MAX_TEXT_BYTES = 255;
//! The now-playing text fits a 255-byte buffer: at most 254 bytes and a zero byte.
const int MP_MAX_PLAYING_NAME_BYTES = 254;

//! Empties the table; the next handle is searched from slot 1.
void MP_Initialize();
//! Releases every object of the table and the current list.
void MP_ShutDown();

//! 0: the application's own music player; 1: the device's music player. Repeat all is switched on.
int MP_CreateMusicPlayerController(int type);
int MP_createQuery(MPQT type);
//! An item property (MP_PROPERTY) that contains the value (comparison non-zero) or equals it.
int MP_CreateFilter(int property, const char* value, int comparison);
int MP_ReleaseMediaObject(int handle);

int MP_AddFilter(int query, int filter);
int MP_RemoveFilter(int query, int filter);

//! Makes the query's items (grouping by title) or collections the current list; their count.
int MP_GetCollectionSize(int query);
//! The count of the current list (0 without one).
int MP_GetCollectionSizeNoQuery();

//! The text of entry index of the current list by the query's grouping, into out (at least 256
//! bytes): "<index + 1>. <artist> - <title>" for songs, the album's or the artist's name, the
//! playlist's name. The number of bytes written without the zero byte.
int MP_GetCollectionItem(int query, int index, char* out);
//! The same as for songs, on the current list.
int MP_GetCollectionItemNoQuery(int index, char* out);

//! The persistent id of the item at index of the current list, for a query grouping by title.
long long MP_GetCollectionItemId(int query, int index);
long long MP_GetCollectionItemIdNoQuery(int index);

//! Narrows the current list to the items of the artist or playlist at index; the player's queue
//! is not touched.
int MP_SetArtist(int player, int index);
int MP_SetPlaylist(int player, int index);

//! The player's queue becomes the query's items.
int MP_SetQueueWithQuery(int player, int query);
//! The player's queue becomes the current list's items at the given indices, in that order.
int MP_SetPlaylistWithIndices(int player, const int* indices, int count);

int MP_Play(int player);
int MP_Pause(int player);
int MP_Stop(int player);
int MP_Skip(int player, int mode);
//! The player's playback state (0 stopped, 1 playing, 2 paused, 3 interrupted, 4 and 5 seeking);
//! -1 for an invalid handle.
int MP_GetPlaybackState(int player);
//! The playback state of the device's music player.
int MP_GetPlayerState();
//! "<artist> - <title>" of the now-playing item, or the empty text, into out (at least 255 bytes).
int MP_GetPlayingItemName(int player, char* out);
