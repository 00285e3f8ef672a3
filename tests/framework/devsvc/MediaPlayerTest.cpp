// The device music player bridge over a small library: queries, filters, groups, the queue built
// from the saved playlist, playback and skipping, the handle table, and the state reader.
#include "CMediaPlayer.h"
#include "CMediaPlayerStateGetter.h"
#include "MediaPlayerBridge.h"
#include "cMP_Picker.h"

#include "host/Folders.h"
#include "host/MusicLibrary.h"
#include "host/MusicPlayer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{
// At 300 bytes, the title is longer than any 255- or 256-byte name buffer, so it exercises the
// truncation paths.
const std::string kLongTitle(300, 't');

// Ids 101 … 105: four songs of three artists, one audio book; two playlists.
std::string manifest()
{
    // The fields are kind, id, title, artist, album, genre, composer and media kind. Track 104 has
    // no genre or composer, and 105 is the only audiobook.
    return "track\t101\tBlue Water\tAnn Arbor\tLakes\tFolk\tArbor\n"
           "track\t102\tLong Cast\tDan Ore\tRivers\tFolk\tOre\n"
           "track\t103\tDeep Pool\tAnn Arbor\tLakes\tBlues\tArbor\n"
           "track\t104\t" +
           kLongTitle +
           "\tCarla Reed\tMarsh\n"
           "track\t105\tThe Angler\tNarrator\tBook\t\t\taudiobook\n"
           "playlist\tEvening\t103\t102\n"
           "playlist\tMorning\t101\n";
}

class MediaPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::Folders::setDocuments(m_folder.path("Documents"));
        test_support::writeBytes(m_folder.path("library.txt"), manifest());
        std::string error;
        // The device library now reads this manifest. Both players are reset so no queue or state
        // carries over from another test.
        ASSERT_TRUE(host::MusicLibrary::setSource(m_folder.path("library.txt"), &error)) << error;
        host::MusicPlayer::device().reset();
        host::MusicPlayer::application().reset();
        player = CMediaPlayer::GetInstance();
    }

    void TearDown() override
    {
        delete CMediaPlayer::s_instance;
        host::MusicLibrary::setSource("");
        host::MusicPlayer::device().reset();
        host::Folders::setDocuments("");
    }

    std::vector<std::string> groupNames()
    {
        std::vector<std::string> names;
        const int count = player->GetNumberOfGroups();
        for (int i = 0; i < count; ++i)
        {
            // 256 bytes hold a 255-byte name plus its terminator.
            char name[256];
            EXPECT_GE(player->GetGroupName(i, name), 0);
            names.push_back(name);
        }
        return names;
    }

    test_support::TempFolder m_folder;
    CMediaPlayer* player = nullptr;
};

TEST_F(MediaPlayerTest, ASongsQueryNamesAndIdentifiesItsItems)
{
    ASSERT_EQ(4, player->GetNumberOfGroups()) << "the audio book is not a song";
    char name[256];
    // The result is the name's length: "1. " (3) + "Ann Arbor" (9) + " - " (3) + "Blue Water" (10)
    // = 25.
    EXPECT_EQ(25, player->GetGroupName(0, name));
    EXPECT_STREQ("1. Ann Arbor - Blue Water", name);
    EXPECT_EQ(255, player->GetGroupName(3, name)) << "a long name is cut to 255 bytes";
    EXPECT_EQ(255u, std::string(name).size());
    // The prefix "4. Carla Reed - " is 16 bytes, leaving 239 bytes of the title within 255.
    EXPECT_EQ("4. Carla Reed - " + kLongTitle.substr(0, 255 - 16), std::string(name));
    EXPECT_EQ(102, player->GetGroupId(1));

    EXPECT_EQ(MP_INVALID, player->GetGroupName(4, name)) << "an index equal to the count";
    EXPECT_EQ(MP_INVALID, player->GetGroupName(-1, name));
    EXPECT_EQ(MP_INVALID, player->GetGroupId(4));
    EXPECT_EQ(MP_INVALID, player->GetGroupName(0, nullptr));
}

TEST_F(MediaPlayerTest, FiltersNarrowTheQueryUntilRemoved)
{
    struct Case
    {
        int property;
        const char* value;
        int comparison;
        std::vector<std::string> names;
    };
    // Comparison 0 requires the whole value to match, and 1 accepts a part of it. That is why
    // "Ann" finds nothing with 0 but both Ann Arbor songs with 1.
    const Case cases[] = {
        {MP_PROPERTY_ARTIST, "Ann Arbor", 0, {"1. Ann Arbor - Blue Water", "2. Ann Arbor - Deep Pool"}},
        {MP_PROPERTY_ARTIST, "Ann", 0, {}},
        {MP_PROPERTY_ARTIST, "Ann", 1, {"1. Ann Arbor - Blue Water", "2. Ann Arbor - Deep Pool"}},
        {MP_PROPERTY_TITLE, "Cast", 1, {"1. Dan Ore - Long Cast"}},
        {MP_PROPERTY_ALBUM, "Rivers", 0, {"1. Dan Ore - Long Cast"}},
    };
    for (const Case& entry : cases)
    {
        const int filter = player->AddFilter(entry.property, entry.value, entry.comparison);
        ASSERT_GT(filter, 0);
        EXPECT_EQ(entry.names, groupNames()) << entry.value;
        player->RemoveFilter(filter);
        // Removing the filter brings back all four songs.
        EXPECT_EQ(4, player->GetNumberOfGroups());
    }
    EXPECT_EQ(MP_INVALID, player->AddFilter(3, "x", 0)) << "no such property";
}

TEST_F(MediaPlayerTest, GroupQueriesNameTheirGroupsAndPrepareNarrowsWithoutTouchingThePlayer)
{
    // The device queue holds 105 beforehand, so the test can show that Prepare(index) leaves the
    // queue alone.
    host::MusicPlayer::device().setQueue({105});

    player->Reset(MPQT_ARTISTS);
    player->SetMainQueryType(MPQT_ARTISTS);
    EXPECT_EQ((std::vector<std::string>{"Ann Arbor", "Dan Ore", "Carla Reed"}), groupNames());
    player->Prepare(0);
    // With m_collectionIndex at 0, the names read are the songs of the prepared group. Setting it
    // back to -1 returns to the list of groups.
    player->m_collectionIndex = 0;
    EXPECT_EQ((std::vector<std::string>{"1. Ann Arbor - Blue Water", "2. Ann Arbor - Deep Pool"}), groupNames());
    EXPECT_EQ(103, player->GetGroupId(1));
    player->m_collectionIndex = -1;

    player->Reset(MPQT_PLAYLISTS);
    player->SetMainQueryType(MPQT_PLAYLISTS);
    EXPECT_EQ((std::vector<std::string>{"Evening", "Morning"}), groupNames());
    EXPECT_EQ(-1, player->GetGroupId(0)) << "a playlist has no persistent id";
    player->Prepare(0);
    player->m_collectionIndex = 0;
    // Evening lists 103 before 102, and the songs keep that playlist order.
    EXPECT_EQ((std::vector<std::string>{"1. Ann Arbor - Deep Pool", "2. Dan Ore - Long Cast"}), groupNames());
    player->m_collectionIndex = -1;
    EXPECT_EQ(std::vector<uint64_t>{105}, host::MusicPlayer::device().queue()) << "the queue stays";

    player->Reset(MPQT_ALBUMS);
    EXPECT_EQ((std::vector<std::string>{"Lakes", "Rivers", "Marsh"}), groupNames());
    player->Reset(MPQT_AUDIOBOOKS);
    EXPECT_EQ((std::vector<std::string>{"1. Narrator - The Angler"}), groupNames());
    for (MPQT untitled : {MPQT_GENRES, MPQT_COMPOSERS})
    {
        player->Reset(untitled);
        // The third group collects the tracks with no genre or composer, which are 104 and 105.
        ASSERT_EQ(3, player->GetNumberOfGroups()) << "Folk or Arbor, Blues or Ore, and none";
        char name[256];
        EXPECT_EQ(MP_INVALID, player->GetGroupName(0, name)) << "genres and composers have no text";
    }
}

TEST_F(MediaPlayerTest, SetPlaylistQueuesTheSavedSongsStillInTheLibraryInLibraryOrder)
{
    // Saved order is 103, 999, 101. Id 999 is not in the library and is dropped, and the rest are
    // queued in library order, so the queue is 101, 103.
    player->m_playlist->m_songs = {CSong(103, "Deep Pool"), CSong(999, "Deleted"), CSong(101, "Blue Water")};
    player->Reset(MPQT_PLAYLISTS);
    testing::internal::CaptureStdout();
    player->SetPlaylist();
    EXPECT_EQ("2 songs were added to the playlist\n", testing::internal::GetCapturedStdout());
    EXPECT_TRUE(player->GetSongsFound());
    EXPECT_EQ((std::vector<uint64_t>{101, 103}), host::MusicPlayer::device().queue());

    // Nothing saved is in the library: the queue stays as it was.
    player->m_playlist->m_songs = {CSong(999, "Deleted")};
    testing::internal::CaptureStdout();
    player->SetPlaylist();
    EXPECT_EQ("0 songs were added to the playlist\n", testing::internal::GetCapturedStdout());
    EXPECT_FALSE(player->GetSongsFound());
    EXPECT_EQ((std::vector<uint64_t>{101, 103}), host::MusicPlayer::device().queue());
}

TEST_F(MediaPlayerTest, PlaysSkipsWithRepeatAllAndNamesTheNowPlayingItem)
{
    // A 255-byte buffer holds at most 254 bytes of name plus the terminator.
    char name[255];
    EXPECT_EQ(0, player->GetCurrentPlayingName(name));
    EXPECT_STREQ("", name);

    player->Prepare(); // the songs query becomes the queue
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(1, CMediaPlayer::GetPlayerState());
    player->GetCurrentPlayingName(name);
    EXPECT_STREQ("Ann Arbor - Blue Water", name);

    struct Step
    {
        int mode;
        const char* printed;
        size_t index;
    };
    // Playback starts at index 0 of four songs. Previous wraps to 3, next wraps to 0, and next
    // moves to 1. Beginning restarts song 1 and keeps the index, and mode 4 prints -2 and leaves
    // it at 1.
    const Step steps[] = {
        {MP_PREVIOUS, "res = 0\n", 3}, // back from the first wraps to the last
        {MP_NEXT, "res = 0\n", 0},     // on from the last wraps to the first
        {MP_NEXT, "res = 0\n", 1},     {MP_BEGINNING, "res = 0\n", 1}, {4, "res = -2\n", 1},
    };
    for (const Step& step : steps)
    {
        testing::internal::CaptureStdout();
        player->Skip(static_cast<MP_CONTROL>(step.mode));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ("CMediaPlayer::Skip(int mode)                        " + std::string(step.printed), printed);
        EXPECT_EQ(step.index, host::MusicPlayer::device().currentIndex()) << step.mode;
        EXPECT_TRUE(player->IsPlaying());
    }

    // The now-playing text fits a 255-byte buffer.
    host::MusicPlayer::device().skip(host::MusicPlayer::Skip::Next);
    host::MusicPlayer::device().skip(host::MusicPlayer::Skip::Next);
    EXPECT_EQ(254, player->GetCurrentPlayingName(name));
    EXPECT_EQ(0, std::string(name).find("Carla Reed - ttt"));

    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    // The states seen here are 1 when playing, 2 when paused and 0 when stopped.
    EXPECT_EQ(2, player->GetPlaybackState());
    player->Stop();
    EXPECT_EQ(0, player->GetPlaybackState());
    EXPECT_EQ(MP_STOPPED, MP_Skip(1, MP_NEXT)) << "the player made first has handle 1";
}

TEST_F(MediaPlayerTest, TheHandleTableFillsUpAndRefusesBadHandles)
{
    // The player and the songs query hold two of the 31 slots.
    std::vector<int> filters;
    // Filters are created until a create returns a non-positive code, which here is when the table
    // is full.
    for (int made = MP_CreateFilter(MP_PROPERTY_TITLE, "a", 1); made > 0;
         made = MP_CreateFilter(MP_PROPERTY_TITLE, "a", 1))
        filters.push_back(made);
    // 31 slots minus the player and the songs query leaves 29.
    EXPECT_EQ(29u, filters.size());
    EXPECT_EQ(MP_FULL, MP_createQuery(MPQT_SONGS));
    EXPECT_EQ(MP_INVALID, MP_AddFilter(2, MP_FULL)) << "a failed create's handle is invalid later";

    // A released slot is found again by the search that wraps around.
    EXPECT_EQ(MP_OK, MP_ReleaseMediaObject(filters[4]));
    EXPECT_EQ(filters[4], MP_CreateFilter(MP_PROPERTY_ARTIST, "b", 0));

    struct Call
    {
        const char* what;
        long long result;
        long long expected;
    };
    char text[256];
    const int index = 0;
    // Every call runs while the array is initialised, in order, and the results are checked
    // afterwards. Handles 0 and 32 fall outside the 1 to 31 range.
    const Call calls[] = {
        {"release slot 0", MP_ReleaseMediaObject(0), MP_INVALID},
        {"release slot 32", MP_ReleaseMediaObject(32), MP_INVALID},
        {"a filter used as a query", MP_GetCollectionSize(filters[0]), MP_INVALID},
        {"a query used as a player", MP_Play(2), MP_INVALID},
        {"a filter used as a player", MP_GetPlaybackState(filters[0]), -1},
        {"a player of another type", MP_CreateMusicPlayerController(2), MP_INVALID},
        {"an unknown query type", MP_createQuery(static_cast<MPQT>(10)), MP_INVALID},
        {"a filter without a value", MP_CreateFilter(MP_PROPERTY_TITLE, nullptr, 0), MP_INVALID},
        {"indices missing", MP_SetPlaylistWithIndices(1, nullptr, 1), MP_INVALID},
        {"no indices", MP_SetPlaylistWithIndices(1, &index, 0), MP_INVALID},
        {"a name into nothing", MP_GetPlayingItemName(1, nullptr), MP_INVALID},
        {"a name of a bad player", MP_GetPlayingItemName(3, text), MP_INVALID},
    };
    for (const Call& call : calls)
        EXPECT_EQ(call.expected, call.result) << call.what;
}

TEST_F(MediaPlayerTest, ListOperationsWithoutACurrentListReportIt)
{
    // Shutting down and initializing again starts a fresh handle table, with no current list.
    MP_ShutDown();
    MP_Initialize();
    const int query = MP_createQuery(MPQT_SONGS);
    char text[256];
    EXPECT_EQ(0, MP_GetCollectionSizeNoQuery());
    // With no current list, item reads report MP_FULL, ids report -1, and the size without a query
    // is 0.
    EXPECT_EQ(MP_FULL, MP_GetCollectionItem(query, 0, text));
    EXPECT_EQ(-1, MP_GetCollectionItemId(query, 0));
    EXPECT_EQ(MP_FULL, MP_GetCollectionItemNoQuery(0, text));
    EXPECT_EQ(MP_INVALID, MP_GetCollectionItem(query, -1, text));
    // An MPQT_NONE handle is still given a slot, but the slot holds no query.
    const int none = MP_createQuery(MPQT_NONE);
    EXPECT_GT(none, 0);
    EXPECT_EQ(MP_INVALID, MP_GetCollectionSize(none)) << "the handle names no query";
}

TEST_F(MediaPlayerTest, TheStateReaderReportsOneReadLate)
{
    host::MusicPlayer::device().setQueue({101});
    host::MusicPlayer::device().play();
    CMediaPlayerStateGetter getter;
    EXPECT_EQ(0, getter.GetState()) << "nothing was read yet";
    // The reader runs on its own thread, and each GetState returns the value from the previous
    // read. The test yields until the read in flight is done.
    while (getter.IsGetting())
        std::this_thread::yield();
    EXPECT_EQ(1, getter.GetState());
    host::MusicPlayer::device().pause();
    while (getter.IsGetting())
        std::this_thread::yield();
    EXPECT_EQ(2, getter.GetState());
}
} // namespace

namespace
{
TEST(MediaPicker, IsDoneWithAPickedCollectionOrCancelled)
{
    // Init makes the controller. Calling Init again before cancelling resets the picker, so the
    // cancel case does not see the earlier pick.
    cMP_Picker picker;
    picker.Init();
    ASSERT_NE(nullptr, picker.GetController());
    EXPECT_TRUE(picker.GetController()->allowsPickingMultipleItems);
    EXPECT_FALSE(picker.IsDone());
    EXPECT_FALSE(picker.IsCancelled());

    picker.mediaPickerDidPickMediaItems({101, 103});
    EXPECT_TRUE(picker.IsDone());
    EXPECT_FALSE(picker.GetController()->viewShown);
    ASSERT_NE(nullptr, picker.GetCollection());
    EXPECT_EQ((std::vector<uint64_t>{101, 103}), *picker.GetCollection());

    picker.Init();
    picker.mediaPickerDidCancel();
    EXPECT_TRUE(picker.IsCancelled());
    EXPECT_EQ(nullptr, picker.GetCollection());
}
} // namespace
