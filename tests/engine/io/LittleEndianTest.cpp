// The one little-endian field decoder and the bounded reader built on it, over borrowed bytes and
// over a file held whole.
#include "io/LittleEndian.h"
#include "io/LittleEndianFile.h"
#include "io/LittleEndianReader.h"

#include <gtest/gtest.h>

namespace
{
using namespace irr;

const u8 kBytes[] = {0x01, 0x02, 0xFF, 0x7F, 0x00, 0x80, 0xEF, 0xBE, 0xAD, 0xDE};

TEST(LittleEndian, FieldsDecodeLowByteFirst)
{
    EXPECT_EQ(io::readLE16(kBytes), 0x0201);
    EXPECT_EQ(io::readLE16(kBytes + 2), 0x7FFF);
    EXPECT_EQ(static_cast<s16>(io::readLE16(kBytes + 4)), -32768);
    EXPECT_EQ(io::readLE32(kBytes + 6), 0xDEADBEEFu);
    EXPECT_EQ(io::readLE32(kBytes), 0x7FFF0201u);
}

TEST(LittleEndian, CursorReaderStopsAtTheEndAndRemembersIt)
{
    io::LittleEndianReader reader(kBytes, sizeof kBytes);
    EXPECT_EQ(reader.readU16(), 0x0201);
    EXPECT_EQ(reader.readU16(), 0x7FFF);
    reader.seek(6);
    EXPECT_EQ(reader.readU32(), 0xDEADBEEFu);
    EXPECT_FALSE(reader.overran());
    // Nothing is left: a read gives zero, stays at the end and is remembered.
    EXPECT_EQ(reader.readU8(), 0);
    EXPECT_TRUE(reader.overran());
    EXPECT_EQ(reader.pos(), reader.size());

    io::LittleEndianReader shortRead(kBytes, 3);
    shortRead.skip(1);
    EXPECT_EQ(shortRead.readU32(), 0u); // three bytes wanted four
    EXPECT_TRUE(shortRead.overran());
}

TEST(LittleEndian, FieldsAtOffsetsPastTheEndReadAsZero)
{
    // The same reader over borrowed bytes and over a file held whole.
    const io::LittleEndianFile file(kBytes, sizeof kBytes);
    const io::LittleEndianReader borrowed(kBytes, sizeof kBytes);
    for (const io::LittleEndianReader* in : {static_cast<const io::LittleEndianReader*>(&file), &borrowed})
    {
        EXPECT_EQ(in->u32At(6), 0xDEADBEEFu);
        EXPECT_EQ(in->u16At(8), 0xDEAD);
        // Only the bytes that are there count; the rest are zero.
        EXPECT_EQ(in->u16At(9), 0x00DE);
        EXPECT_EQ(in->u32At(8), 0x0000DEADu);
        EXPECT_EQ(in->u32At(10), 0u);
        EXPECT_EQ(in->u32At(~0ull - 1), 0u);
        EXPECT_EQ(in->available(8, 4), 2u);
        EXPECT_EQ(in->recordsAt(1, 3), 3u);
    }
    // A failed file read gives a reader over nothing.
    const io::LittleEndianReader failed = io::LittleEndianReader::afterRead(kBytes, -1);
    EXPECT_EQ(failed.size(), 0u);
    EXPECT_EQ(failed.u8At(0), 0);
}
} // namespace
