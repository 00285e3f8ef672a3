#include "collada/IColladaSkinnedMesh.h"

#include "IVideoDriver.h"
#include "collada/CMeshBufferProxy.h"

namespace irr
{
namespace scene
{

void IColladaSkinnedMesh::releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer)
{
    auto* proxy = dynamic_cast<collada::CMeshBufferProxy*>(getMeshBuffer(buffer));
    if (!proxy)
        return;
    video::S3DVertexComponentArrays& arrays = proxy->getArrays();
    // A null position was never handed out: the driver must not be given an address it derives from it.
    if (driver && arrays.Position.Data)
        driver->releaseProcessBuffer(video::EPBT_TEMPORARY, arrays.Position.Data, proxy->getVertexIndexStart(),
                                     arrays.Position.Stride);
    arrays.Position.Data = nullptr;
    arrays.Normal.Data = nullptr;
    m_prepared = false;
}

} // namespace scene
} // namespace irr
