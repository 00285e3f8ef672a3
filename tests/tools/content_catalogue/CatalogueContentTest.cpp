// The catalogue's bundle files and the test server's tree, read back by an independent Python
// reader that walks them as the catalogue does; generation is repeatable; the builders refuse
// values the catalogue's readers would not take back.
#include "../ContentTestSupport.h"

#include "CatalogueFiles.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

namespace
{
namespace fs = std::filesystem;
using namespace content::catalogue;

// The six files the catalogue part writes into the bundle. Both the presence test and the
// repeatability test loop over this list, so a name added here is required by both.
const char* const kBundleFiles[] = {"vurdata", "VurConfig", "textures", "window", "demodata", "strings.bar"};

// Runs check_catalogue.py on a bundle folder and a server folder and returns its stdout and stderr
// together. The reader passes only when that text is exactly "ok\n". Both paths are wrapped in
// single quotes for the shell.
std::string Check(const std::string& bundle, const std::string& server)
{
    return content_test::Output(content_test::Python() + " '" ANGLECREST_CONTENT_TESTS_DIR
                                "/content_catalogue/check_catalogue.py' '" +
                                bundle + "' '" + server + "' 2>&1");
}

// Every file under root by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const std::string& root)
{
    // A std::map keeps its keys sorted, so two trees compare equal whatever order the directory
    // walk visits their files in.
    std::map<std::string, std::string> files;
    // Only regular files are kept, so an empty folder leaves no trace and two trees differing only
    // in empty folders compare equal.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = test_support::readBytes(entry.path().string());
    return files;
}

// The catalogue's part of the bundle and a server tree, written afresh into folder.
void WriteBoth(const std::string& folder)
{
    // The bundle folder is made here before the generator writes into it. The server tool is only
    // given its own output path.
    fs::create_directories(folder + "/bundle");
    // A fatal assertion inside this void helper leaves only the helper. The calling test keeps
    // running, with the failure already recorded.
    ASSERT_EQ(content_test::RunGenerator("--out '" + folder + "/bundle' --only catalogue"), 0);
    ASSERT_EQ(test_support::runCommand(std::string(ANGLECREST_SERVER_CONTENT) + " --out '" + folder +
                                       "/server' > /dev/null 2>&1"),
              0);
}

// The files are checked against the build's own bundle and test server tree, not against freshly
// generated ones.
TEST(CatalogueContentTest, TheBuildsFilesPassTheCataloguesReader)
{
    for (const char* name : kBundleFiles)
        EXPECT_TRUE(fs::is_regular_file(content_test::Bundle(name))) << name;
    // Any other output fails, including warnings that stderr merges into the reply.
    EXPECT_EQ(Check(ANGLECREST_BUNDLE_DIR, ANGLECREST_TEST_SERVER_DIR), "ok\n");
    // The server's tree stays out of the bundle.
    EXPECT_FALSE(fs::exists(content_test::Bundle("getAdvertisedGames140.php")));
    EXPECT_FALSE(fs::exists(content_test::Bundle("VurPackages")));
}

// serve_check.py is given only the server tree. It prints "ok\n" when its requests are answered
// with that tree's files.
TEST(CatalogueContentTest, PythonsWebServerAnswersTheCataloguesRequestsWithTheTreesFiles)
{
    // timeout caps the script at 60 seconds, so a web server that hangs ends with output other
    // than "ok\n" instead of stalling the run.
    EXPECT_EQ(content_test::Output("timeout 60 " + content_test::Python() +
                                   " '" ANGLECREST_CONTENT_TESTS_DIR "/content_catalogue/serve_check.py' '" +
                                   std::string(ANGLECREST_TEST_SERVER_DIR) + "' 2>&1"),
              "ok\n");
}

TEST(CatalogueContentTest, ASecondRunWritesTheSameBytes)
{
    test_support::TempFolder first, second;
    WriteBoth(first.root());
    WriteBoth(second.root());
    // Each folder holds a bundle/ and a server/ subtree, so every key starts with one of those two
    // names.
    const auto a = Tree(first.root()), b = Tree(second.root());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
    // These counts guard the equality above: two empty or half-written trees would also compare
    // equal.
    EXPECT_EQ(a.count("bundle/strings.bar"), 1u);
    EXPECT_EQ(a.count("server/VurPackages/PEAK_EN.Vur"), 1u);
    // This also ties the build's bundle to what the generator writes now, file by file.
    for (const char* name : kBundleFiles)
        EXPECT_EQ(a.at(std::string("bundle/") + name), test_support::readBytes(content_test::Bundle(name))) << name;
}

// The reader is no pushover: each of these faults makes it fail.
TEST(CatalogueContentTest, TheReaderFindsBrokenFiles)
{
    test_support::TempFolder folder;
    WriteBoth(folder.root());
    const std::string bundle = folder.path("bundle"), server = folder.path("server");
    // The untouched pair must pass first. Otherwise a failure below would say nothing about the
    // fault each case adds.
    ASSERT_EQ(Check(bundle, server), "ok\n");

    const std::string tidePath = server + "/VurPackages/TIDE_EN.Vur";
    // VurConfig holds this digest in capital letters, and the first case finds that exact text in
    // it.
    const std::string tideMd5 = Md5Capitals(test_support::readBytes(tidePath));
    struct Case
    {
        const char* what;
        std::string path;
        std::function<void(std::string&)> breakIt;
    } cases[] = {
        {"MD5 in small letters", bundle + "/VurConfig",
         [&](std::string& b) {
             std::string lower = tideMd5;
             std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
             // An MD5 in hex is 32 characters, so only the digest itself is swapped for its
             // lower-case form.
             b.replace(b.find(tideMd5), 32, lower);
         }},
        {"a package changed after its MD5 was taken", tidePath, [](std::string& b) { b[b.size() - 20] ^= 1; }},
        {"another catalogue version", bundle + "/vurdata", [](std::string& b) { b.replace(5, 5, "1.3.9"); }},
        {"a text table one character short", bundle + "/strings.bar", [](std::string& b) { b.resize(b.size() - 2); }},
        {"a page picture missing", bundle + "/window", [](std::string& b) { b.resize(b.size() - 40); }},
        {"a demo manifest sum off by one", server + "/VurPackages/PEAF.fsz",
         [](std::string& b) { b[b.find('\n') - 1] ^= 1; }},
        {"a short redirect answer", server + "/redir/index.html", [](std::string& b) { b = "http"; }},
    };
    // breakIt works on a copy, so a throw inside it leaves the file on disk as it was.
    for (const Case& c : cases)
    {
        const std::string original = test_support::readBytes(c.path);
        std::string broken = original;
        c.breakIt(broken);
        test_support::writeBytes(c.path, broken);
        // Any reply other than "ok\n" counts as the reader finding the fault.
        EXPECT_NE(Check(bundle, server), "ok\n") << c.what;
        // The original bytes go back before the next case, so each case is checked with only its
        // own fault present.
        test_support::writeBytes(c.path, original);
    }
}

// Worked layout: a 2-byte count of 3 offsets, then offsets 0, 2 and 3 as 4 bytes each. Offsets
// count from byte 14, where "ab" starts, and "c" sits at offset 2. The whole file is 14 + 3 = 17
// bytes.
TEST(CatalogueFilesTest, IndexedFileOffsetsCountFromTheEndOfTheHeader)
{
    // Three offsets hold two entries; the last offset marks the end of the last entry.
    const std::string expected = std::string("\x03\x00", 2) + std::string("\0\0\0\0", 4) +
                                 std::string("\x02\0\0\0", 4) + std::string("\x03\0\0\0", 4) + "abc";
    EXPECT_EQ(BuildIndexedFile({"ab", "c"}), expected);
}

TEST(CatalogueFilesTest, ARepeatedPictureRefersToItsInlineRecord)
{
    PackageParts parts;
    parts.splash = "S";
    parts.icon = "I";
    parts.screenshots[0] = "A";
    parts.screenshots[1] = "B";
    // The third screenshot repeats the splash's bytes, which is what turns it into a reference.
    parts.screenshots[2] = "S";
    const std::string bytes = BuildPackage(parts);
    // splash (0: kind, length, 'S'), icon (6..11), three empty texts (12..23), A (24..29), B (30..35),
    // then a reference to the splash's kind byte at 0: kind 1 and offset 0, 5 bytes.
    ASSERT_EQ(bytes.size(), 41u);
    // Kind 1 and a little-endian offset of 0, pointing back at the splash's kind byte.
    EXPECT_EQ(bytes.substr(36), std::string("\x01\0\0\0\0", 5));
    // An inline record is kind 0, a 4-byte little-endian length of 1, then the byte itself: 6
    // bytes for each one-character picture.
    EXPECT_EQ(bytes.substr(0, 6), std::string("\0\x01\0\0\0S", 6));

    // Inside a pack file the reference is an offset in the whole file.
    std::vector<std::pair<std::string, uint32_t>> written;
    // With 1000 as the start, the reference carries 1000 + 0 = 0x3E8, stored as E8 03 00 00.
    const std::string placed = BuildPackage(parts, 1000, written);
    EXPECT_EQ(placed.substr(36), std::string("\x01\xE8\x03\0\0", 5));
}

PackageParts Tiny()
{
    PackageParts parts;
    // Every picture holds the same single byte, so the package built from these parts stays tiny.
    parts.splash = parts.icon = parts.screenshots[0] = parts.screenshots[1] = parts.screenshots[2] = "p";
    return parts;
}

// Each limit is tried at the last value the builder takes and at the first one it refuses.
TEST(CatalogueFilesTest, ValuesTheReadersWouldNotTakeBackAreRefused)
{
    // Changes a copy of a valid game and returns a call that builds a config from it. BuildConfig
    // therefore runs only inside the expectation below.
    auto game = [](const std::function<void(ConfigGame&)>& change) {
        ConfigGame g{"TIDE", "XXXX", {1, 0, 0, 0}, {}, std::string(32, 'A'), "/VurPackages/x.Vur", ""};
        change(g);
        return [g] { BuildConfig({g}); };
    };
    // count copies of the same pair, "US" with a value of valueLength sevens.
    auto pairs = [](size_t count, size_t valueLength) {
        return CountryList(count, {"US", std::string(valueLength, '7')});
    };
    struct Case
    {
        const char* what;
        std::function<void()> build;
        bool valid;
    } cases[] = {
        {"pack name of 14", [] { BuildPackFile({{std::string(10, 'N') + ".Vur", Tiny()}}); }, true},
        {"pack name of 15", [] { BuildPackFile({{std::string(11, 'N') + ".Vur", Tiny()}}); }, false},
        {"blob at the limit", [] { BuildBlobs({std::string(kMaxBlob, 'b')}); }, true},
        {"blob over the limit", [] { BuildBlobs({std::string(kMaxBlob + 1, 'b')}); }, false},
        {"demo name of 48", [] { BuildDemoData({{{std::string(48, 'n'), "d"}}}); }, true},
        {"demo name of 49", [] { BuildDemoData({{{std::string(49, 'n'), "d"}}}); }, false},
        {"list of 1023 bytes", [&] { CountryListText(pairs(1, 1023 - 4)); }, true},
        {"list of 1024 bytes", [&] { CountryListText(pairs(1, 1024 - 4)); }, false},
        {"200 pairs", [&] { CountryListText(pairs(200, 0)); }, true},
        {"201 pairs", [&] { CountryListText(pairs(201, 0)); }, false},
        {"a value holding ';'", [] { CountryListText({{"US", "1;2"}}); }, false},
        {"address of 127", game([](ConfigGame& g) { g.address = std::string(127, 'a'); }), true},
        {"address of 128", game([](ConfigGame& g) { g.address = std::string(128, 'a'); }), false},
        {"file name of 15", game([](ConfigGame& g) { g.fileName = std::string(15, 'f'); }), false},
        {"MD5 in small letters", game([](ConfigGame& g) { g.md5 = std::string(32, 'a'); }), false},
        {"101 games", [] { BuildConfig(std::vector<ConfigGame>(101)); }, false},
    };
    // Valid cases may not throw anything. Refused cases must throw std::invalid_argument itself,
    // and any other exception type fails the case.
    for (const Case& c : cases)
    {
        if (c.valid)
            EXPECT_NO_THROW(c.build()) << c.what;
        else
            EXPECT_THROW(c.build(), std::invalid_argument) << c.what;
    }
    // The well-known MD5 of "abc", written in capital hex digits as the catalogue's files carry
    // it.
    EXPECT_EQ(Md5Capitals("abc"), "900150983CD24FB0D6963F7D28E17F72");
}
} // namespace
