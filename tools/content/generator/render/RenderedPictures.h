// The sprites' pictures the engine draws from the generated models: each species seen from the
// side, each angler's head and shoulders, each fishing spot's loading picture (also its spot card's). They are drawn once per run, before the
// sprites are painted, from an archive of just the models they need; the art's painters then copy them in.
#pragma once

#include "Renderer.h"

#include <set>
#include <string>

namespace content
{
namespace render
{

// The sizes the screens draw them at (the catch panel, the guide, the PDA; the diary's portrait
// frame).
constexpr int kSpeciesWidth = 120, kSpeciesHeight = 48;
constexpr int kPortraitWidth = 104, kPortraitHeight = 116;

//! The species whose picture is frame `frame` of sprite `sprite`, or -1.
int SpeciesOf(int sprite, int frame);
//! The angler whose portrait sprite `sprite` is, or -1.
int AnglerOf(int sprite);

//! Draws the pictures the sprite ids need (those of other ids are skipped), writing the models
//! into a scratch folder under outDir first and removing it afterwards; throws
//! std::runtime_error when the engine cannot draw them.
void RenderPictures(const std::set<int>& spriteIds, const std::string& outDir);

//! The pictures drawn by the last RenderPictures, or null when it did not draw that one.
const RgbaPicture* SpeciesPicture(int species);
//! The fish of no species in particular (Fish::kAnyFishSprite's frame Fish::kAnyFishFrame).
const RgbaPicture* AnyFishPicture();
const RgbaPicture* PortraitPicture(int angler);
//! The loading picture of the spot (an index of SpotLayouts()), drawn for its loading picture's
//! sprite or its location's spot card sprite.
const RgbaPicture* LoadingPicture(int spot);

} // namespace render
} // namespace content
