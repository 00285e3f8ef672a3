// The client's packs as the content generator writes them into the bundle, read through the
// client's own readers: every font and sprite loads and draws inside its picture, and every text
// the client fills with values passes the directive check in all five languages.
#include "CKivraASprite.h"
#include "CKivraFont.h"
#include "CKivraImage.h"
#include "CKivraImageCache.h"
#include "CKivraResFile.h"
#include "CKivraResourceManager.h"
#include "ClientPacks.h"
#include "FlagArt.h"
#include "KvrFormatText.h"
#include "NEW_STYLE_Game/KivraState.h"
#include "StringManager.h"

#include "host/Display.h"
#include "online/kivra_packs/ClientBundle.h"
#include "online/kivra_sprites/RecordingGraphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

using kivra_test::RecordingGraphics;

class ClientBundlePackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pictures become textures, so the readers need a GL context.
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
        for (const char* pack : {"kvr_font.pak", "kvr_res.pak", "kvr_str.pak"})
            test_support::writeBytes(m_bundle.path(pack),
                                     test_support::readBytes(std::string(ANGLECREST_BUNDLE_DIR) + "/" + pack));
        kivra::CKivraResourceManager::SetCurrent(&m_manager);
        kivra::CKivraImageCache::SetCurrent(&m_cache);
    }
    void TearDown() override
    {
        m_manager.RemoveResFile(&m_first);
        m_manager.RemoveResFile(&m_second);
        kivra::CKivraResourceManager::SetCurrent(nullptr);
        kivra::CKivraImageCache::SetCurrent(nullptr);
        m_cache.Clear();
        m_display.reset();
    }

    //! Opens the bundle's packs in the manager's two slots.
    void open(const char* first, const char* second)
    {
        ASSERT_TRUE(m_first.Open(first)) << first;
        m_manager.AddResFile(&m_first);
        if (second)
        {
            ASSERT_TRUE(m_second.Open(second)) << second;
            m_manager.AddResFile(&m_second);
        }
    }

    //! Paints every frame of the sprite and checks each drawn region lies inside its picture;
    //! the count of regions drawn.
    static size_t expectFramesInsidePicture(CKivraASprite& sprite, const std::string& name)
    {
        const kivra::CKivraImage* image = sprite.GetImage();
        EXPECT_TRUE(image && image->m_width > 0 && image->m_height > 0) << name;
        if (!image)
            return 0;
        RecordingGraphics g;
        for (int f = 0; f < sprite.GetFrameCount(); ++f)
            sprite.PaintFrame(&g, f, 0, 0, 0, 0, 0);
        for (const auto& r : g.regions)
        {
            EXPECT_EQ(r.image, image) << name;
            EXPECT_TRUE(r.sx >= 0 && r.sy >= 0 && r.w > 0 && r.h > 0 && r.sx + r.w <= image->m_width &&
                        r.sy + r.h <= image->m_height)
                << name << ": region " << r.sx << "," << r.sy << " " << r.w << "x" << r.h << " in a "
                << image->m_width << "x" << image->m_height << " picture";
        }
        return g.regions.size();
    }

    kivra_test::ClientBundle m_bundle;
    std::unique_ptr<host::Display> m_display;
    kivra::CKivraResourceManager m_manager;
    kivra::CKivraImageCache m_cache;
    kivra::CKivraResFile m_first;
    kivra::CKivraResFile m_second;
};

TEST_F(ClientBundlePackTest, EveryFontLoadsWithGlyphsInsideItsSheet)
{
    open("kvr_font.pak", nullptr);
    for (int f = 1; f <= content::kClientFontCount; ++f)
    {
        const std::string name = "font" + std::to_string(f);
        CKivraFont font;
        font.Load(name.c_str(), "font");
        CKivraASprite* sprite = font.GetSprite();
        ASSERT_NE(sprite, nullptr) << name;
        ASSERT_GE(sprite->GetFrameCount(), 1) << name;
        EXPECT_EQ(sprite->GetFrameModuleCount(0), content::kClientGlyphCount) << name;
        EXPECT_GT(expectFramesInsidePicture(*sprite, name), 0u);

        // Letters, digits and an accented letter have a width, and the glyph drawn is the one asked.
        for (const char* text : {"A", "g", "W", "0", "7", "\xC3\xA9"})
        {
            int i = 0;
            const int code = CKivraFont::GetChar(text, i);
            const int glyph = code < 128 ? code - 32 : code;
            const int advance = sprite->GetFrameModuleWidth(0, glyph);
            EXPECT_GT(advance, 0) << name << " '" << text << "'";
            EXPECT_LE(advance, sprite->GetImage()->m_width) << name << " '" << text << "'";
            font.UpdateStringSize(text);
            EXPECT_EQ(font.GetWidth(), advance + 1) << name << " '" << text << "'";
        }
        EXPECT_GT(font.GetLineHeight(), font.GetLineSpacing()) << name;
    }
    // The fourteen fonts share the one sheet.
    EXPECT_EQ(m_cache.Count(), 1);
}

TEST_F(ClientBundlePackTest, SpritesLoadWithFramesInsideTheirPictures)
{
    open("kvr_res.pak", nullptr);
    struct Case
    {
        const char* name;
        int frames;
    } cases[] = {{"menu", 294}, {"flag", 84}}; // flag 0 is the unknown country's
    for (const Case& c : cases)
    {
        CKivraASprite sprite(c.name, nullptr, 0, false);
        EXPECT_GT(sprite.GetModuleCount(), 0) << c.name;
        EXPECT_EQ(sprite.GetFrameCount(), c.frames) << c.name;
        EXPECT_GE(expectFramesInsidePicture(sprite, c.name), size_t(sprite.GetFrameCount())) << c.name;
    }
}

// The flags are drawn from a table of their own: its order must be the client's country order, or
// a player's flag would show another country's.
TEST(ClientFlags, FlagsFollowTheClientsCountryOrder)
{
    EXPECT_STREQ(content::client_art::FlagCountry(0), "");
    for (int f = 1; f < content::client_art::kFlagCount; ++f)
        EXPECT_STREQ(content::client_art::FlagCountry(f), KivraState::IndexToCountry(f)) << f;
    EXPECT_STREQ(KivraState::IndexToCountry(content::client_art::kFlagCount), "");
}

TEST_F(ClientBundlePackTest, FormatTextsFillInEveryLanguage)
{
    open("kvr_str.pak", "kvr_font.pak");
    kivra::StringManager texts;
    ASSERT_EQ(texts.load(), 0);
    CKivraFont font;
    font.Load("font1", "font");

    struct Case
    {
        int id;
        const char* directives;
        int lines; // the line count the filled text lays out in, on a wide page (30: the game a
                   // friend plays stands on its own line, under "Playing:")
    } cases[] = {{24, "%d", 1},  {30, "%s", 2},  {160, "%s", 1},   {162, "%d", 1},
                 {172, "%s", 1}, {196, "%s%s", 2}, {197, "%s%s", 2}, {202, "%s", 1}};
    // Slots 1 to 5: English, German, French, Italian and Spanish.
    for (int slot = 1; slot <= 5; ++slot)
    {
        for (const Case& c : cases)
        {
            const char* text = texts.getString(c.id, slot);
            ASSERT_STRNE(text, "?") << c.id << " in " << slot;
            char out[512];
            bool filled = false;
            if (!std::strcmp(c.directives, "%d"))
                filled = kivra::KvrFormatText(out, sizeof out, text, c.directives, 4096);
            else if (!std::strcmp(c.directives, "%s"))
                filled = kivra::KvrFormatText(out, sizeof out, text, c.directives, "Quill");
            else
                filled = kivra::KvrFormatText(out, sizeof out, text, c.directives, "Quill", "Quill");
            EXPECT_TRUE(filled) << c.id << " in " << slot << ": " << text;
            const std::string shown = out;
            EXPECT_EQ(shown.find('%'), std::string::npos) << shown;
            EXPECT_EQ(shown.find('|'), std::string::npos) << shown;
            EXPECT_NE(shown.find(c.directives[1] == 'd' ? "4096" : "Quill"), std::string::npos) << shown;
            EXPECT_EQ(font.InitPage(out, 10000), c.lines) << shown;
        }
        // The texts filled with nothing carry no directive: they are shown as they stand.
        for (int id = 0; id <= kivra::StringManager::kLastId; ++id)
        {
            const char* text = texts.getString(id, slot);
            EXPECT_EQ(std::strchr(text, '|'), nullptr) << id << " in " << slot << ": " << text;
            char found[64];
            kivra::TextDirectives(text, found, sizeof found);
            bool fills = false;
            for (const Case& c : cases)
                fills = fills || c.id == id;
            if (!fills)
            {
                EXPECT_STREQ(found, "") << id << " in " << slot << ": " << text;
            }
        }
    }
}

} // namespace
