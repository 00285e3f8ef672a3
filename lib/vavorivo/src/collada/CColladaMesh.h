// The static mesh of a binary scene: one view buffer per buffer record of a geometry's mesh, in
// record order. Nothing of the image is copied; the database copy keeps the image loaded.
#pragma once

#include "collada/CColladaMeshBuffer.h"
#include "collada/IColladaMesh.h"

namespace irr
{
namespace scene
{

class CColladaMesh : public IColladaMesh
{
public:
    //! A buffer record that fails its checks leaves a null slot, so that buffer numbers keep
    //! matching the material bindings.
    CColladaMesh(const collada::CColladaDatabase& database, collada::SGeometry& geometry);
    ~CColladaMesh() override;

    u32 getMeshBufferCount() const override { return m_buffers.size(); }
    //! Null for a number beyond the count or a dropped buffer.
    IMeshBuffer* getMeshBuffer(u32 i) const override { return i < m_buffers.size() ? m_buffers[i] : nullptr; }
    using IColladaMesh::getMeshBuffer;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    void setBoundingBox(const core::aabbox3df& box) override { m_box = box; }
    s32 getType() const override { return 0; }

    collada::SGeometry& getGeometry() const { return m_geometry; }

private:
    collada::SGeometry& m_geometry;
    core::aabbox3df m_box;
    core::array<CColladaMeshBuffer*> m_buffers;
};

} // namespace scene
} // namespace irr
