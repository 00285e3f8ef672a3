// Loads the input as a static model of the given name through a scene manager over the null
// driver and touches every vertex each index names.
#pragma once

#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"

#include "SceneFuzz.h"

#include <cstdint>

namespace static_fuzz
{
inline volatile irr::f32 sink;

inline void touchIndices(irr::scene::IAnimatedMesh* mesh)
{
    irr::scene::IMesh* frame = mesh->getMesh(0);
    for (irr::u32 b = 0; frame && b < frame->getMeshBufferCount(); ++b)
    {
        const irr::scene::IMeshBuffer* buffer = frame->getMeshBuffer(b);
        const irr::u16* indices = static_cast<const irr::u16*>(buffer->getIndices());
        for (irr::u32 i = 0; i < buffer->getIndexCount(); ++i)
            sink = buffer->getPosition(indices[i]).X;
    }
}
} // namespace static_fuzz

inline int fuzzStaticModel(const uint8_t* data, size_t size, const char* fileName)
{
    FuzzScene fuzz(data, size, fileName);
    if (irr::scene::IAnimatedMesh* mesh = fuzz.manager->getMesh(fuzz.file))
        static_fuzz::touchIndices(mesh);
    return 0;
}
