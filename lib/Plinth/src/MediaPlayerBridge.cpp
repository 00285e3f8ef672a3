/*
 * Exposes the host music library and players through integer handles into a table of 32 slots;
 * slot 0 is never handed out. Players, queries and filters each live in a slot, and filters are
 * shared into queries through shared pointers. MP_GetCollectionSize evaluates a query into the
 * current list, held in g_pCollections. The item, id and set-player calls index that list, so it
 * must be built first. MP_SetArtist and MP_SetPlaylist replace it with the tracks of one
 * collection.
 */
#include "MediaPlayerBridge.h"

#include "host/MusicLibrary.h"
#include "host/MusicPlayer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// What a query's collections are made of.
enum class Grouping
{
    Title,
    Album,
    Artist,
    Composer,
    Genre,
    PodcastTitle,
    Playlist
};

// Compares one track field as bytes: it is an exact match when contains is false, and a substring
// search when it is true.
struct Predicate
{
    int property;
    std::string value;
    bool contains;

    bool matches(const host::MusicTrack& track) const
    {
        // Any property other than title or artist reads the album; MP_CreateFilter only accepts
        // properties from title to album.
        const std::string& field = property == MP_PROPERTY_TITLE    ? track.title
                                   : property == MP_PROPERTY_ARTIST ? track.artist
                                                                    : track.album;
        return contains ? field.find(value) != std::string::npos : field == value;
    }
};

struct Query
{
    MPQT type;
    std::vector<std::shared_ptr<Predicate>> filters;

    // Compilations group by album just as albums do; audiobooks and every other type fall to
    // Title, where each track is its own item.
    Grouping grouping() const
    {
        switch (type)
        {
        case MPQT_ALBUMS:
        case MPQT_COMPILATIONS:
            return Grouping::Album;
        case MPQT_ARTISTS:
            return Grouping::Artist;
        case MPQT_PLAYLISTS:
            return Grouping::Playlist;
        case MPQT_PODCASTS:
            return Grouping::PodcastTitle;
        case MPQT_COMPOSERS:
            return Grouping::Composer;
        case MPQT_GENRES:
            return Grouping::Genre;
        default:
            return Grouping::Title;
        }
    }

    // Whether the track belongs to the query: its kind of media and every filter.
    bool includes(const host::MusicTrack& track) const
    {
        switch (type)
        {
        case MPQT_PODCASTS:
            if (track.kind != host::MediaKind::Podcast)
                return false;
            break;
        case MPQT_AUDIOBOOKS:
            if (track.kind != host::MediaKind::AudioBook)
                return false;
            break;
        case MPQT_COMPILATIONS:
            if (!track.compilation || track.kind != host::MediaKind::Music)
                return false;
            break;
        // Playlists accept a track of any media kind.
        case MPQT_PLAYLISTS:
            break;
        default:
            if (track.kind != host::MediaKind::Music)
                return false;
            break;
        }
        // A query with no filters includes every track of the right kind, because all_of is true
        // on an empty range.
        return std::all_of(filters.begin(), filters.end(),
                           [&](const std::shared_ptr<Predicate>& filter) { return filter->matches(track); });
    }
};

// One entry of the current list: an item (one track) or a collection (its tracks, and a name for a
// playlist).
struct ListEntry
{
    // When false, the entry is an item with exactly one track.
    bool collection;
    std::vector<size_t> tracks;
    std::string name;
};
using List = std::vector<ListEntry>;

struct MediaObject
{
    // The kind tells which of the fields below is meaningful.
    enum Kind
    {
        Empty,
        Player,
        QueryObject,
        Filter
    } kind = Empty;
    host::MusicPlayer* player = nullptr;
    std::shared_ptr<Query> query;
    std::shared_ptr<Predicate> filter;
};

const int kSlots = 32;
MediaObject g_MediaObjects[kSlots];
// The slot handed out last; the search for a free slot resumes after it.
int g_CurrentMediaObjectIndex = 0;
// The current list. It is replaced as a whole by MP_GetCollectionSize and narrowTo, and it stays
// null until one of them runs.
std::shared_ptr<const List> g_pCollections;

const std::vector<host::MusicTrack>& libraryTracks()
{
    return host::MusicLibrary::device().tracks();
}

MediaObject* object(int handle, MediaObject::Kind kind)
{
    if (handle < 1 || handle >= kSlots || g_MediaObjects[handle].kind != kind)
        return nullptr;
    return &g_MediaObjects[handle];
}

host::MusicPlayer* playerOf(int handle)
{
    MediaObject* found = object(handle, MediaObject::Player);
    return found ? found->player : nullptr;
}

Query* queryOf(int handle)
{
    MediaObject* found = object(handle, MediaObject::QueryObject);
    return found ? found->query.get() : nullptr;
}

// Searches upward from the slot after the one handed out last, then from slot 1; -1 when full.
int takeFreeSlot()
{
    // If slot 5 was handed out last, the first pass tries 6 to 31 and the second tries 1 to 5.
    // After slot 31, start is 32, so only the second pass runs, from 1 to 31.
    const int start = g_CurrentMediaObjectIndex + 1;
    for (int pass = 0; pass < 2; ++pass)
    {
        const int from = pass == 0 ? start : 1;
        const int to = pass == 0 ? kSlots : std::min(start, kSlots);
        for (int slot = std::max(from, 1); slot < to; ++slot)
            if (g_MediaObjects[slot].kind == MediaObject::Empty)
            {
                g_CurrentMediaObjectIndex = slot;
                return slot;
            }
    }
    return MP_FULL;
}

int store(MediaObject made)
{
    const int slot = takeFreeSlot();
    // When no slot is free, the object is dropped and the failure code is passed back as the
    // handle.
    if (slot > 0)
        g_MediaObjects[slot] = std::move(made);
    return slot;
}

// The query's result: each included track as an item (grouping by title), or the collections of
// included tracks in the order of their first track; playlists in the library's order.
List evaluate(const Query& query)
{
    const std::vector<host::MusicTrack>& tracks = libraryTracks();
    List list;
    const Grouping grouping = query.grouping();
    if (grouping == Grouping::Playlist)
    {
        for (const host::MusicPlaylist& playlist : host::MusicLibrary::device().playlists())
        {
            ListEntry entry{true, {}, playlist.name};
            for (size_t track : playlist.tracks)
                if (query.includes(tracks[track]))
                    entry.tracks.push_back(track);
            // With no filters, every playlist is listed even when it is empty; with filters, only
            // playlists holding a matching track are listed.
            if (!entry.tracks.empty() || query.filters.empty())
                list.push_back(std::move(entry));
        }
        return list;
    }
    // Tracks at positions 0, 1 and 2 on albums X, Y and X give the list [X:{0,2}, Y:{1}].
    std::unordered_map<std::string, size_t> groups; // key -> position in the list
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        const host::MusicTrack& track = tracks[i];
        if (!query.includes(track))
            continue;
        if (grouping == Grouping::Title)
        {
            list.push_back({false, {i}, std::string()});
            continue;
        }
        // The PodcastTitle grouping also keys on the album field.
        const std::string& key = grouping == Grouping::Artist     ? track.artist
                                 : grouping == Grouping::Composer ? track.composer
                                 : grouping == Grouping::Genre    ? track.genre
                                                                  : track.album;
        const auto group = groups.find(key);
        if (group == groups.end())
        {
            groups.emplace(key, list.size());
            list.push_back({true, {i}, key});
        }
        else
            list[group->second].tracks.push_back(i);
    }
    return list;
}

// Indices past the end of the library are skipped.
std::vector<uint64_t> idsOf(const std::vector<size_t>& trackIndices)
{
    const std::vector<host::MusicTrack>& tracks = libraryTracks();
    std::vector<uint64_t> ids;
    for (size_t track : trackIndices)
        if (track < tracks.size())
            ids.push_back(tracks[track].id);
    return ids;
}

int copyText(const std::string& text, char* out, size_t maxBytes)
{
    // At most maxBytes bytes are copied, and a terminator follows them, so out must hold maxBytes
    // + 1 bytes.
    const size_t length = std::min(text.size(), maxBytes);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
    return static_cast<int>(length);
}

// The entry of the current list at index, or the result that says why there is none.
const ListEntry* currentEntry(int index, int& result)
{
    // A negative or out-of-range index gives MP_INVALID, and a list that has not been built yet
    // gives MP_FULL.
    result = MP_OK;
    if (index < 0)
        result = MP_INVALID;
    else if (!g_pCollections)
        result = MP_FULL;
    else if (static_cast<size_t>(index) >= g_pCollections->size())
        result = MP_INVALID;
    return result == MP_OK ? &(*g_pCollections)[static_cast<size_t>(index)] : nullptr;
}

std::string songText(int index, const ListEntry& entry)
{
    // A collection has no song text, so its text is empty.
    if (entry.collection || entry.tracks.empty())
        return std::string();
    const host::MusicTrack& track = libraryTracks()[entry.tracks[0]];
    // Numbering is one-based: index 0 reads "1. artist - title".
    return std::to_string(index + 1) + ". " + track.artist + " - " + track.title;
}

int namedItem(int index, char* out)
{
    int result = MP_OK;
    const ListEntry* entry = currentEntry(index, result);
    if (!entry)
        return result;
    // The result is the failure code when there is no entry, and otherwise the number of bytes
    // copied.
    return copyText(songText(index, *entry), out, MP_MAX_TEXT_BYTES);
}

long long itemId(int index)
{
    int result = MP_OK;
    const ListEntry* entry = currentEntry(index, result);
    // No list yields -1, while a bad index yields MP_INVALID; a collection yields -1 as well.
    if (!entry)
        return result == MP_FULL ? -1 : MP_INVALID;
    if (entry->collection || entry->tracks.empty())
        return -1;
    return static_cast<long long>(libraryTracks()[entry->tracks[0]].id);
}

// Narrows the current list to the tracks of the collection at index.
int narrowTo(int player, int index)
{
    int result = MP_OK;
    // The player handle is only checked, never used; a non-collection entry or any lookup failure
    // gives MP_INVALID.
    const ListEntry* entry = playerOf(player) ? currentEntry(index, result) : nullptr;
    if (!entry || !entry->collection)
        return MP_INVALID;
    auto narrowed = std::make_shared<List>();
    for (size_t track : entry->tracks)
        narrowed->push_back({false, {track}, std::string()});
    // The tracks are copied out before this assignment, because it can free the list that entry
    // points into.
    g_pCollections = narrowed;
    return MP_OK;
}

// Runs a parameterless member of the player behind a valid player handle.
int withPlayer(int handle, void (host::MusicPlayer::*operation)())
{
    host::MusicPlayer* player = playerOf(handle);
    if (!player)
        return MP_INVALID;
    (player->*operation)();
    return MP_OK;
}
} // namespace

// Empties every slot and restarts the slot search; the current list is left as it is.
void MP_Initialize()
{
    for (MediaObject& slot : g_MediaObjects)
        slot = MediaObject();
    g_CurrentMediaObjectIndex = 0;
}

// Empties every slot and drops the current list; the slot search position is kept.
void MP_ShutDown()
{
    for (MediaObject& slot : g_MediaObjects)
        slot = MediaObject();
    g_pCollections.reset();
}

int MP_CreateMusicPlayerController(int type)
{
    // Type 0 is the application player and type 1 is the device player.
    if (type != 0 && type != 1)
        return MP_INVALID;
    MediaObject made;
    made.kind = MediaObject::Player;
    made.player = type == 0 ? &host::MusicPlayer::application() : &host::MusicPlayer::device();
    const int handle = store(made);
    // Repeat-all is turned on only when a handle was obtained; several handles may share the same
    // player.
    if (handle > 0)
        made.player->setRepeatAll(true);
    return handle;
}

int MP_createQuery(MPQT type)
{
    // The range check relies on MPQT_ALBUMS through MPQT_NONE being contiguous.
    if (type < MPQT_ALBUMS || type > MPQT_NONE)
        return MP_INVALID;
    const int slot = takeFreeSlot();
    // The handle of MPQT_NONE names no object: its slot stays free.
    if (slot > 0 && type != MPQT_NONE)
    {
        g_MediaObjects[slot].kind = MediaObject::QueryObject;
        g_MediaObjects[slot].query = std::make_shared<Query>(Query{type, {}});
    }
    return slot;
}

int MP_CreateFilter(int property, const char* value, int comparison)
{
    if (property < MP_PROPERTY_TITLE || property > MP_PROPERTY_ALBUM || !value)
        return MP_INVALID;
    MediaObject made;
    made.kind = MediaObject::Filter;
    // A nonzero comparison means a substring match; the value is copied into the predicate.
    made.filter = std::make_shared<Predicate>(Predicate{property, value, comparison != 0});
    return store(std::move(made));
}

int MP_ReleaseMediaObject(int handle)
{
    if (handle < 1 || handle >= kSlots)
        return MP_INVALID;
    // Any slot in range is emptied, even one that is already empty, and the result is MP_OK.
    // Queries keep filters that were added to them.
    g_MediaObjects[handle] = MediaObject();
    return MP_OK;
}

int MP_AddFilter(int query, int filter)
{
    Query* target = queryOf(query);
    MediaObject* predicate = object(filter, MediaObject::Filter);
    if (!target || !predicate)
        return MP_INVALID;
    // Filters are compared by pointer, so the same filter handle is added once, while two filters
    // with equal values are both kept.
    if (std::find(target->filters.begin(), target->filters.end(), predicate->filter) == target->filters.end())
        target->filters.push_back(predicate->filter);
    return MP_OK;
}

int MP_RemoveFilter(int query, int filter)
{
    Query* target = queryOf(query);
    MediaObject* predicate = object(filter, MediaObject::Filter);
    if (!target || !predicate)
        return MP_INVALID;
    auto& filters = target->filters;
    // This removes the filter by pointer identity; a filter that is absent leaves the query
    // unchanged and still returns MP_OK.
    filters.erase(std::remove(filters.begin(), filters.end(), predicate->filter), filters.end());
    return MP_OK;
}

int MP_GetCollectionSize(int query)
{
    const Query* target = queryOf(query);
    if (!target)
        return MP_INVALID;
    // Each call evaluates the query again, and the new list becomes the one read by the index and
    // set-player functions.
    g_pCollections.reset();
    auto list = std::make_shared<List>(evaluate(*target));
    g_pCollections = list;
    return static_cast<int>(list->size());
}

int MP_GetCollectionSizeNoQuery()
{
    // The result is 0 until a list is built.
    return g_pCollections ? static_cast<int>(g_pCollections->size()) : 0;
}

int MP_GetCollectionItem(int query, int index, char* out)
{
    const Query* target = queryOf(query);
    // The query must be valid, but the entry comes from the current list; the query only picks how
    // the entry is named.
    if (!target || !out || index < 0)
        return MP_INVALID;
    int result = MP_OK;
    const ListEntry* entry = currentEntry(index, result);
    if (!entry)
        return result;
    std::string text;
    switch (target->grouping())
    {
    case Grouping::Title:
        text = songText(index, *entry);
        break;
    case Grouping::Album:
    case Grouping::Artist:
        // An album or artist is named after the first track of its collection.
        if (!entry->tracks.empty())
        {
            const host::MusicTrack& representative = libraryTracks()[entry->tracks[0]];
            text = target->grouping() == Grouping::Album ? representative.album : representative.artist;
        }
        break;
    case Grouping::Playlist:
        text = entry->name;
        break;
    // Composer, genre and podcast groupings have no name here, so they give MP_INVALID.
    default:
        return MP_INVALID;
    }
    return copyText(text, out, MP_MAX_TEXT_BYTES);
}

int MP_GetCollectionItemNoQuery(int index, char* out)
{
    if (!out)
        return MP_INVALID;
    return namedItem(index, out);
}

long long MP_GetCollectionItemId(int query, int index)
{
    const Query* target = queryOf(query);
    if (!target || index < 0)
        return MP_INVALID;
    const long long id = itemId(index);
    // An id is returned only under Title grouping; other groupings give -1 even for an item, such
    // as one produced by narrowing.
    if (id >= 0 && target->grouping() != Grouping::Title)
        return -1;
    return id;
}

long long MP_GetCollectionItemIdNoQuery(int index)
{
    return itemId(index);
}

int MP_SetArtist(int player, int index)
{
    return narrowTo(player, index);
}

int MP_SetPlaylist(int player, int index)
{
    return narrowTo(player, index);
}

int MP_SetQueueWithQuery(int player, int query)
{
    host::MusicPlayer* target = playerOf(player);
    const Query* source = queryOf(query);
    if (!target || !source)
        return MP_INVALID;
    std::vector<size_t> tracks;
    // Every entry's tracks are flattened in list order; the current list is not touched.
    for (const ListEntry& entry : evaluate(*source))
        tracks.insert(tracks.end(), entry.tracks.begin(), entry.tracks.end());
    target->setQueue(idsOf(tracks));
    return MP_OK;
}

int MP_SetPlaylistWithIndices(int player, const int* indices, int count)
{
    host::MusicPlayer* target = playerOf(player);
    if (!target || !indices || count <= 0 || !g_pCollections)
        return MP_INVALID;
    std::vector<size_t> tracks;
    for (int i = 0; i < count; ++i)
    {
        const int index = indices[i];
        // One bad index rejects the whole call before the queue is changed.
        if (index < 0 || static_cast<size_t>(index) >= g_pCollections->size())
            return MP_INVALID;
        const ListEntry& entry = (*g_pCollections)[static_cast<size_t>(index)];
        if (entry.collection || entry.tracks.empty())
            return MP_INVALID;
        tracks.push_back(entry.tracks[0]);
    }
    target->setQueue(idsOf(tracks));
    return MP_OK;
}

int MP_Play(int player)
{
    return withPlayer(player, &host::MusicPlayer::play);
}

int MP_Pause(int player)
{
    return withPlayer(player, &host::MusicPlayer::pause);
}

int MP_Stop(int player)
{
    return withPlayer(player, &host::MusicPlayer::stop);
}

int MP_Skip(int player, int mode)
{
    host::MusicPlayer* target = playerOf(player);
    if (!target || mode < MP_NEXT || mode > MP_BEGINNING)
        return MP_INVALID;
    target->skip(mode == MP_NEXT       ? host::MusicPlayer::Skip::Next
                 : mode == MP_PREVIOUS ? host::MusicPlayer::Skip::Previous
                                       : host::MusicPlayer::Skip::Beginning);
    // The result is MP_STOPPED when the player ends up stopped after the skip.
    return target->state() == host::PlaybackState::Stopped ? MP_STOPPED : MP_OK;
}

int MP_GetPlaybackState(int player)
{
    host::MusicPlayer* target = playerOf(player);
    // A bad handle gives -1; otherwise the player's state is returned as an integer.
    return target ? static_cast<int>(target->state()) : -1;
}

// Reads the device player directly, without a handle.
int MP_GetPlayerState()
{
    return static_cast<int>(host::MusicPlayer::device().state());
}

int MP_GetPlayingItemName(int player, char* out)
{
    host::MusicPlayer* target = playerOf(player);
    if (!target || !out)
        return MP_INVALID;
    std::string text;
    uint64_t id = 0;
    if (target->nowPlaying(id))
    {
        const host::MusicLibrary& library = host::MusicLibrary::device();
        const long index = library.indexOf(id);
        if (index >= 0)
        {
            const host::MusicTrack& track = library.tracks()[static_cast<size_t>(index)];
            text = track.artist + " - " + track.title;
        }
    }
    // When nothing is playing or the id is not in the library, the text is empty and 0 bytes are
    // copied.
    return copyText(text, out, MP_MAX_PLAYING_NAME_BYTES);
}
