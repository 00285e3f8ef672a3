// The saved playlist: the file "playlist" of 4 + 264 x n bytes, written field by field with no
// undefined bytes, read back, and read safely when its count does not match its size.
#include "CMediaPlayerList.h"
#include "CSong.h"

#include "host/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Each test points the documents folder at the "Documents" folder inside its own temporary folder,
// so the list reads and writes file() there; TearDown clears the setting so no later test inherits
// this folder.
class PlaylistFileTest : public ::testing::Test
{
protected:
    void SetUp() override { host::Folders::setDocuments(m_folder.path("Documents")); }
    void TearDown() override { host::Folders::setDocuments(""); }

    std::string file() const { return m_folder.path("Documents/playlist"); }

    test_support::TempFolder m_folder;
};

// Writes the low byte first and keeps only `bytes` bytes; for example, littleEndian(3, 4) gives 03
// 00 00 00.
std::string littleEndian(unsigned long long value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// One record as it must lie in the file.
std::string record(unsigned long long id, const std::string& name)
{
    // The 8-byte id is followed by the name, and resize pads with zero bytes to 264 (8 + 256), so
    // the padding is fully defined and a name of 254 bytes still ends with two zeros.
    std::string bytes = littleEndian(id, 8) + name;
    bytes.resize(264, '\0');
    return bytes;
}

TEST_F(PlaylistFileTest, AFirstRunWritesAnEmptyList)
{
    // Constructing the list with no file present loads nothing and leaves a file holding only a
    // count of zero, which is four zero bytes.
    CMediaPlayerList list;
    EXPECT_TRUE(list.m_songs.empty());
    EXPECT_EQ(std::string(4, '\0'), test_support::readBytes(file()));
}

TEST_F(PlaylistFileTest, SavesFieldByFieldAndReadsBack)
{
    {
        CMediaPlayerList list;
        list.m_songs.push_back(CSong(0x0102030405060708ull, "Blue Water"));
        // An all-ones id and an empty name test the extremes of both fields.
        list.m_songs.push_back(CSong(~0ull, ""));
        // 254 bytes is the longest name kept whole (see the boundary checks below), so this record
        // has only two bytes of padding.
        list.m_songs.push_back(CSong(7, std::string(254, 'n').c_str()));
        ASSERT_TRUE(list.Save());
    }
    // The expected file is the count 3 followed by the three padded records, so any undefined or
    // stray byte in the padding makes the comparison fail.
    const std::string expected = littleEndian(3, 4) + record(0x0102030405060708ull, "Blue Water") + record(~0ull, "") +
                                 record(7, std::string(254, 'n'));
    const std::string written = test_support::readBytes(file());
    // 4 + 264 × 3 = 796 bytes.
    ASSERT_EQ(4u + 264u * 3u, written.size());
    EXPECT_EQ(expected, written);

    // A new list reads the file back in its constructor.
    CMediaPlayerList loaded;
    ASSERT_EQ(3u, loaded.m_songs.size());
    EXPECT_EQ(0x0102030405060708ull, loaded.m_songs[0].m_id);
    EXPECT_STREQ("Blue Water", loaded.m_songs[0].m_name);
    EXPECT_EQ(~0ull, loaded.m_songs[1].m_id);
    EXPECT_STREQ("", loaded.m_songs[1].m_name);
    EXPECT_EQ(std::string(254, 'n'), loaded.m_songs[2].m_name);
}

TEST_F(PlaylistFileTest, ALongNameIsCutWithoutTouchingTheCallersText)
{
    // 300 bytes become 251 bytes plus "..." (254 in all), while the caller's string keeps all 300.
    const std::string name(300, 'a');
    const CSong song(9, name.c_str());
    EXPECT_EQ(std::string(251, 'a') + "...", song.m_name);
    EXPECT_EQ(std::string(300, 'a'), name);

    // The boundary: 254 bytes are kept, 255 are already cut to 251 plus "...", and a null name
    // gives an empty one.
    EXPECT_EQ(std::string(254, 'b'), CSong(1, std::string(254, 'b').c_str()).m_name) << "254 bytes fit";
    EXPECT_EQ(std::string(251, 'c') + "...", CSong(1, std::string(255, 'c').c_str()).m_name);
    EXPECT_STREQ("", CSong(1, nullptr).m_name);
}

TEST_F(PlaylistFileTest, TheCountIsNeverTrustedBeyondTheFile)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        size_t songs;
    };
    const std::string two = record(1, "One") + record(2, "Two");
    // With 264-byte records: a count of 5 over two records loads 2; 0xFFFFFFFF is read as negative
    // and loads none; a count of 2 over 264 + 100 bytes loads only the complete first record; a
    // count of 1 ignores the second record; and a 2-byte file has no full count at all.
    const Case cases[] = {
        {"a count above what the file holds", littleEndian(5, 4) + two, 2},
        {"a huge count", littleEndian(0x7FFFFFFF, 4) + two, 2},
        {"a negative count", littleEndian(0xFFFFFFFF, 4) + two, 0},
        {"a cut last record", littleEndian(2, 4) + two.substr(0, 264 + 100), 1},
        {"a count below the records", littleEndian(1, 4) + two, 1},
        {"no count", std::string("\x01\x00", 2), 0},
    };
    for (const Case& entry : cases)
    {
        test_support::writeBytes(file(), entry.bytes);
        CMediaPlayerList list;
        ASSERT_EQ(entry.songs, list.m_songs.size()) << entry.what;
        // The loaded ids 1, 2, … in order show that the records kept are the leading ones of the
        // file.
        for (size_t i = 0; i < list.m_songs.size(); ++i)
            EXPECT_EQ(i + 1, list.m_songs[i].m_id) << entry.what;
    }
}

TEST_F(PlaylistFileTest, ANameWithoutTerminatorEndsAtItsLastByte)
{
    // A single record whose whole 256-byte name field is 'z' with no zero byte; the load stops at
    // 254 bytes, the same cap CSong applies.
    std::string bytes = littleEndian(1, 4) + littleEndian(4, 8) + std::string(256, 'z');
    test_support::writeBytes(file(), bytes);
    CMediaPlayerList list;
    ASSERT_EQ(1u, list.m_songs.size());
    EXPECT_EQ(std::string(254, 'z'), list.m_songs[0].m_name);
}
} // namespace
