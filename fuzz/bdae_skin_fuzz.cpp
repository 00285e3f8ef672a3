// Loads the input as a binary scene file by copy, processes it as after a load and builds its
// scene with the default factory: skinned, morphing and modular skinned meshes over damaged
// controllers, particle systems, forces and billboards. Then animates the scene and computes every
// deformed buffer into storage of its own, as the driver would hand it out, so the sanitizers see
// any read or write outside the image or the storage.
#include "BdaeSceneFuzz.h"
#include "S3DVertexComponentArrays.h"
#include "collada/CColladaModularSkinnedMesh.h"
#include "collada/CColladaMorphingMesh.h"
#include "collada/CColladaMeshSceneNode.h"
#include "collada/CMeshBufferProxy.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace irr;
using namespace irr::collada;

namespace
{
struct SVertex
{
    core::vector3df Position;
    core::vector3df Normal;
};

//! Points the buffer's position and normal streams at fresh storage for its vertex range, lets
//! `compute` fill it, and reads it back.
template <class Compute> u32 computeInto(scene::IMeshBuffer* buffer, Compute compute)
{
    if (!buffer || buffer->getVertexType() != video::EVT_COMPONENT_ARRAYS)
        return 0;
    auto& arrays = *static_cast<video::S3DVertexComponentArrays*>(buffer->getVertices());
    const u32 end = buffer->getVertexIndexEnd();
    std::vector<SVertex> storage(end + 1);
    const video::S3DVertexComponentArrays saved = arrays;
    arrays.Position.Data = &storage[0].Position;
    arrays.Position.Stride = sizeof(SVertex);
    arrays.Normal.Data = &storage[0].Normal;
    arrays.Normal.Stride = sizeof(SVertex);
    compute();
    arrays.Position = saved.Position;
    arrays.Normal = saved.Normal;
    u32 sum = 0;
    for (const SVertex& v : storage)
        sum += u32(std::isfinite(v.Position.X)) + u32(std::isfinite(v.Normal.Z));
    return sum;
}

u32 deform(scene::IColladaMesh* mesh)
{
    u32 sum = 0;
    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
    {
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
        if (auto* skinned = dynamic_cast<scene::IColladaSkinnedMesh*>(mesh))
            sum += computeInto(buffer, [&] { skinned->skin(i); });
        else if (auto* morphing = dynamic_cast<CColladaMorphingMesh*>(mesh))
            sum += computeInto(buffer, [&] { morphing->morph(i); });
        const u16* indices = buffer ? static_cast<const u16*>(buffer->getIndices()) : nullptr;
        for (u32 k = 0; indices && k < buffer->getIndexCount(); ++k)
            sum += indices[k];
    }
    const core::aabbox3df& box = mesh->getBoundingBox();
    return sum + u32(box.MinEdge.X <= box.MaxEdge.X);
}

u32 walk(scene::ISceneNode* node)
{
    u32 sum = 0;
    if (auto* meshNode = dynamic_cast<scene::CColladaMeshSceneNode*>(node))
    {
        auto* mesh = static_cast<scene::IColladaMesh*>(meshNode->getMesh());
        sum += deform(mesh);
        // Every module choice of a modular skin rebuilds its merged buffers.
        if (auto* modular = dynamic_cast<scene::CColladaModularSkinnedMesh*>(mesh))
            for (s32 c = 0; c < modular->getCategoryCount(); ++c)
                for (s32 m = -1; m < modular->getCategoryModuleCount(c) && m < 4; ++m)
                {
                    modular->setCategoryModule(c, m);
                    sum += deform(modular);
                }
    }
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        sum += node->getMaterial(i).MaterialType;
    for (scene::ISceneNode* child : node->getChildren())
        sum += walk(child);
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    withBdaeScene(data, size,
                  [](scene::ISceneNode* scene)
                  {
                      scene->OnAnimate(0);
                      scene->updateAbsolutePosition(true);
                      volatile u32 sum = walk(scene);
                      (void)sum;
                  });
    return 0;
}
