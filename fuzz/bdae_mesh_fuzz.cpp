// Loads the input as a binary scene file by copy, processes it as after a load and builds its
// scene with the default factory: real static meshes over the image, their materials and mesh
// nodes. Then reads every index and every vertex element each kept buffer offers the driver, so
// the sanitizers see any view that reaches outside the image.
#include "BdaeSceneFuzz.h"
#include "S3DVertexComponentArrays.h"
#include "collada/CColladaMeshSceneNode.h"

#include <cstdint>
#include <cstring>

using namespace irr;
using namespace irr::collada;

namespace
{
u32 scalarBytes(s32 type)
{
    return type == video::EVCT_FLOAT ? 4 : type == video::EVCT_SHORT || type == video::EVCT_USHORT ? 2 : 1;
}

u32 touch(const video::S3DVertexComponentArrays::SComponent& stream, u32 scalars, u32 vertices)
{
    u32 sum = 0;
    const u8* data = static_cast<const u8*>(stream.Data);
    for (u32 v = 0; data && v < vertices; ++v)
        for (u32 b = 0; b < scalars * scalarBytes(stream.Type); ++b)
            sum += data[size_t(v) * stream.Stride + b];
    return sum;
}

u32 walk(scene::ISceneNode* node)
{
    u32 sum = 0;
    if (auto* meshNode = dynamic_cast<scene::CColladaMeshSceneNode*>(node))
    {
        meshNode->onMaterialChanged();
        for (u32 i = 0; i < meshNode->getMaterialCount(); ++i)
        {
            sum += meshNode->getMaterial(i).MaterialType;
            const scene::IMeshBuffer* buffer = meshNode->getMeshBuffer(i);
            if (!buffer)
                continue;
            const u16* indices = static_cast<const u16*>(buffer->getIndices());
            for (u32 k = 0; k < buffer->getIndexCount(); ++k)
                sum += indices[k];
            const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
            const u32 count = buffer->getVertexCount();
            sum += touch(arrays->Position, 3, count) + touch(arrays->Normal, 3, count) +
                   touch(arrays->Color0, 4, count) + touch(arrays->TexCoord[0], 2, count) +
                   touch(arrays->TexCoord[1], 2, count);
            sum += u32(buffer->getBoundingBox().MinEdge.X != 0.f);
        }
    }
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
                      volatile u32 sum = walk(scene);
                      (void)sum;
                  });
    return 0;
}
