/*
 * Checks how the null driver chooses image loaders and writers, how it writes image files, and how
 * it edits texture pixels for colour keys and normal maps. Fake loaders and writers are registered
 * through the Driver wrapper. The loaders append each query to a shared journal string, so tests
 * can check the order of calls and the file position each one saw. File tests run in a TempFolder
 * and check the target's content, the folder's file count and the file mode, and a child process
 * with a file size limit simulates a full disk. Pixel tests use MemoryTexture and LogCapture to
 * check pixels, lock counts and logged errors.
 */
#include "IImageLoader.h"
#include "IImageWriter.h"
#include "IReadFile.h"
#include "IWriteFile.h"
#include "VideoTestSupport.h"
#include "video/images/CImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace irr;
using video::SColor;
using video_test::LogCapture;
using video_test::MemoryTexture;

namespace
{
//! A fresh folder under /tmp, removed with its files at the end.
class TempFolder
{
public:
    // mkdtemp fills in the X's of the pattern in place and returns null on failure, in which case
    // the failed EXPECT marks the test.
    TempFolder()
    {
        char pattern[] = "/tmp/videotestXXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        m_path = made ? made : "/tmp";
    }
    // Removes only the names that files() lists, then the folder; rmdir succeeds only on an empty
    // folder.
    ~TempFolder()
    {
        for (const std::string& f : files())
            std::remove((m_path + "/" + f).c_str());
        rmdir(m_path.c_str());
    }
    std::string path(const std::string& name) const { return m_path + "/" + name; }
    // Lists plain entry names, skipping . and .., and gives an empty list when the folder cannot
    // be opened. Tests compare its size with 1 to show that nothing beside the target was left.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(m_path.c_str()))
        {
            while (dirent* e = readdir(dir))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            closedir(dir);
        }
        return names;
    }

private:
    std::string m_path;
};

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A null name counts as empty, so it never matches a non-empty suffix.
bool endsWith(const c8* name, const char* suffix)
{
    const std::string n(name ? name : "");
    const std::string s(suffix);
    return n.size() >= s.size() && n.compare(n.size() - s.size(), s.size(), s) == 0;
}

//! A loader that accepts files ending in its extension and content starting with its magic text,
//! records what it was asked at which file position, and loads a 1 x 1 image when told to.
class FakeLoader : public video::IImageLoader
{
public:
    FakeLoader(const char* name, const char* extension, const char* magic, bool loads, std::string* journal)
        : m_name(name), m_extension(extension), m_magic(magic), m_loads(loads), m_journal(journal)
    {
    }
    bool isALoadableFileExtension(const c8* fileName) const override { return endsWith(fileName, m_extension); }
    // Logs name?@position before reading, then compares the first four bytes with the magic text;
    // a short read fails the check.
    bool isALoadableFileFormat(io::IReadFile* file) const override
    {
        *m_journal += m_name + "?@" + std::to_string(file->getPos()) + " ";
        char head[4] = {};
        return file->read(head, 4) == 4 && std::string(head, 4) == m_magic;
    }
    // Logs name!@position. The seek moves the read position, so an @0 on the next journal entry
    // shows that the driver rewound the file.
    video::IImage* loadImage(io::IReadFile* file) const override
    {
        *m_journal += m_name + "!@" + std::to_string(file->getPos()) + " ";
        file->seek(2, true);
        return m_loads ? new video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(1, 1)) : nullptr;
    }

private:
    std::string m_name;
    const char* m_extension;
    std::string m_magic;
    bool m_loads;
    // Not owned: the string must outlive every call the driver makes to this loader.
    std::string* m_journal;
};

//! A writer for one extension that writes its text and then reports success or failure.
class FakeWriter : public video::IImageWriter
{
public:
    FakeWriter(const char* extension, const char* text, bool succeeds)
        : m_extension(extension), m_text(text), m_succeeds(succeeds)
    {
    }
    bool isAWriteableFileExtension(const c8* fileName) const override { return endsWith(fileName, m_extension); }
    bool writeImage(io::IWriteFile* file, video::IImage*, u32) const override
    {
        file->write(m_text.data(), static_cast<u32>(m_text.size()));
        return m_succeeds;
    }

private:
    const char* m_extension;
    std::string m_text;
    bool m_succeeds;
};

// Wraps a CNullDriver sized 320 x 480 and registers fakes through add.
struct Driver
{
    Driver() : d(nullptr, core::dimension2d<s32>(320, 480)) {}
    // Takes an object fresh from new, registers it through the add2 overload for its interface,
    // then drops the creation reference, leaving the object's lifetime to the driver.
    template <class T> void add(T* object)
    {
        add2(object);
        object->drop();
    }
    void add2(video::IImageLoader* l) { d.addExternalImageLoader(l); }
    void add2(video::IImageWriter* w) { d.addExternalImageWriter(w); }
    video::CNullDriver d;
};
} // namespace

TEST(ImageLoading, AsksByExtensionFirstThenByContentFromTheStart)
{
    char content[] = "FAKEpixels";
    // Journal entries give the loader's name, ? for a content check or ! for a load, and the
    // position. When the extension loader fails, every loader is then checked by content in order,
    // including the one that just failed, and only two's magic FAKE matches.
    struct Case
    {
        const char* what;
        const char* fileName;
        bool extensionLoaderLoads;
        std::string journal;
        bool image;
    } cases[] = {
        {"extension loader loads", "a.fk1", true, "one!@0 ", true},
        {"extension loader fails, content loader loads", "a.fk1", false, "one!@0 one?@0 two?@0 two!@0 ", true},
        {"no extension match", "a.none", true, "one?@0 two?@0 two!@0 ", true},
    };
    for (const Case& c : cases)
    {
        std::string journal;
        Driver drv;
        drv.add(new FakeLoader("one", ".fk1", "NONE", c.extensionLoaderLoads, &journal));
        drv.add(new FakeLoader("two", ".fk2", "FAKE", true, &journal));
        // false leaves ownership of content with the test, since the array lives on the stack.
        io::IReadFile* file = io::createMemoryReadFile(content, sizeof(content), c.fileName, false);
        // Starting at position 5 shows that every query begins at 0, wherever the caller left the
        // file.
        file->seek(5);
        video::IImage* image = drv.d.createImageFromFile(file);
        EXPECT_EQ(image != nullptr, c.image) << c.what;
        EXPECT_EQ(journal, c.journal) << c.what;
        if (image)
            image->drop();
        file->drop();
    }
}

TEST(ImageLoading, NothingLoadsUnknownOrMissingFiles)
{
    LogCapture log;
    Driver drv;
    // Content and an extension that no loader is expected to accept.
    char content[] = "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ";
    io::IReadFile* file = io::createMemoryReadFile(content, sizeof(content), "mystery.bin", false);
    EXPECT_EQ(drv.d.createImageFromFile(file), nullptr);
    file->drop();
    EXPECT_EQ(drv.d.createImageFromFile(static_cast<io::IReadFile*>(nullptr)), nullptr);
    EXPECT_EQ(drv.d.createImageFromFile(static_cast<const c8*>(nullptr)), nullptr);

    EXPECT_EQ(drv.d.createImageFromFile("/nonexistent/picture.png"), nullptr);
    // Only the missing path logs a line; unknown content and both null arguments return null
    // without a message, and the warning carries the path as its hint.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Could not open file of image");
    EXPECT_EQ(log.lines[0].hint, "/nonexistent/picture.png");
    EXPECT_EQ(log.lines[0].level, ELL_WARNING);
}

TEST(ImageLoading, BuiltInLoadersAndWritersRoundTripAFile)
{
    TempFolder dir;
    Driver drv;
    // A 2 x 1 binary pixmap read by the built-in loader list.
    writeText(dir.path("two.ppm"), std::string("P6\n2 1\n255\n") + std::string("\xFF\x00\x00\x00\x80\xFF", 6));
    // The file is a P6 header for width 2, height 1 and maximum 255, followed by two RGB triples.
    // Their length 6 is passed explicitly because the bytes contain zeros.
    video::IImage* image = drv.d.createImageFromFile(dir.path("two.ppm").c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getDimension(), core::dimension2d<s32>(2, 1));
    EXPECT_EQ(image->getPixel(0, 0).toARGB(), 0xFFFF0000u);
    EXPECT_EQ(image->getPixel(1, 0).toARGB(), 0xFF0080FFu);

    // The .png name selects the writer, and reading the copy back must give the same two pixels.
    ASSERT_TRUE(drv.d.writeImageToFile(image, dir.path("copy.png").c_str()));
    video::IImage* copy = drv.d.createImageFromFile(dir.path("copy.png").c_str());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPixel(0, 0).toARGB(), 0xFFFF0000u);
    EXPECT_EQ(copy->getPixel(1, 0).toARGB(), 0xFF0080FFu);
    copy->drop();
    image->drop();
}

TEST(ImageWriting, TriesAcceptingWritersInOrderAndNeverDestroysTheTarget)
{
    video::IImage* image = new video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(1, 1));
    // content is the target's text afterwards. A failing writer leaves OLD even after writing its
    // text, and a successful second writer leaves "second" alone rather than "first" followed by
    // "second". So each attempt writes to a fresh output, which replaces the target only on
    // success.
    struct Case
    {
        const char* what;
        const char* name;
        bool firstSucceeds, secondSucceeds;
        bool result;
        std::string content;
    } cases[] = {
        {"no writer for the extension", "out.xyz", true, true, false, "OLD"},
        {"first writer succeeds", "out.fake", true, true, true, "first"},
        {"first refuses, second writes", "out.fake", false, true, true, "second"},
        {"both refuse after writing", "out.fake", false, false, false, "OLD"},
    };
    for (const Case& c : cases)
    {
        // A fresh folder and driver per case, so each case starts with only the pre-written
        // target.
        TempFolder dir;
        Driver drv;
        drv.add(new FakeWriter(".fake", "first", c.firstSucceeds));
        drv.add(new FakeWriter(".fake", "second", c.secondSucceeds));
        writeText(dir.path(c.name), "OLD");
        EXPECT_EQ(drv.d.writeImageToFile(image, dir.path(c.name).c_str()), c.result) << c.what;
        EXPECT_EQ(readText(dir.path(c.name)), c.content) << c.what;
        EXPECT_EQ(dir.files().size(), 1u) << c.what << ": no temporary file is left behind";
    }

    Driver drv;
    drv.add(new FakeWriter(".fake", "x", true));
    // A missing folder and a null image both give false, even with a writer that would succeed.
    EXPECT_FALSE(drv.d.writeImageToFile(image, "/nonexistent/folder/out.fake"));
    EXPECT_FALSE(drv.d.writeImageToFile(nullptr, "/tmp/out.fake"));
    image->drop();
}

namespace
{
//! Writes size bytes in small pieces, as an encoder does, without looking at what the writes
//! return, and reports success.
class PiecewiseWriter : public video::IImageWriter
{
public:
    explicit PiecewiseWriter(u32 size) : m_size(size) {}
    bool isAWriteableFileExtension(const c8* fileName) const override { return endsWith(fileName, ".big"); }
    // Writes 100-byte pieces with the last one shortened by min; for 10000 bytes that is exactly
    // 100 pieces.
    bool writeImage(io::IWriteFile* file, video::IImage*, u32) const override
    {
        const std::string piece(100, 'n');
        for (u32 done = 0; done < m_size; done += 100)
            file->write(piece.data(), std::min<u32>(100, m_size - done));
        return true;
    }

private:
    u32 m_size;
};

//! Writes a 10000-byte file over "OLD" with the process's file size limit set to limit bytes (a
//! full disk); 0 when the result, the target and the folder are as expected, else which check
//! failed. Runs in a child process: the limit stays there.
int writeUnderSizeLimit(rlim_t limit)
{
    // Ignoring SIGXFSZ makes writes past the limit fail with an error instead of ending the
    // process, so the driver sees the failure.
    std::signal(SIGXFSZ, SIG_IGN);
    TempFolder dir;
    Driver drv;
    drv.add(new PiecewiseWriter(10000));
    const std::string target = dir.path("picture.big");
    writeText(target, "OLD");
    // The limit is set only after the folder and OLD exist, so setup is not cut short; if
    // setrlimit fails, the helper returns 1.
    const rlimit size = {limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &size) != 0)
        return 1;
    video::IImage* image = new video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(1, 1));
    const bool written = drv.d.writeImageToFile(image, target.c_str());
    image->drop();
    // Only the 10000 limit holds the whole file. Under any lower limit the write must fail, the
    // 3-byte OLD must stay and no other file may remain.
    const bool fits = limit >= 10000;
    if (written != fits)
        return 2;
    if (readText(target).size() != (fits ? 10000u : 3u))
        return 3;
    if (dir.files().size() != 1u)
        return 4;
    return 0;
}
} // namespace

TEST(ImageWriting, AFullDiskKeepsTheOldFileAndReportsFailure)
{
    // Failing at the first write, at a buffer flush, at the last flush, and just fitting.
    for (rlim_t limit : {rlim_t(0), rlim_t(4096), rlim_t(9999), rlim_t(10000)})
        EXPECT_EXIT(std::exit(writeUnderSizeLimit(limit)), ::testing::ExitedWithCode(0), "") << "limit " << limit;
}

TEST(ImageWriting, NewFilesGetTheUsualPermissions)
{
    TempFolder dir;
    Driver drv;
    drv.add(new FakeWriter(".fake", "new", true));
    video::IImage* image = new video::CImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(1, 1));
    // umask 022 applies to this call only and is restored at once; the expected 0644 is 0666 with
    // group and other write cleared.
    const mode_t saved = umask(022);
    const bool written = drv.d.writeImageToFile(image, dir.path("new.fake").c_str());
    umask(saved);
    image->drop();
    ASSERT_TRUE(written);
    struct stat info = {};
    ASSERT_EQ(stat(dir.path("new.fake").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(ColorKey, ClearsKeyPixelsAndMakesTheOthersOpaque)
{
    // 32-bit: the key is compared without its alpha.
    MemoryTexture* t = new MemoryTexture(video::ECF_A8R8G8B8, 2, 2);
    // The first two pixels differ from the red key only in alpha, and both are cleared; the other
    // two keep their colour and get alpha 0xFF.
    t->setPixel32(0, 0, 0x00FF0000);
    t->setPixel32(1, 0, 0x80FF0000);
    t->setPixel32(0, 1, 0x0000FF00);
    t->setPixel32(1, 1, 0x120000FF);
    video::CNullDriver d(nullptr, core::dimension2d<s32>(320, 480));
    d.makeColorKeyTexture(t, SColor(255, 255, 0, 0));
    EXPECT_EQ(t->pixel32(0, 0), 0u);
    EXPECT_EQ(t->pixel32(1, 0), 0u);
    EXPECT_EQ(t->pixel32(0, 1), 0xFF00FF00u);
    EXPECT_EQ(t->pixel32(1, 1), 0xFF0000FFu);
    // One lock and one unlock for the whole pass.
    EXPECT_EQ(t->locks, 1);
    EXPECT_EQ(t->unlocks, 1);

    // Keyed by the pixel at (1, 1).
    d.makeColorKeyTexture(t, core::position2d<s32>(1, 1));
    // (1, 1) held 0xFF0000FF after the first pass, so only it matches, and (0, 1) keeps its value.
    EXPECT_EQ(t->pixel32(0, 1), 0xFF00FF00u);
    EXPECT_EQ(t->pixel32(1, 1), 0u);
    t->drop();

    // 16-bit, rows three pixels apart for two pixels of width: the padding is processed too.
    MemoryTexture* s = new MemoryTexture(video::ECF_A1R5G5B5, 2, 2, 6);
    const u16 white = SColor(255, 255, 255, 255).toA1R5G5B5();
    s->setPixel16(0, 0, 0x7C00); // red without the alpha bit
    s->setPixel16(1, 0, 0x001F);
    s->setPixel16(2, 0, 0x7C00);
    s->setPixel16(0, 1, white);
    d.makeColorKeyTexture(s, core::position2d<s32>(1, 0));
    EXPECT_EQ(s->pixel16(0, 0), 0xFC00);
    EXPECT_EQ(s->pixel16(1, 0), 0u);
    EXPECT_EQ(s->pixel16(2, 0), 0xFC00);
    EXPECT_EQ(s->pixel16(0, 1), 0xFFFF);
    EXPECT_EQ(s->pixel16(1, 1), 0x8000);
    // Keying on white clears the pixel that the previous pass left at 0xFFFF.
    d.makeColorKeyTexture(s, SColor(255, 255, 255, 255));
    EXPECT_EQ(s->pixel16(0, 1), 0u);
    s->drop();
}

TEST(ColorKey, RefusesWhatItCannotHandle)
{
    LogCapture log;
    video::CNullDriver d(nullptr, core::dimension2d<s32>(320, 480));
    // A null texture must simply return; the log is checked only by the later cases.
    d.makeColorKeyTexture(nullptr, SColor(255, 0, 0, 0));

    MemoryTexture* r = new MemoryTexture(video::ECF_R5G6B5, 2, 2);
    r->setPixel16(0, 0, 0x1234);
    // R5G6B5 is refused before any lock, so locks stays 0 and the pixel is untouched.
    d.makeColorKeyTexture(r, SColor(255, 0, 0, 0));
    EXPECT_EQ(r->pixel16(0, 0), 0x1234);
    EXPECT_EQ(r->locks, 0);
    EXPECT_TRUE(log.contains("Error: Unsupported texture color format for making color key channel.", ELL_ERROR));
    d.makeNormalMapTexture(r, 1.f);
    EXPECT_TRUE(log.contains("Error: Unsupported texture color format for making normal map.", ELL_ERROR));
    r->drop();

    MemoryTexture* t = new MemoryTexture(video::ECF_A8R8G8B8, 2, 2);
    // With lockFails set, lock fails, so both functions log an error and return.
    t->lockFails = true;
    d.makeColorKeyTexture(t, SColor(255, 0, 0, 0));
    EXPECT_TRUE(log.contains("Could not lock texture for making color key channel.", ELL_ERROR));
    d.makeNormalMapTexture(t, 1.f);
    EXPECT_TRUE(log.contains("Could not lock texture for making normal map.", ELL_ERROR));

    // A key position outside the pixels reads nothing and changes nothing.
    t->lockFails = false;
    // Failed attempts count in locks, so they are subtracted when locks are matched with unlocks
    // below.
    const int failedLocks = t->locks;
    t->setPixel32(0, 0, 0x00123456);
    // These positions lie one step outside each edge of the 2 x 2 texture, and each must log
    // exactly one error.
    for (core::position2d<s32> p : {core::position2d<s32>(2, 0), core::position2d<s32>(0, 2),
                                    core::position2d<s32>(-1, 0), core::position2d<s32>(0, -1)})
    {
        log.lines.clear();
        d.makeColorKeyTexture(t, p);
        EXPECT_EQ(t->pixel32(0, 0), 0x00123456u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, ELL_ERROR);
    }
    EXPECT_EQ(t->locks - failedLocks, t->unlocks) << "every successful lock is undone";
    t->drop();
}

TEST(NormalMap, TurnsHeightsIntoNormals)
{
    video::CNullDriver d(nullptr, core::dimension2d<s32>(320, 480));

    // Flat maps point straight along the up axis; the height stays in the 32-bit alpha.
    MemoryTexture* flat = new MemoryTexture(video::ECF_A8R8G8B8, 3, 2);
    MemoryTexture* flat16 = new MemoryTexture(video::ECF_A1R5G5B5, 3, 2);
    for (u32 y = 0; y < 2; ++y)
        for (u32 x = 0; x < 3; ++x)
        {
            // Every pixel is the same, so all slopes are zero.
            flat->setPixel32(x, y, 0x00640000);
            flat16->setPixel16(x, y, 0x4210);
        }
    d.makeNormalMapTexture(flat, 1.f);
    d.makeNormalMapTexture(flat16, 1.f);
    for (u32 y = 0; y < 2; ++y)
        for (u32 x = 0; x < 3; ++x)
        {
            EXPECT_EQ(flat->pixel32(x, y), 0x647F7F00u);
            EXPECT_EQ(flat16->pixel16(x, y), 0xBDE0);
        }
    // The pass regenerates the 32-bit texture's mip maps exactly once.
    EXPECT_EQ(flat->mipMapRegenerations, 1);
    flat->drop();
    flat16->drop();

    // Slopes, with neighbours wrapping at the borders; expected values computed independently in
    // double precision (none lies near a rounding boundary).
    const u32 heights32[9] = {0, 50, 100, 10, 60, 110, 30, 200, 70};
    const u32 normals32[9] = {0x00678902, 0x32A8B915, 0x64676C03, 0x0A677003, 0x3CA84217,
                              0x6E678E03, 0x1EB9830D, 0xC8938401, 0x46388315};
    MemoryTexture* t = new MemoryTexture(video::ECF_A8R8G8B8, 3, 3);
    // Heights go in the red byte, as in the flat case, and the map is built with scale 2.
    for (u32 i = 0; i < 9; ++i)
        t->setPixel32(i % 3, i / 3, heights32[i] << 16);
    d.makeNormalMapTexture(t, 2.f);
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(t->pixel32(i % 3, i / 3), normals32[i]) << "pixel " << i;
    t->drop();

    // 16-bit: the height is the average of the three fields, and the vertical slope runs the
    // other way.
    const u16 grey16[9] = {0x0000, 0x18C6, 0x318C, 0x0421, 0x1CE7, 0x35AD, 0x0C63, 0x6739, 0x2108};
    const u16 normals16[9] = {0xB1C0, 0xD102, 0xB640, 0xB620, 0xD2E2, 0xB5A0, 0xDDE1, 0xC9E0, 0x99E2};
    MemoryTexture* s = new MemoryTexture(video::ECF_A1R5G5B5, 3, 3);
    for (u32 i = 0; i < 9; ++i)
        s->setPixel16(i % 3, i / 3, grey16[i]);
    d.makeNormalMapTexture(s, 2.f);
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(s->pixel16(i % 3, i / 3), normals16[i]) << "pixel " << i;
    s->drop();
}
