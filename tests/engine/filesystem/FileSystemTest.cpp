// The file system: mount order of zip, pak and folder archives before the plain path, unmounting,
// the path helpers and the objects it creates.
#include "IAttributes.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "IXMLReader.h"
#include "IXMLWriter.h"
#include "WorkingFolderTest.h"
#include "support/RecordingLogger.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace irr;
using namespace irr::io;

namespace
{
// Writes the value low byte first into four bytes, so 12 becomes 0x0C followed by three zero
// bytes.
std::string le32(u32 value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A pak archive of the given (name, content) entries: header, data, then the directory.
std::string makePak(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string data;
    std::string directory;
    for (const auto& entry : entries)
    {
        std::string name = entry.first;
        name.resize(56, '\0');
        // Each directory entry is a 56-byte zero-padded name, the data offset and the size, 64
        // bytes in all. Offsets start after the 12-byte header.
        directory += name + le32(static_cast<u32>(12 + data.size())) + le32(static_cast<u32>(entry.second.size()));
        data += entry.second;
    }
    // The header holds "PACK", then the directory offset (header plus data), then the directory
    // size. For one 3-byte entry that is offset 15 and size 64.
    return "PACK" + le32(static_cast<u32>(12 + data.size())) + le32(static_cast<u32>(directory.size())) + data +
           directory;
}

std::string readAll(IReadFile* file)
{
    std::string bytes(static_cast<size_t>(file->getSize()), '\0');
    const s32 read = file->read(&bytes[0], static_cast<u32>(bytes.size()));
    // A short read shrinks the string, and a negative result leaves it empty.
    bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
    return bytes;
}

class FileSystemTest : public WorkingFolderTest
{
protected:
    // A zip archive holding one file name with the given content, made by the zip tool.
    void makeZip(const std::string& archive, const std::string& entry, const std::string& content,
                 const std::string& options = "-q")
    {
        // Each archive gets its own staging folder, so the entry is stored under its relative
        // name, subfolders included.
        const std::string staging = m_folder.path("staging-" + archive);
        test_support::writeBytes(staging + "/" + entry, content);
        // The paths are single-quoted for the shell. A nonzero exit fails the test.
        ASSERT_EQ(0, test_support::runCommand("cd '" + staging + "' && zip " + options + " '" + m_folder.path(archive) +
                                              "' '" + entry + "'"));
    }

    // The content of the file the file system opens for the name, or "(none)".
    std::string open(const char* name)
    {
        // A missing file becomes "(none)", so lookups compare as plain strings.
        IReadFile* file = m_fs->createAndOpenFile(name);
        if (!file)
            return "(none)";
        const std::string content = readAll(file);
        file->drop();
        return content;
    }
};

TEST_F(FileSystemTest, ZipArchivesThenPaksThenFoldersThenThePlainPath)
{
    makeZip("first.zip", "shared.txt", "first zip");
    // The entry sits in a subfolder and differs in case. It must still answer "shared.txt" once
    // the first zip is gone.
    makeZip("second.zip", "Models/Shared.TXT", "second zip");
    test_support::writeBytes(m_folder.path("maps.pak"), makePak({{"shared.txt", "pak"}}));
    test_support::writeBytes(m_folder.path("folder/shared.txt"), "folder");
    test_support::writeBytes(m_folder.path("shared.txt"), "plain");

    // Mounted in an order other than the search order: the groups decide, then the order added.
    ASSERT_TRUE(m_fs->addFolderFileArchive("folder"));
    ASSERT_TRUE(m_fs->addPakFileArchive("maps.pak"));
    ASSERT_TRUE(m_fs->addZipFileArchive("first.zip"));
    ASSERT_TRUE(m_fs->addZipFileArchive("second.zip"));

    const std::pair<const char*, const char*> steps[] = {
        {nullptr, "first zip"}, {"first.zip", "second zip"}, {"second.zip", "pak"},
        {"maps.pak", "folder"}, {"folder/", "plain"},
    };
    // Each step removes the source that answered the last lookup. The next group in the search
    // order then answers, until only the plain path is left.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.second);
        if (step.first)
        {
            EXPECT_TRUE(m_fs->removeFileArchive(step.first));
        }
        EXPECT_EQ(step.second, open("shared.txt"));
        EXPECT_TRUE(m_fs->existFile("shared.txt"));
    }
    EXPECT_EQ("(none)", open("nowhere.txt"));
    EXPECT_FALSE(m_fs->existFile("nowhere.txt"));
    EXPECT_FALSE(m_fs->existFile(core::stringc("nowhere.txt")));
    EXPECT_EQ("(none)", open(nullptr));
}

TEST_F(FileSystemTest, ArchivesAreRemovedByTheNameTheyWereMountedUnder)
{
    makeZip("a.zip", "x.txt", "a");
    test_support::writeBytes(m_folder.path("maps/x.txt"), "maps");
    ASSERT_TRUE(m_fs->addZipFileArchive("a.zip"));
    ASSERT_TRUE(m_fs->addFolderFileArchive("maps"));

    // Folder archives are stored with a closing "/", so the bare name does not match. A full path,
    // null, or a second removal of the same name also finds nothing.
    EXPECT_FALSE(m_fs->removeFileArchive("maps")); // the folder is stored with its closing "/"
    EXPECT_FALSE(m_fs->removeFileArchive(m_folder.path("a.zip").c_str()));
    EXPECT_FALSE(m_fs->removeFileArchive(nullptr));
    EXPECT_TRUE(m_fs->removeFileArchive("a.zip"));
    EXPECT_FALSE(m_fs->removeFileArchive("a.zip"));
    EXPECT_EQ("maps", open("x.txt"));
    EXPECT_TRUE(m_fs->removeFileArchive("maps/"));
    EXPECT_EQ("(none)", open("x.txt"));
}

TEST_F(FileSystemTest, MountingOnlyFailsForArchivesThatCannotBeOpened)
{
    EXPECT_FALSE(m_fs->addZipFileArchive("missing.zip"));
    EXPECT_FALSE(m_fs->addPakFileArchive("missing.pak"));
    // A folder is not checked; lookups through it fall through to the plain path.
    EXPECT_TRUE(m_fs->addFolderFileArchive("no-such-folder"));

    // Foreign files mount as archives without entries.
    test_support::writeBytes(m_folder.path("notes.txt"), "just text, not an archive");
    EXPECT_TRUE(m_fs->addZipFileArchive("notes.txt"));
    EXPECT_TRUE(m_fs->addPakFileArchive("notes.txt"));
    // A text file mounted as zip and pak adds no entries, so its own name still comes from the
    // plain path.
    EXPECT_EQ("just text, not an archive", open("notes.txt"));
    EXPECT_FALSE(m_fs->existFile("other.txt"));
}

TEST_F(FileSystemTest, TheWholeArchiveMountRefusesCutAndForeignFilesWithALogLine)
{
    makeZip("whole.zip", "w.txt", "whole");
    const std::string zip = test_support::readBytes(m_folder.path("whole.zip"));
    // Cutting 10 bytes off the end leaves a zip that is no longer whole.
    test_support::writeBytes(m_folder.path("cut.zip"), zip.substr(0, zip.size() - 10));
    test_support::writeBytes(m_folder.path("notes.txt"), "just text, not an archive");

    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger installed(&logger);
    EXPECT_FALSE(m_fs->addWholeZipFileArchive("missing.zip"));
    // A missing file fails without any log line. Only files that exist but are not whole zips
    // produce one.
    EXPECT_TRUE(logger.calls.empty());
    for (const char* refused : {"cut.zip", "notes.txt"})
    {
        SCOPED_TRACE(refused);
        logger.calls.clear();
        EXPECT_FALSE(m_fs->addWholeZipFileArchive(refused));
        ASSERT_EQ(1u, logger.calls.size());
        EXPECT_NE(std::wstring::npos, logger.calls[0].text.find(L"not whole"));
        // Nothing was mounted under its name.
        EXPECT_FALSE(m_fs->removeFileArchive(refused));
    }
    EXPECT_FALSE(m_fs->existFile("w.txt"));
    ASSERT_TRUE(m_fs->addWholeZipFileArchive("whole.zip"));
    EXPECT_EQ("whole", open("w.txt"));
}

TEST_F(FileSystemTest, AnArchiveMayLieInsideAnotherMountedArchive)
{
    makeZip("inner.zip", "deep.txt", "found deep inside");
    const std::string staging = m_folder.path("staging-outer");
    test_support::writeBytes(staging + "/inner.zip", test_support::readBytes(m_folder.path("inner.zip")));
    // The inner zip is stored uncompressed in the outer one and then deleted from disk, so it can
    // only be found through the outer archive.
    ASSERT_EQ(0, test_support::runCommand("cd '" + staging + "' && zip -q -0 '" + m_folder.path("outer.zip") +
                                          "' inner.zip"));
    ASSERT_EQ(0, std::remove(m_folder.path("inner.zip").c_str()));

    ASSERT_TRUE(m_fs->addZipFileArchive("outer.zip"));
    ASSERT_TRUE(m_fs->addZipFileArchive("inner.zip"));
    EXPECT_EQ("found deep inside", open("deep.txt"));
}

TEST_F(FileSystemTest, ReadersAndWritersAreMadeFromNamesAndFiles)
{
    // -9 compresses the entry, so the readers below read a deflated file.
    makeZip("xml.zip", "scene.xml", "<scene><node id=\"1\"/></scene>", "-q -9");
    ASSERT_TRUE(m_fs->addZipFileArchive("xml.zip"));

    IXMLReaderUTF8* narrow = m_fs->createXMLReaderUTF8("scene.xml");
    ASSERT_NE(nullptr, narrow);
    ASSERT_TRUE(narrow->read());
    EXPECT_STREQ("scene", narrow->getNodeName());
    narrow->drop();

    IReadFile* file = m_fs->createAndOpenFile("scene.xml");
    ASSERT_NE(nullptr, file);
    IXMLReader* wide = m_fs->createXMLReader(file);
    file->drop();
    ASSERT_NE(nullptr, wide);
    // The first read reaches <scene> and the second reaches <node>, which carries the id.
    ASSERT_TRUE(wide->read() && wide->read());
    EXPECT_EQ(1, wide->getAttributeValueAsInt(L"id"));
    wide->drop();

    EXPECT_EQ(nullptr, m_fs->createXMLReader("missing.xml"));
    EXPECT_EQ(nullptr, m_fs->createXMLReaderUTF8("missing.xml"));
    EXPECT_EQ(nullptr, m_fs->createXMLReader(static_cast<IReadFile*>(nullptr)));
    EXPECT_EQ(nullptr, m_fs->createXMLWriter("no-such-folder/out.xml"));

    IXMLWriter* writer = m_fs->createXMLWriter("out.xml");
    ASSERT_NE(nullptr, writer);
    writer->writeElement(L"done", true);
    writer->drop();
    // The writer stores each wide character in four bytes, low byte first, so '<' shows up
    // followed by three zero bytes.
    EXPECT_EQ(std::string("<\0\0\0", 4), test_support::readBytes(m_folder.path("out.xml")).substr(0, 4));

    // A writer over a null file is still returned. Its writes go nowhere.
    IXMLWriter* nowhere = m_fs->createXMLWriter(static_cast<IWriteFile*>(nullptr));
    ASSERT_NE(nullptr, nowhere);
    nowhere->writeElement(L"ignored", true);
    nowhere->drop();

    IAttributes* attributes = m_fs->createEmptyAttributes(nullptr);
    ASSERT_NE(nullptr, attributes);
    EXPECT_EQ(0u, attributes->getAttributeCount());
    EXPECT_EQ(1, attributes->getReferenceCount());
    attributes->drop();
}

TEST_F(FileSystemTest, MemoryAndWriteFiles)
{
    EXPECT_EQ(nullptr, m_fs->createMemoryReadFile(nullptr, 4, "none", false));
    char block[] = "abc";
    // Passing false keeps the buffer owned by the caller, since it lives on the stack.
    IReadFile* memory = m_fs->createMemoryReadFile(block, 3, "block", false);
    ASSERT_NE(nullptr, memory);
    EXPECT_EQ("abc", readAll(memory));
    memory->drop();

    IWriteFile* out = m_fs->createAndWriteFile("log.txt");
    ASSERT_NE(nullptr, out);
    out->write("one", 3);
    out->drop();
    // The second open appends, giving "onetwo" instead of replacing "one".
    out = m_fs->createAndWriteFile("log.txt", true);
    out->write("two", 3);
    out->drop();
    EXPECT_EQ("onetwo", open("log.txt"));
    EXPECT_EQ(nullptr, m_fs->createAndWriteFile("no-such-folder/log.txt"));
}

TEST_F(FileSystemTest, WorkingDirectoryAndAbsolutePaths)
{
    const std::string& root = m_root;
    EXPECT_EQ(root, m_fs->getWorkingDirectory());
    test_support::writeBytes(m_folder.path("sub/file.txt"), "x");
    EXPECT_TRUE(m_fs->changeWorkingDirectoryTo("sub"));
    EXPECT_EQ(root + "/sub", m_fs->getWorkingDirectory());
    // A relative name that exists on disk resolves against the working directory. A name that does
    // not exist comes back unchanged.
    EXPECT_EQ(root + "/sub/file.txt", std::string(m_fs->getAbsolutePath("./file.txt").c_str()));
    EXPECT_STREQ("only/in/an/archive.png", m_fs->getAbsolutePath("only/in/an/archive.png").c_str());
    // A failed change leaves the working directory where it was.
    EXPECT_FALSE(m_fs->changeWorkingDirectoryTo("no-such-folder"));
    EXPECT_FALSE(m_fs->changeWorkingDirectoryTo(nullptr));
    EXPECT_EQ(root + "/sub", m_fs->getWorkingDirectory());
}

TEST(FileSystemPaths, FolderPart)
{
    IFileSystem* fs = createFileSystem();
    // Either slash counts as a separator, and the last one splits the path. No separator gives
    // ".", a leading one gives "", and a trailing one is dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"file.txt", "."}, {"/file.txt", ""}, {"dir/sub/file.txt", "dir/sub"}, {"a\\b.txt", "a"},
        {"dir/", "dir"},   {"", "."},         {"a/b\\c/d.txt", "a/b\\c"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, fs->getFileDir(c.first).c_str()) << c.first;
    fs->drop();
}

TEST(FileSystemPaths, BaseName)
{
    struct Case
    {
        const char* name;
        bool keepExtension;
        const char* expected;
    };
    // Only a dot after the last separator starts the extension, and only the last dot is removed.
    // A name that is all extension, such as ".hidden", gives "".
    const Case cases[] = {
        {"dir/file.txt", false, "file"},
        {"file.txt", false, "file"},
        {"file", false, "file"},
        {".hidden", false, ""},
        {"dir/", false, ""},
        {"dir/.hidden", false, ""},
        {"archive.tar.gz", false, "archive.tar"},
        {"dir\\file.txt", true, "file.txt"},
        {"file.txt", true, "file.txt"},
        {"dir/", true, ""},
        {"", true, ""},
        // A dot in a folder name is no extension of the file.
        {"textures.v2/rock", false, "rock"},
        {"a.b\\c", false, "c"},
    };
    IFileSystem* fs = createFileSystem();
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, fs->getFileBasename(c.name, c.keepExtension).c_str())
            << c.name << (c.keepExtension ? " keeping" : " dropping") << " the extension";
    fs->drop();
}
} // namespace
