// Platform, memory and window read files, and write files.
#include "IReadFile.h"
#include "IWriteFile.h"
#include "IoTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;
using namespace irr::io;

namespace
{
// Byte i is (7i + i / 251) mod 256. The i / 251 term shifts the 256-byte cycle of 7i, so slices
// taken at different offsets differ.
std::string pattern(size_t size)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
        s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}
} // namespace

TEST(ReadFile, MissingOrEmptyNameGivesNull)
{
    test_support::TempFolder dir;
    for (const char* name : {"", "no-such-file.bin"})
    {
        SCOPED_TRACE(name);
        // The empty name is passed as it is; any other name is joined to the temporary folder,
        // where it does not exist.
        EXPECT_EQ(createReadFile(name[0] ? dir.path(name).c_str() : name), nullptr);
    }
    EXPECT_EQ(createReadFile(nullptr), nullptr);
}

TEST(ReadFile, ReadsSeeksPastEndAndKeepsTheGivenName)
{
    test_support::TempFolder dir;
    const std::string bytes = pattern(100);
    test_support::writeBytes(dir.path("a.bin"), bytes);
    const std::string name = dir.path("a.bin");

    IReadFile* file = createReadFile(name.c_str());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->getSize(), 100);
    EXPECT_STREQ(file->getFileName(), name.c_str());
    EXPECT_EQ(io_test::readRest(file), bytes);

    // readRest left the position at the end, so an absolute seek brings it back to 10 before the
    // short read.
    ASSERT_TRUE(file->seek(10));
    char four[4];
    EXPECT_EQ(file->read(four, 4), 4);
    EXPECT_EQ(std::string(four, 4), bytes.substr(10, 4));
    // After reading four bytes from 10 the position is 14, and a relative move of -4 returns it to
    // 10.
    EXPECT_TRUE(file->seek(-4, true));
    EXPECT_EQ(file->getPos(), 10);

    // A platform file accepts a seek past its end of 100 bytes, and a read there gives no bytes.
    EXPECT_TRUE(file->seek(150, false));
    EXPECT_EQ(file->getPos(), 150);
    EXPECT_EQ(file->read(four, 4), 0);
    file->drop();
}

TEST(MemoryReadFile, SeeksStayWithinTheBlock)
{
    struct Case
    {
        s32 start;
        s32 amount;
        bool relative;
        bool ok;
        s32 posAfter;
    };
    // Over a 10-byte block, absolute 10 (the end) is allowed, but 11 and -1 are refused. Relative
    // moves from 8: +3 would reach 11 and is refused, +2 reaches 10, -8 reaches 0, and -9 would
    // reach -1. Every refused seek leaves the position unchanged.
    const Case cases[] = {
        {0, 10, false, true, 10}, {0, 11, false, false, 0}, {0, -1, false, false, 0}, {8, 3, true, false, 8},
        {8, 2, true, true, 10},   {8, -8, true, true, 0},   {8, -9, true, false, 8},
    };
    char block[10] = {};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.amount << (c.relative ? " relative" : ""));
        IReadFile* file = createMemoryReadFile(block, 10, "m", false);
        ASSERT_TRUE(file->seek(c.start));
        EXPECT_EQ(file->seek(c.amount, c.relative), c.ok);
        EXPECT_EQ(file->getPos(), c.posAfter);
        file->drop();
    }
}

TEST(MemoryReadFile, ReadsAreCutAtTheEnd)
{
    const std::string bytes = pattern(10);
    // The file is given a mutable copy, while the const original stays as the reference for the
    // comparison.
    std::string copy = bytes;
    IReadFile* file = createMemoryReadFile(&copy[0], 10, "m", false);
    char out[5];
    ASSERT_TRUE(file->seek(8));
    // From position 8 only 2 of the 5 bytes asked for exist, and the position ends at 10.
    EXPECT_EQ(file->read(out, 5), 2);
    EXPECT_EQ(std::string(out, 2), bytes.substr(8));
    EXPECT_EQ(file->getPos(), 10);
    EXPECT_EQ(file->read(out, 5), 0);
    EXPECT_TRUE(file->seek(10, false));
    EXPECT_EQ(file->read(out, 1), 0);
    file->drop();
}

TEST(MemoryReadFile, GetBufferGivesTheStartAndThePosition)
{
    char block[10] = {};
    // A null name is reported as an empty name.
    IReadFile* file = createMemoryReadFile(block, 10, nullptr, false);
    EXPECT_STREQ(file->getFileName(), "");
    ASSERT_TRUE(file->seek(4));
    s32 pos = -1;
    // getBuffer returns the start of the block, not the start plus the position, and reports the
    // position through the out argument.
    EXPECT_EQ(file->getBuffer(&pos), block);
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(file->getBuffer(), block);
    EXPECT_TRUE(file->isAllInMemory());
    file->drop();
}

TEST(MemoryReadFile, OwnedBlockIsFreedAndNullBlockReadsEmpty)
{
    // An owned block must come from new[]; the sanitizer checks that it is released.
    IReadFile* owned = createMemoryReadFile(new u8[16](), 16, "owned", true);
    EXPECT_EQ(owned->getSize(), 16);
    owned->drop();

    // A null block of nominal size 16 is expected to report size 0 and give no bytes.
    IReadFile* empty = createMemoryReadFile(nullptr, 16, "none", false);
    char out[4];
    EXPECT_EQ(empty->getSize(), 0);
    EXPECT_EQ(empty->read(out, 4), 0);
    empty->drop();
}

TEST(LimitReadFile, WindowOperations)
{
    std::string bytes = pattern(2000);
    IReadFile* base = createMemoryReadFile(&bytes[0], 2000, "base", false);
    ASSERT_TRUE(base->seek(1000));
    // The window starts at the base file's current position, 1000. The base is dropped right
    // after, yet the window is expected to keep reading from it.
    IReadFile* window = createLimitReadFile("w", base, 100);
    base->drop();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getPos(), 0);
    EXPECT_EQ(window->getSize(), 100);
    EXPECT_STREQ(window->getFileName(), "w");
    EXPECT_EQ(io_test::readRest(window), bytes.substr(1000, 100));

    char out[50];
    // Absolute seeks to the end (100) are allowed; 101 and -1 are refused and leave the position
    // at 100.
    EXPECT_TRUE(window->seek(100, false));
    EXPECT_EQ(window->read(out, 1), 0);
    EXPECT_FALSE(window->seek(101, false));
    EXPECT_FALSE(window->seek(-1, false));
    EXPECT_EQ(window->getPos(), 100);

    ASSERT_TRUE(window->seek(90, false));
    // A relative move past the end is clamped to 100 and still reports success, unlike the memory
    // file, which refuses it.
    EXPECT_TRUE(window->seek(500, true));
    EXPECT_EQ(window->getPos(), 100);

    ASSERT_TRUE(window->seek(90, false));
    // From 90 only 10 bytes remain in the window, which are bytes 1090 to 1099 of the base.
    EXPECT_EQ(window->read(out, 50), 10);
    EXPECT_EQ(std::string(out, 10), bytes.substr(1090, 10));

    // Backward moves stop at the window's start instead of reaching the bytes in front of it.
    ASSERT_TRUE(window->seek(3, false));
    EXPECT_TRUE(window->seek(-50, true));
    EXPECT_EQ(window->getPos(), 0);
    EXPECT_EQ(window->read(out, 1), 1);
    EXPECT_EQ(out[0], bytes[1000]);
    window->drop();
}

TEST(LimitReadFile, WindowsOnOneFileKeepTheirOwnPositions)
{
    test_support::TempFolder dir;
    const std::string bytes = pattern(300);
    test_support::writeBytes(dir.path("archive.bin"), bytes);
    IReadFile* archive = createReadFile(dir.path("archive.bin").c_str());
    ASSERT_NE(archive, nullptr);

    ASSERT_TRUE(archive->seek(0));
    IReadFile* first = createLimitReadFile("first", archive, 100);
    // Each window takes the archive's position at the moment it is made: 0 for the first, 200 for
    // the second.
    ASSERT_TRUE(archive->seek(200));
    IReadFile* second = createLimitReadFile("second", archive, 100);
    archive->drop();

    // Interleaved reads: each window goes on from where it stopped.
    std::string a, b;
    char chunk[7];
    for (;;)
    {
        const s32 na = first->read(chunk, sizeof(chunk));
        // A negative or zero count adds nothing, so a finished window does not stop the other from
        // being drained.
        a.append(chunk, na > 0 ? na : 0);
        const s32 nb = second->read(chunk, sizeof(chunk));
        b.append(chunk, nb > 0 ? nb : 0);
        // The loop ends only when both windows return no bytes: 14 full chunks of 7 plus a last
        // chunk of 2 for each.
        if (na <= 0 && nb <= 0)
            break;
    }
    EXPECT_EQ(a, bytes.substr(0, 100));
    EXPECT_EQ(b, bytes.substr(200, 100));
    first->drop();
    second->drop();
}

TEST(LimitReadFile, NullFileGivesNull)
{
    EXPECT_EQ(createLimitReadFile("w", nullptr, 10), nullptr);
}

TEST(WriteFile, CreatesAppendsAndRefusesBadPaths)
{
    test_support::TempFolder dir;
    const std::string name = dir.path("out.bin");

    IWriteFile* file = createWriteFile(name.c_str(), false);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->write("hello", 5), 5);
    EXPECT_EQ(file->getPos(), 5);
    EXPECT_STREQ(file->getFileName(), name.c_str());
    file->drop();

    IWriteFile* appended = createWriteFile(name.c_str(), true);
    ASSERT_NE(appended, nullptr);
    // The append-mode file reports position 0 even though the file already holds 5 bytes, and the
    // new bytes land after them.
    EXPECT_EQ(appended->getPos(), 0);
    EXPECT_EQ(appended->write("abc", 3), 3);
    appended->drop();
    EXPECT_EQ(test_support::readBytes(name), "helloabc");

    // Opening without append empties the existing file even when nothing is written.
    IWriteFile* truncated = createWriteFile(name.c_str(), false);
    ASSERT_NE(truncated, nullptr);
    truncated->drop();
    EXPECT_EQ(test_support::readBytes(name), "");

    EXPECT_EQ(createWriteFile("", false), nullptr);
    // An empty name and a path inside a missing folder both give null.
    EXPECT_EQ(createWriteFile(dir.path("missing/out.bin").c_str(), false), nullptr);
}

TEST(ReadFile, InPlaceAccessByFileKind)
{
    test_support::TempFolder dir;
    test_support::writeBytes(dir.path("a.bin"), "0123456789");
    char block[10] = {};

    IReadFile* plain = createReadFile(dir.path("a.bin").c_str());
    IReadFile* memory = createMemoryReadFile(block, 10, "m", false);
    // The window is made over the platform file, so it has no block in memory either.
    IReadFile* window = createLimitReadFile("w", plain, 5);
    ASSERT_TRUE(plain && memory && window);

    struct Kind
    {
        const char* name;
        IReadFile* file;
        bool inMemory;
    };
    for (const Kind& k : {Kind{"plain", plain, false}, Kind{"memory", memory, true}, Kind{"window", window, false}})
    {
        SCOPED_TRACE(k.name);
        // The -7 values show whether a call writes its out argument: only a memory file reports
        // position 0 through getBuffer. getExternalBuffer must return null and leave size alone
        // for all three kinds.
        s32 untouched = -7;
        s32 size = -7;
        EXPECT_EQ(k.file->getBuffer(&untouched) != nullptr, k.inMemory);
        EXPECT_EQ(untouched, k.inMemory ? 0 : -7);
        EXPECT_EQ(k.file->getExternalBuffer("x", &size), nullptr);
        EXPECT_EQ(size, -7);
        EXPECT_EQ(k.file->isAllInMemory(), k.inMemory);
    }
    window->drop();
    memory->drop();
    plain->drop();
}
