// The device's music library read from a manifest or a folder, and bad manifests refused whole.
#include "host/MusicLibrary.h"

#include "support/HeldFile.h"
#include "support/MusicFiles.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace
{
using host::MusicLibrary;

TEST(MusicLibrary, ReadsTracksAndPlaylistsFromAManifest)
{
    // The manifest mixes a '#' comment, a CRLF ending, a blank line, and a playlist naming track
    // 12 before 12's line. It also has a nine-field track, podcast with compilation 1, and a
    // playlist with no tracks.
    const std::string manifest = "# id\ttitle\tartist\talbum\n"
                                 "track\t11\tBlue Water\tAnn Arbor\tLakes\r\n"
                                 "\n"
                                 "playlist\tEvening\t12\t11\n"
                                 "track\t12\tLong Cast\tDan Ore\tRivers\tFolk\tOre\tpodcast\t1\n"
                                 "playlist\tEmpty\n";
    MusicLibrary library;
    std::string error;
    ASSERT_TRUE(library.loadManifestText(manifest, "m", &error)) << error;
    ASSERT_EQ(2u, library.tracks().size());
    const host::MusicTrack& first = library.tracks()[0];
    EXPECT_EQ(11u, first.id);
    EXPECT_EQ("Blue Water", first.title);
    EXPECT_EQ("Ann Arbor", first.artist);
    EXPECT_EQ("Lakes", first.album);
    EXPECT_EQ(host::MediaKind::Music, first.kind);
    EXPECT_FALSE(first.compilation);
    const host::MusicTrack& second = library.tracks()[1];
    EXPECT_EQ("Folk", second.genre);
    EXPECT_EQ("Ore", second.composer);
    EXPECT_EQ(host::MediaKind::Podcast, second.kind);
    EXPECT_TRUE(second.compilation);

    ASSERT_EQ(2u, library.playlists().size());
    EXPECT_EQ("Evening", library.playlists()[0].name);
    // Playlist entries are indices into tracks(), not ids: 12 is index 1 and 11 is index 0.
    EXPECT_EQ((std::vector<size_t>{1, 0}), library.playlists()[0].tracks);
    EXPECT_TRUE(library.playlists()[1].tracks.empty());
    EXPECT_EQ(1, library.indexOf(12));
    EXPECT_EQ(-1, library.indexOf(13));
}

TEST(MusicLibrary, RefusesABadManifestWholeNamingTheLine)
{
    const std::string good = "track\t1\tA\tB\tC\n";
    struct Case
    {
        std::string text;
        const char* where;
    };
    // Each case adds one bad line: a duplicate id, id 0, an id past the signed 64-bit range, a "+"
    // sign, too few fields, media kind "video", compilation "yes", a control byte, a 1025-byte
    // title, an unknown record kind, a playlist with no name, and a playlist naming the unknown id
    // 7.
    const Case cases[] = {
        {good + "track\t1\tD\tE\tF\n", "m:2:"},
        {good + "track\t0\tD\tE\tF\n", "m:2:"},
        {good + "track\t9223372036854775808\tD\tE\tF\n", "m:2:"},
        {good + "track\t+2\tD\tE\tF\n", "m:2:"},
        {good + "track\t2\tD\tE\n", "m:2:"},
        {good + "track\t2\tD\tE\tF\tG\tH\tvideo\n", "m:2:"},
        {good + "track\t2\tD\tE\tF\tG\tH\tmusic\tyes\n", "m:2:"},
        {good + "track\t2\tD\x01\tE\tF\n", "m:2:"},
        {good + "track\t2\t" + std::string(1025, 'x') + "\tE\tF\n", "m:2:"},
        {good + "album\tX\n", "m:2:"},
        {good + "playlist\n", "m:2:"},
        {"playlist\tP\t1\t7\n" + good, "m:1:"},
    };
    for (const Case& entry : cases)
    {
        MusicLibrary library;
        // Loading a good manifest first shows that a refused load also empties what was there
        // before.
        ASSERT_TRUE(library.loadManifestText(good, "m"));
        std::string error;
        EXPECT_FALSE(library.loadManifestText(entry.text, "m", &error)) << entry.text.substr(0, 60);
        // The error starts with the source name and the line number, as in "m:2:".
        EXPECT_EQ(0u, error.find(entry.where)) << error;
        EXPECT_TRUE(library.tracks().empty());
        EXPECT_TRUE(library.playlists().empty());
    }
}

TEST(MusicLibrary, ReadsAFolderOfArtistsAndAlbums)
{
    test_support::TempFolder folder;
    // Only three tracks are listed: the file three folders deep is not, and ".OGG" shows that
    // extensions match regardless of case. A file directly in an artist folder gets "Unknown
    // Album", and one at the root gets "Unknown Artist".
    for (const char* track :
         {"Ann Arbor/Lakes/Blue Water.mp3", "Ann Arbor/Single.OGG", "Loose.wav", "a/b/c/Too Deep.mp3"})
        ASSERT_TRUE(test_support::WriteShortTrack(folder.path(track))) << track;
    test_support::writeBytes(folder.path("Ann Arbor/Lakes/cover.jpg"), "x");
    // Formats the decoder cannot play are not listed, nor files named as a playable format that
    // do not decode: junk, a header with nothing after it, a tag before junk.
    test_support::writeBytes(folder.path("Ann Arbor/Lakes/Ripped.m4a"), "x");
    test_support::writeBytes(folder.path("Stream.AAC"), "x");
    test_support::writeBytes(folder.path("Ann Arbor/Lakes/Junk.mp3"), std::string(4000, '\x5a'));
    test_support::writeBytes(folder.path("Ann Arbor/Empty.wav"), "RIFF, but nothing more of a sound file");
    test_support::writeBytes(folder.path("Tagged.mp3"), "ID3\x03" + std::string(6, '\0') + std::string(3000, '\x01'));
    // In the m3u file the comment is skipped, "./" is resolved against the folder, and Gone.mp3 is
    // dropped because it is not in the library, giving indices 2 then 0.
    test_support::writeBytes(folder.path("Road.m3u"),
                             "# list\nLoose.wav\n./Ann Arbor/Lakes/Blue Water.mp3\nGone.mp3\n");

    MusicLibrary library;
    std::string error;
    ASSERT_TRUE(library.load(folder.root(), &error)) << error;
    ASSERT_EQ(3u, library.tracks().size());
    const std::vector<host::MusicTrack>& tracks = library.tracks();
    EXPECT_EQ("Blue Water", tracks[0].title);
    EXPECT_EQ("Ann Arbor", tracks[0].artist);
    EXPECT_EQ("Lakes", tracks[0].album);
    EXPECT_EQ("Single", tracks[1].title);
    EXPECT_EQ("Unknown Album", tracks[1].album);
    EXPECT_EQ("Loose", tracks[2].title);
    EXPECT_EQ("Unknown Artist", tracks[2].artist);
    ASSERT_EQ(1u, library.playlists().size());
    EXPECT_EQ("Road", library.playlists()[0].name);
    EXPECT_EQ((std::vector<size_t>{2, 0}), library.playlists()[0].tracks);

    // Ids are stable: the same folder read again gives the same ids.
    MusicLibrary again;
    ASSERT_TRUE(again.load(folder.root()));
    for (size_t i = 0; i < tracks.size(); ++i)
        EXPECT_EQ(tracks[i].id, again.tracks()[i].id);
    EXPECT_NE(tracks[0].id, tracks[1].id);
}

TEST(MusicLibrary, AnEmptySettingIsAnEmptyLibraryAndAMissingSourceFails)
{
    MusicLibrary library;
    // An empty path is a successful load of an empty library.
    EXPECT_TRUE(library.load(""));
    EXPECT_TRUE(library.tracks().empty());
    std::string error;
    EXPECT_FALSE(library.load("/nonexistent/manifest.txt", &error));
    EXPECT_FALSE(error.empty());
}
} // namespace

namespace
{
using test_support::ScopedEnv;

TEST(UserMusicFolder, ComesFromTheUserDirsFileElseTheHomesMusic)
{
    test_support::TempFolder folder;
    const std::string home = folder.path("home");
    const std::string config = folder.path("config");
    struct Case
    {
        const char* name;
        const char* xdgConfigHome; // "config": the temporary one; null: unset (~/.config)
        const char* userDirs;      // null: no file
        std::string expected;
    } cases[] = {
        {"xdg file in XDG_CONFIG_HOME", "config", "XDG_MUSIC_DIR=\"$HOME/Tunes\"\n", home + "/Tunes"},
        {"xdg file in ~/.config, among others", nullptr,
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\r\n  XDG_MUSIC_DIR=\"$HOME/My "
         "Music/\"\n",
         home + "/My Music"},
        {"absolute path", "config", "XDG_MUSIC_DIR=\"/srv/music\"\n", "/srv/music"},
        {"the last assignment wins", "config", "XDG_MUSIC_DIR=\"$HOME/A\"\nXDG_MUSIC_DIR=\"$HOME/B\"\n", home + "/B"},
        {"missing file", "config", nullptr, home + "/Music"},
        {"unquoted or relative values are ignored", "config",
         "XDG_MUSIC_DIR=$HOME/Tunes\nXDG_MUSIC_DIR=\"Tunes\"\nXDG_MUSIC_DIR=\"$HOMETunes\"\n", home + "/Music"},
        {"music folder switched off", "config", "XDG_MUSIC_DIR=\"$HOME/\"\n", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(config);
        std::filesystem::remove_all(home);
        // With XDG_CONFIG_HOME unset, the file is looked for under $HOME/.config.
        const std::string dirsFolder = c.xdgConfigHome ? config : home + "/.config";
        std::filesystem::create_directories(dirsFolder);
        if (c.userDirs)
            test_support::writeBytes(dirsFolder + "/user-dirs.dirs", c.userDirs);
        ScopedEnv homeEnv("HOME", home.c_str());
        ScopedEnv configEnv("XDG_CONFIG_HOME", c.xdgConfigHome ? config.c_str() : nullptr);
        EXPECT_EQ(host::userMusicFolder(), c.expected);
    }
}

// Until a source is set, the device's library is the user's music folder, read on a worker; the
// setting overrides it.
TEST(DeviceMusicLibrary, ReadsTheUserMusicFolderUntilTheSettingOverridesIt)
{
    test_support::TempFolder folder;
    ScopedEnv homeEnv("HOME", folder.root().c_str());
    ScopedEnv configEnv("XDG_CONFIG_HOME", nullptr);
    ASSERT_TRUE(test_support::WriteShortTrack(folder.path("Music/Band/Album/Song.flac")));
    ASSERT_TRUE(test_support::WriteShortTrack(folder.path("Other/Tune.mp3")));

    MusicLibrary::clearSource();
    // clearSource makes the user's music folder the source.
    EXPECT_EQ(MusicLibrary::source(), folder.path("Music"));
    MusicLibrary::device();
    // The folder is read on a worker, and the test waits for that read before checking the status.
    MusicLibrary::waitForDefault();
    std::string from;
    EXPECT_EQ(MusicLibrary::deviceStatus(&from), host::LibraryStatus::Read);
    EXPECT_EQ(from, folder.path("Music"));
    ASSERT_EQ(MusicLibrary::device().tracks().size(), 1u);
    EXPECT_EQ(MusicLibrary::device().tracks()[0].title, "Song");
    EXPECT_EQ(MusicLibrary::device().tracks()[0].file, folder.path("Music/Band/Album/Song.flac"));

    // The tracks from a set source are there as soon as setSource returns, with no wait.
    ASSERT_TRUE(MusicLibrary::setSource(folder.path("Other")));
    EXPECT_EQ(MusicLibrary::source(), folder.path("Other"));
    ASSERT_EQ(MusicLibrary::device().tracks().size(), 1u);
    EXPECT_EQ(MusicLibrary::device().tracks()[0].title, "Tune");
    MusicLibrary::setSource("");
}

// The library is empty and says it is being read until the worker's read is taken in, at a later
// call: here the user-dirs file holds the worker until the test lets it read.
TEST(DeviceMusicLibrary, SaysItIsReadingUntilTheFolderIsIn)
{
    test_support::TempFolder folder;
    ScopedEnv homeEnv("HOME", folder.root().c_str());
    ScopedEnv configEnv("XDG_CONFIG_HOME", folder.root().c_str());
    ASSERT_TRUE(test_support::WriteShortTrack(folder.path("Tunes/Song.ogg")));
    test_support::HeldFile userDirs(folder.path("user-dirs.dirs"));
    ASSERT_TRUE(userDirs.made());

    MusicLibrary::clearSource();
    std::string from = "unset";
    EXPECT_EQ(MusicLibrary::deviceStatus(&from), host::LibraryStatus::Reading);
    // While the read is in progress, the folder it comes from is reported as "".
    EXPECT_EQ(from, "");
    EXPECT_TRUE(MusicLibrary::device().tracks().empty());
    ASSERT_TRUE(userDirs.release("XDG_MUSIC_DIR=\"$HOME/Tunes\"\n"));
    MusicLibrary::waitForDefault();
    EXPECT_EQ(MusicLibrary::deviceStatus(&from), host::LibraryStatus::Read);
    EXPECT_EQ(from, folder.path("Tunes"));
    EXPECT_EQ(MusicLibrary::device().tracks().size(), 1u);
    MusicLibrary::setSource("");
}

// A music folder that is not there, or switched off, is no source; one with nothing playable is
// read and empty.
TEST(DeviceMusicLibrary, TellsAMissingFolderFromAnEmptyOne)
{
    test_support::TempFolder folder;
    ScopedEnv homeEnv("HOME", folder.root().c_str());
    ScopedEnv configEnv("XDG_CONFIG_HOME", folder.root().c_str());
    test_support::writeBytes(folder.path("Unplayable/Song.m4a"), "x");
    test_support::writeBytes(folder.path("Unplayable/notes.txt"), "x");
    struct Case
    {
        const char* userDirs;
        host::LibraryStatus status;
        std::string from;
    } cases[] = {
        {"XDG_MUSIC_DIR=\"$HOME/Gone\"\n", host::LibraryStatus::NoSource, folder.path("Gone")},
        {"XDG_MUSIC_DIR=\"$HOME/\"\n", host::LibraryStatus::NoSource, ""},
        {"XDG_MUSIC_DIR=\"$HOME/Unplayable\"\n", host::LibraryStatus::Read, folder.path("Unplayable")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.userDirs);
        test_support::writeBytes(folder.path("user-dirs.dirs"), c.userDirs);
        MusicLibrary::clearSource();
        MusicLibrary::device();
        MusicLibrary::waitForDefault();
        std::string from;
        EXPECT_EQ(MusicLibrary::deviceStatus(&from), c.status);
        EXPECT_EQ(from, c.from);
        EXPECT_TRUE(MusicLibrary::device().tracks().empty());
    }
    MusicLibrary::setSource("");
}
} // namespace
