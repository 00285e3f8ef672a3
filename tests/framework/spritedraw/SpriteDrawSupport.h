// The sprite of the drawing tests and its sheet: every texel of the 64 x 64 sheet has a colour of
// its own, so that any mirrored, turned or misplaced pixel shows in a picture.
#pragma once

#include "../sprites/SpriteTestSupport.h"

#include "support/SpriteScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace spritedraw_test
{
// Modules of the sheet.
const content::SpriteModuleDesc kWide = {0, 0, 16, 8};
const content::SpriteModuleDesc kSmall = {16, 8, 10, 6};
const content::SpriteModuleDesc kDot = {48, 0, 6, 6};
const content::SpriteModuleDesc kSquare = {32, 16, 8, 8};

inline std::vector<uint8_t> SheetPixels()
{
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 4), uint8_t(y * 4), uint8_t(255 - x - y), 255});
    return rgba;
}

// Modules 0 to 3 as above. Frames: 0 = wide at (0, 0) and dot at (20, 4); 1 = small; 2 = frame 1
// at (3, 3); 3 = nothing. Animations: 0 = frame 0 for 3/30 s, frame 1 at (5, 2) for 1/30 s, frame
// 2 for 2/30 s; 1 = nothing.
inline content::SpriteDesc TestSprite()
{
    content::SpriteDesc d;
    d.flags = content::SPRITE_MODULES | content::SPRITE_MODULES_XY | content::SPRITE_FRAMES | content::SPRITE_ANIMS;
    d.modules = {kWide, kSmall, kDot, kSquare};
    d.fmodules = {{0, 0, 0, 0}, {2, 20, 4, 0}, {1, 0, 0, 0}, {1, 3, 3, 0x10}};
    d.frames = {
        {2, 0, {0, 0, 26, 10}, {}, 0}, {1, 2, {0, 0, 10, 6}, {}, 0}, {1, 3, {3, 3, 10, 6}, {}, 0}, {0, 0, {}, {}, 0}};
    d.aframes = {{0, 3, 0, 0, 0}, {1, 1, 5, 2, 0}, {2, 2, 0, 0, 0}};
    d.anims = {{3, 0}, {0, 3}};
    return d;
}

class SpritePictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screen.ready()) << screen.error();
        sheet = folder.path("sheet.png");
        ASSERT_TRUE(test_support::WritePng(sheet, 64, 64, SheetPixels()));
        sprite = sprite_test::LoadOne(folder, TestSprite());
        ASSERT_TRUE(sprite);
        sprite->SetTexture(screen.LoadTexture(sheet));
        ASSERT_NE(sprite->GetTexture(), nullptr);
    }

    //! A layer of the sheet's module m, changed by the operators, at (x, y).
    test_support::Layer Cut(const content::SpriteModuleDesc& m, int x, int y, const std::string& operators = "")
    {
        return {sheet, m.x, m.y, m.width, m.height, operators, x, y};
    }

    //! Compares the screen with the layers composited by ImageMagick.
    void ExpectPicture(const std::vector<test_support::Layer>& layers)
    {
        screen.ExpectPicture(layers, folder.path("expected.png"));
    }

    test_support::TempFolder folder;
    test_support::SpriteScreen screen;
    std::string sheet;
    std::unique_ptr<ASprite> sprite;
};
} // namespace spritedraw_test
