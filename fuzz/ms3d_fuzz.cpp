// Loads the input as a ".ms3d" model.
#include "SkinnedMeshFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzSkinnedModel(data, size, "fuzz.ms3d");
}
