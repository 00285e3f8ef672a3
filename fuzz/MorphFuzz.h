// Shared by the morph-animated mesh fuzz targets: reads every vertex each index of a pose names.
#pragma once

#include "IMesh.h"
#include "IMeshBuffer.h"

inline irr::f32 touchIndexedVertices(const irr::scene::IMesh* mesh)
{
    irr::f32 sum = 0.f;
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const irr::u16* indices = static_cast<const irr::u16*>(buffer->getIndices());
        for (irr::u32 i = 0; i < buffer->getIndexCount(); ++i)
            sum += buffer->getPosition(indices[i]).X + buffer->getNormal(indices[i]).Y;
    }
    return sum;
}
