// Loads the input as an ".md2" file and blends frames across its loops and past its ends.
#include "IAnimatedMeshMD2.h"

#include "MorphFuzz.h"
#include "SceneFuzz.h"

#include <cstdint>

using namespace irr;

namespace
{
// Storing each blended result in a volatile keeps the compiler from dropping the vertex reads as
// unused work.
volatile f32 g_sink;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScene fuzz(data, size, "fuzz.md2");
    scene::IAnimatedMesh* mesh = fuzz.manager->getMesh(fuzz.file);
    if (!mesh || mesh->getMeshType() != scene::EAMT_MD2)
        return 0;
    scene::IAnimatedMeshMD2* md2 = static_cast<scene::IAnimatedMeshMD2*>(mesh);
    const u32 count = mesh->getFrameCount();
    for (s32 a = -1; a <= md2->getAnimationCount(); ++a)
    {
        // For a = -1 and a = getAnimationCount() no name is expected, so begin and end stay -1 and
        // getMesh is also asked to blend with a loop outside the file.
        s32 begin = -1, end = -1, fps = 0;
        if (const c8* name = md2->getAnimationName(a))
            md2->getFrameLoop(name, begin, end, fps);
        // The frames probe the loop ends, one and two past them, the frame count itself, three
        // past it and -7; for example, with count 10 and a loop of 0 to 5 the frames are 0, 5, 1,
        // 7, 10, 13 and -7.
        for (s32 frame : {begin, end, begin + 1, end + 2, static_cast<s32>(count), static_cast<s32>(count + 3), -7})
            g_sink = touchIndexedVertices(mesh->getMesh(frame, 255, begin, end));
    }
    return 0;
}
