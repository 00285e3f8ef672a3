// Zip and folder archives, checked against unzip and Python's zipfile.
#include "IoTestSupport.h"
#include "MemHint.h"
#include "OsServices.h"
#include "support/RecordingLogger.h"
#include "io/CUnZipReader.h"
#include "io/CZipReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace irr;
using namespace irr::io;

namespace
{
// Deterministic contents: incompressible noise or repetitive text.
std::string noise(size_t size, u32 seed)
{
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i)
    {
        // Each byte is the top 8 bits of a 32-bit multiply-and-add step on the seed, so the same
        // size and seed always give the same contents.
        seed = seed * 1664525u + 1013904223u;
        s[i] = static_cast<char>(seed >> 24);
    }
    return s;
}

std::string prose(size_t size)
{
    static const char* words[] = {"trout ", "bass ", "lure ", "reel ", "cast ", "line\n"};
    std::string s;
    // Picks words by (i*7 + i/3) % 6: i = 0, 1, 2, 3, 4 give trout, bass, lure, cast, line, so the
    // text is highly repetitive. The resize below cuts the last word so the text is exactly size
    // bytes.
    for (size_t i = 0; s.size() < size; ++i)
        s += words[(i * 7 + i / 3) % 6];
    s.resize(size);
    return s;
}

void writeSourceTree(const test_support::TempFolder& dir)
{
    // Four files: noise, short prose, a nested file of prose followed by noise, and an empty file.
    // This gives the archives compressible and incompressible data, sub-folders and a zero-length
    // entry.
    test_support::writeBytes(dir.path("src/Models/Fish.png"), noise(20000, 1));
    test_support::writeBytes(dir.path("src/readme.txt"), prose(5000));
    test_support::writeBytes(dir.path("src/dir/sub/Deep.bin"), prose(150000) + noise(50000, 2));
    test_support::writeBytes(dir.path("src/empty.txt"), "");
}

// Writes the archives made by Python: a stored/deflated mix and a streamed one whose entries keep
// their sizes in data descriptors.
const char* PYTHON_ARCHIVES = R"(
import os, sys, zipfile
src, out = sys.argv[1], sys.argv[2]
files = []
for root, dirs, names in os.walk(src):
    for n in sorted(names):
        p = os.path.join(root, n)
        files.append((p, os.path.relpath(p, src)))
with zipfile.ZipFile(os.path.join(out, 'python.zip'), 'w') as z:
    for i, (p, arc) in enumerate(files):
        z.write(p, arc, compress_type=zipfile.ZIP_DEFLATED if i % 2 else zipfile.ZIP_STORED)
class Stream:
    def __init__(self, f): self.f = f
    def write(self, b): return self.f.write(b)
    def flush(self): self.f.flush()
with open(os.path.join(out, 'python-stream.zip'), 'wb') as raw:
    with zipfile.ZipFile(Stream(raw), 'w', zipfile.ZIP_DEFLATED) as z:
        for p, arc in files:
            z.write(p, arc)
)";

CZipReader* mount(const std::string& path, bool ignoreCase, bool ignorePaths)
{
    // mount returns null only when the file cannot be opened; any content, even an empty file,
    // still gives a reader.
    IReadFile* file = createReadFile(path.c_str());
    if (!file)
        return nullptr;
    CZipReader* reader = new (MemHint(0)) CZipReader(file, ignoreCase, ignorePaths);
    // The reader keeps working after this drop, so it holds its own reference to the file.
    file->drop();
    return reader;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    // Splits at each '\n' without adding an empty last line; each line is one entry name from
    // unzip -Z1.
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Every entry that unzip lists reads the same through the engine as through unzip -p.
void expectSameAsUnzip(CZipReader* reader, const std::string& archivePath)
{
    // unzip -Z1 lists one entry name per line, folder entries included where an archive has them,
    // and the engine must count and open exactly those names.
    const std::vector<std::string> names = lines(io_test::capture("unzip -Z1 '" + archivePath + "'"));
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(reader->getFileCount(), names.size());
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        IReadFile* entry = reader->openFile(name.c_str());
        ASSERT_NE(entry, nullptr);
        // Each entry's whole content must equal the bytes unzip -p writes for it.
        EXPECT_EQ(io_test::readRest(entry), io_test::capture("unzip -p '" + archivePath + "' '" + name + "'"));
        entry->drop();
    }
}

// Builds every archive once for all tests in the suite. The zip calls run inside src so stored
// names are relative (Models/Fish.png). Archives are stored (-0) or deflated, only
// with-folders.zip keeps folder entries (the others pass -D), and descriptors.zip uses -fd, which
// the whole-archive test reads as deflated with data descriptors.
class ZipArchives : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A static pointer, because SetUpTestSuite is static. TearDownTestSuite deletes it and
        // resets it to null.
        s_dir = new test_support::TempFolder();
        writeSourceTree(*s_dir);
        const std::string src = "cd '" + s_dir->path("src") + "' && ";
        ASSERT_EQ(test_support::runCommand(src + "zip -q -0 -r -D ../stored.zip ."), 0);
        ASSERT_EQ(test_support::runCommand(src + "zip -q -r -D ../deflated.zip ."), 0);
        ASSERT_EQ(test_support::runCommand(src + "zip -q -r ../with-folders.zip ."), 0);
        ASSERT_EQ(test_support::runCommand(src + "zip -q -r -D -fd ../descriptors.zip ."), 0);
        test_support::writeBytes(s_dir->path("make.py"), PYTHON_ARCHIVES);
        // The script writes python.zip and python-stream.zip into the suite's root folder, next to
        // the archives made by zip.
        ASSERT_EQ(test_support::runCommand("python3 '" + s_dir->path("make.py") + "' '" + s_dir->path("src") + "' '" +
                                           s_dir->root() + "'"),
                  0);
    }

    static void TearDownTestSuite()
    {
        delete s_dir;
        s_dir = nullptr;
    }

    static test_support::TempFolder* s_dir;
};

test_support::TempFolder* ZipArchives::s_dir = nullptr;

TEST_F(ZipArchives, EveryEntryMatchesUnzip)
{
    for (const char* archive :
         {"stored.zip", "deflated.zip", "with-folders.zip", "descriptors.zip", "python.zip", "python-stream.zip"})
    {
        SCOPED_TRACE(archive);
        // A fresh logger is installed for each archive, and a sound archive must mount and read
        // without a single log call.
        test_support::RecordingLogger logger;
        test_support::ScopedPrinterLogger installed(&logger);
        CZipReader* reader = mount(s_dir->path(archive), false, false);
        ASSERT_NE(reader, nullptr);
        expectSameAsUnzip(reader, s_dir->path(archive));
        reader->drop();
        EXPECT_TRUE(logger.calls.empty());
    }
}

TEST_F(ZipArchives, ArchiveInsideAStoredEntryMountsThroughItsWindow)
{
    const std::string outer = s_dir->path("outer.zip");
    // -0 stores the two inner archives uncompressed inside outer.zip, so each opens as a window
    // onto the outer file.
    ASSERT_EQ(test_support::runCommand("cd '" + s_dir->root() + "' && zip -q -0 outer.zip deflated.zip stored.zip"), 0);
    CZipReader* outerReader = mount(outer, false, false);
    ASSERT_NE(outerReader, nullptr);
    for (const char* inner : {"deflated.zip", "stored.zip"})
    {
        SCOPED_TRACE(inner);
        IReadFile* window = outerReader->openFile(inner);
        ASSERT_NE(window, nullptr);
        // The inner archive is read through that window, and its entries must match what unzip
        // reads from the standalone copy of the same archive.
        CZipReader* reader = new (MemHint(0)) CZipReader(window, false, false);
        window->drop();
        expectSameAsUnzip(reader, s_dir->path(inner));
        reader->drop();
    }
    outerReader->drop();
}

TEST_F(ZipArchives, LookupsFollowTheCaseAndPathFlags)
{
    struct Case
    {
        bool ignoreCase;
        bool ignorePaths;
        const char* request;
        bool found;
    };
    // With ignorePaths only the file name counts, and any folder part of the request, with / or \,
    // is disregarded. With ignoreCase the match ignores case. With neither, the request must equal
    // the stored path. A prefix such as fish.pn never matches.
    const Case cases[] = {
        {true, true, "fish.png", true},          {true, true, "FISH.PNG", true},
        {true, true, "other/Fish.png", true},    {true, true, "other\\Fish.png", true},
        {true, true, "Models/Fish.png", true},   {true, true, "models/fish.pn", false},
        {false, false, "Models/Fish.png", true}, {false, false, "models/fish.png", false},
        {false, false, "fish.png", false},       {false, false, "Fish.png", false},
        {true, false, "models/fish.png", true},  {true, false, "MODELS/FISH.PNG", true},
        {true, false, "fish.png", false},        {false, true, "Fish.png", true},
        {false, true, "fish.png", false},        {false, true, "x/y\\Fish.png", true},
    };
    const std::string fish = test_support::readBytes(s_dir->path("src/Models/Fish.png"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.request << " case " << c.ignoreCase << " paths " << c.ignorePaths);
        // The flags are fixed when the reader is made, so each case mounts its own reader.
        CZipReader* reader = mount(s_dir->path("deflated.zip"), c.ignoreCase, c.ignorePaths);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->findFile(c.request) >= 0, c.found);
        IReadFile* file = reader->openFile(c.request);
        EXPECT_EQ(file != nullptr, c.found);
        if (file)
        {
            // Every name that is found refers to Fish.png, so the opened bytes must equal the
            // source file.
            EXPECT_EQ(io_test::readRest(file), fish);
            file->drop();
        }
        reader->drop();
    }
}

TEST_F(ZipArchives, IgnoredCaseAndPathsGiveLowerCaseNames)
{
    CZipReader* reader = mount(s_dir->path("stored.zip"), true, true);
    ASSERT_NE(reader, nullptr);
    // Deep.bin sits in dir/sub. With both flags set, the reader keeps the full name lower-cased,
    // the lookup name without its folder, and the folder part with its trailing slash.
    const s32 index = reader->findFile("Deep.bin");
    ASSERT_GE(index, 0);
    const SZipFileEntry* entry = reader->getFileInfo(static_cast<u32>(index));
    EXPECT_STREQ(entry->fullName.c_str(), "dir/sub/deep.bin");
    EXPECT_STREQ(entry->lookupName.c_str(), "deep.bin");
    EXPECT_STREQ(entry->folderPart.c_str(), "dir/sub/");
    reader->drop();
}

TEST_F(ZipArchives, StoredEntriesOpenAsWindowsAndDeflatedOnesInMemory)
{
    const std::string source = test_support::readBytes(s_dir->path("src/readme.txt"));
    struct Case
    {
        const char* archive;
        const char* expectedName;
        bool inMemory;
    };
    for (const Case& c : {Case{"stored.zip", "readme.txt", false}, Case{"deflated.zip", "tmp/readme.txt", true}})
    {
        SCOPED_TRACE(c.archive);
        // Paths ignored: the stored window reports the lookup name, the memory file the full name.
        ASSERT_EQ(test_support::runCommand(
                      "cd '" + s_dir->path("src") + "' && mkdir -p tmp && cp readme.txt tmp/ && zip -q " +
                      (c.inMemory ? "" : "-0 ") + "../kinds-" + c.archive + " tmp/readme.txt" + " && rm -r tmp"),
                  0);
        CZipReader* reader = mount(s_dir->path(std::string("kinds-") + c.archive), true, true);
        ASSERT_NE(reader, nullptr);
        // The upper-case request is found because the reader ignores case.
        IReadFile* file = reader->openFile("README.TXT");
        ASSERT_NE(file, nullptr);
        EXPECT_STREQ(file->getFileName(), c.expectedName);
        EXPECT_EQ(file->getSize(), static_cast<s32>(source.size()));
        // A stored entry opens as a window onto the archive without a buffer of its own, while a
        // deflated one is unpacked into memory and has one.
        EXPECT_EQ(file->isAllInMemory(), c.inMemory);
        EXPECT_EQ(file->getBuffer() != nullptr, c.inMemory);
        reader->drop();
        // The entry outlives its reader.
        EXPECT_EQ(io_test::readRest(file), source);
        file->drop();
    }
}

TEST_F(ZipArchives, FilesThatAreNoZipArchiveHaveNoEntries)
{
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger installed(&logger);
    const std::string zip = test_support::readBytes(s_dir->path("stored.zip"));
    // The cases are an empty file, plain text, a valid archive behind two extra bytes, and the
    // last 22 bytes of stored.zip, which are its end record alone without the entries it points
    // to.
    const std::string cases[] = {"", "just some text\nand more\n", "MZ" + zip, zip.substr(zip.size() - 22)};
    for (const std::string& bytes : cases)
    {
        test_support::writeBytes(s_dir->path("not.zip"), bytes);
        // Each case still mounts, with no entries, no found names and no log line.
        CZipReader* reader = mount(s_dir->path("not.zip"), true, true);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->getFileCount(), 0u);
        EXPECT_EQ(reader->findFile("readme.txt"), -1);
        EXPECT_EQ(reader->openFile("readme.txt"), nullptr);
        reader->drop();
    }
    EXPECT_TRUE(logger.calls.empty());
}

// Whole means entries from the first byte and the end record, with its comment, closing the file;
// what could be read of anything else still mounts.
TEST_F(ZipArchives, OnlyAnArchiveFromItsFirstByteToItsEndRecordIsWhole)
{
    const std::string zip = test_support::readBytes(s_dir->path("stored.zip"));
    std::string commented = zip;
    commented[commented.size() - 2] = 5; // the end record's comment length, followed by the comment
    commented += "notes";
    // The 4-byte end-record signature plus 18 zero bytes make the 22-byte end record of an archive
    // with no entries.
    const std::string emptyArchive = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    // Cutting 30 bytes removes the whole 22-byte end record and more. Cutting 2 from the commented
    // copy leaves 3 of the 5 comment bytes the record announces. Eight trailing bytes, or two
    // bytes in front, break the whole condition as well.
    const struct
    {
        const char* name;
        std::string bytes;
        bool whole;
    } cases[] = {
        {"whole", zip, true},
        {"with a comment", commented, true},
        {"no entries, only the end record", emptyArchive, true},
        {"deflated with data descriptors", test_support::readBytes(s_dir->path("descriptors.zip")), true},
        {"cut before its end record", zip.substr(0, zip.size() - 30), false},
        {"cut inside its comment", commented.substr(0, commented.size() - 2), false},
        {"bytes after the end record", zip + "trailing", false},
        {"bytes before the first header", "MZ" + zip, false},
        {"text", "just some text\n", false},
        {"empty file", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        test_support::writeBytes(s_dir->path("whole.zip"), c.bytes);
        CZipReader* reader = mount(s_dir->path("whole.zip"), true, true);
        ASSERT_NE(reader, nullptr);
        // isWhole is expected true only for the first four cases.
        EXPECT_EQ(reader->isWhole(), c.whole);
        reader->drop();
    }
}

// ---- Damaged archives: one entry "a.txt", local header at 0, name at 30, data at 35. ----

const char* PYTHON_SINGLE = R"(
import sys, zipfile
text = b'The quick brown fox jumps over the lazy dog. ' * 40
for name, method in (('stored.zip', zipfile.ZIP_STORED), ('deflated.zip', zipfile.ZIP_DEFLATED)):
    with zipfile.ZipFile(sys.argv[1] + '/' + name, 'w', method) as z:
        z.writestr('a.txt', text)
        z.writestr('b.txt', b'second entry')
with zipfile.ZipFile(sys.argv[1] + '/long.zip', 'w') as z:
    z.writestr('d/' + 'n' * 1100, b'long name')
    z.writestr('after.txt', b'after the long name')
    z.writestr('x' * 1023, b'longest kept name')
)";

void putLE32(std::string& bytes, size_t offset, u32 value)
{
    // Writes value as four little-endian bytes at offset; offset + 4 must not exceed bytes.size(),
    // since nothing checks it.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

u32 getLE32(const std::string& bytes, size_t offset)
{
    // Reads the same layout back, so bytes 01 02 00 00 at offset give 513.
    u32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<u8>(bytes[offset + i]);
    return v;
}

//! What the damaged file handler was told, "<file> <problem>".
std::vector<std::string> s_damageReports;

class DamagedZip : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test gets fresh archives in its own folder: the Python ones, plus encrypted.zip and
        // descriptors.zip, which pack the a.txt written here. Every archive therefore has an entry
        // named a.txt.
        test_support::writeBytes(m_dir.path("make.py"), PYTHON_SINGLE);
        ASSERT_EQ(test_support::runCommand("python3 '" + m_dir.path("make.py") + "' '" + m_dir.root() + "'"), 0);
        test_support::writeBytes(m_dir.path("a.txt"), "secret text secret text secret text");
        ASSERT_EQ(test_support::runCommand("cd '" + m_dir.root() + "' && zip -q -P pass encrypted.zip a.txt"), 0);
        ASSERT_EQ(test_support::runCommand("cd '" + m_dir.root() + "' && zip -q -fd descriptors.zip a.txt"), 0);
    }

    test_support::TempFolder m_dir;
};

TEST_F(DamagedZip, DamageGivesNullWithALogLine)
{
    struct Case
    {
        const char* name;
        const char* base;
        std::function<void(std::string&)> damage;
        bool indexed;
        const char* message;
    };
    // With the layout above, byte 40 is the sixth data byte, and offsets 14, 18 and 22 hold
    // a.txt's CRC-32, compressed size and uncompressed size. Cutting at 20 ends inside the 30-byte
    // header, and cutting at 32 leaves two name bytes. indexed says whether findFile still lists
    // a.txt, while openFile must fail in every case.
    const Case cases[] = {
        {"stored data changed", "stored.zip", [](std::string& b) { b[40] ^= 0x20; }, true,
         "Checksum error in zip entry"},
        {"deflated crc changed", "deflated.zip", [](std::string& b) { putLE32(b, 14, getLE32(b, 14) ^ 1); }, true,
         "Checksum error in zip entry"},
        {"deflated size too large", "deflated.zip", [](std::string& b) { putLE32(b, 22, getLE32(b, 22) + 1); }, true,
         "Error decompressing"},
        {"deflated size too small", "deflated.zip", [](std::string& b) { putLE32(b, 22, getLE32(b, 22) - 1); }, true,
         "Error decompressing"},
        {"deflated size absurd", "deflated.zip", [](std::string& b) { putLE32(b, 22, 0x7FFFFFF0u); }, true,
         "Error decompressing"},
        {"deflated stream broken", "deflated.zip",
         [](std::string& b)
         {
             // Overwrites every compressed byte of a.txt, starting at its data at 35 and running
             // for the compressed size read from offset 18.
             for (size_t i = 35; i < 35 + getLE32(b, 18); ++i)
                 b[i] = static_cast<char>(0xFF);
         },
         true, "Error decompressing"},
        {"stored sizes differ", "stored.zip", [](std::string& b) { putLE32(b, 22, getLE32(b, 22) - 1); }, true,
         "Stored zip entry with inconsistent sizes"},
        {"cut inside the data", "deflated.zip", [](std::string& b) { b.resize(60); }, false, "Truncated zip archive"},
        {"cut inside the header", "stored.zip", [](std::string& b) { b.resize(20); }, false, "Truncated zip archive"},
        {"cut inside the name", "stored.zip", [](std::string& b) { b.resize(32); }, false, "Truncated zip archive"},
        {"compressed size past the end", "stored.zip", [](std::string& b) { putLE32(b, 18, 0x10000000u); }, false,
         "Truncated zip archive"},
        {"encrypted", "encrypted.zip", [](std::string&) {}, true, "Encrypted zip entries are not supported"},
        {"descriptor without central directory", "descriptors.zip", [](std::string& b) { b.resize(b.size() - 30); },
         false, "no readable central directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string bytes = test_support::readBytes(m_dir.path(c.base));
        // Keeps the fixed offsets and the resize to 60 inside the file.
        ASSERT_GT(bytes.size(), 60u);
        c.damage(bytes);
        test_support::writeBytes(m_dir.path("damaged.zip"), bytes);

        test_support::RecordingLogger logger;
        test_support::ScopedPrinterLogger installed(&logger);
        s_damageReports.clear();
        // The handler is installed for this case only and reset after the reader is dropped, so no
        // later test sees it.
        os::DamagedFile::OnDamage = [](const c8* file, const c8* problem)
        { s_damageReports.push_back(std::string(file) + " " + problem); };
        CZipReader* reader = mount(m_dir.path("damaged.zip"), false, false);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->findFile("a.txt") >= 0, c.indexed);
        EXPECT_EQ(reader->openFile("a.txt"), nullptr);
        reader->drop();
        os::DamagedFile::OnDamage = nullptr;
        // An entry that is there but does not read is reported as damaged, named in its archive.
        if (c.indexed)
        {
            ASSERT_EQ(1u, s_damageReports.size());
            // find returning 0 means the report starts with the archive path, a slash and the
            // entry name.
            EXPECT_EQ(0u, s_damageReports[0].find(m_dir.path("damaged.zip") + "/a.txt is damaged (it "))
                << s_damageReports[0];
        }
        else
            EXPECT_TRUE(s_damageReports.empty());

        bool logged = false;
        for (const test_support::LogCall& call : logger.calls)
            logged =
                logged || call.text.find(std::wstring(c.message, c.message + strlen(c.message))) != std::wstring::npos;
        EXPECT_TRUE(logged) << "expected a log line with: " << c.message;
    }
}

TEST_F(DamagedZip, UnsupportedMethodIsFoundButNotOpened)
{
    std::string bytes = test_support::readBytes(m_dir.path("stored.zip"));
    // Byte 8 is the low byte of the local header's compression-method field. The reader still
    // lists a.txt with method 12 but will not open it.
    bytes[8] = 12;
    test_support::writeBytes(m_dir.path("method12.zip"), bytes);

    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger installed(&logger);
    CZipReader* reader = mount(m_dir.path("method12.zip"), false, false);
    ASSERT_NE(reader, nullptr);
    EXPECT_GE(reader->findFile("a.txt"), 0);
    EXPECT_EQ(reader->openFile("a.txt"), nullptr);
    // Exactly one error is logged, with the entry name as its hint.
    ASSERT_EQ(logger.calls.size(), 1u);
    EXPECT_EQ(logger.calls[0].text, L"file has unsupported compression method.");
    EXPECT_EQ(logger.calls[0].hint, L"a.txt");
    EXPECT_EQ(logger.calls[0].level, ELL_ERROR);

    // The next entry is unaffected.
    IReadFile* second = reader->openFile("b.txt");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(io_test::readRest(second), "second entry");
    second->drop();
    reader->drop();
}

TEST_F(DamagedZip, NamesOf1024BytesOrMoreAreSkipped)
{
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger installed(&logger);
    // long.zip holds d/ plus 1100 n's (1102 bytes), then after.txt, then a name of 1023 x's. Only
    // the first is skipped, with one log line, and the entries after it are still found, including
    // the longest name kept.
    CZipReader* reader = mount(m_dir.path("long.zip"), false, false);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getFileCount(), 2u);
    const struct
    {
        std::string name;
        const char* content;
    } kept[] = {{"after.txt", "after the long name"}, {std::string(1023, 'x'), "longest kept name"}};
    for (const auto& k : kept)
    {
        IReadFile* file = reader->openFile(k.name.c_str());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(io_test::readRest(file), k.content);
        file->drop();
    }
    reader->drop();
    ASSERT_EQ(logger.calls.size(), 1u);
    EXPECT_NE(logger.calls[0].text.find(L"1024"), std::wstring::npos);
}

TEST(FolderArchive, OpensTheFolderNameJoinedWithTheRequest)
{
    test_support::TempFolder dir;
    test_support::writeBytes(dir.path("maps/a.txt"), "map a");

    struct Case
    {
        std::string folder;
        std::string stored;
    };
    const Case cases[] = {{dir.path("maps"), dir.path("maps") + "/"},
                          {dir.path("maps") + "/", dir.path("maps") + "/"},
                          {dir.path("maps") + "\\", dir.path("maps") + "\\"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        // The reader is made with a folder name and no file.
        CUnZipReader* reader = new (MemHint(0)) CUnZipReader(nullptr, c.folder.c_str(), true, true);
        EXPECT_EQ(reader->getFolderName(), c.stored.c_str());
        // The request is appended to the stored folder name, and only a name ending in / reaches
        // the file here.
        const bool reachable = c.stored.back() == '/';
        // findFile returns 1 for an existing file rather than an index, and getFileCount stays 0
        // because nothing is listed.
        EXPECT_EQ(reader->findFile("a.txt"), reachable ? 1 : -1);
        // The flags do not apply to folders: the request is used exactly as given.
        EXPECT_EQ(reader->findFile("A.TXT"), -1);
        IReadFile* file = reader->openFile("a.txt");
        EXPECT_EQ(file != nullptr, reachable);
        if (file)
        {
            // The opened file reports the request as its name, not the joined path.
            EXPECT_STREQ(file->getFileName(), "a.txt");
            EXPECT_EQ(io_test::readRest(file), "map a");
            file->drop();
        }
        EXPECT_EQ(reader->getFileCount(), 0u);
        reader->drop();
    }
}

} // namespace
