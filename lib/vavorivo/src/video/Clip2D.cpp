#include "video/Clip2D.h"

namespace irr
{
namespace video
{

namespace
{
// Corner colour order: left-top, left-bottom, right-bottom, right-top.
enum
{
    LT = 0,
    LB = 1,
    RB = 2,
    RT = 3
};

//! Moves one destination edge to its limit after cutting `cut` of `extent` pixels. The texture
//! edge moves toward the opposite texture edge by the same part, and each of the two corner
//! colours on the edge (c0, c1) toward the colour at the opposite corner (from0, from1).
void cutEdge(s32& edge, s32 limit, s32 cut, s32 extent, f32& texEdge, f32 texOpposite, SColor* colors, int c0,
             int from0, int c1, int from1)
{
    const f32 f = extent > 0 ? f32(cut) / f32(extent) : 1.f;
    texEdge += f * (texOpposite - texEdge);
    if (colors)
    {
        colors[c0] = colors[from0].getInterpolated(colors[c0], f);
        colors[c1] = colors[from1].getInterpolated(colors[c1], f);
    }
    edge = limit;
}
} // namespace

bool clipRectangle2D(core::rect<s32>& dst, core::rect<f32>& tc, const core::rect<s32>& cl, SColor* colors)
{
    core::position2d<s32>& dul = dst.UpperLeftCorner;
    core::position2d<s32>& dlr = dst.LowerRightCorner;
    const core::position2d<s32>& cul = cl.UpperLeftCorner;
    const core::position2d<s32>& clr = cl.LowerRightCorner;
    if (dul.X > clr.X || dul.Y > clr.Y || cul.X > dlr.X || cul.Y > dlr.Y)
        return false;

    core::position2d<f32>& tul = tc.UpperLeftCorner;
    core::position2d<f32>& tlr = tc.LowerRightCorner;
    if (dlr.X > clr.X)
        cutEdge(dlr.X, clr.X, dlr.X - clr.X, dst.getWidth(), tlr.X, tul.X, colors, RT, LT, RB, LB);
    if (dlr.Y > clr.Y)
        cutEdge(dlr.Y, clr.Y, dlr.Y - clr.Y, dst.getHeight(), tlr.Y, tul.Y, colors, LB, LT, RB, RT);
    if (dul.X < cul.X)
        cutEdge(dul.X, cul.X, cul.X - dul.X, dst.getWidth(), tul.X, tlr.X, colors, LT, RT, LB, RB);
    if (dul.Y < cul.Y)
        cutEdge(dul.Y, cul.Y, cul.Y - dul.Y, dst.getHeight(), tul.Y, tlr.Y, colors, LT, LB, RT, RB);
    return true;
}

} // namespace video
} // namespace irr
