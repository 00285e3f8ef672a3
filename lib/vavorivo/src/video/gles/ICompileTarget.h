// What receives the batches the GL driver gathers in compile mode (beginCompile ... endCompile)
// instead of drawing them. Batch ids and draw handles are the target's own numbers.
#pragma once

#include "BaseTypes.h"

namespace irr
{
namespace scene
{
class CBatchBuffer;
class IMeshBuffer;
} // namespace scene

namespace video
{

class ICompileTarget
{
public:
    virtual ~ICompileTarget() {}

    //! Opens a batch; its id.
    virtual s32 newBatch() = 0;
    //! A draw of the batch: batch vertices [firstVertex, endVertex) and indices [firstIndex,
    //! endIndex). Returns the handle the draw is known by.
    virtual u32 addDraw(s32 batchId, u32 firstVertex, u32 endVertex, u32 firstIndex, u32 endIndex) = 0;
    //! The batch's vertices and indices, a copy for the target: it grabs it to keep it.
    virtual void takeBatch(s32 batchId, scene::CBatchBuffer* batch) = 0;
    //! The mesh buffer a taken batch became; its vertices are component arrays. Null when unknown.
    virtual scene::IMeshBuffer* getBatch(s32 batchId) = 0;
    //! Whether the batch gathered so far is to be handed over with takeBatch.
    virtual bool wantsBatch(s32 batchId) = 0;
    //! The first batch vertex of a draw, and a second value of the target's own.
    virtual void getDrawRange(s32 batchId, u32 drawHandle, u16& firstVertex, u16& second) = 0;
    //! The mesh buffer whose drawMeshBuffer made the draw.
    virtual void meshBufferDrawn(s32 batchId, u32 drawHandle, const scene::IMeshBuffer* meshBuffer) = 0;
};

} // namespace video
} // namespace irr
