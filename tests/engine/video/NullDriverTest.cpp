/*
 * Tests the null driver's own services. These are its material renderer table and names, the
 * option bit field, frame statistics kept by CFPSCounter against the engine clock, dynamic lights,
 * the view port and screen size on resize, and the results and log lines of services it does not
 * implement. DriverHolder gives each test its own driver from createNullDriver and drops it at
 * scope exit. The statistics test switches host::Clock to virtual time so frame durations are
 * exact, and switches it back to the monotonic clock at the end.
 */
#include "EMaterialTypes.h"
#include "IVideoDriver.h"
#include "VideoTestSupport.h"
#include "host/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace irr;
using video::CNullDriver;
using video::IVideoDriver;
using video_test::LogCapture;

namespace
{
struct DriverHolder
{
    DriverHolder() : driver(video::createNullDriver(nullptr, core::dimension2d<s32>(320, 480))) {}
    ~DriverHolder() { driver->drop(); }
    // Lets tests call the driver through the holder as if it were a pointer.
    IVideoDriver* operator->() const { return driver; }
    IVideoDriver* driver;
};

class CountingRenderer : public video::IMaterialRenderer
{
public:
    u32 getVertexAttributeMask() const override { return 1; }
};
} // namespace

TEST(NullDriver, RegistersTheBuiltInRenderersByName)
{
    DriverHolder d;
    // The built-in renderers fill indices 0 to 26 and take their names from
    // sBuiltInMaterialTypeNames. Index 27 is past the end, so both name and renderer come back
    // null.
    ASSERT_EQ(d->getMaterialRendererCount(), 27u);
    for (u32 i = 0; i < 27; ++i)
    {
        EXPECT_STREQ(d->getMaterialRendererName(i), video::sBuiltInMaterialTypeNames[i]);
        ASSERT_NE(d->getMaterialRenderer(i), nullptr);
        EXPECT_EQ(d->getMaterialRenderer(i)->getReferenceCount(), 1) << "the driver holds the only reference";
    }
    EXPECT_STREQ(d->getMaterialRendererName(0), "solid");
    EXPECT_STREQ(d->getMaterialRendererName(26), "2d_alpha");
    EXPECT_EQ(d->getMaterialRendererName(27), nullptr);
    EXPECT_EQ(d->getMaterialRenderer(27), nullptr);
}

TEST(NullDriver, AddedRenderersTakeTheNextTypes)
{
    DriverHolder d;
    CountingRenderer* r = new CountingRenderer;
    // An added renderer takes the next index and an empty name unless one is given. Each add grabs
    // r, so one renderer in two slots has a count of 3. A null renderer is refused with -1 and
    // takes no slot, which is why the count below is 29.
    EXPECT_EQ(d->addMaterialRenderer(r), 27);
    EXPECT_STREQ(d->getMaterialRendererName(27), "");
    EXPECT_EQ(d->addMaterialRenderer(r, "water"), 28);
    EXPECT_STREQ(d->getMaterialRendererName(28), "water");
    EXPECT_EQ(r->getReferenceCount(), 3);
    EXPECT_EQ(d->addMaterialRenderer(nullptr), -1);

    // Built-in names stay; added ones can be renamed; a null name empties.
    d->setMaterialRendererName(5, "x");
    EXPECT_STREQ(d->getMaterialRendererName(5), "lightmap_m2");
    d->setMaterialRendererName(27, "reel");
    EXPECT_STREQ(d->getMaterialRendererName(27), "reel");
    d->setMaterialRendererName(28, nullptr);
    EXPECT_STREQ(d->getMaterialRendererName(28), "");
    // Index 29 does not exist, so the call adds nothing.
    d->setMaterialRendererName(29, "past the end");
    EXPECT_EQ(d->getMaterialRendererCount(), 29u);
    r->drop();
}

TEST(NullDriver, OptionBits)
{
    struct Case
    {
        u32 mask;
        bool value;
        u32 expected;
    } cases[] = {
        {1, true, 17},        // the texture depth bits are one choice
        {2 | 16, false, 0},   // false clears exactly the mask
        {64, true, 82},       // other bits add to the texture bits
        {8 | 128, true, 152}, // a mask with a depth bit clears the other depth bits first
        {4, false, 18},       // clearing an unset bit changes nothing
    };
    for (const Case& c : cases)
    {
        DriverHolder d;
        // getOption is true when any bit of its mask is set, so ~18u tests every bit other than 2
        // and 16 at once.
        EXPECT_TRUE(d->getOption(2) && d->getOption(16) && !d->getOption(~18u)) << "default options 18";
        d->setOption(c.mask, c.value);
        for (u32 bit = 1; bit <= 256; bit <<= 1)
            EXPECT_EQ(d->getOption(bit), (c.expected & bit) != 0) << "mask " << c.mask << " bit " << bit;
    }

    DriverHolder d;
    // Setting 1 afterwards clears 8 as a depth bit, so getOption(9) stays true through bit 1
    // alone.
    d->setOption(8, true);
    EXPECT_TRUE(d->getOption(9)) << "any bit of the mask";
    d->setOption(1, true);
    EXPECT_TRUE(d->getOption(9));
    EXPECT_FALSE(d->getOption(8));
}

TEST(FPSCounter, ClosesWindowsOfAtLeastOneAndAHalfSeconds)
{
    struct Case
    {
        u32 frames, elapsed;
        s32 fps;
    } cases[] = {
        {90, 1500, 60}, {31, 1501, 21}, {45, 1499, 1}, // window still open: the value of the previous window stays
    };
    for (const Case& c : cases)
    {
        video::CFPSCounter counter;
        // A window starts at 0 and closes at the first frame that comes at least 1500 ms after its
        // start, with fps = ceiling(frames × 1000 / ms). Here that is one frame in 1500 ms, which
        // gives 1.
        counter.registerFrame(1500, 0, 0, 0, 0); // closes the first window, which began at 0
        ASSERT_EQ(counter.getFPS(), 1);
        for (u32 i = 1; i < c.frames; ++i)
            counter.registerFrame(1500 + i, 7, 1, 2, 3);
        // For 90 frames the window covers 89 loop frames plus this one, spread over 1500 ms, so
        // ceiling(90000 / 1500) = 60. At 1499 ms the window stays open and the previous value of 1
        // is kept.
        counter.registerFrame(1500 + c.elapsed, 7, 1, 2, 3);
        EXPECT_EQ(counter.getFPS(), c.fps) << c.frames << " frames in " << c.elapsed << " ms";
        EXPECT_EQ(counter.getPrimitive(), 7u);
        // The first frame drew 0 primitives and each of the c.frames later frames drew 7;
        // getPrimitive gives only the last frame's count.
        EXPECT_EQ(counter.getPrimitiveTotal(), 7u * c.frames);
    }
}

TEST(FPSCounter, AveragesPrimitivesPerSecondAndKeepsThemInAnOpenWindow)
{
    video::CFPSCounter counter;
    // 60 is reported until the first window closes.
    EXPECT_EQ(counter.getFPS(), 60);
    counter.registerFrame(1000, 300, 4, 5, 6); // first window: 1 frame, 300 primitives in 1000 ms
    EXPECT_EQ(counter.getFPS(), 60);
    counter.registerFrame(1600, 100, 1, 2, 3); // 2 frames, 400 primitives in 1600 ms
    EXPECT_EQ(counter.getFPS(), 2);            // ceiling(2000 / 1600)
    // 400 primitives in 1600 ms is 250 per second. The draw-call and binding getters report the
    // last frame's values.
    EXPECT_EQ(counter.getPrimitiveAverage(), 250u);
    EXPECT_EQ(counter.getDrawCalls(), 1u);
    EXPECT_EQ(counter.getDrawCalls2D(), 2u);
    EXPECT_EQ(counter.getTextureBindings(), 3u);
    counter.registerFrame(2000, 1000, 0, 0, 0); // 400 ms later: window still open
    EXPECT_EQ(counter.getFPS(), 2);
    EXPECT_EQ(counter.getPrimitiveAverage(), 250u);
    // The total counts every frame so far (300 + 100 + 1000), open window or not.
    EXPECT_EQ(counter.getPrimitiveTotal(), 1400u);
}

TEST(NullDriver, FrameStatisticsFollowTheEngineClock)
{
    // Frames of two draws (15 primitives) each, the last one ending `elapsed` ms after the first
    // window began at the clock's start.
    struct Case
    {
        u64 frames, elapsed;
        s32 fps;
        u32 primitivesPerSecond;
    } cases[] = {
        {90, 1500, 60, 900}, // ceiling(90000 / 1500), ceiling(1350000 / 1500)
        {31, 1501, 21, 310}, // ceiling(31000 / 1501), ceiling(465000 / 1501)
    };
    for (const Case& c : cases)
    {
        // The clock is set before the driver is created, so the first window begins at time 0.
        host::Clock::useVirtual(0);
        DriverHolder d;
        u64 now = 0;
        for (u64 frame = 1; frame <= c.frames; ++frame)
        {
            EXPECT_EQ(d->getFPS(), 60) << "until the first window closes";
            d->beginScene();
            d->drawVertexPrimitiveList(nullptr, nullptr, 0, 0, 12, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                       video::EIT_16BIT, nullptr);
            d->drawVertexPrimitiveList(nullptr, nullptr, 0, 0, 3, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                       video::EIT_16BIT, nullptr);
            // This is the end time of each frame in microseconds, and the last frame ends exactly
            // at elapsed ms. For 90 frames over 1500 ms the steps are 16666 or 16667 µs with no
            // drift, because each step is taken from the exact target.
            const u64 next = frame * c.elapsed * 1000 / c.frames;
            host::Clock::advanceMicros(next - now);
            now = next;
            d->endScene();
        }
        EXPECT_EQ(d->getFPS(), c.fps) << c.frames << " frames in " << c.elapsed << " ms";
        // Argument 0 gives the last frame's count, 1 the per-second average of the closed window,
        // and 2 or 7 the running total.
        EXPECT_EQ(d->getPrimitiveCountDrawn(0), 15u);
        EXPECT_EQ(d->getPrimitiveCountDrawn(1), c.primitivesPerSecond);
        EXPECT_EQ(d->getPrimitiveCountDrawn(7), c.frames * 15u);
        EXPECT_EQ(d->getDrawCallCount(), 2u);

        // A frame without draws registers zeros.
        d->beginScene();
        d->endScene();
        EXPECT_EQ(d->getPrimitiveCountDrawn(0), 0u);
        EXPECT_EQ(d->getDrawCallCount(), 0u);
        EXPECT_EQ(d->getDrawCall2DCount(), 0u);
        EXPECT_EQ(d->getTextureBindingCount(), 0u);
        // The empty frame adds nothing to the running total.
        EXPECT_EQ(d->getPrimitiveCountDrawn(2), c.frames * 15u);
    }
    // Later tests get the real clock back.
    host::Clock::useMonotonic();
}

TEST(NullDriver, KeepsLightsFogAndSizes)
{
    DriverHolder d;
    video::SLight light;
    light.Radius = 7.f;
    d->addDynamicLight(light);
    light.Radius = 9.f;
    // Changing light after the first add does not change the stored light, so each add keeps its
    // own value.
    d->addDynamicLight(light);
    ASSERT_EQ(d->getDynamicLightCount(), 2u);
    EXPECT_EQ(d->getDynamicLight(0)->Radius, 7.f);
    EXPECT_EQ(d->getDynamicLight(1)->Radius, 9.f);
    EXPECT_EQ(d->getDynamicLight(2), nullptr);
    d->deleteAllDynamicLights();
    EXPECT_EQ(d->getDynamicLightCount(), 0u);
    EXPECT_EQ(d->getDynamicLight(0), nullptr);

    EXPECT_EQ(d->getViewPort(), core::rect<s32>(0, 0, 320, 480));
    d->OnResize(core::dimension2d<s32>(480, 320));
    // A view port that covers the whole screen is resized along with it; the next test shows that
    // a smaller one is not.
    EXPECT_EQ(d->getViewPort(), core::rect<s32>(0, 0, 480, 320)) << "a full-screen view port follows";
    EXPECT_EQ(d->getScreenSize(), core::dimension2d<s32>(480, 320));
    EXPECT_EQ(d->getCurrentRenderTargetSize(), core::dimension2d<s32>(480, 320));
}

TEST(NullDriver, ViewPortSmallerThanTheScreenStaysOnResize)
{
    video_test::RecordingDriver d(core::dimension2d<s32>(100, 50));
    // Probe only exposes the protected m_viewPort, so the test can set a view port smaller than
    // the 100×50 screen.
    struct Probe : video_test::RecordingDriver
    {
        using RecordingDriver::m_viewPort;
    };
    static_cast<Probe&>(d).m_viewPort = core::rect<s32>(0, 0, 100, 40);
    d.OnResize(core::dimension2d<s32>(200, 80));
    EXPECT_EQ(d.getViewPort(), core::rect<s32>(0, 0, 100, 40));
    EXPECT_EQ(d.getScreenSize(), core::dimension2d<s32>(200, 80));
}

TEST(NullDriver, UnsupportedServicesAnswerNoneAndSaySo)
{
    LogCapture log;
    video_test::RecordingDriver d;
    // Unsupported services return null or -1 and log an information line.
    EXPECT_EQ(d.createRenderTargetTexture(core::dimension2d<s32>(64, 64)), nullptr);
    EXPECT_TRUE(
        log.contains("createRenderTargetTexture is deprecated, use addRenderTargetTexture istead", ELL_INFORMATION));

    EXPECT_EQ(d.addShaderMaterial("vs", "ps"), -1);
    EXPECT_TRUE(log.contains("Shader materials not implemented yet in this driver, sorry.", ELL_INFORMATION));
    EXPECT_EQ(d.addHighLevelShaderMaterial("vs", "main", 0, "ps", "main", 0), -1);
    EXPECT_TRUE(log.contains("High level shader materials not available (yet) in this driver, sorry", ELL_INFORMATION));

    log.lines.clear();
    EXPECT_EQ(d.addShaderMaterialFromFiles("/nonexistent/shader.vsh", "/nonexistent/shader.psh"), -1);
    // Only one line is logged, for the vertex file, with the path as the hint and at warning
    // level.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Could not open vertex shader program file");
    EXPECT_EQ(log.lines[0].hint, "/nonexistent/shader.vsh");
    EXPECT_EQ(log.lines[0].level, ELL_WARNING);

    log.lines.clear();
    // The null driver accepts even the largest primitive count without logging.
    EXPECT_TRUE(d.checkPrimitiveCount(0xFFFFFFFFu));
    EXPECT_TRUE(log.lines.empty());

    // printVersion logs the renderer name at information level.
    d.printVersion();
    EXPECT_TRUE(log.contains("Using renderer: Vavorivo NullDevice", ELL_INFORMATION));
}
