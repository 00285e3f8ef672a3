// The buffered reader: whole files of any length read back exactly in reads of any size, skips and
// seeks land where asked, and reading past the end gives short counts.
#include "io/IFileReadI.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using test_support::TempFolder;
using test_support::writeBytes;

// Bytes that do not repeat with a period of 256, so a misplaced read shows.
char PatternByte(size_t i)
{
    return static_cast<char>((i * 7 + i / 251) & 0xFF);
}

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = PatternByte(i);
    return bytes;
}

class FileReadTest : public ::testing::Test
{
protected:
    IFileReadI* OpenPattern(size_t size)
    {
        const std::string path = m_folder.path("data" + std::to_string(size) + ".bin");
        writeBytes(path, Pattern(size));
        return IFileReadI::Open(path.c_str());
    }

    TempFolder m_folder;
};

TEST_F(FileReadTest, FilesOfAnyLengthReadBackWholeInReadsOfAnySize)
{
    // Short, unaligned and multi-cache files, each in small, odd and cache-spanning reads.
    const size_t sizes[] = {0, 1, 5, 96, 100, 1000, 65536, 65536 + 100, 2 * 65536 + 7};
    const unsigned int chunks[] = {1, 7, 4096, 70000};
    for (size_t size : sizes)
        for (unsigned int chunk : chunks)
        {
            SCOPED_TRACE("size " + std::to_string(size) + ", chunk " + std::to_string(chunk));
            IFileReadI* reader = OpenPattern(size);
            ASSERT_NE(reader, nullptr);
            EXPECT_EQ(reader->GetFileSize(), static_cast<int>(size));
            std::string got;
            std::vector<char> buffer(chunk);
            for (;;)
            {
                const unsigned int n = reader->Read(buffer.data(), chunk);
                got.append(buffer.data(), n);
                EXPECT_EQ(reader->FTell(), static_cast<int>(got.size()));
                if (n < chunk)
                    break;
            }
            EXPECT_EQ(got, Pattern(size));
            EXPECT_EQ(reader->Read(buffer.data(), chunk), 0u);
            IFileReadI::Close(reader);
        }
}

TEST_F(FileReadTest, ReadOfNothingChangesNothing)
{
    IFileReadI* reader = OpenPattern(100);
    char byte = 'q';
    EXPECT_EQ(reader->Read(&byte, 0), 0u);
    EXPECT_EQ(byte, 'q');
    EXPECT_EQ(reader->FTell(), 0);
    IFileReadI::Close(reader);
}

TEST_F(FileReadTest, SkipsLandOnTheByteAsked)
{
    struct Case
    {
        int start;
        int skip;
    };
    // Inside the cache, to its end exactly, 4n + 3 past it, across several caches, from an odd
    // position near the start of the file, and nothing at all.
    const Case cases[] = {{0, 10},       {3, 65533}, {0, 65536}, {10, 70003}, {1, 3},
                          {100, 140001}, {5, 0},     {7, -4},    {65535, 1},  {2, 199990}};
    const size_t size = 200000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE("start " + std::to_string(c.start) + ", skip " + std::to_string(c.skip));
        IFileReadI* reader = OpenPattern(size);
        std::vector<char> head(c.start);
        ASSERT_EQ(reader->Read(head.data(), c.start), static_cast<unsigned int>(c.start));
        EXPECT_EQ(reader->Skip(c.skip), 0);
        const int at = c.start + (c.skip > 0 ? c.skip : 0);
        EXPECT_EQ(reader->FTell(), at);
        char bytes[8] = {};
        const unsigned int n = reader->Read(bytes, 8);
        ASSERT_EQ(n, std::min<size_t>(8, size - at));
        for (unsigned int i = 0; i < n; ++i)
            EXPECT_EQ(bytes[i], PatternByte(at + i)) << "byte " << i;
        IFileReadI::Close(reader);
    }
}

TEST_F(FileReadTest, SkipPastTheEndStopsThere)
{
    IFileReadI* reader = OpenPattern(1000);
    reader->Skip(5000);
    EXPECT_EQ(reader->FTell(), 1000);
    char byte;
    EXPECT_EQ(reader->Read(&byte, 1), 0u);
    IFileReadI::Close(reader);
}

TEST_F(FileReadTest, SeeksToAnyOffsetWhereverTheReaderStands)
{
    const size_t size = 70001;
    IFileReadI* reader = OpenPattern(size);
    char bytes[4];
    reader->Read(bytes, 3);
    // Unaligned distances from the position, backwards and forwards, and past the end.
    const unsigned int offsets[] = {2, 0, 65535, 70000, 1, 33, 69999};
    for (unsigned int offset : offsets)
    {
        SCOPED_TRACE(offset);
        EXPECT_EQ(reader->FSeek(offset), 0);
        EXPECT_EQ(reader->FTell(), static_cast<int>(offset));
        const unsigned int n = reader->Read(bytes, 2);
        ASSERT_EQ(n, std::min<size_t>(2, size - offset));
        for (unsigned int i = 0; i < n; ++i)
            EXPECT_EQ(bytes[i], PatternByte(offset + i));
    }
    reader->FSeek(900000);
    EXPECT_EQ(reader->FTell(), static_cast<int>(size));
    EXPECT_EQ(reader->Read(bytes, 1), 0u);
    IFileReadI::Close(reader);
}

TEST_F(FileReadTest, MissingFileGivesNoReaderAndCloseClearsThePointer)
{
    EXPECT_EQ(IFileReadI::Open(m_folder.path("missing.bar").c_str()), nullptr);
    IFileReadI* none = nullptr;
    IFileReadI::Close(none);
    EXPECT_EQ(none, nullptr);

    IFileReadI* reader = OpenPattern(10);
    IFileReadI::Close(reader);
    EXPECT_EQ(reader, nullptr);
}
} // namespace
