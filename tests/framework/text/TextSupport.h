// The font sprites of the text tests: 192 glyphs in cells of 12 x 10 of a sheet, glyph g being
// 4 + (g % 5) * 2 pixels wide and 10 high, every pixel with a colour of its own. Two sheets of the
// same layout in other colours serve as fonts 1 and 2 through the sprite handler and the font
// manager, from a sprite pack in the working directory.
#pragma once

#include "../sprites/SpriteTestSupport.h"

#include "ASprite.h"
#include "CFont.h"
#include "CFontManager.h"
#include "CSpriteHandler.h"
#include "CStringManager.h"
#include "ISpriteDef.h"
#include "support/SpriteScreen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace text_test
{
const int kGlyphs = 192;
const int kCellWidth = 12;
const int kCellHeight = 10;
const int kSheetWidth = 16 * kCellWidth;
const int kSheetHeight = 12 * kCellHeight;

//! Width of glyph g, and how far the pen moves over it (character spacing -1).
inline int GlyphWidth(int g)
{
    return 4 + (g % 5) * 2;
}
inline int Advance(int g)
{
    return GlyphWidth(g) - 1;
}
//! The glyph of a character from '!' to '~' other than the braces.
inline int GlyphOf(char c)
{
    return c - 32;
}

//! A sheet whose blue channel stays below 160, so that colours can be added to it.
inline std::vector<uint8_t> FontSheet(int variant)
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSheetHeight; ++y)
        for (int x = 0; x < kSheetWidth; ++x)
        {
            const int g = (y / kCellHeight) * 16 + x / kCellWidth;
            const bool inside = x % kCellWidth < GlyphWidth(g);
            rgba.insert(rgba.end(), {uint8_t(40 + (x % kCellWidth) * 16), uint8_t(variant ? 250 - g : g),
                                     uint8_t((y % kCellHeight) * 12 + variant * 30), uint8_t(inside ? 255 : 0)});
        }
    return rgba;
}

inline content::SpriteDesc FontSprite()
{
    content::SpriteDesc d;
    d.flags = content::SPRITE_MODULES | content::SPRITE_MODULES_WH_SHORT | content::SPRITE_MODULES_XY_SHORT |
              content::SPRITE_FRAMES | content::SPRITE_FM_INDEX_SHORT;
    for (int g = 0; g < kGlyphs; ++g)
    {
        d.modules.push_back({(g % 16) * kCellWidth, (g / 16) * kCellHeight, GlyphWidth(g), kCellHeight});
        d.fmodules.push_back({g, 0, 0, 0});
        d.frames.push_back({1, g, {0, 0, GlyphWidth(g), kCellHeight}, {}, 0});
    }
    return d;
}

class Definition : public ISpriteDef
{
public:
    unsigned int GetSpriteCount() override { return 2; }
    const char* GetSpriteTexture(int id) override { return id == 0 ? "font1.png" : "font2.png"; }
};

//! A string manager whose language the test sets.
class Strings : public CStringManager
{
public:
    void Use(int lang) { m_language = lang; }
};

inline irr::core::stringw Wide(const std::wstring& text)
{
    return irr::core::stringw(text.c_str());
}

//! Goes into a folder for the test's life.
class WorkingDirectory
{
public:
    explicit WorkingDirectory(const std::string& path)
    {
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            m_previous = cwd;
        m_entered = chdir(path.c_str()) == 0;
    }
    ~WorkingDirectory()
    {
        if (!m_previous.empty())
        {
            EXPECT_EQ(chdir(m_previous.c_str()), 0);
        }
    }
    bool entered() const { return m_entered; }

private:
    std::string m_previous;
    bool m_entered = false;
};

//! Fonts 1 (sprite 0) and 2 (sprite 1) loaded through the handler and the manager on the screen.
class TextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screen.ready()) << screen.error();
        ASSERT_TRUE(cwd.entered());
        const std::string entry = content::EncodeSprite(FontSprite());
        test_support::writeBytes(folder.path(CSpriteHandler::kSpritePack), content::EncodeSpritePack({entry, entry}));
        ASSERT_TRUE(test_support::WritePng(folder.path("font1.png"), kSheetWidth, kSheetHeight, FontSheet(0)));
        ASSERT_TRUE(test_support::WritePng(folder.path("font2.png"), kSheetWidth, kSheetHeight, FontSheet(1)));
        handler.Init(new Definition());
        manager.AddFont(1, &font1);
        manager.AddFont(2, &font2);
        manager.SetFontNeeded(1, true);
        manager.SetFontNeeded(2, true);
        manager.RefreshFonts();
        sprite = handler.GetSprite(0);
        ASSERT_NE(sprite->GetTexture(), nullptr);
        sprite->m_fontManager = &manager;
    }

    void TearDown() override
    {
        handler.UnloadAllSprites();
        ASprite::s_fontMap = nullptr;
    }

    //! The glyph g of font 1 (or 2) at (x, y).
    test_support::Layer Glyph(int g, int x, int y, int font = 1, const std::string& operators = "")
    {
        return {folder.path(font == 1 ? "font1.png" : "font2.png"),
                (g % 16) * kCellWidth,
                (g / 16) * kCellHeight,
                GlyphWidth(g),
                kCellHeight,
                operators,
                x,
                y};
    }

    //! Glyph layers of a text of plain characters from (x, y); *end gets the pen's end.
    std::vector<test_support::Layer> Run(const std::string& text, int x, int y, int* end = nullptr)
    {
        std::vector<test_support::Layer> layers;
        for (char c : text)
        {
            if (c == ' ')
            {
                x += Advance(0);
                continue;
            }
            layers.push_back(Glyph(GlyphOf(c), x, y));
            x += Advance(GlyphOf(c));
        }
        if (end)
            *end = x;
        return layers;
    }

    void ExpectPicture(const std::vector<test_support::Layer>& layers)
    {
        screen.ExpectPicture(layers, folder.path("expected.png"));
    }

    test_support::TempFolder folder;
    WorkingDirectory cwd{folder.root()};
    test_support::SpriteScreen screen;
    CSpriteHandler handler;
    CFont font1{0, CFontPalette()};
    CFont font2{1, CFontPalette()};
    CFontManager manager{&handler, nullptr};
    ASprite* sprite = nullptr;
};

//! Appends the layers of b to a.
inline void Append(std::vector<test_support::Layer>& a, const std::vector<test_support::Layer>& b)
{
    a.insert(a.end(), b.begin(), b.end());
}
} // namespace text_test
