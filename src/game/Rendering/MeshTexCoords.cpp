/*
 * Reaches the vertex streams of a buffer, whatever its layout, and scrolls texture coordinates in
 * place. Writes go through the buffer's own record or a record describing its interleaved
 * vertices. The buffer is then marked dirty so the change is uploaded.
 */
#include "Rendering/MeshTexCoords.h"

#include "IMeshBuffer.h"

irr::video::S3DVertexComponentArrays* VertexStreamsOf(irr::scene::IMeshBuffer* buffer,
                                                      irr::video::S3DVertexComponentArrays& interleaved)
{
    // A component-array buffer's own record is returned, so changes reach it. Other buffers are
    // described in the caller's local record.
    if (buffer->getVertexType() == irr::video::EVT_COMPONENT_ARRAYS)
        return static_cast<irr::video::S3DVertexComponentArrays*>(buffer->getVertices());
    interleaved.assign(buffer->getVertices(), buffer->getVertexType());
    return &interleaved;
}

void ScrollTexCoords(irr::scene::IMeshBuffer* buffer, float du, float dv)
{
    if (!buffer)
        return;
    irr::video::S3DVertexComponentArrays interleaved;
    irr::video::S3DVertexComponentArrays* arrays = VertexStreamsOf(buffer, interleaved);
    irr::video::S3DVertexComponentArrays::SAccessorEx<irr::core::vector2d, float> uv;
    // A zero result gives a float accessor, and each coordinate is written through it.
    if (arrays->getTexCoordAccessor(0, uv) == 0)
    {
        const irr::u32 count = buffer->getVertexCount();
        for (irr::u32 i = 0; i < count; ++i)
        {
            uv[i].X += du;
            uv[i].Y += dv;
        }
    }
    else if (arrays != &interleaved && arrays->TexCoord[0].Data)
    {
        // Stored quantised: every coordinate reads offset + scale * stored, so the offset moves.
        arrays->TexCoord[0].Offset.X += du;
        arrays->TexCoord[0].Offset.Y += dv;
    }
    // Marked dirty even when no coordinates changed.
    buffer->setDirty(irr::scene::EBT_VERTEX);
}
