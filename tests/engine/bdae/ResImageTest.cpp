// Binary scene images: loading in place and by copy, the checks that refuse damaged files, and
// how pointer words resolve.
#include "BdaeTestScenes.h"

#include "collada/CResFile.h"
#include "collada/CResFileReader.h"
#include "support/NumpyOracle.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using bdae_test::memoryFile;
using content::BdaeDamage;
using content::BdaeWriter;
using irr::u32;

namespace
{
// Reads the 32-bit word starting at a byte offset through memcpy, so the offset need not be
// word-aligned and the value is in host byte order; wordAt(bytes, 20) reads bytes 20 to 23.
u32 wordAt(const void* bytes, u32 at)
{
    u32 value;
    std::memcpy(&value, static_cast<const irr::u8*>(bytes) + at, 4);
    return value;
}

// A word-aligned writable copy of a file, for in-place loads.
struct Block
{
    // The word count rounds up, so a 33-byte file gets 9 words (36 bytes) and the three pad bytes
    // stay zero from the vector's value-initialisation; size keeps the true length of 33.
    explicit Block(const std::string& bytes) : words((bytes.size() + 3) / 4), size(u32(bytes.size()))
    {
        std::memcpy(words.data(), bytes.data(), bytes.size());
    }
    void* data() { return words.data(); }
    // Returns only the first size bytes and leaves out the padding, so the block can be compared
    // with the original file string after an in-place load has written into it.
    std::string bytes() const { return std::string(reinterpret_cast<const char*>(words.data()), size); }

    // Holding the image as u32 words gives it word alignment for in-place loads.
    std::vector<u32> words;
    u32 size;
};

// The File works directly in the block's memory, and the block lives only until this returns; the
// tests below expect 0 for a good file and -1 for a refused one.
irr::s32 loadInPlace(const std::string& bytes)
{
    Block block(bytes);
    irr::res::File file;
    file.setImage(block.data(), block.size);
    return file.Init();
}

// The memory file is dropped only after Init has finished reading from it; the tests below expect
// 0 for a good file and 1 for a refused one.
irr::s32 loadByCopy(const std::string& bytes)
{
    irr::io::IReadFile* source = memoryFile(bytes, "copy.bdae");
    irr::collada::CResFileReader reader(source);
    irr::res::File file;
    const irr::s32 result = file.Init(&reader);
    source->drop();
    return result;
}
} // namespace

// Under 50 rows would mean the Python reader found almost nothing, and the equality below would
// prove little.
TEST(ResImage, LoadedRecordsDumpAsTheIndependentReaderReadsThem)
{
    const std::string bytes = content::EncodeBdae(bdae_test::sampleScene());
    test_support::TempFolder folder;
    test_support::writeBytes(folder.path("scene.bdae"), bytes);
    const bdae_test::Rows expected = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/bdae/dump_scene.py", folder.path("scene.bdae"));
    ASSERT_GT(expected.size(), 50u);

    for (bool inPlace : {true, false})
    {
        SCOPED_TRACE(inPlace ? "in place" : "by copy");
        irr::io::IReadFile* source = memoryFile(bytes, "scene.bdae");
        // The test drops its own reference to the source straight after construction, so the dump
        // reads the records through the CResFile alone.
        irr::collada::CResFile* file = new irr::collada::CResFile("scene.bdae", source, inPlace);
        source->drop();
        ASSERT_TRUE(file->isValid());
        EXPECT_EQ(inPlace, file->isInPlace());
        EXPECT_EQ(expected, bdae_test::RecordDump(file->getFile()).dump());
        file->drop();
    }
}

// After one in-place Init the block must equal the file except for the top bit of byte 7; a second
// Init on the same File, or a first on another File over the marked block, returns 0 and writes
// nothing more.
TEST(ResImage, InPlaceLoadSetsTheLoadedFlagOnceAndChangesNothingElse)
{
    const std::string bytes = content::EncodeBdae(bdae_test::sampleScene());
    Block block(bytes);
    irr::res::File first;
    first.setImage(block.data(), block.size);
    ASSERT_EQ(0, first.Init());

    std::string marked = bytes;
    // On a little-endian host this is the bit that the copy test reads as 0x8000 in the high half
    // of word 4.
    marked[7] = char(marked[7] | 0x80);
    EXPECT_EQ(marked, block.bytes());
    // The table start at byte 20 still reads 32 after loading.
    EXPECT_EQ(32u, wordAt(block.data(), 20));
    EXPECT_EQ(0u, wordAt(block.data(), 24)); // the word entry 0 names

    // Again through the same File and through another one over the same block.
    EXPECT_EQ(0, first.Init());
    irr::res::File second;
    second.setImage(block.data(), block.size);
    EXPECT_EQ(0, second.Init());
    // The second File is marked valid by hand before root() is asked for the record.
    second.setValid(true);
    EXPECT_EQ(marked, block.bytes());
    EXPECT_NE(nullptr, second.root<irr::collada::SCollada>());
}

// A copy load drops the n-word table after the 32-byte header, so every target moves back by 4n
// bytes. For example, with n = 10 the image is 40 bytes shorter, and a root word of 72 in the file
// becomes 32 in the copy.
TEST(ResImage, CopyLoadLeavesOutTheTableAndMovesTargetsBehindIt)
{
    const std::string bytes = content::EncodeBdae(bdae_test::sampleScene());
    // Header word 16 is the entry count n; the table takes 4 * n bytes from offset 32.
    const u32 n = wordAt(bytes.data(), 16);
    irr::io::IReadFile* source = memoryFile(bytes, "copy.bdae");
    irr::collada::CResFileReader reader(source);
    irr::res::File file;
    ASSERT_EQ(0, file.Init(&reader));
    source->drop();

    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(bytes.size() - 4 * n, file.getSize());
    // The root record sat at the body's first byte, S + G; in the copy that is S.
    EXPECT_EQ(32u + 4 * n, wordAt(bytes.data(), 28));
    EXPECT_EQ(32u, wordAt(file.getImage(), 28));
    EXPECT_EQ(0u, wordAt(file.getImage(), 24));
    // The loaded flag is bit 15 of the high half of word 4, which is bit 31 of the word, and it is
    // set in the copy as well.
    EXPECT_EQ(0x8000, irr::u16(wordAt(file.getImage(), 4) >> 16) & 0x8000);
    // The version string can be read only if the root word in the copy resolves.
    EXPECT_STREQ("0,0,0,324", file.get(file.root<irr::collada::SCollada>()->Version));
}

// A 32-byte header holding "BRES", 32 in bytes 8 and 20, and zeros elsewhere has an entry count of
// 0, so there is no table to check and both modes return 0.
TEST(ResImage, HeaderWithoutEntriesLoadsInBothModes)
{
    std::string header(32, '\0');
    header.replace(0, 4, "BRES");
    header[8] = 32;
    header[20] = 32;
    EXPECT_EQ(0, loadInPlace(header));
    EXPECT_EQ(0, loadByCopy(header));
}

// Each kind of damage must be refused: the in-place path returns -1 and the copy path returns 1.
TEST(ResImage, DamagedFilesAreRefusedInBothModes)
{
    const std::string good = content::EncodeBdae(bdae_test::sampleScene());
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    std::string wrongTableStart = good;
    // A table start of 36 is word-aligned but still refused, because only 32 is accepted.
    wrongTableStart[20] = 36;
    std::string pastTheEnd = good;
    // Cutting the last 8 bytes leaves listed targets beyond the end of the image.
    pastTheEnd.resize(good.size() - 8);
    const Case cases[] = {
        {"signature", content::EncodeBdae(bdae_test::sampleScene(), BdaeDamage::Signature)},
        {"entry count past the end", content::EncodeBdae(bdae_test::sampleScene(), BdaeDamage::CountPastEnd)},
        {"misaligned entry", content::EncodeBdae(bdae_test::sampleScene(), BdaeDamage::MisalignedEntry)},
        {"duplicate entry", content::EncodeBdae(bdae_test::sampleScene(), BdaeDamage::DuplicateEntry)},
        {"entry in the header", content::EncodeBdae(bdae_test::sampleScene(), BdaeDamage::HeaderEntry)},
        {"target in the header", content::EncodeBdae(bdae_test::sampleScene(), BdaeDamage::HeaderTarget)},
        {"target at the table's last byte", content::EncodeBdae(bdae_test::sampleScene(), BdaeDamage::TableTarget)},
        {"table start not 32", wrongTableStart},
        {"targets past the end", pastTheEnd},
        {"shorter than a header", good.substr(0, 31)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(-1, loadInPlace(c.bytes));
        EXPECT_EQ(1, loadByCopy(c.bytes));
    }
}

// The reader's getSize reports 64 bytes more than read can deliver, so the copy comes up short;
// Init must return 1 and leave the File invalid.
TEST(ResImage, ShortReadRefusesTheCopy)
{
    // A reader that promises more bytes than it gives.
    class ShortReader : public irr::res::FileReader
    {
    public:
        explicit ShortReader(const std::string& bytes) : m_bytes(bytes) {}
        irr::s32 read(void* buffer, u32 size) override
        {
            // Delivers at most the bytes left from m_pos; once the data is used up it returns 0.
            const u32 n = std::min<u32>(size, u32(m_bytes.size() - m_pos));
            std::memcpy(buffer, m_bytes.data() + m_pos, n);
            m_pos += n;
            return irr::s32(n);
        }
        bool seek(long offset, bool relative) override
        {
            m_pos = relative ? m_pos + size_t(offset) : size_t(offset);
            // Seek always reports success, so the only failure the copy path meets is the short
            // read.
            return true;
        }
        // The 64 extra bytes are the promise that read cannot keep.
        irr::s32 getSize() override { return irr::s32(m_bytes.size() + 64); }

    private:
        std::string m_bytes;
        size_t m_pos = 0;
    };
    ShortReader reader(content::EncodeBdae(bdae_test::sampleScene()));
    irr::res::File file;
    EXPECT_EQ(1, file.Init(&reader));
    EXPECT_FALSE(file.isValid());
}

namespace
{
// Words of every kind the resolution rules treat differently.
struct Probe
{
    // Written by the writer as a listed pointer to the record that holds 77.
    irr::res::Ptr<u32> Good;
    // Written unlisted, then given by hand the file offset a listed word would hold, so only its
    // absence from the table can tell it apart from Good.
    irr::res::Ptr<u32> Forged;
    // Points two bytes into the record, so it is not aligned for a u32.
    irr::res::Ptr<u32> Misaligned;
    // Never written, so it stays zero.
    irr::res::Ptr<u32> Null;
    // Two items fit inside the 8-byte record.
    irr::res::vector<u32> Fits;
    // A count of 1 << 20 items reaches far past the image.
    irr::res::vector<u32> PastTheEnd;
    irr::res::vector<u32> Negative;
    // Holds "boat", written with its terminator.
    irr::res::String Text;
    // Points to "sail" written without a terminator as the last bytes of the body.
    irr::res::String Unterminated;
};

std::string probeFile()
{
    BdaeWriter w;
    // The probe is reserved first and made the root, so the test finds it through root<Probe>().
    const BdaeWriter::Pos probe = w.reserve(sizeof(Probe));
    w.setRoot(probe);
    const BdaeWriter::Pos record = w.reserve(8);
    w.u32(record, 77);
    w.pointer(probe + offsetof(Probe, Good), record);
    w.pointer(probe + offsetof(Probe, Forged), record, false);
    w.pointer(probe + offsetof(Probe, Misaligned), record + 2);
    w.pair(probe + offsetof(Probe, Fits), 2, record);
    w.pair(probe + offsetof(Probe, PastTheEnd), 1 << 20, record);
    w.pair(probe + offsetof(Probe, Negative), -1, record);
    w.string(probe + offsetof(Probe, Text), "boat");
    // Last in the body: nothing after it can end it.
    w.pointer(probe + offsetof(Probe, Unterminated), w.text("sail", false));
    // The forged word is patched only after finish, because only then are final file offsets
    // known.
    std::string bytes = w.finish();
    // The forged word gets the file offset a listed word would hold.
    const u32 forged = w.fileOffset(probe + offsetof(Probe, Forged));
    const u32 target = w.fileOffset(record);
    std::memcpy(&bytes[forged], &target, 4);
    return bytes;
}
} // namespace

// Each word kind is checked in both load modes; a word resolves only when it is listed, non-null,
// aligned for its type, and in bounds for its count or terminator.
TEST(ResImage, WordsResolveOnlyWhenListedAndInsideTheImage)
{
    const std::string bytes = probeFile();
    for (bool inPlace : {true, false})
    {
        SCOPED_TRACE(inPlace ? "in place" : "by copy");
        irr::io::IReadFile* source = memoryFile(bytes, "probe.bdae");
        irr::collada::CResFile* loaded = new irr::collada::CResFile("probe.bdae", source, inPlace);
        source->drop();
        const irr::res::File& image = loaded->getFile();
        Probe* probe = image.root<Probe>();
        ASSERT_NE(nullptr, probe);

        ASSERT_NE(nullptr, image.get(probe->Good));
        EXPECT_EQ(77u, *image.get(probe->Good));
        // Asking for 1 << 20 items at a good word's target runs past the image, so the answer is
        // null.
        EXPECT_EQ(nullptr, image.get(probe->Good, 1 << 20));
        EXPECT_EQ(nullptr, image.get(probe->Forged));
        EXPECT_EQ(nullptr, image.get(probe->Misaligned));
        EXPECT_NE(nullptr, image.getAs<irr::c8>(probe->Misaligned)); // bytes need no alignment
        EXPECT_EQ(nullptr, image.get(probe->Null));
        EXPECT_EQ(2u, image.items(probe->Fits).Size);
        EXPECT_TRUE(image.items(probe->PastTheEnd).empty());
        EXPECT_TRUE(image.items(probe->Negative).empty());
        EXPECT_STREQ("boat", image.get(probe->Text));
        // No terminator lies inside the image, so the string is refused rather than read past the
        // end.
        EXPECT_EQ(nullptr, image.get(probe->Unterminated));

        // A copy of a good word outside the image resolves to nothing.
        const Probe copy = *probe;
        // Resolution depends on where the word itself lies, so pointers must be read from the word
        // in the image, never from a copy of it.
        EXPECT_EQ(nullptr, image.get(copy.Good));
        loaded->drop();
    }
}
