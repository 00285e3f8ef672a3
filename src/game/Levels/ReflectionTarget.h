// Laying a reflection drawn into a render target over the frame, through the rippling screen grid:
// the level's and the menu background's reflection passes end with it.
#pragma once

namespace irr
{
namespace video
{
class ITexture;
}
} // namespace irr

class VertexPatch;

namespace level
{

//! Draws the target over the whole screen through the grid, in a 2D block of its own, blending by
//! the target's alpha and writing no depth. Nothing is drawn without a grid; nothing at all without
//! a driver.
void DrawReflectionTarget(irr::video::ITexture* target, VertexPatch* patch);

} // namespace level
