// The scenery of the fishing spots: per spot the shore above the water, the lake's bottom, the
// sky, the water surface and a buoy whose texture the level animates; and the buoy's frames, one
// set per location.
#pragma once

#include "LevelLayout.h"
#include "ModelFiles.h"
#include "Picture.h"

namespace content
{

//! "<stem>_upwater.bdae": the shore round the lake, a "col=1" piece (first child its hidden
//! collision mesh) and trees, all "ref=1".
ModelFile MakeLevelShore(const SpotLayout& spot);
//! "<stem>_underwater.bdae": the three "col=1" terraces of the bottom (first child the mesh) and a
//! "wall=1" piece round the lake's rim.
ModelFile MakeLevelBottom(const SpotLayout& spot);
//! "<stem>_water.bdae": a 20 x 20 grid at y = 0 over the spot, with texture coordinates that
//! repeat the water frames and the location's water tint as vertex colours.
ModelFile MakeLevelWater(const SpotLayout& spot);
//! The same grid with other vertex colours; premultiplied: each vertex's colour multiplied by its
//! alpha, for a renderer that blends the colour as it is over what lies under it.
ModelFile LevelWaterModel(const SpotLayout& spot, models::Colour vertices, bool premultiplied = false);
//! The location's water tint (its alpha the water's opacity), and whether the level adds it to
//! the water frames rather than multiplying them by it.
models::Colour LevelWaterTint(int location);
bool LevelWaterAdds(int location);
//! Frame `frame` of the water as the location's water shows it: tinted as the level does.
Picture TintedWaterFrame(int location, int frame);
//! The frame as play shows it above the surface at the spot: tinted by the water model's colour
//! blended with the location's colour above the surface, as the level recolours the water.
Picture PlayedWaterFrame(const SpotLayout& spot, int frame);
//! "<stem>_buoy.bdae": a buoy floating off the boat's side.
ModelFile MakeLevelBuoy(const SpotLayout& spot);
//! The buoy's mesh: body, band, mast and lamp, each textured inside its own band of the frames.
models::MeshBuilder BuoyMesh(const SpotLayout& spot, const models::Painting& paint);

//! The model names of a spot's pieces.
std::string LevelModelName(const SpotLayout& spot, const char* piece);

//! The buoy's frames: pattern "Buoy<location + 1>", frames "Buoy1_00.png" ... "Buoy1_02.png",
//! each the lamp, mast, band and body in bands from top to bottom; only the lamp changes.
constexpr int kBuoyFrameCount = 3;
constexpr int kBuoyFrameWidth = 16, kBuoyFrameHeight = 32;
std::string BuoyFramePattern(int location);
std::string BuoyFrameName(int location, int frame);
Picture BuoyFrame(int location, int frame);
//! The lamp's colour in a frame: dark, half lit, lit.
Rgba BuoyLampColour(int frame);

} // namespace content
