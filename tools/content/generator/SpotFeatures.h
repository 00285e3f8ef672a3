// What makes each fishing spot its own place beyond the lake every spot shares: the location's
// trees (pines, palms, jungle crowns), its country behind the banks (hills, mountains, the town)
// and the spot's landmark across the water from the boat (a pier, a lighthouse, a sand bar, a
// reef, a waterfall, drowned trunks, a bridge, an island, a quay, a breakwater, a canal's walls),
// each where the angler's first aim and the loading picture look.
#pragma once

#include "LevelLayout.h"

#include "content/models/MeshBuilder.h"
#include "content/models/Painting.h"

namespace content
{

//! The spot scenery's swatches, in the order SpotPainting lists them.
enum SpotSwatch
{
    kGrass,
    kRock,
    kBark,
    kLeaves,
    kSand,
    kMud,
    kSky,
    kBuoyRed,
    kWhite,
    kRed,
    kStone,
    kRoof,
    kWood,
    kSnow,
    kFoam,
    kWindow,
    kPalm,
};

//! A tree of the location's kind standing at the foot, `height` tall.
void SpotTree(models::MeshBuilder& mesh, const models::Painting& paint, int location, const models::Vec3& foot,
              float height);
//! The country behind the banks and the spot's landmark, into the mesh.
void SpotLandmarks(models::MeshBuilder& mesh, const models::Painting& paint, const SpotLayout& spot);
//! Where the line from the lake's centre at `degrees` off the spot's open-water bearing crosses
//! the lake's rim, moved `beyond` further out (inwards when negative), at height y.
models::Vec3 RimPoint(const SpotLayout& spot, float degrees, float beyond, float y);

} // namespace content
