// Reading generated skinned B3D and MS3D grids of 20,000 triangles from memory with the engine's
// loaders, against assimp's ReadFileFromMemory (no post-processing) on the same bytes; and the
// MS3D loader's vertex sharing with about 1,000 and 10,000 vertices in one buffer, where a plain
// first-match search would grow with the square of the vertex count.
#include "IAnimatedMesh.h"
#include "IFileSystem.h"
#include "IMeshLoader.h"
#include "IReadFile.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "loaders/CB3DMeshFileLoader.h"
#include "loaders/CMS3DMeshFileLoader.h"
#include "LoaderBench.h"

#include <assimp/Importer.hpp>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

using namespace irr;
using namespace loader_bench;

namespace
{
// Builds binary files field by field; every value goes in host byte order, exactly as it sits in
// memory.
struct Bytes
{
    // Appends sizeof(T) raw bytes of v, so the explicit type argument fixes each field's width:
    // put<u16> adds two bytes, put<s32> four.
    template <class T> Bytes& put(T v)
    {
        data.append(reinterpret_cast<const char*>(&v), sizeof(v));
        return *this;
    }
    // Cuts or pads s with zero bytes to exactly width: text("root", 5) gives a NUL-terminated
    // name, text("grid", 32) a fixed 32-byte field.
    Bytes& text(const std::string& s, size_t width)
    {
        std::string padded = s;
        padded.resize(width, '\0');
        data += padded;
        return *this;
    }
    std::string data;
};

// Four tag characters, an s32 count of content bytes, then the content; the count leaves out the
// eight header bytes, so a parent's count includes its children's headers.
std::string chunk(const char* tag, const std::string& content)
{
    return std::string(tag, 4) + Bytes().put<s32>(static_cast<s32>(content.size())).data + content;
}

//! Vertex (x, y) of a w × h grid of quads, and its two triangles per quad.
struct Grid
{
    // Vertices are numbered row by row, w + 1 per row; for quad (x, y) the corner a is y * (w + 1)
    // + x, so with w = 100 the first quad gives triangles 0, 1, 102 and 0, 102, 101.
    Grid(u32 w, u32 h) : w(w), h(h)
    {
        for (u32 y = 0; y < h; ++y)
            for (u32 x = 0; x < w; ++x)
            {
                const u32 a = y * (w + 1) + x;
                tris.insert(tris.end(), {a, a + 1, a + w + 2, a, a + w + 2, a + w + 1});
            }
    }
    // Grid(100, 100) has 10,201 vertices and 2 * 100 * 100 = 20,000 triangles.
    u32 vertexCount() const { return (w + 1) * (h + 1); }
    f32 x(u32 i) const { return f32(i % (w + 1)); }
    f32 y(u32 i) const { return f32(i / (w + 1)); }
    u32 w, h;
    std::vector<u32> tris;
};

std::string b3dGrid(const Grid& g)
{
    Bytes vrts;
    vrts.put<s32>(1).put<s32>(1).put<s32>(2);
    // Position (x, y, 0), the triple (0, 0, 1), then texture coordinates scaled into [0, 1], so
    // the last column x = w gets 1.
    for (u32 i = 0; i < g.vertexCount(); ++i)
        vrts.put(g.x(i)).put(g.y(i)).put(0.f).put(0.f).put(0.f).put(1.f).put(g.x(i) / g.w).put(g.y(i) / g.h);
    Bytes tris;
    tris.put<s32>(-1);
    for (u32 t : g.tris)
        tris.put<s32>(static_cast<s32>(t));
    Bytes bone;
    // Weight 1 for every vertex binds the whole grid to the node.
    for (u32 i = 0; i < g.vertexCount(); ++i)
        bone.put<s32>(static_cast<s32>(i)).put(1.f);
    const std::string mesh =
        chunk("MESH", Bytes().put<s32>(-1).data + chunk("VRTS", vrts.data) + chunk("TRIS", tris.data));
    Bytes node;
    node.text("root", 5);
    for (f32 v : {1.f, 2.f, 3.f, 1.f, 1.f, 1.f, 1.f, 0.f, 0.f, 0.f})
        node.put(v);
    return chunk("BB3D", Bytes().put<s32>(1).data + chunk("NODE", node.data + mesh + chunk("BONE", bone.data)));
}

std::string ms3dGrid(const Grid& g)
{
    Bytes b;
    // Counts are written as u16, so a grid must keep vertices and triangles at or below 65,535;
    // side 100 gives 10,201 and 20,000.
    b.text("MS3D000000", 10).put<s32>(4).put<u16>(static_cast<u16>(g.vertexCount()));
    for (u32 i = 0; i < g.vertexCount(); ++i)
        b.put<u8>(0).put(g.x(i)).put(g.y(i)).put(0.f).put<s8>(0).put<u8>(1);
    const u32 triangles = static_cast<u32>(g.tris.size() / 3);
    b.put<u16>(static_cast<u16>(triangles));
    // Normals and texture coordinates are stored per triangle corner, so an inner vertex appears
    // with identical values in six corners, two each from two quads and one each from two others.
    for (u32 t = 0; t < triangles; ++t)
    {
        b.put<u16>(0);
        for (u32 k = 0; k < 3; ++k)
            b.put<u16>(static_cast<u16>(g.tris[3 * t + k]));
        for (u32 k = 0; k < 3; ++k)
            b.put(0.f).put(0.f).put(1.f);
        for (u32 k = 0; k < 3; ++k)
            b.put(g.x(g.tris[3 * t + k]) / g.w);
        for (u32 k = 0; k < 3; ++k)
            b.put(g.y(g.tris[3 * t + k]) / g.h);
        b.put<u8>(1).put<u8>(0);
    }
    b.put<u16>(1).put<u8>(0).text("grid", 32).put<u16>(static_cast<u16>(triangles));
    for (u32 t = 0; t < triangles; ++t)
        b.put<u16>(static_cast<u16>(t));
    b.put<u8>(255).put<u16>(0);
    b.put(24.f).put(0.f).put<s32>(1).put<u16>(1);
    b.put<u8>(0).text("root", 32).text("", 32);
    for (u32 i = 0; i < 6; ++i)
        b.put(0.f);
    b.put<u16>(0).put<u16>(0);
    return b.data;
}

const std::string& b3dModel()
{
    // Built once on first call, before any timed loop starts, so each engine and assimp pair reads
    // the very same bytes.
    static const std::string bytes = b3dGrid(Grid(100, 100));
    return bytes;
}

const std::string& ms3dModel()
{
    static const std::string bytes = ms3dGrid(Grid(100, 100));
    return bytes;
}

void BM_B3D_Engine(benchmark::State& state)
{
    scene::CB3DMeshFileLoader loader(setup().manager);
    engineLoads(state, loader, b3dModel(), "bench.b3d");
}
BENCHMARK(BM_B3D_Engine)->Unit(benchmark::kMillisecond);

void BM_B3D_Assimp(benchmark::State& state)
{
    assimpLoads(state, b3dModel(), "b3d");
}
BENCHMARK(BM_B3D_Assimp)->Unit(benchmark::kMillisecond);

void BM_MS3D_Engine(benchmark::State& state)
{
    scene::CMS3DMeshFileLoader loader(setup().driver);
    engineLoads(state, loader, ms3dModel(), "bench.ms3d");
}
BENCHMARK(BM_MS3D_Engine)->Unit(benchmark::kMillisecond);

void BM_MS3D_Assimp(benchmark::State& state)
{
    assimpLoads(state, ms3dModel(), "ms3d");
}
BENCHMARK(BM_MS3D_Assimp)->Unit(benchmark::kMillisecond);

//! The argument is the grid's side: 31 gives 1,024 shared vertices, 99 gives 10,000.
void BM_MS3D_SharedVertices(benchmark::State& state)
{
    const u32 side = static_cast<u32>(state.range(0));
    // Side 31 gives 1,024 vertices and 1,922 triangles, side 99 gives 10,000 and 19,602; the bytes
    // are built before engineLoads runs.
    const std::string bytes = ms3dGrid(Grid(side, side));
    scene::CMS3DMeshFileLoader loader(setup().driver);
    engineLoads(state, loader, bytes, "bench.ms3d");
    state.counters["vertices"] = (side + 1) * (side + 1);
}
BENCHMARK(BM_MS3D_SharedVertices)->Arg(31)->Arg(99)->Unit(benchmark::kMillisecond);
} // namespace
