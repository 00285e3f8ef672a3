// Loads the input as an ".obj" model.
#include "StaticMeshFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzzStaticModel(data, size, "fuzz.obj");
}
