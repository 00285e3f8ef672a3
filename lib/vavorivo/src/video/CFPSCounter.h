// Frame statistics of a driver: frames per second and primitives per second over windows of at
// least 1.5 seconds, plus the counts of the last frame.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace video
{

class CFPSCounter
{
public:
    CFPSCounter();

    //! Records one frame that ended at real time now (milliseconds) with its counts.
    void registerFrame(u32 now, u32 primitives, u32 drawCalls, u32 drawCalls2D, u32 textureBindings);

    //! Frames per second of the last completed window; 60 until the first window closes.
    s32 getFPS() const { return FPS; }
    //! Primitives of the last frame.
    u32 getPrimitive() const { return Primitive; }
    //! Primitives per second of the last completed window.
    u32 getPrimitiveAverage() const { return PrimitiveAverage; }
    //! Primitives since creation (wraps at 2^32).
    u32 getPrimitiveTotal() const { return PrimitiveTotal; }
    u32 getDrawCalls() const { return DrawCalls; }
    u32 getDrawCalls2D() const { return DrawCalls2D; }
    u32 getTextureBindings() const { return TextureBindings; }

private:
    s32 FPS;
    u32 Primitive;
    u32 StartTime;
    u32 FramesCounted;
    u32 PrimitivesCounted;
    u32 PrimitiveAverage;
    u32 PrimitiveTotal;
    u32 DrawCalls;
    u32 DrawCalls2D;
    u32 TextureBindings;
};

} // namespace video
} // namespace irr
