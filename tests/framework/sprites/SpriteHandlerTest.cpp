// The sprite handler: needed sprites load from "spriteslib.bar" in the working directory with their
// textures, unneeded ones go with theirs, and a texture shared by several ids stays while any of
// them is loaded.
#include "SpriteTestSupport.h"

#include "CSpriteHandler.h"
#include "CVavorivo.h"
#include "ISpriteDef.h"
#include "support/StubTexture.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace irr;
using test_support::TempFolder;

const u32 kTextureOption = 16;

// A null driver whose textures are stubs made for the names listed as files; it records removals,
// the option's value while each texture was made, and draws of whole images.
class SpriteDriver : public video::CNullDriver
{
public:
    SpriteDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}
    ~SpriteDriver() override
    {
        for (auto& entry : m_textures)
            entry.second->drop();
    }

    video::ITexture* getTexture(const c8* name) override
    {
        ++lookups;
        auto found = m_textures.find(name);
        if (found != m_textures.end())
            return found->second;
        if (!files.count(name))
            return nullptr;
        optionWhileMaking.push_back(getOption(kTextureOption));
        video::ITexture* texture = new test_support::StubTexture(name);
        m_textures[name] = texture;
        return texture;
    }
    void removeTexture(video::ITexture* texture) override
    {
        for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
            if (it->second == texture)
            {
                removed.push_back(it->first);
                texture->drop();
                m_textures.erase(it);
                return;
            }
    }
    void draw2DImage(const video::ITexture* texture, const core::position2d<s32>& destPos) override
    {
        if (destPos == core::position2d<s32>(480, 320))
            uploads.push_back(texture->getName().c_str());
    }

    std::set<std::string> files;
    std::vector<std::string> removed;
    std::vector<std::string> uploads;
    std::vector<bool> optionWhileMaking;
    int lookups = 0;

private:
    std::map<std::string, video::ITexture*> m_textures;
};

class Definition : public ISpriteDef
{
public:
    explicit Definition(std::vector<const char*> textures) : m_textures(std::move(textures)) {}
    unsigned int GetSpriteCount() override { return static_cast<unsigned int>(m_textures.size()); }
    const char* GetSpriteTexture(int id) override { return m_textures[id]; }

private:
    std::vector<const char*> m_textures;
};

class Handler : public CSpriteHandler
{
public:
    bool loaded(int id) const { return m_sprites[id] != nullptr; }
    int loadedCount() const
    {
        int n = 0;
        for (ASprite* s : m_sprites)
            n += s != nullptr;
        return n;
    }
};

class SpriteHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Four sprites whose single module is 10, 20, 30 and 40 pixels wide.
        std::vector<std::string> entries;
        for (int i = 1; i <= 4; ++i)
        {
            content::SpriteDesc d;
            d.flags = content::SPRITE_MODULES;
            d.modules = {{0, 0, 10 * i, 8}};
            entries.push_back(content::EncodeSprite(d));
        }
        test_support::writeBytes(m_folder.path(CSpriteHandler::kSpritePack), content::EncodeSpritePack(entries));

        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        m_cwd = cwd;
        ASSERT_EQ(chdir(m_folder.root().c_str()), 0);

        m_driver = new SpriteDriver();
        m_driver->files = {"a.png", "shared.png"};
        m_driver->setOption(kTextureOption, true);
        CVavorivo::s_driver = m_driver;
        // Sprites 1 and 2 share one file; sprite 3's file is missing.
        m_handler.Init(new Definition({"a.png", "shared.png", "shared.png", "missing.png"}));
    }

    void TearDown() override
    {
        m_handler.UnloadAllSprites();
        CVavorivo::s_driver = nullptr;
        m_driver->drop();
        EXPECT_EQ(chdir(m_cwd.c_str()), 0);
    }

    void need(std::initializer_list<int> ids, bool needed = true)
    {
        for (int id : ids)
            m_handler.SetSpriteNeeded(id, needed);
        m_handler.RefreshSprites();
    }

    TempFolder m_folder;
    std::string m_cwd;
    SpriteDriver* m_driver = nullptr;
    Handler m_handler;
};

TEST_F(SpriteHandlerTest, NeededSpritesLoadWithTheirTexturesUploadedOnce)
{
    need({0, 3});
    ASSERT_TRUE(m_handler.loaded(0));
    EXPECT_FALSE(m_handler.loaded(1));
    ASprite* sprite = m_handler.GetSprite(0);
    ASSERT_EQ(sprite->m_moduleCount, 1);
    EXPECT_EQ(sprite->m_modules[0].width, 10);
    EXPECT_EQ(m_handler.GetSprite(3)->m_modules[0].width, 40);

    video::ITexture* texture = sprite->GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->getName().c_str(), "a.png");
    EXPECT_EQ(texture->getMinFilter(), video::ETF_NEAREST);
    EXPECT_EQ(texture->getMagFilter(), video::ETF_NEAREST);
    // A missing texture leaves the sprite without one.
    EXPECT_EQ(m_handler.GetSprite(3)->GetTexture(), nullptr);
    EXPECT_EQ(m_driver->uploads, std::vector<std::string>{"a.png"});

    // The texture option is off while textures are made and back to its value afterwards.
    EXPECT_EQ(m_driver->optionWhileMaking, std::vector<bool>{false});
    EXPECT_TRUE(m_driver->getOption(kTextureOption));
}

TEST_F(SpriteHandlerTest, UnneededSpriteGoesWithItsTextureAndComesBackWhenNeededAgain)
{
    need({0});
    need({0}, false);
    EXPECT_FALSE(m_handler.loaded(0));
    EXPECT_EQ(m_driver->removed, std::vector<std::string>{"a.png"});

    need({0});
    ASSERT_TRUE(m_handler.loaded(0));
    ASSERT_NE(m_handler.GetSprite(0)->GetTexture(), nullptr);
    EXPECT_EQ(m_driver->uploads, (std::vector<std::string>{"a.png", "a.png"}));
}

TEST_F(SpriteHandlerTest, SharedTextureStaysUntilItsLastSpriteGoes)
{
    need({1, 2});
    video::ITexture* shared = m_handler.GetSprite(1)->GetTexture();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(m_handler.GetSprite(2)->GetTexture(), shared);

    need({1}, false);
    EXPECT_TRUE(m_driver->removed.empty());
    EXPECT_EQ(m_handler.GetSprite(2)->GetTexture(), shared);
    EXPECT_STREQ(shared->getName().c_str(), "shared.png");

    need({2}, false);
    EXPECT_EQ(m_driver->removed, std::vector<std::string>{"shared.png"});
}

TEST_F(SpriteHandlerTest, RefreshWithoutChangesLoadsAndReleasesNothing)
{
    need({0, 2});
    ASprite* first = m_handler.GetSprite(0);
    const int lookups = m_driver->lookups;
    m_handler.RefreshSprites();
    m_handler.RefreshSprites();
    EXPECT_EQ(m_handler.GetSprite(0), first);
    EXPECT_EQ(m_driver->lookups, lookups);
    EXPECT_TRUE(m_driver->removed.empty());
}

TEST_F(SpriteHandlerTest, UnloadAllSpritesEmptiesEveryEntry)
{
    need({0, 1, 2, 3});
    EXPECT_EQ(m_handler.loadedCount(), 4);
    m_handler.UnloadAllSprites();
    EXPECT_EQ(m_handler.loadedCount(), 0);
    EXPECT_EQ(m_driver->removed, (std::vector<std::string>{"a.png", "shared.png"}));
}

TEST_F(SpriteHandlerTest, RefreshThatLoadsNothingDoesNotNeedThePack)
{
    need({0});
    ASSERT_EQ(std::remove(CSpriteHandler::kSpritePack), 0);
    need({0}, false);
    EXPECT_FALSE(m_handler.loaded(0));
    m_handler.RefreshSprites();
    EXPECT_TRUE(m_driver->getOption(kTextureOption));
}

// A pack that cannot be opened when a sprite must load ends the program as a damaged bundle does:
// one line naming the pack and why, status 2, no assertion.
TEST_F(SpriteHandlerTest, PackThatCannotBeOpenedAtARefreshEndsTheProgramWithOneLine)
{
    struct Case
    {
        const char* name;
        void (*breakIt)();
        const char* line;
    };
    const Case cases[] = {
        {"pack renamed", [] { std::rename(CSpriteHandler::kSpritePack, "renamed.bar"); },
         R"(anglecrest: [^ ]*spriteslib\.bar cannot be opened \(No such file or directory\): run \./play\.sh)"},
        {"open-file limit",
         []
         {
             rlimit limit{0, 0};
             getrlimit(RLIMIT_NOFILE, &limit);
             limit.rlim_cur = 0;
             setrlimit(RLIMIT_NOFILE, &limit);
         },
         R"(anglecrest: [^ ]*spriteslib\.bar cannot be opened: too many files are open \(raise the limit)"},
    };
    need({0});
    for (const Case& c : cases)
    {
        EXPECT_EXIT(
            {
                c.breakIt();
                need({1});
            },
            ::testing::ExitedWithCode(2), c.line)
            << c.name;
        EXPECT_EXIT(
            {
                c.breakIt();
                m_handler.GetSprite(2);
            },
            ::testing::ExitedWithCode(2), c.line)
            << c.name << ", loading late";
    }
}

TEST_F(SpriteHandlerTest, IdsOutsideTheDefinitionAreIgnored)
{
    need({-1, 4, 1000});
    EXPECT_EQ(m_handler.loadedCount(), 0);
}

// A sprite drawn before it was made needed loads there and then, stays needed and is counted and
// logged once; its texture is not drawn off screen, which would land in the frame being drawn.
TEST_F(SpriteHandlerTest, SpriteAskedForBeforeItIsNeededLoadsLateOnce)
{
    need({0});
    EXPECT_EQ(m_handler.GetLateLoadCount(), 0);
    ::testing::internal::CaptureStdout();
    ASprite* late = m_handler.GetSprite(1);
    const std::string log = ::testing::internal::GetCapturedStdout();
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->m_modules[0].width, 20);
    EXPECT_NE(late->GetTexture(), nullptr);
    EXPECT_EQ(m_driver->uploads, std::vector<std::string>{"a.png"});
    EXPECT_EQ(log, "late load: sprite 1 drawn on no state before its state made it needed\n");

    m_handler.RefreshSprites();
    EXPECT_EQ(m_handler.GetSprite(1), late);
    EXPECT_EQ(m_handler.GetLateLoadCount(), 1);
    EXPECT_TRUE(m_handler.loaded(0));
}

// A late load loads the sprite drawn and no other: the ones a state has marked needed since the last
// refresh wait for the next one, which uploads their textures off screen.
TEST_F(SpriteHandlerTest, LateLoadLoadsOnlyTheSpriteDrawn)
{
    m_handler.SetSpriteNeeded(0, true);
    ::testing::internal::CaptureStdout();
    ASSERT_NE(m_handler.GetSprite(1), nullptr);
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(m_handler.loaded(0));
    EXPECT_EQ(m_handler.loadedCount(), 1);

    m_handler.RefreshSprites();
    EXPECT_TRUE(m_handler.loaded(0));
    EXPECT_EQ(m_driver->uploads, std::vector<std::string>{"a.png"});
}

using SpriteHandlerDeathTest = SpriteHandlerTest;

TEST_F(SpriteHandlerDeathTest, AskingForAnIdOutsideTheDefinitionStopsAtTheAssertion)
{
    EXPECT_DEATH(m_handler.GetSprite(4), "m_sprites\\.size\\(\\)");
}
} // namespace
