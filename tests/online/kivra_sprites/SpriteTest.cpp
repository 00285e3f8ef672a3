// Sprite descriptions written by an independent Python writer, drawn into a recording layer.
#include "CKivraASprite.h"
#include "CKivraImage.h"
#include "CKivraImageCache.h"

#include "online/kivra_packs/ClientBundle.h"
#include "online/kivra_sprites/RecordingGraphics.h"
#include "online/kivra_sprites/Sheets.h"
#include "support/CapturedOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using kivra::CKivraImageCache;
using kivra_test::RecordingGraphics;
using Region = RecordingGraphics::Region;

// The sprite tests run against a bundle for the written .bsprite files, a current image cache
// holding one empty picture as "menu.gtx", and a recording drawing layer.
class ClientSpriteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The sprite's picture comes from the cache, so no GL texture is made.
        m_picture = new kivra::CKivraImage;
        // The cache owns this picture. Sprites named "menu" that pass no picture name find it
        // here, so GetImage returns it and no texture is loaded.
        m_cache.Add("menu.gtx", m_picture);
        CKivraImageCache::SetCurrent(&m_cache);
    }
    // The current cache is cleared so that nothing reaches this fixture's cache after it is
    // destroyed.
    void TearDown() override { CKivraImageCache::SetCurrent(nullptr); }

    //! Writes name.bsprite into the bundle with the Python writer from a JSON description.
    void write(const std::string& name, const std::string& json)
    {
        // A non-zero writer status fails the test and prints the JSON that was rejected.
        ASSERT_EQ(kivra_test::writeSprite(m_bundle, name, json), 0) << json;
    }

    std::unique_ptr<CKivraASprite> load(const std::string& json)
    {
        write("menu", json);
        // The sprite name is always "menu", so each loaded sprite gets the cached picture.
        return std::make_unique<CKivraASprite>("menu", nullptr, 1, false);
    }

    kivra_test::ClientBundle m_bundle;
    CKivraImageCache m_cache;
    kivra::CKivraImage* m_picture = nullptr;
    RecordingGraphics m_g;
};

// Modules: 0 (20 x 10 at 4, 6), 1 (8 x 8 at 30, 0), 2 width 0. Frame modules: module 0 at (10, 0)
// flags 0x05; module 1 at (-3, 7); module 0 at (10, 0) plain; module 2. Frames: 0 = entries 0-1,
// 1 = none, 2 = entry 2, 3 = entry 3.
const char kSprite[] = R"({"modules": [[4, 6, 20, 10], [30, 0, 8, 8], [50, 0, 0, 9]],
    "fmodules": [[0, 10, 0, 5], [1, -3, 7, 0], [0, 10, 0, 0], [2, 0, 0, 0]],
    "frames": [[2, 0], [0, 2], [1, 2], [1, 3]],
    "rects": [[0, 0, 200, 100], [0, 0, 0, 0], [1, 2, 3, 4], [0, 0, 0, 0]],
    "aframes": [[0, 5, 1, 2, 0], [2, 5, 0, 0, 1]], "anims": [[2, 0]]})";

TEST_F(ClientSpriteTest, FramePlacementsAndTransforms)
{
    auto sprite = load(kSprite);
    ASSERT_EQ(sprite->GetFrameCount(), 4);
    EXPECT_EQ(sprite->GetImage(), m_picture);
    // Transform index whose flags (mirror h 1, mirror v 2, rotate 4) are given.
    auto transform = [](int flags) {
        for (int t = 0; t < 8; ++t)
            if (kivra::CKivraGraphics::TransformToFlag[t] == flags)
                return t;
        return -1;
    };
    // Worked positions with x = 100 and y = 50: module 0 is placed at (10, 0) and is 20 wide, so
    // mirroring horizontally puts it at 100 - 10 - 20 = 70. Mirroring vertically puts it at 50 - 0
    // - 10 = 40. In frame 0, the entry's flags 0x05 combined by exclusive or with 1 leave rotation
    // only. Module 1, placed at (-3, 7) and 8 wide, lands at 100 + 3 - 8 = 95.
    struct Case
    {
        const char* what;
        int frame, x, y, flags;
        std::vector<Region> drawn;
    } cases[] = {
        {"plain", 2, 100, 50, 0, {{m_picture, 4, 6, 20, 10, transform(0), 110, 50}}},
        {"mirrored h", 2, 100, 50, 1, {{m_picture, 4, 6, 20, 10, transform(1), 70, 50}}},
        {"mirrored v", 2, 100, 50, 2, {{m_picture, 4, 6, 20, 10, transform(2), 110, 40}}},
        {"0x05 ^ 0x01 rotates only",
         0,
         100,
         50,
         1,
         {{m_picture, 4, 6, 20, 10, transform(4), 70, 50}, {m_picture, 30, 0, 8, 8, transform(1), 95, 57}}},
        {"no modules", 1, 0, 0, 0, {}},
        {"width 0 skipped", 3, 0, 0, 0, {}},
        {"no such frame", 4, 0, 0, 0, {}},
        {"negative frame", -1, 0, 0, 0, {}},
    };
    for (const Case& c : cases)
    {
        // Only the regions are cleared, so each case compares just its own draws.
        m_g.regions.clear();
        sprite->PaintFrame(&m_g, c.frame, c.x, c.y, c.flags, 0, 0);
        EXPECT_EQ(m_g.regions, c.drawn) << c.what;
    }
    // The rotate flag alone is transform index 5.
    EXPECT_EQ(transform(4), 5);
}

TEST_F(ClientSpriteTest, Sizes)
{
    auto sprite = load(kSprite);
    // Frame sizes come from the frame's rectangle: frame 0's is 200 x 100, and frame 2's (1, 2, 3,
    // 4) gives 3 x 4.
    EXPECT_EQ(sprite->GetFrameWidth(0), 200);
    EXPECT_EQ(sprite->GetFrameHeight(0), 100);
    EXPECT_EQ(sprite->GetFrameWidth(2), 3);
    EXPECT_EQ(sprite->GetFrameHeight(2), 4);
    EXPECT_EQ(sprite->GetFrameModuleX(0, 1), -3);
    EXPECT_EQ(sprite->GetFrameModuleY(0, 1), 7);
    EXPECT_EQ(sprite->GetFrameModuleWidth(0, 0), 20);
    EXPECT_EQ(sprite->GetFrameModuleHeight(0, 1), 8);
    EXPECT_EQ(sprite->GetFrameModuleWidth(0, 2), 0);
    // A frame that does not exist has width 0.
    EXPECT_EQ(sprite->GetFrameWidth(9), 0);

    // Heights keep their low 8 bits, widths all 16.
    auto tall = load(R"({"modules": [[0, 0, 300, 300]]})");
    EXPECT_EQ(tall->GetModuleWidth(0), 300);
    // 300 is 0x12C, and its low 8 bits give 0x2C = 44.
    EXPECT_EQ(tall->GetModuleHeight(0), 44);
}

TEST_F(ClientSpriteTest, OtherVersionsAndHighModuleIndexes)
{
    // Version 990: each module led by a zero byte, 16-bit rectangles, four extra bytes per frame.
    std::string modules;
    for (int m = 0; m < 300; ++m)
        modules += std::string(m ? "," : "") + "[" + std::to_string(m) + ", 1, 2, 3]";
    // Module index 299 is above 255, and the frame module must still reach it.
    auto sprite = load(R"({"version": 990, "flags": 9264, "modules": [)" + modules +
                       R"(], "fmodules": [[299, 5, 6, 0]], "frames": [[1, 0]], "rects": [[0, 0, 1000, 600]]})");
    ASSERT_EQ(sprite->GetModuleCount(), 300);
    ASSERT_EQ(sprite->GetFrameCount(), 1);
    // In this version the frame width keeps only its low 8 bits: 1000 & 0xFF = 232.
    EXPECT_EQ(sprite->GetFrameWidth(0), 1000 & 0xFF);
    sprite->PaintFrame(&m_g, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(m_g.regions, (std::vector<Region>{{m_picture, 299, 1, 2, 3, 0, 5, 6}}));
}

// Each description is broken in one way. Loading it must log "damaged sprite", leave no frames or
// modules, and draw nothing afterwards.
TEST_F(ClientSpriteTest, DamagedDescriptionsGiveNoFrames)
{
    struct Case
    {
        const char* what;
        std::string json;
    } cases[] = {
        {"cut short", R"({"modules": [[0, 0, 4, 4]], "fmodules": [[0, 0, 0, 0]], "frames": [[1, 0]], "cut": 3})"},
        {"module beyond the modules", R"({"modules": [[0, 0, 4, 4]], "fmodules": [[1, 0, 0, 0]], "frames": [[1, 0]]})"},
        {"frame range beyond the entries",
         R"({"modules": [[0, 0, 4, 4]], "fmodules": [[0, 0, 0, 0]], "frames": [[2, 0]]})"},
        {"negative first entry", R"({"modules": [[0, 0, 4, 4]], "fmodules": [[0, 0, 0, 0]], "frames": [[1, -1]]})"},
        {"animation of a missing frame",
         R"({"modules": [[0, 0, 4, 4]], "fmodules": [[0, 0, 0, 0]], "frames": [[1, 0]],
             "aframes": [[1, 1, 0, 0, 0]]})"},
        {"animation range beyond", R"({"modules": [[0, 0, 4, 4]], "fmodules": [[0, 0, 0, 0]], "frames": [[1, 0]],
             "aframes": [[0, 1, 0, 0, 0]], "anims": [[2, 0]]})"},
        {"4-byte frame modules", R"({"flags": 48, "modules": [[0, 0, 4, 4]]})"},
    };
    const std::string logPath = m_bundle.path("log.txt");
    for (const Case& c : cases)
    {
        std::unique_ptr<CKivraASprite> sprite;
        {
            // Output is captured only while loading, so the log holds the load's messages before
            // it is searched.
            test_support::CapturedOutput captured(logPath);
            sprite = load(c.json);
        }
        EXPECT_EQ(sprite->GetFrameCount(), 0) << c.what;
        EXPECT_EQ(sprite->GetModuleCount(), 0) << c.what;
        EXPECT_NE(test_support::readBytes(logPath).find("damaged sprite"), std::string::npos) << c.what;
        // Painting frame 0 and module 0 of an empty sprite must not draw anything.
        sprite->PaintFrame(&m_g, 0, 0, 0, 0, 0, 0);
        sprite->PaintModule(&m_g, 0, 0, 0, 0);
        EXPECT_TRUE(m_g.regions.empty()) << c.what;
    }
    // Nothing at all: a missing record.
    CKivraASprite missing("nothing", nullptr, 1, false);
    EXPECT_EQ(missing.GetFrameCount(), 0);
}

TEST_F(ClientSpriteTest, PicturesAreSharedThroughTheCache)
{
    write("font_a", R"({"modules": [[0, 0, 4, 4]]})");
    write("font_b", R"({"modules": [[0, 0, 4, 4]]})");
    CKivraASprite a("font_a", "font", 1, false);
    CKivraASprite b("font_b", "font", 1, false);
    EXPECT_EQ(a.GetImage(), b.GetImage());
    EXPECT_EQ(m_cache.GetImageByName("font.gtx"), a.GetImage());
    // The two entries are the fixture's "menu.gtx" and the shared "font.gtx".
    EXPECT_EQ(m_cache.Count(), 2);
    EXPECT_TRUE(a.HasImage());
}

TEST_F(ClientSpriteTest, PictureBeyondTheCacheStaysWithItsSprite)
{
    // The cache is filled to its capacity, so the next sprite's picture cannot be added to it.
    for (int i = m_cache.Count(); i < CKivraImageCache::kCapacity; ++i)
        ASSERT_TRUE(m_cache.Add(("p" + std::to_string(i)).c_str(), new kivra::CKivraImage));
    write("extra", R"({"modules": [[0, 0, 4, 4]]})");
    {
        CKivraASprite sprite("extra", nullptr, 1, false);
        ASSERT_NE(sprite.GetImage(), nullptr);
        EXPECT_EQ(m_cache.GetImageByName("extra.gtx"), nullptr);
        EXPECT_EQ(m_cache.Count(), CKivraImageCache::kCapacity);
        // Reloading drops the sprite's own picture and makes another (the sanitizer sees any leak).
        sprite.Load("extra", nullptr, 1, false);
        EXPECT_NE(sprite.GetImage(), nullptr);
    }
    // The cache's pictures are its own: deleted with it, never by a sprite.
    CKivraASprite shared("menu", nullptr, 1, false);
}

} // namespace
