// Loads the input as a binary Ogre ".mesh" file (its material script is not found).
#include "StaticMeshFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzStaticModel(data, size, "fuzz.mesh");
}
