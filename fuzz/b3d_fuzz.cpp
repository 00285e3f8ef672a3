// Loads the input as a ".b3d" model.
#include "SkinnedMeshFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzSkinnedModel(data, size, "fuzz.b3d");
}
