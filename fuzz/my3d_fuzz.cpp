// Loads the input as a ".my3d" level.
#include "StaticMeshFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzStaticModel(data, size, "fuzz.my3d");
}
