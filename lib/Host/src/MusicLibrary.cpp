/*
 * Loads a music library either from a tab-separated manifest file or by scanning a folder of
 * playable files, and keeps one process-wide device library. The first device() call with no
 * source set starts a background read of the user's music folder, and a later device() call moves
 * the finished result in unless setSource has chosen a source meanwhile. setSource loads on the
 * caller's thread and records status and origin; clearSource joins the worker and resets
 * everything, so the next device() starts a fresh read. Manifest playlists are resolved only after
 * every line is read, so they may name tracks defined below them.
 */
#include "host/MusicLibrary.h"

#include "ServiceSupport.h"
#include "host/MusicStream.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace host
{

namespace
{
const char* const kService = "music library";

// readSmallFile refuses a manifest above this size rather than truncating it.
constexpr size_t kMaxManifestBytes = 16u << 20;
constexpr size_t kMaxPlaylistFileBytes = 1u << 20;
constexpr size_t kMaxFieldBytes = 1024;
constexpr size_t kMaxTracks = 100000;
// The folder scan counts every entry it visits, folders and non-audio files included, and allows
// four per possible track.
constexpr size_t kMaxFolderEntries = 4 * kMaxTracks;
constexpr size_t kMaxPlaylists = 10000;
constexpr size_t kMaxPlaylistEntries = 1000000;

std::string s_source;
// While set, a default read that finishes is discarded instead of replacing the library.
bool s_sourceSet = false;
// Where the device's library stands, and the folder or manifest it was read from.
LibraryStatus s_status = LibraryStatus::Reading;
std::string s_readFrom;

// The user's music folder read on a worker thread. Joined at exit, by waitForDefault and by
// clearSource; a read that ends after a source was set is dropped.
struct DefaultRead
{
    std::thread worker;
    bool started = false;
    // Stored by the worker as its last step; device() exchanges it back to false, so each result
    // is taken only once.
    std::atomic<bool> done{false};
    MusicLibrary result;
    std::string folder; // the user's music folder, as the worker found it
    bool found = false; // it is a folder and could be read

    // Joining here keeps the worker from writing into result after static destruction has begun.
    ~DefaultRead() { join(); }
    void join()
    {
        if (worker.joinable())
            worker.join();
    }
};

MusicLibrary& deviceLibrary()
{
    static MusicLibrary library;
    return library;
}

DefaultRead& defaultRead()
{
    // Made after the device's library, so destroyed (joined) before it.
    deviceLibrary();
    static DefaultRead read;
    return read;
}

// Splits on every tab and keeps empty fields, so fields[0] always exists: "a\t\tb" gives "a", "",
// "b", and a line with no tab gives one field.
std::vector<std::string> splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;)
    {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

// Lines without their end (LF or CR LF).
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool hasControlCharacter(const std::string& text)
{
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A persistent id: 1 … 2^63 - 1 in plain decimal digits.
bool parseId(const std::string& text, uint64_t& id)
{
    // At most 19 digits, so value * 10 cannot overflow 64 bits: nineteen nines is still below
    // 2^64.
    if (text.empty() || text.size() > 19)
        return false;
    uint64_t value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value == 0 || value > static_cast<uint64_t>(INT64_MAX))
        return false;
    id = value;
    return true;
}

bool parseKind(const std::string& text, MediaKind& kind)
{
    static const std::pair<const char*, MediaKind> kinds[] = {
        {"music", MediaKind::Music}, {"podcast", MediaKind::Podcast}, {"audiobook", MediaKind::AudioBook}};
    for (const auto& entry : kinds)
        if (text == entry.first)
        {
            kind = entry.second;
            return true;
        }
    return false;
}

bool readSmallFile(const std::string& path, size_t limit, std::string& content, std::string& why)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        why = "cannot read " + path;
        return false;
    }
    // One byte past the limit is requested, so a file of exactly limit bytes passes and any longer
    // one is detected.
    content.assign(limit + 1, '\0');
    in.read(&content[0], static_cast<std::streamsize>(limit + 1));
    const size_t got = static_cast<size_t>(in.gcount());
    if (got > limit)
    {
        why = path + " is larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    content.resize(got);
    return true;
}

// 64-bit FNV-1a of the text, kept to 63 bits and never 0: a stable id for a file.
uint64_t pathId(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text)
    {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Dropping the top bit keeps ids in the range parseId accepts.
    hash &= static_cast<uint64_t>(INT64_MAX);
    return hash == 0 ? 1 : hash;
}
} // namespace

MusicLibrary& MusicLibrary::device()
{
    MusicLibrary& library = deviceLibrary();
    DefaultRead& read = defaultRead();
    // Only the first call with no source set starts the worker; it is not started again until
    // clearSource resets started.
    if (!read.started && !s_sourceSet)
    {
        read.started = true;
        s_status = LibraryStatus::Reading;
        s_readFrom.clear();
        read.worker = std::thread(
            [&read]
            {
                // A missing folder is no fault: the library stays empty, without a message.
                read.folder = userMusicFolder();
                std::error_code ec;
                read.found = !read.folder.empty() && std::filesystem::is_directory(read.folder, ec) &&
                             read.result.load(read.folder);
                read.done = true;
            });
    }
    if (read.done.exchange(false))
    {
        read.join();
        // If setSource ran while the worker was busy, the worker is still joined and its result
        // cleared, but nothing reaches the library.
        if (!s_sourceSet)
        {
            library.m_tracks = std::move(read.result.m_tracks);
            library.m_playlists = std::move(read.result.m_playlists);
            // NoSource covers both a missing folder and a folder that failed to load.
            s_status = read.found ? LibraryStatus::Read : LibraryStatus::NoSource;
            s_readFrom = read.folder;
        }
        read.result.clear();
    }
    return library;
}

LibraryStatus MusicLibrary::deviceStatus(std::string* from)
{
    // Runs device() first so a default read is started or collected before the status is reported.
    device();
    if (from)
        *from = s_readFrom;
    return s_status;
}

bool MusicLibrary::setSource(const std::string& path, std::string* error)
{
    s_source = path;
    s_sourceSet = true;
    // A default read still running is not waited for; when it ends its result is dropped because
    // s_sourceSet is now true.
    const bool loaded = device().load(path, error);
    s_status = loaded ? LibraryStatus::Read : LibraryStatus::NoSource;
    s_readFrom = path;
    return loaded;
}

std::string MusicLibrary::source()
{
    return s_sourceSet ? s_source : userMusicFolder();
}

void MusicLibrary::waitForDefault()
{
    // If the read was started, joining first guarantees the following device() call collects its
    // result.
    defaultRead().join();
    device();
}

void MusicLibrary::clearSource()
{
    DefaultRead& read = defaultRead();
    // Joined before the reset so the worker cannot write result or done after they are cleared.
    read.join();
    read.done = false;
    read.started = false;
    read.result.clear();
    deviceLibrary().clear();
    s_source.clear();
    s_sourceSet = false;
    s_status = LibraryStatus::Reading;
    s_readFrom.clear();
}

void MusicLibrary::clear()
{
    m_tracks.clear();
    m_playlists.clear();
}

long MusicLibrary::indexOf(uint64_t id) const
{
    for (size_t i = 0; i < m_tracks.size(); ++i)
        if (m_tracks[i].id == id)
            return static_cast<long>(i);
    return -1;
}

bool MusicLibrary::load(const std::string& path, std::string* error)
{
    // Cleared first, so a failed load leaves the library empty; an empty path counts as success
    // with no tracks.
    clear();
    if (path.empty())
        return true;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return loadFolder(path, error);
    std::string text;
    std::string why;
    if (!readSmallFile(path, kMaxManifestBytes, text, why))
        return serviceFailure(kService, error, why);
    return loadManifestText(text, path, error);
}

bool MusicLibrary::loadManifestText(const std::string& text, const std::string& name, std::string* error)
{
    clear();
    struct PendingPlaylist
    {
        size_t line;
        std::vector<std::string> fields;
    };
    std::vector<PendingPlaylist> pending;
    std::map<uint64_t, size_t> byId;

    const std::vector<std::string> lines = splitLines(text);
    std::string why;
    size_t lineNumber = 0;
    for (const std::string& line : lines)
    {
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = splitFields(line);
        // Every field is checked before the record itself, so this message takes precedence over
        // the record's own checks.
        for (const std::string& field : fields)
            if (field.size() > kMaxFieldBytes || hasControlCharacter(field))
                why = "a field is longer than 1024 bytes or holds a control character";
        if (why.empty() && fields[0] == "track")
        {
            MusicTrack track;
            // The record name plus id, title, artist and album, then optional genre, composer,
            // kind and compilation flag; the first failing check sets the message.
            if (fields.size() < 5 || fields.size() > 9)
                why = "a track has 4 to 8 fields";
            else if (!parseId(fields[1], track.id))
                why = "the id is not a number from 1 to 2^63 - 1";
            else if (byId.count(track.id))
                why = "the id " + fields[1] + " is used twice";
            else if (m_tracks.size() >= kMaxTracks)
                why = "more than 100000 tracks";
            else if (fields.size() > 7 && !parseKind(fields[7], track.kind))
                why = "the kind is not music, podcast or audiobook";
            else if (fields.size() > 8 && fields[8] != "0" && fields[8] != "1")
                why = "the compilation field is not 0 or 1";
            if (why.empty())
            {
                track.title = fields[2];
                track.artist = fields[3];
                track.album = fields[4];
                track.genre = fields.size() > 5 ? fields[5] : std::string();
                track.composer = fields.size() > 6 ? fields[6] : std::string();
                track.compilation = fields.size() > 8 && fields[8] == "1";
                // byId maps each track id to its index in m_tracks, which is what playlist entries
                // store.
                byId[track.id] = m_tracks.size();
                m_tracks.push_back(std::move(track));
            }
        }
        else if (why.empty() && fields[0] == "playlist")
        {
            if (fields.size() < 2)
                why = "a playlist has a name";
            else if (pending.size() >= kMaxPlaylists)
                why = "more than 10000 playlists";
            else
                pending.push_back({lineNumber, fields});
        }
        else if (why.empty())
            why = "unknown record \"" + fields[0] + "\"";
        // Parsing stops at the first bad line, and lineNumber keeps that line for the message.
        if (!why.empty())
            break;
    }

    // Counted across all playlists, not per playlist.
    size_t entries = 0;
    for (const PendingPlaylist& playlist : pending)
    {
        if (!why.empty())
            break;
        MusicPlaylist made;
        made.name = playlist.fields[1];
        for (size_t i = 2; i < playlist.fields.size() && why.empty(); ++i)
        {
            uint64_t id = 0;
            // Looked up only after all tracks are read, so a playlist may name a track from a
            // later line.
            if (!parseId(playlist.fields[i], id) || !byId.count(id))
                why = "the playlist names no track " + playlist.fields[i];
            else if (++entries > kMaxPlaylistEntries)
                why = "more than 1000000 playlist entries";
            else
                made.tracks.push_back(byId[id]);
        }
        if (!why.empty())
            lineNumber = playlist.line;
        else
            m_playlists.push_back(std::move(made));
    }

    if (why.empty())
        return true;
    // Any error empties the whole library; the message reads like "name:12: the id 5 is used
    // twice".
    clear();
    return serviceFailure(kService, error, name + ":" + std::to_string(lineNumber) + ": " + why);
}

bool MusicLibrary::loadFolder(const std::string& path, std::string* error)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::vector<std::string> playlistFiles;
    std::error_code ec;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return serviceFailure(kService, error, "cannot read the folder " + path + ": " + ec.message());
    size_t entries = 0;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        if (ec)
            return serviceFailure(kService, error, "cannot read the folder " + path + ": " + ec.message());
        // Stopping here is reported without filling error, and the tracks found so far are kept;
        // the load still returns true.
        if (++entries > kMaxFolderEntries || files.size() >= kMaxTracks)
        {
            serviceFailure(kService, nullptr,
                           "reading " + path + " stopped at " + std::to_string(files.size()) +
                               " tracks: the folder is too large");
            break;
        }
        // Entries directly in the folder are depth 0; folders at depth 2 are not entered, so files
        // are found at most as artist/album/file.
        if (it.depth() >= 2)
            it.disable_recursion_pending();
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        const fs::path relative = it->path().lexically_relative(path);
        // Each file that is not a playlist has its first frame decoded: the cost of listing only what plays.
        if (it.depth() == 0 && relative.extension() == ".m3u")
            playlistFiles.push_back(relative.string());
        else if (MusicStream::plays(it->path().string()))
            files.push_back(relative.string());
    }
    // Sorting makes track order and the settling of id collisions independent of the order the
    // directory is listed in.
    std::sort(files.begin(), files.end());
    std::sort(playlistFiles.begin(), playlistFiles.end());

    std::map<uint64_t, size_t> usedIds;
    std::map<std::string, size_t> byPath;
    for (const std::string& file : files)
    {
        std::vector<std::string> parts;
        for (const fs::path& part : fs::path(file))
            parts.push_back(part.string());
        MusicTrack track;
        track.title = fs::path(file).stem().string();
        // A path "a/b/c.mp3" gives artist a, album b, title c; "a/c.mp3" gives Unknown Album, and
        // a top-level file gives Unknown Artist as well.
        track.artist = parts.size() >= 2 ? parts[0] : "Unknown Artist";
        track.album = parts.size() >= 3 ? parts[1] : "Unknown Album";
        track.id = pathId(file);
        track.file = (fs::path(path) / file).string();
        // A hash collision steps to the next free id, wrapping from INT64_MAX to 1, so the file
        // earlier in sorted order keeps its own hash.
        while (usedIds.count(track.id))
            track.id = track.id == static_cast<uint64_t>(INT64_MAX) ? 1 : track.id + 1;
        usedIds[track.id] = m_tracks.size();
        byPath[file] = m_tracks.size();
        m_tracks.push_back(std::move(track));
    }

    for (const std::string& listFile : playlistFiles)
    {
        std::string text;
        std::string why;
        // One unreadable or oversized playlist file empties the library and fails the whole load.
        if (!readSmallFile((fs::path(path) / listFile).string(), kMaxPlaylistFileBytes, text, why))
        {
            clear();
            return serviceFailure(kService, error, why);
        }
        MusicPlaylist playlist;
        playlist.name = fs::path(listFile).stem().string();
        for (const std::string& line : splitLines(text))
        {
            if (line.empty() || line[0] == '#')
                continue;
            // Each line is taken as a path relative to the folder, normalized, and must match a
            // listed track exactly; lines naming no track are dropped without a message.
            const auto found = byPath.find(fs::path(line).lexically_normal().string());
            if (found != byPath.end())
                playlist.tracks.push_back(found->second);
        }
        m_playlists.push_back(std::move(playlist));
    }
    return true;
}

} // namespace host
