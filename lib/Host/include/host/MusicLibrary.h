// The device's music library: the tracks and playlists the device's music player plays from. It is
// read from the folder or the manifest file named by a setting; until the setting is made, from the
// user's music folder (userMusicFolder()), read on a worker thread so that no frame waits for it:
// the library is empty and its status Reading until the read is taken in by a later call.
// Both are outside data: a bad manifest is refused whole with a message naming the line.
//
// Manifest: UTF-8 text, one record a line, fields separated by tabs; empty lines and lines starting
// with '#' are skipped; a line may end in CR LF.
//   track    <id> <title> <artist> <album> [<genre> [<composer> [<kind> [<compilation>]]]]
//   playlist <name> [<id> ...]
// <id> is the track's persistent id, a decimal number from 1 to 2^63 - 1, unique in the library;
// <kind> is "music" (the default), "podcast" or "audiobook"; <compilation> is "0" (the default) or
// "1". A playlist names tracks of the manifest, before or after it. Fields hold no control
// characters and at most 1024 bytes.
//
// Folder: every file the music player can play (MusicStream::plays: a .wav .aif .aiff .caf .flac
// .ogg .oga .opus .mp3 file, as this libsndfile reads them, whose header and first frame decode;
// files of other formats, such as .m4a and .aac, and files that do not decode are left out), up to
// 100000 of them and up to 400000 entries looked at (past either bound the rest is left out, with
// one log line), in the folder and in up to two levels of subfolders, laid
// out as <artist>/<album>/<title>.<ext>; a file higher up has the artist or album "Unknown Artist" /
// "Unknown Album". Tracks come in the byte order of their relative paths; a track's id is a stable
// hash of its relative path. Each "<name>.m3u" file at the top is a playlist: its lines not
// starting with '#' are relative paths of tracks; paths that name no track are skipped.
//
// Read and changed on the main thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host
{

enum class MediaKind
{
    Music,
    Podcast,
    AudioBook
};

struct MusicTrack
{
    uint64_t id = 0; //!< the persistent id
    std::string title;
    std::string artist;
    std::string album;
    std::string genre;
    std::string composer;
    MediaKind kind = MediaKind::Music;
    bool compilation = false;
    std::string file; //!< the track's file in a library folder; empty for a manifest's track
};

//! The user's music folder: XDG_MUSIC_DIR from user-dirs.dirs in the configuration home
//! ($XDG_CONFIG_HOME, else ~/.config), "$HOME/" expanded; else ~/Music. Empty without a home folder
//! or when the music folder is set to the home folder itself (switched off).
std::string userMusicFolder();

struct MusicPlaylist
{
    std::string name;
    std::vector<size_t> tracks; //!< indices into MusicLibrary::tracks(), in the playlist's order
};

//! Where the device's library stands.
enum class LibraryStatus
{
    Reading,  //!< the user's music folder is being read: the library is empty for now
    NoSource, //!< the folder or manifest is missing or cannot be read (or no music folder is set)
    Read      //!< tracks() holds what the source has, perhaps nothing
};

class MusicLibrary
{
public:
    //! The device's library. Until a source is set, the user's music folder is read on a worker
    //! thread from the first call on, and its tracks appear at a later call once read.
    static MusicLibrary& device();
    //! The device's library's status, taking in a finished read as device() does; *from receives the
    //! folder or manifest it was read from (empty while reading, or when no music folder is set).
    static LibraryStatus deviceStatus(std::string* from = nullptr);

    //! The folder or manifest the device's library is read from, overriding the user's music
    //! folder; empty means an empty library. Reads it at once. False (with *error, logged) when it
    //! cannot be read: the library is then empty.
    static bool setSource(const std::string& path, std::string* error = nullptr);
    //! The source set, else the user's music folder.
    static std::string source();

    //! Waits until the user's music folder, when it is being read, is in the device's library.
    static void waitForDefault();
    //! Forgets the source set: the device's library is empty and the user's music folder is read
    //! anew from the next call on. Waits for a read under way first.
    static void clearSource();

    //! Replaces the content with the folder or manifest at path (empty: nothing). On failure the
    //! library is empty, one line is logged and *error filled.
    bool load(const std::string& path, std::string* error = nullptr);
    //! Replaces the content with a manifest's text; name is used in messages.
    bool loadManifestText(const std::string& text, const std::string& name, std::string* error = nullptr);

    const std::vector<MusicTrack>& tracks() const { return m_tracks; }
    const std::vector<MusicPlaylist>& playlists() const { return m_playlists; }

    //! The index of the track with that persistent id; -1 when there is none.
    long indexOf(uint64_t id) const;

private:
    bool loadFolder(const std::string& path, std::string* error);
    void clear();

    std::vector<MusicTrack> m_tracks;
    std::vector<MusicPlaylist> m_playlists;
};

} // namespace host
