// The pictures of the game's world: the world map, the five location maps with their spot
// markers and spot pictures, the little animations placed on the maps, and the loading pictures.
// They follow the art direction of ArtStyle.h; the places they show match the generated spots
// (a lake ringed by grass banks, a sand beach and cone trees, under a blue sky).
#pragma once

#include "Canvas.h"

namespace content
{
namespace art
{

//! The colours of a location's places, shared by its maps and its spot pictures.
struct PlaceColours
{
    Colour grass, leaves, water, deep;
};
PlaceColours PlaceOf(int location);

//! A vertical gradient filling the box.
void Gradient(Canvas& c, const Box& b, Colour top, Colour bottom);
//! A cone tree standing on foot, as the level banks' trees.
void ConeTree(Canvas& c, double x, double foot, double height, Colour leaves);

// World map (WorldMapArt.cpp): frame 0 the land over the 3D water, frame 1 the sea under it.
void PaintWorldMap(Canvas& c, const Box& b, int index);
//! Map pins, raised and pressed: a chosen location, a locked one (also a locked spot's button),
//! a chosen locked one (also the selected spot's button).
void PaintChosenPinPair(Canvas& c, const Box& b, int index);
void PaintLockedPinPair(Canvas& c, const Box& b, int index);
void PaintChosenLockedPinPair(Canvas& c, const Box& b, int index);

// Location maps (LocationMapArt.cpp): frame 0 the land with the water cut out, frame 1 the water.
template <int Location> void PaintLocationMap(Canvas& c, const Box& b, int index);
//! The spot markers: selected (0-3), free (4-39, steps of a pulse), held (40).
void PaintSpotMarker(Canvas& c, const Box& b, int index);
//! The chosen spot's picture card, its loading picture in a white border: spot index / 4, step
//! index % 4 (a gentle bob).
template <int Location> void PaintSpotCard(Canvas& c, const Box& b, int index);
//! The loading picture of spot 112 + 3 l + s.
template <int Picture> void PaintLoadingPicture(Canvas& c, const Box& b, int index);

// Map animations (MapAnimationArt.cpp), each frame one step of the motion.
void PaintBird(Canvas& c, const Box& b, int index);
//! Even frames a cloud's shadow, odd frames the cloud drawn over it.
void PaintCloud(Canvas& c, const Box& b, int index);
void PaintJumpingFish(Canvas& c, const Box& b, int index);
void PaintWaterfall(Canvas& c, const Box& b, int index);
//! The jungle falls (0-7), ripples (8-11), a flock (12-15), glints (16-19), a wake (20-23).
void PaintMapEffects(Canvas& c, const Box& b, int index);
void PaintGlint(Canvas& c, const Box& b, int index);
void PaintFirework(Canvas& c, const Box& b, int index);

} // namespace art
} // namespace content
