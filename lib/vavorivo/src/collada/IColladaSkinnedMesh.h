// The interface of the meshes whose vertices follow a skeleton (the skinned and the modular skinned
// mesh): a skinning switch, and skinning one buffer into the vertices the driver handed out.
#pragma once

#include "collada/IColladaMesh.h"

namespace irr
{
namespace scene
{

class IColladaSkinnedMesh : public IColladaMesh
{
public:
    explicit IColladaSkinnedMesh(const collada::CColladaDatabase& database, const c8* id = "")
        : IColladaMesh(database, id), m_skinningEnabled(true)
    {
    }

    //! Computes buffer i's skinned vertices into its current position and normal streams.
    virtual void skin(u32 buffer) = 0;
    virtual void setIsSkinningEnabled(bool on) { m_skinningEnabled = on; }
    bool isSkinningEnabled() const { return m_skinningEnabled; }

    //! Gives buffer i's position block back to the driver (only one the driver handed out) and
    //! forgets the buffer's position and normal streams.
    void releaseProcessBuffer(video::IVideoDriver* driver, u32 buffer) override;

protected:
    bool m_skinningEnabled;
};

} // namespace scene
} // namespace irr
