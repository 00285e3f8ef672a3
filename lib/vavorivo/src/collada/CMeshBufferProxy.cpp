/*
 * Copies the proxied buffer's component arrays when it has that vertex type, so the proxy starts
 * on the same streams until its owner redirects them.
 */
#include "collada/CMeshBufferProxy.h"

namespace irr
{
namespace collada
{

CMeshBufferProxy::CMeshBufferProxy(scene::IMeshBuffer* buffer, const core::aabbox3df* box)
    : m_buffer(buffer), m_box(box)
{
    if (buffer->getVertexType() == video::EVT_COMPONENT_ARRAYS)
        m_arrays = *static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
}

} // namespace collada
} // namespace irr
