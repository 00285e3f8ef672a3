// Drawing rules seen without pictures: animation timing on the virtual clock, the module index
// assertion, sprites without a texture, and extra draw information that callers reuse.
#include "SpriteDrawSupport.h"

#include "CVavorivo.h"
#include "host/Clock.h"
#include "support/StubTexture.h"
#include "video/CNullDriver.h"

#include <vector>

namespace spritedraw_test
{
namespace
{
using irr::core::rect;

// A null driver that records the destination of every textured rectangle.
class RecordingDriver : public irr::video::CNullDriver
{
public:
    RecordingDriver() : CNullDriver(nullptr, irr::core::dimension2d<irr::s32>(320, 480)) {}
    void draw2DRectangle(const rect<irr::s32>& destination, const rect<irr::s32>&, const irr::video::SColor*,
                         const rect<irr::s32>*) override
    {
        drawn.push_back(destination);
    }
    std::vector<rect<irr::s32>> drawn;
};

class DrawRulesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sprite = sprite_test::LoadOne(folder, TestSprite());
        ASSERT_TRUE(sprite);
    }
    void TearDown() override
    {
        host::Clock::useMonotonic();
        CVavorivo::s_driver = nullptr;
        driver->drop();
    }

    int Step(bool loop)
    {
        sprite->PaintAnimation(0, 0, 0, 0, 0, loop, 100, 100, 0, 0, 255);
        return sprite->m_anims[0].current;
    }

    test_support::TempFolder folder;
    std::unique_ptr<ASprite> sprite;
    RecordingDriver* driver = new RecordingDriver();
    test_support::StubTexture texture;
};

TEST_F(DrawRulesTest, AnimationStepsOnceItsFrameTimeHasPassed)
{
    // Animation 0's frames last 3, 1 and 2 thirtieths of a second: 100, 33 and 66 ms.
    struct Call
    {
        unsigned int atMs;
        int looping, once;
    };
    const Call calls[] = {{0, 0, 0},    {99, 0, 0},  {100, 1, 1}, {132, 1, 1},
                          {133, 2, 2},  {198, 2, 2}, {199, 0, 2}, {5000, 1, 2}, // one step per call, no catching up
                          {5001, 1, 2}, {6000, 2, 2}};
    for (bool loop : {true, false})
    {
        sprite = sprite_test::LoadOne(folder, TestSprite());
        // Half a second into a clock second: the framework clock reads 500, not the unset mark 0.
        host::Clock::useVirtual(9000500000ull);
        unsigned int now = 0;
        for (const Call& c : calls)
        {
            host::Clock::advanceMicros((c.atMs - now) * 1000ull);
            now = c.atMs;
            EXPECT_EQ(Step(loop), loop ? c.looping : c.once) << (loop ? "looping" : "once") << " at " << c.atMs;
        }
    }
}

TEST_F(DrawRulesTest, ModuleOutsideTheSpriteStopsAtTheAssertion)
{
    EXPECT_DEATH(sprite->PaintModule(4, 0, 0, 0, 0, 0, 100, 100, 0, 0, 255), "module < m_moduleCount");
}

TEST_F(DrawRulesTest, SpriteWithoutTextureDrawsNothing)
{
    CVavorivo::s_driver = driver;
    sprite->PaintFrame(0, 10, 10, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    EXPECT_TRUE(driver->drawn.empty());
    sprite->SetTexture(&texture);
    sprite->PaintFrame(0, 10, 10, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    EXPECT_EQ(driver->drawn.size(), 2u);
}

TEST_F(DrawRulesTest, ReusedExtraInformationDoesNotCollectOffsets)
{
    CVavorivo::s_driver = driver;
    sprite->SetTexture(&texture);
    EXT_DRAW_INFO info;
    // Animation frame 1 is at (5, 2); drawn twice with the same record, it stays in place.
    for (int i = 0; i < 2; ++i)
        sprite->PaintAFrame(0, 1, 100, 50, 0, 0, 100, 100, 0, 0, 255, &info);
    ASSERT_EQ(driver->drawn.size(), 2u);
    EXPECT_EQ(driver->drawn[0], rect<irr::s32>(105, 52, 115, 58));
    EXPECT_EQ(driver->drawn[1], driver->drawn[0]);
    EXPECT_EQ(info.offsetX, 0.0f);
    EXPECT_EQ(info.offsetY, 0.0f);
}
} // namespace
} // namespace spritedraw_test
