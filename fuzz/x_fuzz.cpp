// Loads the input as a ".x" model, text or binary.
#include "SkinnedMeshFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzSkinnedModel(data, size, "fuzz.x");
}
