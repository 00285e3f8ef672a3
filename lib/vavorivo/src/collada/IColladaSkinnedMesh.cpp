/*
 * Returns a proxy buffer's processing block to the driver and clears the prepared flag so it is
 * prepared again; other buffers are left alone.
 */
#include "collada/IColladaSkinnedMesh.h"

#include "collada/ProxyProcessBuffers.h"

namespace irr
{
namespace scene
{

void IColladaSkinnedMesh::releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
{
    auto* proxy = dynamic_cast<collada::CMeshBufferProxy*>(getMeshBuffer(buffer));
    if (!proxy)
        return;
    collada::releaseProcessBuffer(driver, *proxy);
    m_prepared = false;
}

} // namespace scene
} // namespace irr
