// Raw save files: registered blocks saved back to back and loaded in the same order, defaults on
// the first start, and a save that cannot complete leaving the previous file whole.
#include "IStoreable.h"
#include "host/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace
{
using test_support::readBytes;
using test_support::TempFolder;
using test_support::writeBytes;

// Writes part of its bytes, then reports the write as failed (a full disk in the middle of a save).
class FailingItem : public IStorageItem
{
public:
    void Load(FILE*) override {}
    bool Save(FILE* file) override
    {
        std::fwrite("xy", 1, 2, file);
        return false;
    }
};

// A 1-byte flag, then a 4-byte number, then a 4-byte extra block when asked.
class Settings : public IStoreable
{
public:
    uint8_t flag = 0;
    int32_t number = 0;
    int32_t extra = 0;
    bool withExtra = false;
    IStorageItem* failing = nullptr;
    int registrations = 0;
    int initialValues = 0;

    irr::core::string<char> GetFileName() override { return "game_settings.cfg"; }
    void SetInitialValues() override
    {
        ++initialValues;
        flag = 0x5A;
        number = 0x11223344;
        extra = -1;
    }
    void InitializeStoreable() override
    {
        ++registrations;
        AddMemToStorage(&flag, 1);
        AddMemToStorage(&number, 4);
        if (withExtra)
            AddMemToStorage(&extra, 4);
        if (failing)
            AddStorageItem(failing);
    }
};

class Empty : public IStoreable
{
public:
    irr::core::string<char> GetFileName() override { return "empty.cfg"; }
    void SetInitialValues() override {}
    void InitializeStoreable() override {}
};

class StoreableTest : public ::testing::Test
{
protected:
    void SetUp() override { host::Folders::setDocuments(m_folder.root()); }
    void TearDown() override { host::Folders::setDocuments(""); }

    std::string savePath() const { return m_folder.path("game_settings.cfg"); }

    TempFolder m_folder;
};

TEST_F(StoreableTest, BlocksOfOneAndFourBytesSaveAsFiveRawBytesAndLoadBack)
{
    Settings saved;
    saved.flag = 0x01;
    saved.number = 0x0A0B0C0D;
    EXPECT_EQ(saved.GetFilePath().c_str(), savePath());
    ASSERT_TRUE(saved.Save());
    EXPECT_EQ(readBytes(savePath()), std::string("\x01\x0D\x0C\x0B\x0A", 5));

    Settings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.flag, 0x01);
    EXPECT_EQ(loaded.number, 0x0A0B0C0D);
    EXPECT_EQ(loaded.initialValues, 0);
}

TEST_F(StoreableTest, BlocksAreRegisteredOnceHoweverOftenTheOperationsRun)
{
    Settings settings;
    settings.Load();
    settings.Save();
    settings.ResetToDefault();
    settings.Load();
    settings.Save();
    EXPECT_EQ(settings.registrations, 1);
    EXPECT_EQ(readBytes(savePath()).size(), 5u);
}

TEST_F(StoreableTest, MissingFileLeavesTheDefaultsAndWritesThem)
{
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.initialValues, 1);
    EXPECT_EQ(settings.flag, 0x5A);
    EXPECT_EQ(settings.number, 0x11223344);
    EXPECT_EQ(readBytes(savePath()), std::string("\x5A\x44\x33\x22\x11", 5));
}

TEST_F(StoreableTest, ResetToDefaultWritesTheDefaultsOverTheSave)
{
    writeBytes(savePath(), std::string("\x01\x02\x03\x04\x05", 5));
    Settings settings;
    settings.ResetToDefault();
    EXPECT_EQ(settings.flag, 0x5A);
    EXPECT_EQ(readBytes(savePath()), std::string("\x5A\x44\x33\x22\x11", 5));
}

TEST_F(StoreableTest, ShortFileFillsWhatItHasAndLeavesTheRest)
{
    // The file ends two bytes into the second block: the first block loads whole, the second
    // keeps its upper bytes, the third its in-memory value, and no defaults are set.
    writeBytes(savePath(), std::string("\x07\xAA\xBB", 3));
    Settings settings;
    settings.withExtra = true;
    settings.number = 0x44332211;
    settings.extra = 99;
    settings.Load();
    EXPECT_EQ(settings.flag, 0x07);
    EXPECT_EQ(settings.number, 0x4433BBAA);
    EXPECT_EQ(settings.extra, 99);
    EXPECT_EQ(settings.initialValues, 0);
}

TEST_F(StoreableTest, LongerFileHasItsExtraBytesIgnored)
{
    writeBytes(savePath(), std::string("\x01\x02\x00\x00\x00\xFF\xFF", 7));
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.flag, 0x01);
    EXPECT_EQ(settings.number, 2);
}

TEST_F(StoreableTest, FailedSaveLeavesThePreviousSaveIntact)
{
    const std::string previous("\x01\x0D\x0C\x0B\x0A", 5);
    writeBytes(savePath(), previous);

    Settings settings;
    settings.failing = new FailingItem();
    settings.flag = 0x02;
    EXPECT_FALSE(settings.Save());
    EXPECT_EQ(readBytes(savePath()), previous);
    // Nothing half-written is left beside it.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.root()))
    {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(StoreableTest, NoItemsSaveAnEmptyFileThatLoadsWithoutChange)
{
    Empty empty;
    EXPECT_TRUE(empty.Save());
    EXPECT_TRUE(std::filesystem::exists(m_folder.path("empty.cfg")));
    EXPECT_EQ(std::filesystem::file_size(m_folder.path("empty.cfg")), 0u);
    empty.Load();
}

TEST_F(StoreableTest, AnUnreadableSaveIsLeftAsItIsAndTheDefaultsAreUsedInMemory)
{
    // Made unreadable in ways that hold for every user, root included: a link that leads nowhere
    // but back to itself (cannot be opened) and a folder in the save's place (cannot be read).
    const struct
    {
        const char* name;
        void (*make)(const std::string& path);
        bool isLink;
    } cases[] = {
        {"link loop", [](const std::string& p) { std::filesystem::create_symlink(p, p); }, true},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(savePath());
        c.make(savePath());
        Settings settings;
        settings.flag = 0x01;
        settings.Load();
        EXPECT_EQ(settings.flag, 0x5A);
        EXPECT_EQ(settings.number, 0x11223344);
        EXPECT_EQ(std::filesystem::is_symlink(savePath()), c.isLink) << "no defaults written over it";
        EXPECT_EQ(std::filesystem::is_directory(std::filesystem::symlink_status(savePath())), !c.isLink);
    }

    // The next successful save replaces the unreadable one.
    std::filesystem::remove_all(savePath());
    std::filesystem::create_symlink(savePath(), savePath());
    Settings settings;
    settings.Load();
    settings.flag = 0x03;
    ASSERT_TRUE(settings.Save());
    EXPECT_EQ(readBytes(savePath()), std::string("\x03\x44\x33\x22\x11", 5));
}

TEST_F(StoreableTest, UnwritableFolderKeepsTheDefaultsInMemory)
{
    // The Documents "folder" is a plain file: nothing can be created inside it.
    const std::string blocked = m_folder.path("blocked");
    writeBytes(blocked, "x");
    host::Folders::setDocuments(blocked);
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.flag, 0x5A);
    EXPECT_EQ(settings.number, 0x11223344);
    EXPECT_FALSE(settings.Save());
}
} // namespace
