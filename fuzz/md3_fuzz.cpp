// Loads the input as an ".md3" file and builds poses and tags for several shifts, loop modes and
// frames outside the file.
#include "IAnimatedMeshMD3.h"

#include "MorphFuzz.h"
#include "SceneFuzz.h"

#include <cstdint>

using namespace irr;

namespace
{
volatile f32 g_sink;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScene fuzz(data, size, "fuzz.md3");
    scene::IAnimatedMesh* mesh = fuzz.manager->getMesh(fuzz.file);
    if (!mesh || mesh->getMeshType() != scene::EAMT_MD3)
        return 0;
    scene::IAnimatedMeshMD3* md3 = static_cast<scene::IAnimatedMeshMD3*>(mesh);
    for (u32 shift : {0u, 2u, 40u})
        for (u32 mode : {0u, 1u})
        {
            md3->setInterpolationShift(shift, mode);
            const u32 count = mesh->getFrameCount();
            for (s32 frame : {0, 1, static_cast<s32>(count - 1), static_cast<s32>(count + 5), -3, 0x7FFFFFFF})
            {
                g_sink = touchIndexedVertices(mesh->getMesh(frame, 255, 1, frame));
                scene::SMD3QuaterionTagList* tags = md3->getTagList(frame, 255, -1, -1);
                for (u32 t = 0; t < tags->size(); ++t)
                    g_sink = (*tags)[t].Position.X + (*tags)[t].Rotation.W;
            }
        }
    return 0;
}
