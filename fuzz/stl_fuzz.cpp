// Loads the input as an ".stl" file, text or binary.
#include "StaticMeshFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzStaticModel(data, size, "fuzz.stl");
}
