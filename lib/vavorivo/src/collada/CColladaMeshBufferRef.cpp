/*
 * Points a merged draw buffer at parts its creator owns. The material and the box are held by
 * address, while the component arrays and the vertex and index ranges are copied as given.
 * setReferences swaps all of them at once.
 */
#include "collada/CColladaMeshBufferRef.h"

namespace irr
{
namespace scene
{

// Keeps only the addresses of the material and the box, so both must outlive this buffer.
CColladaMeshBufferRef::CColladaMeshBufferRef(video::SMaterial& material, const video::S3DVertexComponentArrays& arrays,
                                             u32 firstVertex, u32 endVertex, u16* indices, u32 indexCount,
                                             const core::aabbox3df& box)
    : m_material(&material), m_arrays(arrays), m_firstVertex(firstVertex), m_endVertex(endVertex), m_indices(indices),
      m_indexCount(indexCount), m_box(&box)
{
}

void CColladaMeshBufferRef::setReferences(video::SMaterial& material, const video::S3DVertexComponentArrays& arrays,
                                          u32 firstVertex, u32 endVertex, u16* indices, u32 indexCount,
                                          const core::aabbox3df& box)
{
    m_material = &material;
    m_arrays = arrays;
    m_firstVertex = firstVertex;
    m_endVertex = endVertex;
    m_indices = indices;
    m_indexCount = indexCount;
    m_box = &box;
    // Only a change of references marks vertex and index data dirty; the constructor leaves the
    // change state as it starts.
    m_state.setDirty(EBT_VERTEX_AND_INDEX);
}

} // namespace scene
} // namespace irr
