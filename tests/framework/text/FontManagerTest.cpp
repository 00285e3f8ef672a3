// Fonts choose a sprite and palette per language; the font manager marks the sprites its fonts use
// as needed, releases the ones no longer used and installs the language's character map.
#include "TextSupport.h"

#include <string>
#include <vector>

namespace text_test
{
namespace
{
// Exposes which sprites are marked needed and loaded; the pack's sprites are empty and there is no
// driver, so they load without textures.
class Handler : public CSpriteHandler
{
public:
    bool Loaded(int id) const { return m_sprites[id] != nullptr; }
    std::vector<int> Needed() const
    {
        std::vector<int> ids;
        for (size_t i = 0; i < m_needed.size(); ++i)
            if (m_needed[i])
                ids.push_back(static_cast<int>(i));
        return ids;
    }
};

class Sprites : public ISpriteDef
{
public:
    unsigned int GetSpriteCount() override { return 10; }
    const char* GetSpriteTexture(int) override { return "none.png"; }
};

CFontPalette Palette(irr::u32 red)
{
    CFontPalette p;
    for (irr::video::SColor& c : p.colors)
        c = irr::video::SColor(255, red, 0, 0);
    return p;
}

class FontManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cwd.entered());
        test_support::writeBytes(folder.path(CSpriteHandler::kSpritePack),
                                 content::EncodeSpritePack(std::vector<std::string>(10, content::EncodeSprite({}))));
        handler.Init(new Sprites());
    }
    void TearDown() override { ASprite::s_fontMap = nullptr; }

    void Refresh(int lang)
    {
        strings.Use(lang);
        manager.RefreshFonts();
    }

    test_support::TempFolder folder;
    WorkingDirectory cwd{folder.root()};
    Handler handler;
    Strings strings;
    CFontManager manager{&handler, &strings};
};

TEST_F(FontManagerTest, FontUsesItsLanguageEntryOrItsDefaults)
{
    CFont font(1, Palette(10));
    font.AddSpriteForLang(0, 2, Palette(20));
    font.AddSpriteForLang(5, 3, Palette(30));
    manager.AddFont(1, &font);
    EXPECT_EQ(manager.GetFont(1), &font);
    EXPECT_EQ(manager.GetFont(2), nullptr);

    // Not needed: nothing is selected and nothing marked.
    Refresh(5);
    EXPECT_EQ(font.GetCurrentSpriteId(), -1);
    EXPECT_EQ(font.GetCurrentPalette(), nullptr);
    EXPECT_TRUE(handler.Needed().empty());

    manager.SetFontNeeded(1, true);
    manager.SetFontNeeded(7, true); // never added: nothing
    struct Case
    {
        int lang, sprite;
        irr::u32 red;
    };
    for (const Case& c : {Case{3, 1, 10}, Case{5, 3, 30}, Case{0, 2, 20}})
    {
        Refresh(c.lang);
        EXPECT_EQ(font.GetCurrentSpriteId(), c.sprite) << c.lang;
        ASSERT_NE(font.GetCurrentPalette(), nullptr);
        EXPECT_EQ(font.GetCurrentPalette()->colors[0].getRed(), c.red) << c.lang;
        EXPECT_EQ(handler.Needed(), std::vector<int>{c.sprite}) << c.lang;
    }

    // No longer needed, the font keeps its sprite, which stays marked.
    manager.SetFontNeeded(1, false);
    Refresh(5);
    EXPECT_EQ(font.GetCurrentSpriteId(), 2);
    EXPECT_EQ(handler.Needed(), std::vector<int>{2});
}

TEST_F(FontManagerTest, SharedSpriteStaysNeededWhileAnyFontUsesIt)
{
    CFont first(4, Palette(0));
    CFont second(4, Palette(0));
    second.AddSpriteForLang(1, 6, Palette(0));
    manager.AddFont(1, &first);
    manager.AddFont(2, &second);
    manager.SetFontNeeded(1, true);
    manager.SetFontNeeded(2, true);
    Refresh(0);
    EXPECT_EQ(handler.Needed(), std::vector<int>{4});
    // The second font moves to its own sprite; the first still uses sprite 4.
    Refresh(1);
    EXPECT_EQ(handler.Needed(), (std::vector<int>{4, 6}));
    Refresh(0);
    EXPECT_EQ(handler.Needed(), std::vector<int>{4});
}

// A font drawn before its state made it needed (or while no longer needed, its sprite left over
// from an earlier screen) takes its sprite and palette in the current language there and then, and
// the sprite handler counts one late load for it.
TEST_F(FontManagerTest, FontDrawnBeforeItIsNeededLoadsItselfInTheLanguageAsALateLoad)
{
    CFont late(1, Palette(10));
    late.AddSpriteForLang(5, 3, Palette(30));
    CFont listed(4, Palette(0));
    manager.AddFont(1, &late);
    manager.AddFont(2, &listed);
    manager.SetFontNeeded(2, true);
    Refresh(5);
    EXPECT_EQ(handler.GetLateLoadCount(), 0);
    listed.GetCurrentSprite();
    EXPECT_EQ(handler.GetLateLoadCount(), 0) << "a listed font is no late load";

    ::testing::internal::CaptureStdout();
    ASprite* sprite = late.GetCurrentSprite();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "late load: font 1 drawn on no state before its state made it needed\n");
    EXPECT_NE(sprite, nullptr);
    EXPECT_EQ(late.GetCurrentSpriteId(), 3);
    ASSERT_NE(late.GetCurrentPalette(), nullptr);
    EXPECT_EQ(late.GetCurrentPalette()->colors[0].getRed(), 30u);
    EXPECT_TRUE(late.IsNeeded());
    EXPECT_TRUE(handler.Loaded(3));
    EXPECT_EQ(handler.Needed(), (std::vector<int>{3, 4}));
    late.GetCurrentSprite();
    EXPECT_EQ(handler.GetLateLoadCount(), 1) << "once needed, it draws without another";

    // No longer needed, its sprite stays loaded; drawn again, it is a late load again.
    manager.SetFontNeeded(1, false);
    Refresh(5);
    EXPECT_EQ(late.GetCurrentSprite(), sprite);
    EXPECT_EQ(handler.GetLateLoadCount(), 2);
}

TEST_F(FontManagerTest, LanguageInstallsItsCharacterMap)
{
    const std::vector<short> japanese(0x10000, 1);
    const std::vector<short> korean(0x10000, 2);
    manager.AddCharMapForLang(6, japanese.data());
    manager.AddCharMapForLang(7, korean.data());
    Refresh(6);
    EXPECT_EQ(ASprite::s_fontMap, japanese.data());
    Refresh(7);
    EXPECT_EQ(ASprite::s_fontMap, korean.data());
    Refresh(0);
    EXPECT_EQ(ASprite::s_fontMap, nullptr);
}
} // namespace
} // namespace text_test
