// Reading STL files of 1,000,000 facets from memory, text and binary, with the engine's loader
// against assimp's ReadFileFromMemory (no post-processing) on the same bytes.
#include "LoaderBench.h"
#include "loaders/CSTLMeshFileLoader.h"

#include <assimp/Importer.hpp>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace irr;
using namespace loader_bench;

namespace
{
// The binary model is then 84 + 50 * 1,000,000 = 50,000,084 bytes.
const u32 FACETS = 1000000;

//! The corners of facet i: a strip of triangles over a wavy surface.
void facetCorners(u32 i, f32 out[9])
{
    // Facets lie on a 1,000 by 1,000 lattice of step 0.01: facet 1234 starts at (2.34, 0.01,
    // 0.002), its z from 1234 % 7 = 2.
    const f32 x = f32(i % 1000) * 0.01f;
    const f32 y = f32(i / 1000) * 0.01f;
    const f32 c[9] = {x, y, 0.001f * f32(i % 7), x + 0.01f, y, 0.002f, x, y + 0.01f, 0.0035f};
    std::memcpy(out, c, sizeof(c));
}

const std::string& textModel()
{
    static const std::string bytes = []
    {
        std::string text = "solid bench\n";
        char line[512];
        f32 c[9];
        for (u32 i = 0; i < FACETS; ++i)
        {
            facetCorners(i, c);
            // Each %f prints six decimals, so one facet's text fits the 512-byte line; n is the
            // length written.
            const int n = std::snprintf(line, sizeof(line),
                                        "facet normal 0.000000 0.000000 1.000000\n  outer loop\n"
                                        "    vertex %f %f %f\n    vertex %f %f %f\n    vertex %f %f %f\n"
                                        "  endloop\nendfacet\n",
                                        c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
            text.append(line, static_cast<size_t>(n));
        }
        return text + "endsolid bench\n";
    }();
    return bytes;
}

const std::string& binaryModel()
{
    static const std::string bytes = []
    {
        // Zero-filled: an 80-byte header starting with "binary bench", the u32 facet count at byte
        // 80, then 50 bytes per facet, 48 of floats and a 2-byte attribute left zero.
        std::string data(84 + 50 * static_cast<size_t>(FACETS), '\0');
        std::memcpy(&data[0], "binary bench", 12);
        std::memcpy(&data[80], &FACETS, 4);
        // The normal (0, 0, 1) in the first three floats stays; only the nine corner floats are
        // rewritten for each facet.
        f32 facet[12] = {0.f, 0.f, 1.f};
        for (u32 i = 0; i < FACETS; ++i)
        {
            facetCorners(i, facet + 3);
            std::memcpy(&data[84 + 50 * static_cast<size_t>(i)], facet, sizeof(facet));
        }
        return data;
    }();
    return bytes;
}

void BM_STL_Text_Engine(benchmark::State& state)
{
    scene::CSTLMeshFileLoader loader;
    engineLoads(state, loader, textModel(), "bench.stl");
}
BENCHMARK(BM_STL_Text_Engine)->Unit(benchmark::kMillisecond);

void BM_STL_Text_Assimp(benchmark::State& state)
{
    assimpLoads(state, textModel(), "stl");
}
BENCHMARK(BM_STL_Text_Assimp)->Unit(benchmark::kMillisecond);

void BM_STL_Binary_Engine(benchmark::State& state)
{
    scene::CSTLMeshFileLoader loader;
    // Text and binary bytes reach the same loader class under the same name, bench.stl.
    engineLoads(state, loader, binaryModel(), "bench.stl");
}
BENCHMARK(BM_STL_Binary_Engine)->Unit(benchmark::kMillisecond);

void BM_STL_Binary_Assimp(benchmark::State& state)
{
    assimpLoads(state, binaryModel(), "stl");
}
BENCHMARK(BM_STL_Binary_Assimp)->Unit(benchmark::kMillisecond);
} // namespace
