// The mesh interface every mesh kind of the binary scene module implements: the engine mesh, the
// database it came from, and one material record binding per mesh buffer.
#pragma once

#include "CoreArray.h"
#include "IMesh.h"
#include "collada/IObject.h"

namespace irr
{
namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{

class IColladaMesh : public IMesh, public collada::IObject
{
public:
    //! When a buffer is asked to get ready: while its node registers, or while it draws.
    enum E_PREPARE_BUFFER_STEP
    {
        EPBS_REGISTER = 0,
        EPBS_DRAW = 1
    };

    explicit IColladaMesh(const collada::CColladaDatabase& database, const c8* id = "")
        : collada::IObject(database, id), m_prepared(false)
    {
    }

    //! No mesh kind looks its buffers up by material or takes a box or flag from outside.
    IMeshBuffer* getMeshBuffer(const video::SMaterial& /*material*/) const override { return nullptr; }
    using IMesh::getMeshBuffer;
    void setBoundingBox(const core::aabbox3df& /*box*/) override {}
    void setMaterialFlag(video::E_MATERIAL_FLAG /*flag*/, bool /*value*/) override {}

    //! 0 static, 1 morphing, 2 skinned, 3 modular skinned.
    virtual s32 getType() const = 0;
    virtual void onAnimate(u32 /*timeMs*/) {}
    //! Process-buffer bits: 16 the buffer draws unchanged.
    virtual u32 onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP /*step*/, video::IVideoDriver* /*driver*/,
                                            u32 /*buffer*/)
    {
        return 16;
    }
    virtual void releaseProcessBuffer(video::IVideoDriver* /*driver*/, u32 /*buffer*/) {}

    //! Binds the material record to buffer `buffer`; a number at or beyond the buffer count is
    //! ignored (false).
    bool setMaterialBinding(u32 buffer, collada::SMaterial* material)
    {
        if (buffer >= getMeshBufferCount())
            return false;
        while (m_materialBindings.size() <= buffer)
            m_materialBindings.push_back(nullptr);
        m_materialBindings[buffer] = material;
        return true;
    }
    //! The record bound to the buffer, or null.
    collada::SMaterial* getMaterialBinding(u32 buffer) const
    {
        return buffer < m_materialBindings.size() ? m_materialBindings[buffer] : nullptr;
    }
    //! True while the mesh has computed a buffer's vertices for drawing (its nodes then do not ask
    //! it to prepare again); the static mesh never sets it.
    bool isPrepared() const { return m_prepared; }

protected:
    core::array<collada::SMaterial*> m_materialBindings;
    bool m_prepared;
};

} // namespace scene
} // namespace irr
