// The zip writer and the bundle's archives: what the writer refuses, and that unzip, Python's
// zipfile and the engine's archive reader all read the same entries from what it writes.
#include "tools/ContentTestSupport.h"

#include "IReadFile.h"
#include "content/ZipWriter.h"
#include "io/CZipReader.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace irr;

// Every entry of the archive, read through the engine's reader (ignoring case and folders) by its
// name in upper case, against unzip's own reading.
void ExpectEngineReadsAsUnzip(const std::string& archivePath, const std::vector<std::string>& names)
{
    io::IReadFile* file = io::createReadFile(archivePath.c_str());
    ASSERT_NE(file, nullptr) << archivePath;
    io::CZipReader* reader = new io::CZipReader(file, true, true);
    EXPECT_EQ(reader->getFileCount(), names.size());
    for (const std::string& name : names)
    {
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // For example, "level.irr" is opened as "LEVEL.IRR", so a reader that matched case exactly
        // would find nothing here.
        io::IReadFile* entry = reader->openFile(upper.c_str());
        EXPECT_NE(entry, nullptr) << name;
        if (!entry)
            continue;
        // The buffer is sized from the entry's reported size, so a short read fails the next
        // check, and an empty entry reads zero bytes.
        std::string bytes(static_cast<size_t>(entry->getSize()), '\0');
        EXPECT_EQ(entry->read(&bytes[0], static_cast<u32>(bytes.size())), static_cast<s32>(bytes.size()));
        entry->drop();
        // unzip -p prints the raw entry bytes, so the engine's decompression is compared byte for
        // byte with an independent reader; the name is single-quoted for the shell.
        EXPECT_EQ(bytes, content_test::Output("unzip -p " + archivePath + " '" + name + "'")) << name;
    }
    reader->drop();
    file->drop();
}

std::vector<std::string> Names(const std::string& archivePath)
{
    std::vector<std::string> names;
    const std::string listing = content_test::Output(
        content_test::Python() +
        " -c 'import sys, zipfile; print(*zipfile.ZipFile(sys.argv[1]).namelist(), sep=\"\\n\")' " + archivePath);
    // Python prints one name per line; empty lines are skipped, so an archive with no entries,
    // which prints only a newline, gives no names.
    size_t start = 0, end;
    while ((end = listing.find('\n', start)) != std::string::npos)
    {
        if (end > start)
            names.push_back(listing.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

TEST(ZipWriter, RefusesNamesTheReaderCannotTellApart)
{
    content::ZipWriter zip;
    zip.add("bubble.png", "x", false);
    // 1023 characters is accepted while 1024 below is refused, which pins the length limit at its
    // boundary.
    zip.add(std::string(1023, 'n'), "longest name", true);
    // Each must throw invalid_argument: two case variants of bubble.png, the empty name, names
    // with either slash, and one character past the limit.
    for (const std::string& name : {std::string("Bubble.png"), std::string("BUBBLE.PNG"), std::string(),
                                    std::string("maps/a.irr"), std::string("maps\\a.irr"), std::string(1024, 'n')})
        EXPECT_THROW(zip.add(name, "y", true), std::invalid_argument) << name.substr(0, 20);
    // Refused names leave the writer's list unchanged.
    EXPECT_EQ(zip.names().size(), 2u);
}

TEST(ZipWriter, StoredDeflatedAndEmptyEntriesReadBackEverywhere)
{
    test_support::TempFolder folder;
    std::string big;
    for (int i = 0; i < 70000; ++i)
        big.push_back(static_cast<char>((i * 7) % 251));
    content::ZipWriter zip;
    // The same large data goes in under both flag values, and each flag value also gets an empty
    // entry.
    zip.add("Picture.png", big, false);
    zip.add("level.irr", big + "<tail/>", true);
    zip.add("empty.wp", "", true);
    zip.add("blank.png", "", false);
    const std::string path = folder.path("archive");
    test_support::writeBytes(path, zip.finish());

    // unzip -tq checks every entry's CRC quietly; exit status 0 means all passed.
    EXPECT_EQ(test_support::runCommand("unzip -tq " + path + " > /dev/null"), 0);
    EXPECT_EQ(content_test::RunPythonCheck("check_archives.py", path), 0);
    ExpectEngineReadsAsUnzip(path, zip.names());
}

TEST(BundleArchives, PassUnzipPythonAndTheEngineReader)
{
    const std::string data = content_test::Bundle("data");
    const std::string waypoints = content_test::Bundle("waypoints");
    EXPECT_EQ(test_support::runCommand("unzip -tq " + data + " > /dev/null"), 0);
    EXPECT_EQ(content_test::RunPythonCheck("check_archives.py", data + " " + waypoints), 0);
    const std::vector<std::string> names = Names(data);
    EXPECT_GE(names.size(), 130u);
    ExpectEngineReadsAsUnzip(data, names);
    const std::vector<std::string> waypointNames = Names(waypoints);
    // The waypoints archive may hold no entries, and then only the Python check above covers it.
    if (!waypointNames.empty())
    {
        EXPECT_EQ(test_support::runCommand("unzip -tq " + waypoints + " > /dev/null"), 0);
        ExpectEngineReadsAsUnzip(waypoints, waypointNames);
    }
}
} // namespace
