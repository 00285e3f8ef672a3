// Modules drawn through the OpenGL ES driver: mirrors, the quarter turn, a turning angle, scales,
// crops, the clip rectangle, the extra draw information, compared with the same sheet cut and
// changed by ImageMagick.
#include "SpriteDrawSupport.h"

#include "CVavorivo.h"
#include "IVideoDriver.h"

namespace spritedraw_test
{
namespace
{
using test_support::Layer;

const int FX = ASprite::FLAG_FLIP_X;
const int FY = ASprite::FLAG_FLIP_Y;
const int R90 = ASprite::FLAG_ROT_90;

struct ModuleCase
{
    const char* what;
    int module;
    int x, y;
    int anchor, transform, angle, scale, cropX, cropY;
    // The expected picture: the module's part (relative to the module), the operators, the position.
    int left, top, width, height;
    const char* operators;
    int atX, atY;
};

const content::SpriteModuleDesc kModules[] = {kWide, kSmall, kDot, kSquare};

const ModuleCase kCases[] = {
    {"plain", 0, 10, 10, 0, 0, 0, 100, 0, 0, 0, 0, 16, 8, "", 10, 10},
    {"mirrored horizontally", 0, 40, 10, 0, FX, 0, 100, 0, 0, 0, 0, 16, 8, "-flop", 40, 10},
    {"mirrored vertically", 0, 70, 10, 0, FY, 0, 100, 0, 0, 0, 0, 16, 8, "-flip", 70, 10},
    {"mirrored both ways", 0, 100, 10, 0, FX | FY, 0, 100, 0, 0, 0, 0, 16, 8, "-flop -flip", 100, 10},
    // A quarter turn keeps the top-left corner and exchanges width and height.
    {"quarter turn", 0, 130, 10, 0, R90, 0, 100, 0, 0, 0, 0, 16, 8, "-rotate 90", 130, 10},
    {"mirrored, then turned", 0, 150, 10, 0, R90 | FX, 0, 100, 0, 0, 0, 0, 16, 8, "-flop -rotate 90", 150, 10},
    {"flipped, then turned", 0, 170, 10, 0, R90 | FY, 0, 100, 0, 0, 0, 0, 16, 8, "-flip -rotate 90", 170, 10},
    // Turned and flipped, the centring anchors move it by half and an eighth of the module width.
    {"flipped, turned, centred", 0, 200, 10, 0x14, R90 | FY, 0, 100, 0, 0, 0, 0, 16, 8, "-flip -rotate 90", 190, 20},
    {"all three bits", 1, 220, 10, 0, R90 | FX | FY, 0, 100, 0, 0, 0, 0, 10, 6, "-flop -flip -rotate 90", 220, 10},
    {"double size", 0, 240, 10, 0, 0, 0, 200, 0, 0, 0, 0, 16, 8, "-scale 200%", 240, 10},
    // A turning angle turns the picture inside the destination, counter-clockwise for positive angles.
    {"angle 90", 3, 280, 10, 0, 0, 90, 100, 0, 0, 0, 0, 8, 8, "-rotate -90", 280, 10},
    {"angle ignored with a transform bit", 3, 300, 10, 0, FY, 90, 100, 0, 0, 0, 0, 8, 8, "-flip", 300, 10},
    // Crops cut the module's first columns and rows, whichever side they are drawn on.
    {"crop x", 0, 10, 40, 0, 0, 0, 100, 4, 0, 4, 0, 12, 8, "", 14, 40},
    {"crop x, mirrored", 0, 40, 40, 0, FX, 0, 100, 4, 0, 4, 0, 12, 8, "-flop", 40, 40},
    {"crop y, flipped", 0, 70, 40, 0, FY, 0, 100, 0, 3, 0, 3, 16, 5, "-flip", 70, 40},
    {"crop x and y", 0, 100, 40, 0, 0, 0, 100, 5, 2, 5, 2, 11, 6, "", 105, 42},
};

class ModulePictureTest : public SpritePictureTest
{
};

TEST_F(ModulePictureTest, TransformsScalesAndCropsDrawTheModulesPixels)
{
    std::vector<Layer> expected;
    for (const ModuleCase& c : kCases)
    {
        const content::SpriteModuleDesc& m = kModules[c.module];
        expected.push_back({sheet, m.x + c.left, m.y + c.top, c.width, c.height, c.operators, c.atX, c.atY});
    }
    screen.Frame(
        [&]
        {
            for (const ModuleCase& c : kCases)
                sprite->PaintModule(c.module, c.x, c.y, c.anchor, c.transform, c.angle, c.scale, c.scale, c.cropX,
                                    c.cropY, 255);
        });
    ExpectPicture(expected);
}

// A sheet twice as wide as high: a turning angle keeps the module's shape and turns its texels.
TEST_F(ModulePictureTest, ATurningAngleOnAWideSheetKeepsTheModulesShape)
{
    const std::string wide = folder.path("wide.png");
    std::vector<uint8_t> pixels = SheetPixels();
    pixels.resize(64 * 32 * 4);
    ASSERT_TRUE(test_support::WritePng(wide, 64, 32, pixels));
    sprite->SetTexture(screen.LoadTexture(wide));
    ASSERT_NE(sprite->GetTexture(), nullptr);
    screen.Frame(
        [&]
        {
            sprite->PaintModule(3, 20, 10, 0, 0, 90, 100, 100, 0, 0, 255);
            sprite->PaintModule(3, 40, 10, 0, 0, 180, 100, 100, 0, 0, 255);
        });
    ExpectPicture({{wide, kSquare.x, kSquare.y, kSquare.width, kSquare.height, "-rotate -90", 20, 10},
                   {wide, kSquare.x, kSquare.y, kSquare.width, kSquare.height, "-rotate 180", 40, 10}});
}

TEST_F(ModulePictureTest, ScreenScaleMultipliesPositionAndSize)
{
    g_fScreenScale = 2.0f;
    screen.Frame([&] { sprite->PaintModule(0, 10, 10, 0, 0, 0, 200, 200, 0, 0, 255); });
    g_fScreenScale = 1.0f;
    // 16 x 8 at 200 % and screen scale 2: 64 x 32 at (20, 20).
    ExpectPicture({Cut(kWide, 20, 20, "-scale 400%")});
}

TEST_F(ModulePictureTest, ClipRectangleReplacesTheModulesOwn)
{
    screen.Frame(
        [&]
        {
            sprite->SetClip(irr::core::rect<int>(104, 42, 200, 46));
            sprite->PaintModule(0, 100, 40, 0, 0, 0, 100, 100, 8, 0, 255);
            sprite->SetNeedClip(false);
            sprite->PaintModule(1, 100, 60, 0, 0, 0, 100, 100, 0, 0, 255);
        });
    // Clipped to the rectangle (the crop is not used), then the next module whole.
    ExpectPicture({{sheet, kWide.x + 4, kWide.y + 2, 12, 4, "", 104, 42}, Cut(kSmall, 100, 60)});
    EXPECT_FALSE(sprite->GetNeedClip());
}

TEST_F(ModulePictureTest, ExtraInformationMovesAndTintsTheModule)
{
    EXT_DRAW_INFO info;
    info.offsetX = 3.9f;
    info.offsetY = 2.2f;
    for (irr::video::SColor& c : info.colors)
        c = irr::video::SColor(0, 255, 0, 255); // alpha is replaced by the drawing's
    screen.Frame([&] { sprite->PaintModule(0, 10, 10, 0, 0, 0, 100, 100, 0, 0, 255, &info); });
    ExpectPicture({Cut(kWide, 13, 12, "-channel G -evaluate set 0 +channel")});
}

TEST_F(ModulePictureTest, TextureMatrixIsRestoredAfterATransform)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    screen.Frame(
        [&]
        {
            irr::core::matrix4 before = driver->getTransform(irr::video::ETS_TEXTURE_0);
            sprite->PaintModule(0, 10, 10, 0, R90 | FX, 0, 100, 100, 0, 0, 255);
            sprite->PaintModule(3, 40, 10, 0, 0, 45, 100, 100, 0, 0, 255);
            EXPECT_EQ(driver->getTransform(irr::video::ETS_TEXTURE_0), before);
            // Drawn after the transformed ones with the matrix they found.
            sprite->PaintModule(1, 60, 10, 0, 0, 0, 100, 100, 0, 0, 255);
        });
    test_support::Picture actual;
    ASSERT_TRUE(screen.Capture(actual));
    EXPECT_EQ(actual.at(60, 10),
              (uint32_t(kSmall.x * 4) << 16) | (uint32_t(kSmall.y * 4) << 8) | uint32_t(255 - kSmall.x - kSmall.y));
}
} // namespace
} // namespace spritedraw_test
