/*
 * Counts frames and primitives between calls to registerFrame, and once a window of at least 1500
 * milliseconds has passed, turns them into per-second rates and starts a new window. The draw-call
 * and binding counts of the last frame are kept exactly as given.
 */
#include "video/CFPSCounter.h"

#include <cmath>

namespace irr
{
namespace video
{

namespace
{
//! ceiling(count per elapsed milliseconds x 1000), in single precision as the statistics always were.
u32 perSecond(u32 count, u32 elapsed)
{
    const u32 scaled = count * 1000u;
    // Example: 96 frames in 1024 ms give ceil(96000 / 1024) = ceil(93.75) = 94.
    return static_cast<u32>(std::ceil((1.0f / static_cast<f32>(elapsed)) * static_cast<f32>(scaled)));
}
} // namespace

CFPSCounter::CFPSCounter()
    : FPS(60), Primitive(0), StartTime(0), FramesCounted(0), PrimitivesCounted(0), PrimitiveAverage(0),
      PrimitiveTotal(0), DrawCalls(0), DrawCalls2D(0), TextureBindings(0)
{
}

void CFPSCounter::registerFrame(u32 now, u32 primitives, u32 drawCalls, u32 drawCalls2D, u32 textureBindings)
{
    DrawCalls = drawCalls;
    DrawCalls2D = drawCalls2D;
    TextureBindings = textureBindings;

    ++FramesCounted;
    PrimitiveTotal += primitives;
    Primitive = primitives;
    PrimitivesCounted += primitives;

    const u32 elapsed = now - StartTime;
    // The window closes at 1500 ms or later. Then the rates replace the old ones and counting
    // restarts from now.
    if (elapsed > 1499)
    {
        FPS = static_cast<s32>(perSecond(FramesCounted, elapsed));
        PrimitiveAverage = perSecond(PrimitivesCounted, elapsed);
        FramesCounted = 0;
        PrimitivesCounted = 0;
        StartTime = now;
    }
}

} // namespace video
} // namespace irr
