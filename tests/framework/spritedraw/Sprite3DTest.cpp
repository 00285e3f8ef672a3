// Modules drawn as quads facing the camera: centred on their position, sized by the module and the
// size factors, mirrored by the transform bits and turned about the view direction.
#include "SpriteDrawSupport.h"

#include "CVavorivo.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace spritedraw_test
{
namespace
{
// Where the quad landed on the screen, and the sheet columns and rows seen at its edges (the
// sheet's red channel is its column times 4, green its row times 4).
struct Seen
{
    int left = 1000, right = -1, top = 1000, bottom = -1;
    int leftColumn, rightColumn, topRow, bottomRow;
};

class Sprite3DTest : public SpritePictureTest
{
protected:
    Seen Draw(int transform, float sizeX, float sizeY, float angle)
    {
        irr::scene::ISceneManager* scene = CVavorivo::s_scene;
        scene->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, -40), irr::core::vector3df(0, 0, 0));
        irr::video::IVideoDriver* driver = CVavorivo::s_driver;
        driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(irr::video::ECBF_COLOR | irr::video::ECBF_DEPTH);
        scene->drawAll();
        sprite->PaintModule3D(0, irr::core::vector3df(0, 0, 0), transform, 0, 0, sizeX, sizeY, angle);
        driver->endScene();

        test_support::Picture picture;
        Seen seen;
        EXPECT_TRUE(screen.Capture(picture));
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.at(x, y) != 0)
                {
                    seen.left = std::min(seen.left, x);
                    seen.right = std::max(seen.right, x);
                    seen.top = std::min(seen.top, y);
                    seen.bottom = std::max(seen.bottom, y);
                }
        const int midX = (seen.left + seen.right) / 2;
        const int midY = (seen.top + seen.bottom) / 2;
        seen.leftColumn = int(picture.at(seen.left, midY) >> 16) / 4;
        seen.rightColumn = int(picture.at(seen.right, midY) >> 16) / 4;
        seen.topRow = int((picture.at(midX, seen.top) >> 8) & 0xFF) / 4;
        seen.bottomRow = int((picture.at(midX, seen.bottom) >> 8) & 0xFF) / 4;
        return seen;
    }
};

TEST_F(Sprite3DTest, QuadShowsTheModuleUprightOrMirroredAtItsPosition)
{
    struct Case
    {
        int transform;
        int leftColumn, rightColumn, topRow, bottomRow;
    };
    const Case cases[] = {{0, 0, 15, 0, 7},
                          {ASprite::FLAG_FLIP_X, 15, 0, 0, 7},
                          {ASprite::FLAG_FLIP_Y, 0, 15, 7, 0},
                          {ASprite::FLAG_FLIP_X | ASprite::FLAG_FLIP_Y, 15, 0, 7, 0}};
    for (const Case& c : cases)
    {
        const Seen seen = Draw(c.transform, 1.0f, 1.0f, 0.0f);
        EXPECT_EQ(seen.leftColumn, c.leftColumn) << c.transform;
        EXPECT_EQ(seen.rightColumn, c.rightColumn) << c.transform;
        EXPECT_EQ(seen.topRow, c.topRow) << c.transform;
        EXPECT_EQ(seen.bottomRow, c.bottomRow) << c.transform;
        // Centred on the screen, where the camera looks, twice as wide as high like the module.
        EXPECT_NEAR((seen.left + seen.right) / 2.0, 239.5, 1.0);
        EXPECT_NEAR((seen.top + seen.bottom) / 2.0, 159.5, 1.0);
        EXPECT_NEAR(seen.right - seen.left + 1, 2 * (seen.bottom - seen.top + 1), 2);
    }
}

TEST_F(Sprite3DTest, SizeFactorsAndAngleShapeTheQuad)
{
    const Seen plain = Draw(0, 1.0f, 1.0f, 0.0f);
    const int width = plain.right - plain.left + 1;
    const int height = plain.bottom - plain.top + 1;

    const Seen wide = Draw(0, 2.0f, 0.5f, 0.0f);
    EXPECT_NEAR(wide.right - wide.left + 1, 2 * width, 2);
    EXPECT_NEAR(wide.bottom - wide.top + 1, height / 2, 2);

    // A quarter turn about the view direction stands the quad on its end.
    const Seen turned = Draw(0, 1.0f, 1.0f, 1.5707964f);
    EXPECT_NEAR(turned.right - turned.left + 1, height, 2);
    EXPECT_NEAR(turned.bottom - turned.top + 1, width, 2);
}
} // namespace
} // namespace spritedraw_test
