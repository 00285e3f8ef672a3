// Resource packs and memory streams, over packs written by an independent Python writer.
#include "CKivraFileStream.h"
#include "CKivraMemoryStream.h"
#include "CKivraResFile.h"
#include "CKivraResourceManager.h"
#include "online/kivra_packs/ClientBundle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{

using kivra::CKivraMemoryStream;
using kivra::CKivraResFile;
using kivra::CKivraResourceManager;

// Turns each byte into two lowercase hex digits, high half first, so byte 0x0A becomes "0a".
// Record data reach the writer's command line this way, so bytes such as 0 survive the shell.
std::string hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
        out += {digits[c >> 4], digits[c & 15]};
    return out;
}

std::string streamText(CKivraMemoryStream& s)
{
    // The string is sized from GetLength before reading, so a stream of length 0 gives an empty
    // string.
    std::string out(size_t(s.GetLength()), '\0');
    s.Read(&out[0], s.GetLength());
    return out;
}

// Each test gets its own temporary bundle and a resource manager set as current, so memory streams
// opened by name look through the packs registered in m_manager.
class ClientPackTest : public ::testing::Test
{
protected:
    // Set before each test and cleared after, so no test's streams see another test's manager.
    void SetUp() override { CKivraResourceManager::SetCurrent(&m_manager); }
    void TearDown() override { CKivraResourceManager::SetCurrent(nullptr); }

    //! Writes the pack with the Python writer; records are (name, data).
    void makePack(const std::string& file, int compression,
                  const std::vector<std::pair<std::string, std::string>>& records)
    {
        // The pack path and compression come first, then each record as a quoted name=hex pair;
        // names go as they are, only data is hex.
        std::string arguments = "'" + m_folder.path(file) + "' " + std::to_string(compression);
        for (const auto& r : records)
            arguments += " '" + r.first + "=" + hex(r.second) + "'";
        ASSERT_EQ(kivra_test::runWriter("kivra_packs/make_pack.py", arguments), 0) << arguments;
    }

    //! Changes bytes of a pack file in place.
    void patch(const std::string& file, size_t offset, const std::string& bytes)
    {
        std::string content = test_support::readBytes(m_folder.path(file));
        // The patch must lie inside the file; it overwrites bytes without changing the file's
        // length.
        ASSERT_LE(offset + bytes.size(), content.size());
        content.replace(offset, bytes.size(), bytes);
        test_support::writeBytes(m_folder.path(file), content);
    }

    // Declared before m_manager, so the bundle and the client's paths are set before the manager
    // is built, and they are reset only after it is destroyed.
    kivra_test::ClientBundle m_folder;
    CKivraResourceManager m_manager;
};

TEST_F(ClientPackTest, EmptyAndSingleRecordPacks)
{
    // A pack with no records still opens, with a count of 0, and finds nothing.
    makePack("empty.pak", 0, {});
    CKivraResFile empty;
    ASSERT_TRUE(empty.Open("empty.pak"));
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.FindRecord("anything"), nullptr);

    makePack("one.pak", 0, {{"menu.bsprite", "abc"}});
    CKivraResFile one;
    ASSERT_TRUE(one.Open("one.pak"));
    const kivra::ResEntry* entry = one.FindRecord("menu.bsprite");
    ASSERT_NE(entry, nullptr);
    // The size is the record's data length, 3 for "abc".
    EXPECT_EQ(one.GetRecordSize(entry), 3u);
    EXPECT_EQ(one.FindRecord("flag.bsprite"), nullptr);
    // An empty name finds nothing even in a pack that has records.
    EXPECT_EQ(one.FindRecord(""), nullptr);
}

TEST_F(ClientPackTest, RecordsReadBackStoredAndCompressed)
{
    const std::vector<std::pair<std::string, std::string>> records = {{"a.bin", "first"},
                                                                      {"b.bin", std::string(3000, 'x')},
                                                                      {"c.gtx", std::string("\0\1\2\3", 4)},
                                                                      {"fonts/font1.bsprite", "glyphs"},
                                                                      {"EN.off", "offsets"}};
    // Each record is read back once from a stored pack (0) and once from a compressed one (1).
    for (int compression : {0, 1})
    {
        SCOPED_TRACE(compression);
        const std::string name = "pack" + std::to_string(compression) + ".pak";
        makePack(name, compression, records);
        CKivraResFile pack;
        ASSERT_TRUE(pack.Open(name.c_str()));
        // Streams opened by name find records through the current manager, so the pack is
        // registered first.
        m_manager.AddResFile(&pack);
        for (const auto& r : records)
        {
            CKivraMemoryStream s(r.first.c_str());
            EXPECT_EQ(streamText(s), r.second) << r.first;
        }
        // Removed before the pack goes out of scope at the end of the iteration, so the manager
        // keeps no pointer to it.
        m_manager.RemoveResFile(&pack);
    }
}

TEST_F(ClientPackTest, LetterCaseAndSlashNameTheSameRecord)
{
    makePack("res.pak", 1, {{"Menu\\Icons.bsprite", "icons"}, {"other", "o"}});
    CKivraResFile pack;
    ASSERT_TRUE(pack.Open("res.pak"));
    // Lookups ignore letter case and treat a slash and a backslash as the same; another character
    // such as | does not match.
    for (const char* name : {"Menu\\Icons.bsprite", "menu/icons.bsprite", "MENU\\ICONS.BSPRITE", "mEnU/IcOnS.BsPrItE"})
        EXPECT_NE(pack.FindRecord(name), nullptr) << name;
    EXPECT_EQ(pack.FindRecord("menu|icons.bsprite"), nullptr);
}

TEST_F(ClientPackTest, NamesOverTheLimitAreRefused)
{
    // A 127-character name is found; with one more character the record is not found, though the
    // writer stored it.
    const std::string longest(127, 'n'), tooLong(128, 'n');
    makePack("names.pak", 0, {{longest, "fits"}, {tooLong, "over"}});
    CKivraResFile pack;
    ASSERT_TRUE(pack.Open("names.pak"));
    EXPECT_NE(pack.FindRecord(longest.c_str()), nullptr);
    EXPECT_EQ(pack.FindRecord(tooLong.c_str()), nullptr);
}

TEST_F(ClientPackTest, OverLongStoredRecordIsNotRead)
{
    makePack("res.pak", 0, {{"r", "0123456789"}});
    CKivraResFile pack;
    ASSERT_TRUE(pack.Open("res.pak"));
    const kivra::ResEntry* entry = pack.FindRecord("r");
    char destination[16] = "untouched";
    // Asking for 9 bytes of a 10-byte record fails with a non-zero result and leaves the
    // destination untouched; exactly 10 returns 0 and copies all of it.
    EXPECT_NE(pack.ReadRecord(entry, destination, 9), 0);
    EXPECT_STREQ(destination, "untouched");
    EXPECT_EQ(pack.ReadRecord(entry, destination, 10), 0);
    EXPECT_EQ(std::string(destination, 10), "0123456789");
}

TEST_F(ClientPackTest, ManagerHoldsTwoPacksSearchedInOrder)
{
    makePack("1.pak", 0, {{"shared", "from 1"}});
    makePack("2.pak", 0, {{"shared", "from 2"}, {"second", "2"}});
    makePack("3.pak", 0, {{"third", "3"}});
    CKivraResFile p1, p2, p3;
    ASSERT_TRUE(p1.Open("1.pak") && p2.Open("2.pak") && p3.Open("3.pak"));
    m_manager.AddResFile(&p1);
    m_manager.AddResFile(&p2);
    // The manager takes two packs: adding p1 again changes nothing and p3 finds both slots taken,
    // so "third" is never found.
    m_manager.AddResFile(&p1); // held already
    m_manager.AddResFile(&p3); // both slots taken
    const kivra::ResEntry* entry = nullptr;
    CKivraResFile* file = nullptr;
    int size = -1;
    // Packs are searched in the order added, so "shared" comes from p1, 6 bytes for "from 1".
    EXPECT_TRUE(m_manager.FindRecord("shared", &entry, &file, size));
    EXPECT_EQ(file, &p1);
    EXPECT_EQ(size, 6);
    EXPECT_TRUE(m_manager.FindRecord("second", &entry, &file, size));
    EXPECT_EQ(file, &p2);
    // A failed search sets entry to nullptr and size to 0 but leaves file as the previous search
    // set it, &p2.
    EXPECT_FALSE(m_manager.FindRecord("third", &entry, &file, size));
    EXPECT_EQ(entry, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(file, &p2);

    // Removing a pack that is not held, or nullptr, changes nothing, so p2 is still searched.
    m_manager.RemoveResFile(&p3); // not held
    m_manager.RemoveResFile(nullptr);
    EXPECT_TRUE(m_manager.FindRecord("second", &entry, &file, size));
    // With p1 removed, "shared" now comes from p2's record.
    m_manager.RemoveResFile(&p1);
    CKivraMemoryStream s("shared");
    EXPECT_EQ(streamText(s), "from 2");
}

TEST_F(ClientPackTest, StreamsFallBackToBundleFiles)
{
    // With no pack registered, a stream by name reads the plain file from the bundle folder.
    test_support::writeBytes(m_folder.path("plain.txt"), "plain file");
    CKivraMemoryStream plain("plain.txt");
    EXPECT_EQ(streamText(plain), "plain file");
    CKivraMemoryStream missing("missing.txt");
    // A missing file gives an empty stream whose reads return 0.
    EXPECT_EQ(missing.GetLength(), 0);
    EXPECT_EQ(missing.ReadIntLE(), 0);
    CKivraResFile pack;
    EXPECT_FALSE(pack.Open("missing.pak"));
    // A pack that failed to open finds no records.
    EXPECT_EQ(pack.FindRecord("plain.txt"), nullptr);
}

TEST_F(ClientPackTest, TypedReadsInBothByteOrders)
{
    // Little-endian, FF 7F reads 32767 and 00 80 reads -32768; big-endian from 0, the same shorts
    // read 0xFF7F and 0x0080.
    test_support::writeBytes(m_folder.path("bytes"), std::string("\xFF\x7F\x00\x80\x01\x02\x03\x04\xFE", 9));
    CKivraMemoryStream s("bytes");
    EXPECT_EQ(s.ReadShortLE(), 32767);
    EXPECT_EQ(s.ReadShortLE(), -32768);
    // After two shorts the position is 4, so the big-endian int is 01 02 03 04.
    EXPECT_EQ(s.ReadIntBE(), 0x01020304);
    s.SetPosition(4);
    EXPECT_EQ(s.ReadIntLE(), 0x04030201);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadUShortBE(), 0xFF7F);
    EXPECT_EQ(s.ReadShortBE(), 0x0080);
    s.SetPosition(8);
    // FE is -2 as a signed byte and 0xFE unsigned.
    EXPECT_EQ(s.ReadByte(), -2);
    s.SetPosition(8);
    EXPECT_EQ(s.ReadUByte(), 0xFE);

    // Reads never pass the end: what is missing reads as 0 and the position stops at the end.
    s.SetPosition(7);
    // From 7 only 04 and FE remain. The two missing bytes read as 0, giving 0xFE04 little-endian,
    // and the position stops at 9.
    EXPECT_EQ(s.ReadUIntLE(), 0xFE04u);
    EXPECT_EQ(s.GetPosition(), 9);
    // Setting past the end returns 0 and keeps position 9; skipping back past the start returns 0
    // but stops at 0.
    EXPECT_EQ(s.SetPosition(10), 0);
    EXPECT_EQ(s.GetPosition(), 9);
    EXPECT_EQ(s.Skip(-100), 0);
    EXPECT_EQ(s.GetPosition(), 0);
    char big[32];
    // Read returns the count actually copied, 9 of the 32 asked.
    EXPECT_EQ(s.Read(big, 32), 9);
}

TEST_F(ClientPackTest, WritesStayInsideTheBuffer)
{
    test_support::writeBytes(m_folder.path("bytes"), std::string(6, '\0'));
    CKivraMemoryStream s("bytes");
    // In 6 bytes, 12 34 goes at 0 and 08 07 06 05 at 2, filling the buffer. The third int has no
    // room and changes nothing, so reading back gives 0x12340807 and then 0x0506.
    s.WriteShortBE(0x1234);
    s.WriteIntLE(0x05060708);
    s.WriteIntLE(0x7F7F7F7F);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadUIntBE(), 0x12340807u);
    EXPECT_EQ(s.ReadUShortLE(), 0x0506);
}

TEST_F(ClientPackTest, DamagedPacksAreRefused)
{
    // A sound pack of two stored records: header 8 bytes, table 24 bytes, records from offset 32.
    const std::vector<std::pair<std::string, std::string>> records = {{"a", "aaaa"}, {"b", "bbbbbb"}};
    struct Case
    {
        const char* what;
        size_t offset;
        std::string bytes;
    };
    const Case cases[] = {
        {"negative count", 0, std::string("\xFF\xFF\xFF\xFF", 4)},
        {"count past the file", 0, std::string("\x00\x10\x00\x00", 4)},
        {"unknown compression", 4, std::string("\x02\x00\x00\x00", 4)},
        {"offset inside the table", 12, std::string("\x08\x00\x00\x00", 4)},
        {"offsets falling", 20, std::string("\x20\x00\x00\x00", 4)},
        {"end past the file", 28, std::string("\x00\x01\x00\x00", 4)},
        {"negative offset", 20, std::string("\x00\x00\x00\x80", 4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh pack and rewrites one 4-byte field, so only one damage is
        // present at a time, and each alone must make Open fail.
        makePack("bad.pak", 0, records);
        patch("bad.pak", c.offset, c.bytes);
        CKivraResFile pack;
        EXPECT_FALSE(pack.Open("bad.pak"));
        // After a failed Open the pack has no records to find.
        EXPECT_EQ(pack.FindRecord("a"), nullptr);
    }
    // Three bytes are too few for the 8-byte header.
    test_support::writeBytes(m_folder.path("short.pak"), std::string("\x01\x00\x00", 3));
    CKivraResFile shortPack;
    EXPECT_FALSE(shortPack.Open("short.pak"));
}

TEST_F(ClientPackTest, DamagedRecordsReadAsMissing)
{
    // Stored sizes that do not match the data: larger than a stored record, larger than zlib's
    // output, beyond any real inflation, and zlib bytes that do not inflate.
    struct Case
    {
        const char* what;
        int compression;
        size_t offset; // from the start of record "r"'s size field
        std::string bytes;
    };
    const Case cases[] = {
        {"stored size above the data", 0, 0, std::string("\x0B\x00\x00\x00", 4)},
        {"stored size below zlib's output", 1, 0, std::string("\x09\x00\x00\x00", 4)},
        {"stored size above zlib's output", 1, 0, std::string("\x0B\x00\x00\x00", 4)},
        {"stored size of 4 GiB", 1, 0, std::string("\xFF\xFF\xFF\xFF", 4)},
        {"broken zlib stream", 1, 6, std::string("\xFF\xFF\xFF", 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        makePack("rec.pak", c.compression, {{"r", "0123456789"}});
        // 8 + 16 is where record "r"'s size field starts in this one-record pack; the case offset
        // counts from there.
        patch("rec.pak", 8 + 16 + c.offset, c.bytes);
        CKivraResFile pack;
        // These packs still open; the damage shows only when the record is read, as a stream of
        // length 0.
        ASSERT_TRUE(pack.Open("rec.pak"));
        m_manager.AddResFile(&pack);
        CKivraMemoryStream s("r");
        EXPECT_EQ(s.GetLength(), 0);
        // Removed each iteration, before the local pack is destroyed.
        m_manager.RemoveResFile(&pack);
    }
}

} // namespace
