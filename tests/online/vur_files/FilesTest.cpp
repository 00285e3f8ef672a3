// The catalogue's data files: picture records, indexed resource files, the pack index, the demo
// files and the MD5 check. Well-formed files are written by make_files.py; damaged ones are
// assembled byte by byte here.
#include "VurDataFiles.h"
#include "VurGame.h"
#include "VurResLib.h"
#include "VurUtils.h"

#include "host/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Encodes v in 4 little-endian bytes; negatives use two's complement. For example, le32(6) is 06
// 00 00 00 and le32(-1) is four FF bytes.
std::string le32(int v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = char((unsigned(v) >> (8 * i)) & 0xFF);
    return s;
}

// An inline record is a kind byte of 0, a 4-byte length, then the body. A 6-byte body makes 11
// bytes, which is why the reference cases below start reading at 11.
std::string inlineRecord(const std::string& body)
{
    return std::string(1, '\0') + le32(int(body.size())) + body;
}

class VurFilesTest : public ::testing::Test
{
protected:
    // Only the bundle directory is created here. m_buffer is the VUR_SCRATCH_SIZE destination for
    // readPicture and the other readers.
    void SetUp() override
    {
        host::Folders::setBundle(m_folder.path("bundle"));
        test_support::writeBytes(m_folder.path("bundle/.keep"), "");
        host::Folders::setDocuments(m_folder.path("docs"));
        m_buffer.assign(VUR_SCRATCH_SIZE, '\0');
    }
    // Frees the pack index because ReadPackIndex fills static members that would otherwise carry
    // over into the next test.
    void TearDown() override
    {
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
        VurGame::FreePackIndex();
    }

    std::string bundle(const std::string& name) const { return m_folder.path("bundle/" + name); }

    void make(const std::string& arguments)
    {
        const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/online/vur_files/make_files.py";
        ASSERT_EQ(0, test_support::runCommand("python3 '" + script + "' " + arguments)) << arguments;
    }

    // A negative length from readPicture becomes "<bad>", so one string comparison covers both
    // success and refusal.
    std::string picture(FILE* file)
    {
        const int length = readPicture(file, m_buffer.data());
        return length < 0 ? "<bad>" : std::string(m_buffer.data(), size_t(length));
    }

    test_support::TempFolder m_folder;
    std::vector<char> m_buffer;
};

TEST_F(VurFilesTest, ReferenceRecordsShareTheInlineBodyAndKeepThePosition)
{
    make("pictures '" + bundle("pictures") + "'");
    FILE* file = std::fopen(bundle("pictures").c_str(), "rb");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ("picture A", picture(file));
    EXPECT_EQ("picture A", picture(file));
    // The first inline record is 1 + 4 + 9 = 14 bytes. Reading the 5-byte reference after it
    // returns the shared body, and the position ends after the reference (19), not after the body
    // it points to.
    EXPECT_EQ(14L + 5, std::ftell(file));
    EXPECT_EQ("second picture", picture(file));
    // The last record refers to offset 0 with kind 7: any non-zero kind is a reference.
    EXPECT_EQ("picture A", picture(file));
    // The fifth read has no record left and is refused.
    EXPECT_EQ("<bad>", picture(file));

    // Skipping: an inline record moves past its body, a reference exactly 5 bytes.
    std::rewind(file);
    EXPECT_TRUE(skipTexture(file));
    EXPECT_EQ(14L, std::ftell(file));
    EXPECT_TRUE(skipTexture(file));
    EXPECT_EQ(19L, std::ftell(file));
    std::fclose(file);
}

TEST_F(VurFilesTest, BadPictureRecordsAndBlobsAreRefused)
{
    const std::string body = "abcdef";
    const std::string reference = std::string(1, '\1');
    struct Case
    {
        const char* what;
        std::string bytes;
        long skip; // the first bytes that are not the record under test
    };
    // The skip values place the read at the record under test: 11 after one 6-byte inline record,
    // 16 after that record and one reference. "Reference into a body" points to offset 5, inside
    // the first record. "Over the buffer" is refused on its length alone, though only 6 body bytes
    // follow.
    const std::vector<Case> cases = {
        {"empty file", "", 0},
        {"cut length", std::string(1, '\0') + "\x06\x00", 0},
        {"cut body", std::string(1, '\0') + le32(6) + "abc", 0},
        {"negative length", std::string(1, '\0') + le32(-1) + body, 0},
        {"over the buffer", std::string(1, '\0') + le32(VUR_SCRATCH_SIZE + 1) + body, 0},
        {"reference past the end", inlineRecord(body) + reference + le32(1000), 11},
        {"negative reference", inlineRecord(body) + reference + le32(-5), 11},
        {"reference into a body", inlineRecord(body) + reference + le32(5), 11},
        {"reference to a reference", inlineRecord(body) + reference + le32(0) + reference + le32(11), 16},
        {"cut reference", inlineRecord(body) + reference + "\x00\x00", 11},
    };
    for (const Case& c : cases)
    {
        test_support::writeBytes(bundle("bad"), c.bytes);
        FILE* file = std::fopen(bundle("bad").c_str(), "rb");
        ASSERT_NE(nullptr, file);
        std::fseek(file, c.skip, SEEK_SET);
        EXPECT_EQ(-1, readPicture(file, m_buffer.data())) << c.what;
        std::fseek(file, c.skip, SEEK_SET);
        EXPECT_EQ(nullptr, loadTexture(file, m_buffer.data(), false, 0)) << c.what;
        // bufferFromFile is tried only where the broken record starts the file.
        if (c.skip == 0)
        {
            std::rewind(file);
            int length = 0;
            EXPECT_FALSE(bufferFromFile(file, m_buffer.data(), &length)) << c.what;
        }
        std::fclose(file);
    }
    // A body of exactly the buffer's size still fits.
    test_support::writeBytes(bundle("full"), inlineRecord(std::string(VUR_SCRATCH_SIZE, 'x')));
    FILE* file = std::fopen(bundle("full").c_str(), "rb");
    EXPECT_EQ(VUR_SCRATCH_SIZE, readPicture(file, m_buffer.data()));
    std::fclose(file);
}

TEST_F(VurFilesTest, IndexedFileReadsEntriesInOrderAndSkipsUnread)
{
    // N = 3: two entries, "hello" and "world!!".
    make("reslib '" + bundle("lib") + "' 3 0 5 12 -- helloworld!!");
    VurResLib* lib = VurResLib::Open(bundle("lib").c_str());
    ASSERT_NE(nullptr, lib);
    EXPECT_EQ(2, lib->EntryCount());
    char* entry = nullptr;
    // Given a null pointer, ReadFile allocates the entry, and the caller frees it with delete[].
    // Given a buffer, it writes into that buffer instead.
    ASSERT_EQ(1, lib->ReadFile(entry, 1));
    EXPECT_EQ("world!!", std::string(entry, 7));
    delete[] entry;
    // Behind the last read, and past the table.
    std::vector<char> scratch(VUR_SCRATCH_SIZE);
    char* given = scratch.data();
    // After entry 1 has been read, entry 0 lies behind the read position and returns 0. Index 2
    // lies past the table and -1 is negative; both return 0 too.
    EXPECT_EQ(0, lib->ReadFile(given, 0));
    EXPECT_EQ(0, lib->ReadFile(given, 2));
    EXPECT_EQ(0, lib->ReadFile(given, -1));
    VurResLib::Close(lib);
    // Close takes the pointer by reference and sets it to null.
    EXPECT_EQ(nullptr, lib);

    // A fresh handle reads the entries in order, 0 then 1, both into the given buffer.
    lib = VurResLib::Open(bundle("lib").c_str());
    ASSERT_NE(nullptr, lib);
    ASSERT_EQ(1, lib->ReadFile(given, 0));
    EXPECT_EQ("hello", std::string(given, 5));
    ASSERT_EQ(1, lib->ReadFile(given, 1));
    EXPECT_EQ("world!!", std::string(given, 7));
    VurResLib::Close(lib);
}

TEST_F(VurFilesTest, BadIndexedFilesAreRefused)
{
    const char* tables[] = {
        "0 -- x",                  // no entries
        "-2 0 1 -- xy",            // negative count
        "3 0 5 4 -- helloworld",   // falling offsets
        "3 0 5 40 -- helloworld",  // past the end
        "3 -1 5 10 -- helloworld", // into the header
        "30 0 5 -- helloworld",    // a table longer than the file
    };
    for (const char* table : tables)
    {
        make("reslib '" + bundle("lib") + "' " + table);
        VurResLib* lib = VurResLib::Open(bundle("lib").c_str());
        EXPECT_EQ(nullptr, lib) << table;
        // Close is also called with the null pointer a refused Open returns.
        VurResLib::Close(lib);
    }
    EXPECT_EQ(nullptr, VurResLib::Open(bundle("missing").c_str()));
}

TEST_F(VurFilesTest, PackIndex)
{
    make("textures '" + bundle("textures") + "' AAAA_EN_US.Vur:42 BBBB_FR.Vur:60");
    // ReadPackIndex fills the static s_packs array and s_packCount from the bundle's textures
    // file.
    VurGame::ReadPackIndex();
    ASSERT_EQ(2, VurGame::s_packCount);
    EXPECT_STREQ("AAAA_EN_US.Vur", VurGame::s_packs[0].name);
    EXPECT_EQ(42, VurGame::s_packs[0].offset);
    EXPECT_STREQ("BBBB_FR.Vur", VurGame::s_packs[1].name);
    EXPECT_EQ(60, VurGame::s_packs[1].offset);
    VurGame::FreePackIndex();
    EXPECT_EQ(0, VurGame::s_packCount);
    EXPECT_EQ(nullptr, VurGame::s_packs);

    // The refused entries are: a 15-character name; offset 5000; and a negative offset. Each
    // leaves s_packCount at 0.
    const char* bad[] = {"FIFTEEN_LETTERS:4", "A.Vur:5000", "A.Vur:-1"};
    for (const char* entries : bad)
    {
        make("textures '" + bundle("textures") + "' " + entries);
        VurGame::ReadPackIndex();
        EXPECT_EQ(0, VurGame::s_packCount) << entries;
    }
    // A raw file that claims 1000000 entries but holds only 40 bytes is refused, and the count
    // stays 0.
    test_support::writeBytes(bundle("textures"), le32(1000000) + std::string(40, 'x'));
    VurGame::ReadPackIndex();
    EXPECT_EQ(0, VurGame::s_packCount);
}

TEST_F(VurFilesTest, DemoFilesUnpackOnceAndRefuseUnsafeNames)
{
    // One group, two languages: five records.
    make("demodata '" + bundle("demodata") +
         "' 1 GAME_icon.png=icon GAME_gametitle_EN.txt=Title "
         "GAME_gamedescription_EN.txt=Text GAME_gametitle_FR.txt=Titre GAME_gamedescription_FR.txt=Texte");
    // Unpacking writes every record into documents and leaves a first_run marker containing
    // "peace".
    ASSERT_TRUE(UnpackDemoFiles(2));
    EXPECT_EQ("icon", test_support::readBytes(documentsPath("GAME_icon.png")));
    EXPECT_EQ("Texte", test_support::readBytes(documentsPath("GAME_gamedescription_FR.txt")));
    EXPECT_EQ("peace", test_support::readBytes(documentsPath("first_run")));
    // The second visit finds the marker and leaves the files alone.
    test_support::writeBytes(documentsPath("GAME_icon.png"), "changed");
    ASSERT_TRUE(UnpackDemoFiles(2));
    EXPECT_EQ("changed", test_support::readBytes(documentsPath("GAME_icon.png")));

    // The marker is removed so each bad record below gets a real unpack attempt. Refused names
    // cover a parent escape, a subfolder, "..", a 49-character name and an empty name.
    std::remove(documentsPath("first_run").c_str());
    const std::string longName(49, 'n');
    const std::string bad[] = {"../escape.txt=x", "sub/file.txt=x", "a..b=x", longName + "=x", "=x"};
    for (const std::string& record : bad)
    {
        make("demodata '" + bundle("demodata") + "' 1 '" + record + "'");
        EXPECT_FALSE(UnpackDemoFiles(0)) << record;
        EXPECT_FALSE(fileExists("first_run")) << record;
    }
    // escape.txt is expected empty at the temporary folder's root, one level above docs.
    EXPECT_EQ("", test_support::readBytes(m_folder.path("escape.txt")));
    // A count beyond the file's records.
    make("demodata '" + bundle("demodata") + "' 3 ok.txt=x");
    EXPECT_FALSE(UnpackDemoFiles(0));
}

TEST_F(VurFilesTest, Md5MatchesAgreesWithMd5sumInCapitalsOnly)
{
    struct Case
    {
        int size;
        bool fits;
    };
    for (const Case& c :
         {Case{0, true}, Case{1000, true}, Case{VUR_SCRATCH_SIZE, true}, Case{VUR_SCRATCH_SIZE + 1, false}})
    {
        std::string bytes(size_t(c.size), '\0');
        // A deterministic byte pattern, so md5sum and MD5Matches digest the same content.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) >> 3);
        test_support::writeBytes(documentsPath("P_EN.Vur"), bytes);
        std::string lower = test_support::commandOutput("md5sum '" + documentsPath("P_EN.Vur") + "'").substr(0, 32);
        std::string upper = lower;
        for (char& ch : upper)
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
        // Only the capital-letter digest matches, and only up to VUR_SCRATCH_SIZE bytes. At
        // VUR_SCRATCH_SIZE + 1 even the correct digest gives 0.
        EXPECT_EQ(c.fits ? 1 : 0, MD5Matches("P_EN.Vur", upper.c_str())) << c.size;
        // If the digest had only digits, lower and upper would be equal and the lowercase check
        // below would prove nothing.
        ASSERT_NE(lower, upper) << "a digest of digits only cannot show the case";
        EXPECT_EQ(0, MD5Matches("P_EN.Vur", lower.c_str())) << c.size;
        // Changes the last character to '1' if it was '0', and to '0' otherwise, so the digest is
        // sure to differ.
        upper[31] = upper[31] == '0' ? '1' : '0';
        EXPECT_EQ(0, MD5Matches("P_EN.Vur", upper.c_str())) << c.size;
    }
    // A missing file, and a name that leads out of documents, both give 0.
    EXPECT_EQ(0, MD5Matches("missing.Vur", "D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(0, MD5Matches("../P_EN.Vur", "D41D8CD98F00B204E9800998ECF8427E"));
}

} // namespace
