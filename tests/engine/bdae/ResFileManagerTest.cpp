// The resource file manager over a null device: one entry per absolute path, unloading, the
// version check, refused files, index words after loading, texture lookups and shutdown.
#include "BdaeTestScenes.h"

#include "IFileSystem.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "Vavorivo.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"
#include "collada/CResFileManager.h"
#include "collada/ColladaRegistry.h"
#include "collada/animation/CPositionTrack.h"
#include "io/CMemoryReadFile.h"
#include "os/CIrrDeviceIPhoneOS.h"
#include "support/LogCapture.h"
#include "support/PngFile.h"
#include "support/StubTexture.h"
#include "support/TempFolder.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <cctype>

using irr::collada::CResFile;
using irr::collada::CResFileManager;
using irr::collada::SCollada;
using test_support::LogCapture;

namespace
{
// A memory file that counts its reads and carries named external buffers.
class SourceFile : public irr::io::CMemoryReadFile
{
public:
    // The bytes are copied into a new buffer handed to the memory file with ownership, so the
    // caller's string can go away at once.
    SourceFile(const std::string& bytes, const char* name)
        : CMemoryReadFile(copy(bytes), irr::s32(bytes.size()), name, true)
    {
    }
    irr::s32 read(void* buffer, irr::u32 size) override
    {
        // Every read is counted, so a test can show that a second name for a cached path was never
        // read.
        ++reads;
        return CMemoryReadFile::read(buffer, size);
    }
    void* getExternalBuffer(const irr::c8* name, irr::s32* size) override
    {
        // Lookup by exact name among the test's named buffers; an unknown name gives null and
        // leaves size untouched.
        auto it = buffers.find(name);
        if (it == buffers.end())
            return nullptr;
        *size = irr::s32(it->second.size());
        // Points into the map's own string, so it stays valid only while that entry is neither
        // changed nor erased.
        return &it->second[0];
    }

    int reads = 0;
    std::map<std::string, std::string> buffers;

private:
    static void* copy(const std::string& bytes)
    {
        irr::u8* memory = new irr::u8[bytes.size()];
        std::memcpy(memory, bytes.data(), bytes.size());
        return memory;
    }
};

// The engine device with a null driver that makes textures (the plain null driver makes none).
class TexturingDevice : public irr::CIrrDeviceIPhoneOS
{
    class Driver : public irr::video::CNullDriver
    {
    public:
        // A null driver with a 320 by 480 screen over the device's file system.
        explicit Driver(irr::io::IFileSystem* fileSystem)
            : CNullDriver(fileSystem, irr::core::dimension2d<irr::s32>(320, 480))
        {
        }
        irr::video::ITexture* createDeviceDependentTexture(irr::video::IImage*, const irr::c8* name) override
        {
            // Every texture request yields a stub carrying the requested name, whatever the image
            // holds.
            return new test_support::StubTexture(name);
        }
    };

public:
    explicit TexturingDevice(const irr::SVavorivoCreationParameters& p) : CIrrDeviceIPhoneOS(p)
    {
        // The device's own driver is dropped and replaced, so all texture loads in these tests go
        // through the stub-making driver.
        m_videoDriver->drop();
        m_videoDriver = new Driver(m_fileSystem);
    }
};

// Keeps the logger's level at each message.
class LevelLogger : public test_support::RecordingLogger
{
public:
    // Both overloads funnel into note; the extra argument of the second is ignored.
    void log(const irr::c8* text, irr::ELOG_LEVEL ll) override { note(text, ll); }
    void log(const irr::c8* text, const irr::c8*, irr::ELOG_LEVEL ll) override { note(text, ll); }

    struct Line
    {
        std::string text;
        irr::ELOG_LEVEL level;
        // The logger's level when the message arrived, so a test can show the level was raised
        // during a lookup and lowered afterwards.
        irr::ELOG_LEVEL threshold;
    };
    std::vector<Line> lines;

private:
    void note(const irr::c8* text, irr::ELOG_LEVEL ll) { lines.push_back({text, ll, getLogLevel()}); }
};

std::string pngBytes(const test_support::TempFolder& folder, const std::string& name)
{
    // Writes a 2 by 2 image filled with 200 into the temp folder and returns the file's bytes, so
    // the same picture can be served from disk or from memory.
    test_support::WritePng(folder.path(name), 2, 2, std::vector<uint8_t>(16, 200));
    return test_support::readBytes(folder.path(name));
}

class ResFileManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        irr::SVavorivoCreationParameters p;
        p.DriverType = 0;
        m_device = new TexturingDevice(p);
        ASSERT_NE(nullptr, m_device);
        // The manager is a single global instance set up with the device; it is gone once the
        // device is dropped.
        manager = CResFileManager::s_Inst;
        ASSERT_NE(nullptr, manager);
        fileSystem = m_device->getFileSystem();
        driver = m_device->getVideoDriver();
        m_savedFolder = fileSystem->getWorkingDirectory();
        // Relative names used by the tests resolve inside the temp folder; the old directory is
        // restored before the device goes.
        fileSystem->changeWorkingDirectoryTo(folder.root().c_str());
    }

    void TearDown() override
    {
        // The version check behaviour is static, so it is reset here to keep one test's setting
        // from reaching the next.
        irr::collada::CColladaDatabase::VersionCheckBehavior = 0;
        // After dropDevice there is nothing left to restore or drop.
        if (!m_device)
            return;
        fileSystem->changeWorkingDirectoryTo(m_savedFolder.c_str());
        m_device->drop();
    }

    // Drops the device now; the test goes on without it.
    void dropDevice()
    {
        fileSystem->changeWorkingDirectoryTo(m_savedFolder.c_str());
        m_device->drop();
        // Cleared so TearDown does not drop the device a second time.
        m_device = nullptr;
    }

    std::string write(const std::string& name, const std::string& bytes)
    {
        test_support::writeBytes(folder.path(name), bytes);
        // Returns the name relative to the working directory, ready to pass to the manager.
        return name;
    }

    test_support::TempFolder folder;
    CResFileManager* manager = nullptr;
    irr::io::IFileSystem* fileSystem = nullptr;
    irr::video::IVideoDriver* driver = nullptr;

private:
    irr::VavorivoDevice* m_device = nullptr;
    irr::core::stringc m_savedFolder;
};

// Images of every lookup: in the scene's folder, by plain name, in the source's buffers, nowhere,
// and a sequence over the first two.
content::BdaeScene texturedScene()
{
    content::BdaeScene scene;
    // Each name is used as both id and file name, matching the four lookups: beside the scene, by
    // plain name, from the source's buffers, and nowhere.
    for (const char* name : {"near.png", "plain.png", "packed.png", "missing.png"})
    {
        content::BdaeImage image;
        image.id = name;
        image.fileName = name;
        scene.images.push_back(image);
    }
    // A sequence whose frames reuse the first two files, so frames and still images share
    // textures.
    content::BdaeImage sequence;
    sequence.id = "sequence";
    sequence.frames = {"near.png", "plain.png"};
    scene.images.push_back(sequence);
    return scene;
}
} // namespace

TEST_F(ResFileManagerTest, TwoNamesOfOnePathShareOneEntryReadOnce)
{
    const std::string bytes = content::EncodeBdae(bdae_test::sampleScene());
    write("models/boat.bdae", bytes);
    SourceFile* first = new SourceFile(bytes, "models/boat.bdae");
    // The second name resolves to the same absolute path as the first.
    SourceFile* second = new SourceFile(bytes, "models/../models/boat.bdae");

    CResFile* loaded = manager->get(first, true, false);
    ASSERT_NE(nullptr, loaded);
    EXPECT_GT(first->reads, 0);
    // Both the second file and a path string with a leading "./" find the cached entry; the zero
    // read count shows the second file was never opened.
    EXPECT_EQ(loaded, manager->get(second, true, false));
    EXPECT_EQ(loaded, manager->get("./models/boat.bdae", true));
    EXPECT_EQ(0, second->reads);
    // load refuses a path already cached and gives null.
    EXPECT_EQ(nullptr, manager->load(second, true, nullptr, false)); // a second load is not asked for
    EXPECT_EQ(1u, manager->getFileCount());
    // The manager's own reference is the only one.
    EXPECT_EQ(1, loaded->getReferenceCount());
    first->drop();
    second->drop();
}

TEST_F(ResFileManagerTest, FilesNamedByAFileAreLookedUpBesideIt)
{
    const std::string bytes = content::EncodeBdae(bdae_test::sampleScene());
    write("models/boat.bdae", bytes);
    write("models/sail.bdae", bytes);
    write("sail.bdae", bytes);
    CResFile* boat = manager->get("models/boat.bdae", true);
    ASSERT_NE(nullptr, boat);
    const std::string before = fileSystem->getWorkingDirectory();

    // A name given with a parent file is looked up in that file's folder, models/, and the working
    // directory is unchanged afterwards.
    CResFile* sail = manager->get(boat, "sail.bdae", true);
    ASSERT_NE(nullptr, sail);
    EXPECT_EQ(fileSystem->getAbsolutePath("models/sail.bdae"), sail->getPath());
    EXPECT_EQ(before, fileSystem->getWorkingDirectory());
}

TEST_F(ResFileManagerTest, UnloadTellsWhetherTheFileWentAndWhetherItLives)
{
    const std::string name = write("boat.bdae", content::EncodeBdae(bdae_test::sampleScene()));
    CResFile* file = manager->get(name.c_str(), true);
    ASSERT_NE(nullptr, file);

    // Return codes traced here: 3 when the name is not cached, 2 when still referenced and not
    // forced, 1 when forced out while still referenced, 0 when removed and destroyed.
    EXPECT_EQ(3, manager->unload("other.bdae", false));
    file->grab(); // a scene using the file
    EXPECT_EQ(2, manager->unload(name.c_str(), false));
    EXPECT_EQ(file, manager->get(name.c_str(), false));
    EXPECT_EQ(1, manager->unload(name.c_str(), true));
    EXPECT_EQ(nullptr, manager->get(name.c_str(), false));
    EXPECT_NE(nullptr, file->getRoot()); // the scene keeps its file
    file->drop();

    ASSERT_NE(nullptr, manager->get(name.c_str(), true));
    EXPECT_EQ(0, manager->unload(name.c_str(), false));
    EXPECT_EQ(0u, manager->getFileCount());
}

TEST_F(ResFileManagerTest, AnotherVersionWarnsOrIsRefusedByTheBehaviour)
{
    content::BdaeScene scene;
    // One above the expected 0,0,0,324, so the version check fails.
    scene.version = "0,0,0,325";
    const std::string name = write("old.bdae", content::EncodeBdae(scene));
    const std::string path = fileSystem->getAbsolutePath(name.c_str()).c_str();
    const irr::ELOG_LEVEL W = irr::ELL_WARNING, E = irr::ELL_ERROR;
    struct Case
    {
        irr::s32 behaviour;
        bool loads;
        irr::ELOG_LEVEL tail;
        const char* verdict;
    } cases[] = {
        {0, true, W, "- The file will be loaded\t\t\t\t\t\t\t -"},
        {1, false, E, "- The file won't be loaded\t\t\t\t\t\t\t -"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.behaviour);
        // Behaviour 0 loads with a warning, 1 refuses; the first four lines are warnings either
        // way, and the last three take the verdict's level.
        irr::collada::CColladaDatabase::setVersionCheckBehavior(c.behaviour);
        LogCapture log;
        EXPECT_EQ(c.loads, manager->get(name.c_str(), true) != nullptr);
        EXPECT_EQ(c.loads ? 1u : 0u, manager->getFileCount());
        const std::vector<std::pair<std::string, irr::ELOG_LEVEL>> expected = {
            {"- Error - Collada binary version check failed -----", W},
            {"- Expected versions : 0,0,0,324", W},
            {path, W},
            {"0,0,0,325", W},
            {c.verdict, c.tail},
            {"- see CColladaDatabase::setVersionCheckBehavior(...) -", c.tail},
            {"------------------------------------------------------", c.tail},
        };
        std::vector<std::pair<std::string, irr::ELOG_LEVEL>> lines;
        for (const LogCapture::Line& line : log.lines)
            lines.push_back({line.text, line.level});
        EXPECT_EQ(expected, lines);
        // Forced unload between cases, so the next case loads the file again and checks the
        // version afresh.
        manager->unload(name.c_str(), true);
    }
}

TEST_F(ResFileManagerTest, RefusedFilesAreNotKept)
{
    // A file with a duplicated entry, which the manager refuses.
    const std::string damaged = content::EncodeBdae(bdae_test::sampleScene(), content::BdaeDamage::DuplicateEntry);
    const std::string name = write("damaged.bdae", damaged);
    // The refusal holds for both in-place and copying loads.
    for (bool inPlace : {true, false})
    {
        SourceFile* source = new SourceFile(damaged, name.c_str());
        EXPECT_EQ(nullptr, manager->get(source, true, inPlace));
        source->drop();
    }
    EXPECT_EQ(nullptr, manager->get(name.c_str(), true));
    // Refused loads leave nothing in the cache.
    EXPECT_EQ(0u, manager->getFileCount());

    LogCapture log;
    EXPECT_EQ(nullptr, manager->get("nowhere.bdae", true));
    // A missing file logs exactly three error lines: header, name and rule.
    ASSERT_EQ(3u, log.lines.size());
    EXPECT_TRUE(log.contains("- Error - File not found   -", irr::ELL_ERROR));
    EXPECT_TRUE(log.contains("nowhere.bdae", irr::ELL_ERROR));
    EXPECT_TRUE(log.contains("----------------------------", irr::ELL_ERROR));
}

TEST_F(ResFileManagerTest, IndexWordsBecomeTheirRecordsAndStaySoForASecondLoadInPlace)
{
    const std::string bytes = content::EncodeBdae(bdae_test::sampleScene());
    write("boat.bdae", bytes);
    write("again.bdae", bytes);
    SourceFile* source = new SourceFile(bytes, "boat.bdae");
    // A second, non-owning file over the same block as source, so the in-place load of it meets
    // words the first load already resolved.
    irr::io::IReadFile* again =
        irr::io::createMemoryReadFile(source->getBuffer(), source->getSize(), "again.bdae", false);

    for (irr::io::IReadFile* file : {static_cast<irr::io::IReadFile*>(source), again})
    {
        SCOPED_TRACE(file->getFileName());
        CResFile* loaded = manager->get(file, true, true);
        ASSERT_NE(nullptr, loaded);
        ASSERT_TRUE(loaded->isInPlace());
        const irr::res::File& image = loaded->getFile();
        SCollada* root = loaded->getRoot();
        // The processed flag is set after loading; the checks below hold for both passes, so
        // resolving is not repeated on words already resolved.
        EXPECT_EQ(1u, root->IsProcessed);

        auto images = image.items(root->Images);
        auto effects = image.items(root->Effects);
        auto materials = image.items(root->Materials);
        auto geometries = image.items(root->Geometries);
        ASSERT_EQ(2u, materials.Size);
        EXPECT_EQ(&effects[0], image.get(materials[0].Effect));
        EXPECT_EQ(&images[0], image.get(materials[0].Images[0]));
        // A word of -1 and the out-of-range effect 7 both resolve to no record.
        EXPECT_EQ(nullptr, image.get(materials[0].Images[1])); // -1
        EXPECT_EQ(nullptr, image.get(materials[1].Effect));    // out of range
        EXPECT_EQ(&images[1], image.get(materials[1].Images[1]));

        auto samplers = image.items(effects[0].Samplers);
        auto surfaces = image.items(effects[0].Surfaces);
        EXPECT_EQ(&surfaces[0], image.get(samplers[0]));
        EXPECT_EQ(&images[0], image.get(surfaces[0]));
        auto diffuse =
            image.items(*image.getAs<irr::res::vector<irr::collada::STextureEntry>>(effects[0].Diffuse.Value));
        EXPECT_EQ(&samplers[0], image.get(diffuse[0].Sampler));

        auto* morph = image.getAs<irr::collada::SMorph>(image.items(root->Controllers)[0].Data);
        auto* targets = image.get(morph->Targets, 3);
        // Targets 1, 0 and 9 resolve to the second geometry, the first geometry, and nothing.
        EXPECT_EQ(&geometries[1], image.get(targets[0]));
        EXPECT_EQ(&geometries[0], image.get(targets[1]));
        EXPECT_EQ(nullptr, image.get(targets[2]));

        for (irr::collada::SAnimation* animation :
             {&image.items(root->Animations)[0], &image.get(images[1].Sequence)->Animation})
        {
            auto sources = image.items(animation->Sources);
            auto& sampler = image.items(animation->Samplers)[0];
            // In both animations the sampler's input is source 0, its output source 1, and it has
            // no in-tangent.
            EXPECT_EQ(&sources[0], image.get(sampler.Input));
            EXPECT_EQ(&sources[1], image.get(sampler.Output));
            EXPECT_EQ(nullptr, image.get(sampler.InTangent));
            // The root's position-y animation gets its shared kind; image sequences have none.
            const bool sequence = animation != &image.items(root->Animations)[0];
            EXPECT_EQ(sequence ? nullptr : &irr::collada::animation_track::CPositionYEx::getInstance(),
                      irr::collada::registry::getAnimationTrackEx(animation->Kind));
        }
    }
    EXPECT_EQ(2u, manager->getFileCount());
    // The cached files keep the read files, and the first owns the block.
    manager->unload("again.bdae", true);
    // Dropped before source, because this file reads the block that source owns.
    again->drop();
    source->drop();
}

TEST_F(ResFileManagerTest, TexturesComeFromTheFolderThePlainNameOrTheSourceAtErrorLevel)
{
    const std::string scene = content::EncodeBdae(texturedScene());
    write("models/scene.bdae", scene);
    pngBytes(folder, "models/near.png");
    pngBytes(folder, "plain.png");
    SourceFile* source = new SourceFile(scene, "models/scene.bdae");
    source->buffers["packed.png"] = pngBytes(folder, "bytes-of-packed.png");

    LevelLogger log;
    test_support::ScopedPrinterLogger installed(&log);
    // Set to warning before loading; texture lookups log at a raised threshold, and the check
    // below shows warning is restored afterwards.
    log.setLogLevel(irr::ELL_WARNING);
    CResFile* loaded = manager->get(source, true, false);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(irr::ELL_WARNING, log.getLogLevel());
    int lookups = 0;
    for (const LevelLogger::Line& line : log.lines)
    {
        if (line.text == "Could not open file of texture")
        {
            EXPECT_EQ(irr::ELL_ERROR, line.threshold);
            ++lookups;
        }
    }
    // At least one failed open per image that is not found at its first place tried.
    EXPECT_GE(lookups, 4);

    const irr::res::File& image = loaded->getFile();
    auto images = image.items(loaded->getRoot()->Images);
    // Texture names are kept in lower case.
    const auto lowered = [](std::string name)
    {
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    const std::string modelsFolder = fileSystem->getAbsolutePath("models").c_str();
    irr::video::ITexture* near = loaded->getTexture(images[0].Texture);
    irr::video::ITexture* plain = loaded->getTexture(images[1].Texture);
    irr::video::ITexture* packed = loaded->getTexture(images[2].Texture);
    ASSERT_TRUE(near && plain && packed);
    // Found beside the scene in models/, in lower case.
    EXPECT_EQ(lowered(modelsFolder + "/near.png"), near->getName().c_str());
    // Found by plain name in the working directory.
    EXPECT_EQ(lowered(fileSystem->getAbsolutePath("plain.png").c_str()), plain->getName().c_str());
    // Served from the source's named buffer but named as if it sat beside the scene.
    EXPECT_EQ(lowered(modelsFolder + "/packed.png"), packed->getName().c_str());
    // A texture found nowhere leaves the word at 0.
    EXPECT_EQ(0u, images[3].Texture);

    // After loading, the sequence's second source holds texture words for its frames, which
    // resolve to the still images' textures.
    auto& frames = image.items(image.get(images[4].Sequence)->Animation.Sources)[1];
    auto words = image.items(frames.Elements);
    ASSERT_EQ(2u, words.Size);
    EXPECT_EQ(near, loaded->getTexture(words[0]));
    EXPECT_EQ(plain, loaded->getTexture(words[1]));

    // The driver's cache and the file hold a texture; a second pass replaces the file's handles.
    EXPECT_EQ(2, packed->getReferenceCount());
    EXPECT_EQ(3, near->getReferenceCount()); // a still image and a frame
    // The reference counts stay the same after a second pass, so the new handles replace the old
    // ones and do not add to them.
    manager->updateExternalResources(loaded, source);
    source->drop();
    EXPECT_EQ(2, packed->getReferenceCount());
    EXPECT_EQ(3, near->getReferenceCount());
    // Three textures in the driver: near, plain and packed.
    EXPECT_EQ(3u, driver->getTextureCount());

    // Unloading leaves textures that only the driver's cache held to be removed from it.
    EXPECT_EQ(0, manager->unload("models/scene.bdae", false));
    EXPECT_EQ(0u, driver->getTextureCount());
}

TEST_F(ResFileManagerTest, DeviceShutsDownCleanWithATexturedFileStillCached)
{
    write("models/scene.bdae", content::EncodeBdae(texturedScene()));
    pngBytes(folder, "models/near.png");
    pngBytes(folder, "plain.png");
    CResFile* loaded = manager->get("models/scene.bdae", true);
    ASSERT_NE(nullptr, loaded);
    ASSERT_NE(nullptr, loaded->getTexture(loaded->getFile().items(loaded->getRoot()->Images)[0].Texture));
    // The device goes down while the file and its texture are still cached, and the global manager
    // pointer is cleared.
    dropDevice();
    EXPECT_EQ(nullptr, CResFileManager::s_Inst);
}
