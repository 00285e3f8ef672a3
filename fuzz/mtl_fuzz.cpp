// Reads the input as the material library of a small OBJ model: the library is written to a
// file of this process's own, which the model names.
#include "StaticMeshFuzz.h"

#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string library = "/tmp/mtl_fuzz_" + std::to_string(getpid()) + ".mtl";
    if (FILE* out = std::fopen(library.c_str(), "wb"))
    {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    const std::string model =
        "mtllib " + library + "\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nusemtl m\nf 1/1 2/1 3/1\ng g\nusemtl m\nf 1 2 3\n";
    fuzzStaticModel(reinterpret_cast<const uint8_t*>(model.data()), model.size(), "fuzz.obj");
    std::remove(library.c_str());
    return 0;
}
