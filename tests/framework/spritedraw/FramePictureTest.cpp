// Frames, animation frames and running animations drawn through the OpenGL ES driver: anchors,
// mirrored frames, frames made of frames, and an animation at a given time of the virtual clock,
// compared with the sheet's modules placed by ImageMagick.
#include "SpriteDrawSupport.h"

#include "Device.h"
#include "host/Clock.h"

#include <new>

namespace spritedraw_test
{
namespace
{
using test_support::Layer;

const int FX = ASprite::FLAG_FLIP_X;

class FramePictureTest : public SpritePictureTest
{
protected:
    void TearDown() override { host::Clock::useMonotonic(); }

    void Frame(int frame, int x, int y, int anchor, int transform = 0)
    {
        sprite->PaintFrame(frame, x, y, anchor, transform, 0, 0, 255, 0, 100, 100, 0, 0);
    }
    void Animation(int anim, int x, int y) { sprite->PaintAnimation(anim, x, y, 0, 0, true, 100, 100, 0, 0, 255); }
};

TEST_F(FramePictureTest, AnchorsPlaceTheFrameByItsOffsetsAndFirstModule)
{
    // Frame 0: the wide module (16 x 8) at (0, 0) and the dot (6 x 6) at (20, 4).
    screen.Frame(
        [&]
        {
            Frame(0, 20, 100, 0);
            Frame(0, 300, 100, 0x40); // right: 20 + 16 to the left
            Frame(0, 300, 130, 0x10); // centre: half of that
            Frame(0, 100, 160, 0x02); // bottom: 4 + 8 up
            Frame(0, 100, 200, 0x04); // centre: half of that
            Frame(0, 200, 160, 0, FX);
        });
    ExpectPicture({
        Cut(kWide, 20, 100),
        Cut(kDot, 40, 104),
        Cut(kWide, 264, 100),
        Cut(kDot, 284, 104),
        Cut(kWide, 282, 130),
        Cut(kDot, 302, 134),
        Cut(kWide, 100, 148),
        Cut(kDot, 120, 152),
        Cut(kWide, 100, 194),
        Cut(kDot, 120, 198),
        // Mirrored: each frame module at x - offset - module width, mirrored.
        Cut(kWide, 184, 160, "-flop"),
        Cut(kDot, 174, 164, "-flop"),
    });
}

TEST_F(FramePictureTest, FramesOfFramesAndEmptyRecordsDraw)
{
    screen.Frame(
        [&]
        {
            // Frame 2 is frame 1 (the small module) at (3, 3).
            Frame(2, 20, 250, 0);
            // Right anchored, the first frame module's width is that of the frame it names (10):
            // 3 + 10 to the left, and frame 1 is anchored again inside: 10 more.
            Frame(2, 63, 250, 0x40);
            // Nothing for empty frames and animations, or indexes outside the sprite.
            Frame(3, 100, 250, 0x40);
            Frame(9, 100, 250, 0);
            Frame(-1, 100, 250, 0);
            Animation(1, 100, 250);
            Animation(5, 100, 250);
            Animation(-1, 100, 250);
            sprite->PaintAFrame(0, 3, 100, 250, 0, 0, 100, 100, 0, 0, 255);
            sprite->PaintFModule(0, 2, 100, 250, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        });
    ExpectPicture({Cut(kSmall, 23, 253), Cut(kSmall, 43, 253)});
}

TEST_F(FramePictureTest, AnimationShowsItsFrameAtTheVirtualTime)
{
    host::Clock::useVirtual(7123456789ull);
    screen.Frame([&] { Animation(0, 300, 250); });
    // Animation frame 0 lasts 3/30 s: at 100 ms animation frame 1 (frame 1 at (5, 2)) is shown.
    host::Clock::advanceMicros(100000);
    screen.Frame(
        [&]
        {
            Animation(0, 300, 250);
            sprite->PaintAFrame(0, 1, 400, 250, 0, 0, 100, 100, 0, 0, 255);
            // Mirrored, the animation frame's offset is subtracted.
            sprite->PaintAFrame(0, 1, 400, 280, 0, FX, 100, 100, 0, 0, 255);
        });
    ExpectPicture({Cut(kSmall, 305, 252), Cut(kSmall, 405, 252), Cut(kSmall, 385, 282, "-flop")});
}
TEST_F(FramePictureTest, AnimationStandsStillWhileTheDeviceIsInterrupted)
{
    host::Clock::useVirtual(7123456789ull);
    // A device that is only asked whether it is interrupted. It lives in local storage and is never
    // destroyed: its destructor would also shut down the engine this fixture draws with, and a fresh
    // device holds nothing that needs releasing.
    alignas(Device) unsigned char storage[sizeof(Device)];
    Device* device = new (storage) Device();
    Device::s_instance = device;

    // Animation frame 0 lasts 3/30 s: while interrupted, 100 ms later it is still shown.
    device->OnInterrupt();
    screen.Frame([&] { Animation(0, 300, 250); });
    host::Clock::advanceMicros(100000);
    screen.Frame([&] { Animation(0, 300, 250); });
    EXPECT_EQ(sprite->m_anims[0].current, 0);

    // Without the interruption the same time moves it on.
    Device::s_instance = nullptr;
    host::Clock::advanceMicros(100000);
    screen.Frame([&] { Animation(0, 300, 250); });
    EXPECT_EQ(sprite->m_anims[0].current, 1);
}
} // namespace
} // namespace spritedraw_test
