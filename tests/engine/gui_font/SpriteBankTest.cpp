// Sprite banks: frame choice over time, centring, the texture list and what draws nothing.
#include "gui/CGUIEnvironment.h"
#include "gui/CGUISpriteBank.h"
#include "io/CFileSystem.h"
#include "support/NullDriverScene.h"
#include "support/StubTexture.h"

#include <gtest/gtest.h>

namespace
{
using namespace irr;
using core::rect;
using test_support::RecordingNullDriver;
using test_support::StubTexture;

// Builds a bank with one stub texture and one sprite of four frames, each lasting 100 time units,
// where frame n uses rectangle n; the members are created in declaration order.
class SpriteBankTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One texture, one rectangle per frame (frame n: rectangle n, 9 × 10 at x = 10n).
        bank->addTexture(texture);
        gui::SBankSprite sprite;
        sprite.frameTime = 100;
        for (u32 i = 0; i < 4; ++i)
        {
            bank->getPositions().push_back(rect<s32>(10 * i, 0, 10 * i + 9, 10));
            sprite.Frames.push_back(gui::SBankSpriteFrame{0, i});
        }
        bank->getSprites().push_back(sprite);
        // Clears anything recorded during setup, so that each test sees only its own draws.
        driver->clearRecord();
    }
    void TearDown() override
    {
        // The bank is dropped before the environment and the texture it refers to.
        bank->drop();
        env->drop();
        texture->drop();
        driver->drop();
        fs->drop();
    }

    //! The source rectangle of the one image drawn, or an empty one when nothing was drawn.
    rect<s32> drawn()
    {
        // Exactly one draw is expected; any other count returns the rectangle -1,-1,-1,-1, which
        // matches no frame. The record is cleared so the next call stands alone.
        if (driver->imageDraws.size() != 1)
            return rect<s32>(-1, -1, -1, -1);
        const rect<s32> source = driver->imageDraws[0].source;
        driver->clearRecord();
        return source;
    }

    io::IFileSystem* fs = io::createFileSystem();
    RecordingNullDriver* driver = new RecordingNullDriver(fs);
    gui::CGUIEnvironment* env = new gui::CGUIEnvironment(fs, driver, nullptr);
    gui::CGUISpriteBank* bank = new gui::CGUISpriteBank(env);
    StubTexture* texture = new StubTexture();
};

TEST_F(SpriteBankTest, FrameFollowsTheTimeWithAndWithoutLoop)
{
    struct Case
    {
        u32 start, current;
        bool loop;
        s32 frame;
    };
    // Elapsed time divided by 100 picks the frame: 350 gives 3. 450 gives 4, which wraps to frame
    // 0 when looping and stays at the last frame, 3, when not. Elapsed 99 gives frame 0 and 100
    // gives frame 1.
    const Case cases[] = {
        {1000, 1350, true, 3}, {1000, 1450, true, 0}, {1000, 1450, false, 3}, {1000, 1000, false, 0},
        {1000, 1099, true, 0}, {1000, 1100, true, 1}, {1000, 999, false, 3}, // a current time before the start wraps to
                                                                             // a late frame
    };
    for (const Case& c : cases)
    {
        bank->draw2DSprite(0, core::position2di(5, 6), nullptr, video::SColor(0xFFFFFFFFu), c.start, c.current, c.loop);
        EXPECT_EQ(rect<s32>(10 * c.frame, 0, 10 * c.frame + 9, 10), drawn())
            << c.start << " " << c.current << " " << c.loop;
    }

    // With frameTime 0, even time 12345 with looping still shows frame 0.
    bank->getSprites()[0].frameTime = 0;
    bank->draw2DSprite(0, core::position2di(5, 6), nullptr, video::SColor(0xFFFFFFFFu), 0, 12345, true);
    EXPECT_EQ(rect<s32>(0, 0, 9, 10), drawn());
}

TEST_F(SpriteBankTest, DrawsAtThePositionOrCentredOnIt)
{
    const rect<s32> clip(1, 2, 300, 400);
    // Centring shifts the 9 × 10 rectangle back by half its size: 50 - 9/2 = 46 in integer
    // division, and 50 - 10/2 = 45.
    bank->draw2DSprite(0, core::position2di(50, 50), &clip, video::SColor(0xFF102030u), 0, 0, true, true);
    ASSERT_EQ(1u, driver->imageDraws.size());
    const RecordingNullDriver::ImageDraw& d = driver->imageDraws[0];
    EXPECT_EQ(core::position2di(46, 45), d.dest.UpperLeftCorner);
    EXPECT_EQ(texture, d.texture);
    EXPECT_TRUE(d.clipped);
    EXPECT_EQ(clip, d.clip);
    EXPECT_EQ(video::SColor(0xFF102030u), d.colors[0]);
    EXPECT_TRUE(d.useAlphaChannel);
    driver->clearRecord();

    // With the default arguments the sprite is drawn uncentred at the position, with no clip.
    bank->draw2DSprite(0, core::position2di(50, 50), nullptr, video::SColor(0xFFFFFFFFu));
    ASSERT_EQ(1u, driver->imageDraws.size());
    EXPECT_EQ(core::position2di(50, 50), driver->imageDraws[0].dest.UpperLeftCorner);
    EXPECT_FALSE(driver->imageDraws[0].clipped);
}

TEST_F(SpriteBankTest, MissingPartsDrawNothing)
{
    const video::SColor white(0xFFFFFFFFu);
    bank->draw2DSprite(1, core::position2di(0, 0), nullptr, white); // no such sprite
    bank->getSprites().push_back(gui::SBankSprite{});               // a sprite without frames
    bank->draw2DSprite(1, core::position2di(0, 0), nullptr, white);

    gui::SBankSprite noTexture;
    noTexture.frameTime = 0;
    noTexture.Frames.push_back(gui::SBankSpriteFrame{1, 0}); // texture slot 1 is empty
    bank->getSprites().push_back(noTexture);
    // Adds an empty slot 1, so the frame's texture index is in range but refers to nothing.
    bank->addTexture(nullptr);
    bank->draw2DSprite(2, core::position2di(0, 0), nullptr, white);

    gui::SBankSprite noRectangle;
    noRectangle.frameTime = 0;
    noRectangle.Frames.push_back(gui::SBankSpriteFrame{0, 4}); // rectangle count is 4
    bank->getSprites().push_back(noRectangle);
    bank->draw2DSprite(3, core::position2di(0, 0), nullptr, white);
    // None of the four sprites above produced a draw.
    EXPECT_TRUE(driver->imageDraws.empty());

    gui::CGUISpriteBank* bare = new gui::CGUISpriteBank(nullptr); // no driver
    // The sprites, rectangles and texture are copied from the drawable bank, so the only
    // difference left is the missing driver.
    bare->getSprites() = bank->getSprites();
    bare->getPositions() = bank->getPositions();
    bare->addTexture(texture);
    bare->draw2DSprite(0, core::position2di(0, 0), nullptr, white);
    bare->drop();
    EXPECT_TRUE(driver->imageDraws.empty());
}

TEST_F(SpriteBankTest, TextureListGrowsAndCountsReferences)
{
    gui::CGUISpriteBank* b = new gui::CGUISpriteBank(env);
    StubTexture* t = new StubTexture("t");
    // Setting slot 3 on an empty list fills slots 0 to 2 with null.
    b->setTexture(3, t);
    EXPECT_EQ(4u, b->getTextureCount());
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(nullptr, b->getTexture(i));
    EXPECT_EQ(t, b->getTexture(3));
    EXPECT_EQ(nullptr, b->getTexture(4));
    // The bank holds a reference, so the count is the caller's 1 plus the bank's 1, which is 2.
    EXPECT_EQ(2, t->getReferenceCount());

    b->setTexture(3, t); // the same texture again keeps it alive
    EXPECT_EQ(2, t->getReferenceCount());
    b->addTexture(nullptr);
    EXPECT_EQ(5u, b->getTextureCount());
    // Clearing the slot releases the bank's reference.
    b->setTexture(3, nullptr);
    EXPECT_EQ(1, t->getReferenceCount());

    // Adding t again gives the bank a reference, which dropping the bank releases, back to 1.
    b->addTexture(t);
    b->drop();
    EXPECT_EQ(1, t->getReferenceCount());
    t->drop();
}
} // namespace
