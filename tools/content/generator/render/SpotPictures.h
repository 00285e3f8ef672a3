// The loading pictures: each fishing spot drawn by the engine from its own generated scenery (the
// shore, the lake's bottom, the sky, the water in the location's tint and the buoy) with the boat
// at its resting place, seen from behind the boat over the open water the angler first aims at.
#pragma once

#include "Renderer.h"

#include <vector>

namespace content
{
struct Context;
struct SpotLayout;

namespace render
{

//! The loading pictures' sprites: 112 + 3 x location + spot.
constexpr int kFirstLoadingSprite = 112;

//! The location maps' spot cards: sprite 127 + location, one animation per spot.
constexpr int kFirstSpotCardSprite = 127;

//! How a spot card shows its spot's loading picture: scaled to cover the card's picture box (inside
//! its white border and shadow, kSpotCardInset in from its top left), kSpotCardZoom times closer,
//! its middle, and moved down by the step's bob as the boat rocks (four steps, round again).
constexpr double kSpotCardZoom = 1.06;
constexpr double kSpotCardInset = 5;
constexpr double kSpotCardBobs[] = {0, 0.6, 1.2, 0.6};
constexpr double SpotCardPictureWidth(double cardWidth)
{
    return cardWidth - 12;
}
constexpr double SpotCardPictureHeight(double cardHeight)
{
    return cardHeight - 13;
}
//! The farthest a step's bob moves the card's picture down.
constexpr double SpotCardMostBob()
{
    double most = 0;
    for (const double bob : kSpotCardBobs)
        most = bob > most ? bob : most;
    return most;
}

//! The index in SpotLayouts() of the spot whose loading picture sprite `sprite` is, or -1.
int SpotOfLoadingSprite(int sprite);
//! The index in SpotLayouts() of a location's spot, or -1.
int SpotIndex(int location, int spot);
//! The indices in SpotLayouts() of the spots whose pictures sprite `sprite` shows: the loading
//! picture's spot, or every spot of a spot card sprite's location; none for other sprites.
std::vector<int> SpotsPictured(int sprite);

//! Writes what the spot's picture draws into the context's bundle: its scenery with the water
//! frame and the lit buoy frame as the water's and buoy's textures.
void AddSpotScenery(Context& context, const SpotLayout& spot);
//! Writes the boat's models into the context's bundle.
void AddBoat(Context& context);

//! The loading picture's camera at the spot: from behind the boat and above it, over the boat
//! and the open water the angler first aims at, moved back along its line of sight and aside as
//! little as it takes for the boat's points (placed as drawn) to lie whole inside the picture.
Shot LoadingShot(const SpotLayout& spot, const std::vector<irr::core::vector3df>& boat);

//! The spot through the engine (its scenery and the boat placed first), 480 x 320 and opaque.
RgbaPicture SpotPicture(Renderer& renderer, const SpotLayout& spot);

} // namespace render
} // namespace content
