// Loads the input as a ".bsp" level and walks its three meshes, its shaders and its entities.
#include "IMeshBuffer.h"
#include "IQ3LevelMesh.h"

#include "MorphFuzz.h"
#include "SceneFuzz.h"

#include <cstdint>

using namespace irr;

namespace
{
// Stores go through a volatile, so the values read from the level are kept.
volatile f32 g_sink;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScene fuzz(data, size, "fuzz.bsp");
    scene::IAnimatedMesh* mesh = fuzz.manager->getMesh(fuzz.file);
    // Only a mesh reporting EAMT_BSP is used, which is what the static_cast below relies on.
    if (!mesh || mesh->getMeshType() != scene::EAMT_BSP)
        return 0;
    scene::IQ3LevelMesh* level = static_cast<scene::IQ3LevelMesh*>(mesh);
    // Asks for indices -1 through 3, five in all; any null result is skipped.
    for (s32 m = -1; m <= 3; ++m)
        if (scene::IMesh* part = level->getMesh(m))
            g_sink = touchIndexedVertices(part) + part->getBoundingBox().MinEdge.X;
    for (u32 id = 0; id < 4; ++id)
        if (const scene::quake3::SShader* shader = level->getShader(id))
            g_sink = static_cast<f32>(shader->name.size());
    const scene::quake3::tQ3EntityList& entities = level->getEntityList();
    // Each entity's VarGroup is dereferenced without a null check.
    for (u32 e = 0; e < entities.size(); ++e)
        g_sink = static_cast<f32>(entities[e].VarGroup->VariableGroup.size());
    return 0;
}
