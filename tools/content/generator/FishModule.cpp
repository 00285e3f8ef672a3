// The "fish" kind: the 29 species' models and their textures. Ids are file names.
#include "FishModels.h"

#include "FishTables.h"

namespace content
{

void WriteFish(Context& context)
{
    for (int species = 0; species < FISH_SPECIES_COUNT; ++species)
        AddModel(context, "fish", MakeFish(species));
}

} // namespace content
