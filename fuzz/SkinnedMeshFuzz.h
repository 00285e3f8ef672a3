// Loads the input as a skinned model of the given name through a scene manager over the null
// driver, touches every vertex each index names, and animates the mesh at a few frames so that
// every weight and key is used.
#pragma once

#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"

#include "SceneFuzz.h"

#include <cstdint>

namespace skinned_fuzz
{
inline volatile irr::f32 sink;
}

inline int fuzzSkinnedModel(const uint8_t* data, size_t size, const char* fileName)
{
    FuzzScene fuzz(data, size, fileName);
    irr::scene::IAnimatedMesh* mesh = fuzz.manager->getMesh(fuzz.file);
    if (!mesh)
        return 0;
    const irr::u32 frames = mesh->getFrameCount();
    for (irr::s32 frame : {0, static_cast<irr::s32>(frames / 2), static_cast<irr::s32>(frames)})
    {
        irr::scene::IMesh* posed = mesh->getMesh(frame);
        for (irr::u32 b = 0; posed && b < posed->getMeshBufferCount(); ++b)
        {
            const irr::scene::IMeshBuffer* buffer = posed->getMeshBuffer(b);
            const irr::u16* indices = static_cast<const irr::u16*>(buffer->getIndices());
            for (irr::u32 i = 0; i < buffer->getIndexCount(); ++i)
                skinned_fuzz::sink = buffer->getPosition(indices[i]).X;
        }
    }
    return 0;
}
