// The "models" kind: the anglers, their rods, the reels, the line spools, the lures and the lure
// textures. Ids are file names.
#include "AnglerModels.h"
#include "ModelFiles.h"
#include "TackleModels.h"

#include "TackleTables.h"
#include "WorldTables.h"

namespace content
{

void WriteModels(Context& context)
{
    for (int character = 0; character < CHARACTER_COUNT; ++character)
    {
        AddAngler(context, character);
        for (int rod = 0; rod < ROD_COUNT; ++rod)
            AddModel(context, "models", MakeRod(character, rod));
    }
    for (int reel = 0; reel < REEL_COUNT; ++reel)
        AddModel(context, "models", MakeReel(reel));
    for (const ModelFile& line : MakeLines())
        AddModel(context, "models", line);
    // Each lure file is painted with a texture of the table, written with the others below.
    for (const ModelFile& lure : MakeLures())
        AddModel(context, "models", lure, false);
    for (const models::Painting& texture : LureTextures())
        if (context.selection.wantsItem("models", texture.fileName()))
            AddPainting(context, texture);
}

} // namespace content
