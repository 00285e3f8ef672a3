// Loads the input as a ".dmf" level.
#include "StaticMeshFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzStaticModel(data, size, "fuzz.dmf");
}
