// The painters of the frames drawn by the engine (render/RenderedPictures): each copies its
// rendered picture into its box, centred, or scales it to cover the box.
#pragma once

#include "Canvas.h"

namespace content
{
namespace render
{
struct RgbaPicture;
}
namespace art
{

//! Copies a rendered picture into the box, centred; throws std::runtime_error naming what is
//! missing when the picture was not drawn.
void PaintRendered(Canvas& c, const Box& b, const render::RgbaPicture* picture, const char* what);
//! The picture scaled to cover the box (the part outside it cut off), `zoom` times more, centred
//! and then moved down by dy; throws as PaintRendered does.
void PaintRenderedCovering(Canvas& c, const Box& b, const render::RgbaPicture* picture, const char* what, double zoom,
                           double dy);

//! Frame `index` of species sprite `Sprite` (90 to 104): the species whose picture it is.
template <int Sprite> void PaintSpeciesPicture(Canvas& c, const Box& b, int index);
//! The portrait of the angler whose sprite `Sprite` is (85 to 87).
template <int Sprite> void PaintPortrait(Canvas& c, const Box& b, int index);

} // namespace art
} // namespace content
