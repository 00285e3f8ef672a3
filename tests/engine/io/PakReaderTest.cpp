// Pak archives written by the test itself.
#include "IoTestSupport.h"
#include "MemHint.h"
#include "support/RecordingLogger.h"
#include "io/CPakReader.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace irr;
using namespace irr::io;

namespace
{
// One archive entry: the name stored in its record and its contents.
struct PakFile
{
    std::string name;
    std::string data;
};

// Appends v as four bytes, lowest byte first.
void appendLE32(std::string& out, u32 v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Header, the files' data, then the directory of 64-byte records.
std::string makePak(const std::vector<PakFile>& files, const char* tag = "PACK")
{
    // The header is 12 bytes: tag, directory offset and directory length. Each file's offset is
    // therefore 12 plus the data placed before it. For the two test files of 18 and 5 bytes, the
    // offsets are 12 and 30, the directory starts at 35 and is 128 bytes long.
    std::string data;
    std::string directory;
    for (const PakFile& f : files)
    {
        std::string name = f.name;
        // The name field is 56 bytes: shorter names are padded with zeros and longer ones cut, so
        // a name of exactly 56 characters has no terminating zero. The name plus two 32-bit fields
        // makes each record 64 bytes.
        name.resize(56, '\0');
        directory += name;
        appendLE32(directory, static_cast<u32>(12 + data.size()));
        appendLE32(directory, static_cast<u32>(f.data.size()));
        data += f.data;
    }
    std::string out(tag, 4);
    appendLE32(out, static_cast<u32>(12 + data.size()));
    appendLE32(out, static_cast<u32>(directory.size()));
    return out + data + directory;
}

// Bytes 8 to 11 of the header hold the directory length, which is overwritten here without
// touching the records.
void setDirectoryLength(std::string& pak, u32 length)
{
    std::string le;
    appendLE32(le, length);
    pak.replace(8, 4, le);
}

class PakArchive : public testing::Test
{
protected:
    // Writes the bytes to test.pak and builds a reader over the opened file. It returns null only
    // when the file cannot be opened. The caller owns the reader and must drop it.
    CPakReader* mount(const std::string& bytes, bool ignoreCase, bool ignorePaths)
    {
        test_support::writeBytes(m_dir.path("test.pak"), bytes);
        IReadFile* file = createReadFile(m_dir.path("test.pak").c_str());
        if (!file)
            return nullptr;
        CPakReader* reader = new (MemHint(0)) CPakReader(file, ignoreCase, ignorePaths);
        file->drop();
        return reader;
    }

    test_support::TempFolder m_dir;
    // One name with a folder part and mixed case, one without a folder, to exercise both lookup
    // flags.
    const std::vector<PakFile> m_files = {{"maps/E1M1.bsp", "level data of e1m1"}, {"Door.wav", "creak"}};
};

TEST_F(PakArchive, LookupsFollowTheCaseAndPathFlags)
{
    struct Case
    {
        bool ignoreCase;
        bool ignorePaths;
        const char* request;
        const char* content; // null: not found
    };
    // With ignorePaths, the folder part of the request and of the stored name plays no part, with
    // either slash. With ignoreCase, letter case plays no part. With neither flag, only the exact
    // stored name matches.
    const Case cases[] = {
        {true, true, "e1m1.bsp", "level data of e1m1"},
        {true, true, "MAPS/E1M1.BSP", "level data of e1m1"},
        {true, true, "other\\E1M1.bsp", "level data of e1m1"},
        {true, true, "door.wav", "creak"},
        {false, false, "maps/E1M1.bsp", "level data of e1m1"},
        {false, false, "e1m1.bsp", nullptr},
        {false, false, "E1M1.bsp", nullptr},
        {false, false, "maps/e1m1.bsp", nullptr},
        {false, false, "Door.wav", "creak"},
        {true, false, "MAPS/E1M1.BSP", "level data of e1m1"},
        {true, false, "e1m1.bsp", nullptr},
        {false, true, "E1M1.bsp", "level data of e1m1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.request << " case " << c.ignoreCase << " paths " << c.ignorePaths);
        CPakReader* reader = mount(makePak(m_files), c.ignoreCase, c.ignorePaths);
        ASSERT_NE(reader, nullptr);
        // findFile returns a non-negative index exactly when the entry exists, matching whether
        // openFile succeeds.
        EXPECT_EQ(reader->findFile(c.request) >= 0, c.content != nullptr);
        IReadFile* file = reader->openFile(c.request);
        ASSERT_EQ(file != nullptr, c.content != nullptr);
        if (file)
        {
            EXPECT_EQ(io_test::readRest(file), c.content);
            file->drop();
        }
        reader->drop();
    }
}

TEST_F(PakArchive, EntryOpensAsAWindowNamedByItsLookupName)
{
    CPakReader* reader = mount(makePak(m_files), true, true);
    ASSERT_NE(reader, nullptr);
    // The reader is dropped before the entry is read, and the opened file is expected to go on
    // working without it.
    IReadFile* file = reader->openFile("E1M1.BSP");
    reader->drop();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getSize(), 18);
    EXPECT_EQ(file->getPos(), 0);
    // The name reported is the stored name after the lookup flags are applied: lowercased and
    // without its folder.
    EXPECT_STREQ(file->getFileName(), "e1m1.bsp");
    EXPECT_EQ(io_test::readRest(file), "level data of e1m1");
    file->drop();
}

TEST_F(PakArchive, DirectoryLengthGivesTheRecordCount)
{
    const std::vector<PakFile> three = {{"a", "1"}, {"b", "2"}, {"c", "3"}};
    struct Case
    {
        u32 length;
        u32 entries;
    };
    // The record count is the directory length divided by 64, rounded down: 192 gives 3, 130 gives
    // 2 and 63 gives 0.
    for (const Case& c : {Case{192, 3}, Case{130, 2}, Case{64, 1}, Case{63, 0}, Case{0, 0}})
    {
        SCOPED_TRACE(c.length);
        std::string pak = makePak(three);
        setDirectoryLength(pak, c.length);
        CPakReader* reader = mount(pak, false, false);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->getFileCount(), c.entries);
        reader->drop();
    }
}

TEST_F(PakArchive, FilesThatAreNoPakHaveNoEntries)
{
    const std::string pak = makePak(m_files);
    // A zip signature in place of the tag, a file of 11 bytes (one short of the header), an empty
    // file and the tag XACK. Each must still produce a reader, but one with no entries.
    const std::string cases[] = {"PK\x03\x04" + pak.substr(4), pak.substr(0, 11), "", makePak(m_files, "XACK")};
    for (const std::string& bytes : cases)
    {
        CPakReader* reader = mount(bytes, true, true);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->getFileCount(), 0u);
        EXPECT_EQ(reader->openFile("door.wav"), nullptr);
        reader->drop();
    }
    // Only the first two bytes of the tag are checked.
    CPakReader* reader = mount(makePak(m_files, "PAxx"), true, true);
    EXPECT_EQ(reader->getFileCount(), 2u);
    reader->drop();
}

TEST_F(PakArchive, NameOf56CharactersIsKeptWhole)
{
    // "dir/" plus 52 letters is exactly 56 characters, filling the name field with no terminating
    // zero.
    const std::string name = "dir/" + std::string(52, 'q');
    CPakReader* reader = mount(makePak({{name, "full"}}), false, false);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->getFileCount(), 1u);
    EXPECT_EQ(reader->getFileInfo(0)->fullName, name.c_str());
    EXPECT_EQ(reader->getFileInfo(0)->folderPart, "dir/");
    IReadFile* file = reader->openFile(name.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(io_test::readRest(file), "full");
    file->drop();
    reader->drop();
}

TEST_F(PakArchive, RecordsBeyondTheFileAreBoundedAndLogged)
{
    std::string longDirectory = makePak(m_files);
    // 0xFFFFFFC0 asks for 67108863 records, but only the two records in the file are expected to
    // be read, with one log message.
    setDirectoryLength(longDirectory, 0xFFFFFFC0u);

    std::string entryPastEnd = makePak(m_files);
    // The first record's data length reaches far past the end of the file.
    std::string huge;
    appendLE32(huge, 0x7FFFFFF0u);
    // The directory's two records take the last 128 bytes. Offset 60 inside the first record,
    // after the 56-byte name and the 4-byte offset, is its data length. Only that record should be
    // dropped, leaving Door.wav.
    entryPastEnd.replace(entryPastEnd.size() - 128 + 60, 4, huge);

    std::string directoryPastEnd = makePak(m_files);
    // A directory offset of 0x7FFFFFFF lies past the end of the file, so no entries are expected.
    directoryPastEnd.replace(4, 4, std::string("\xff\xff\xff\x7f", 4));

    struct Case
    {
        const char* name;
        std::string bytes;
        u32 entries;
    };
    const Case cases[] = {{"directory length", longDirectory, 2},
                          {"entry data", entryPastEnd, 1},
                          {"directory offset", directoryPastEnd, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        test_support::RecordingLogger logger;
        test_support::ScopedPrinterLogger installed(&logger);
        CPakReader* reader = mount(c.bytes, true, true);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->getFileCount(), c.entries);
        // Each kind of damage must be reported exactly once.
        EXPECT_EQ(logger.calls.size(), 1u);
        IReadFile* door = reader->openFile("door.wav");
        if (c.entries)
        {
            ASSERT_NE(door, nullptr);
            EXPECT_EQ(io_test::readRest(door), "creak");
            door->drop();
        }
        reader->drop();
    }
}

} // namespace
