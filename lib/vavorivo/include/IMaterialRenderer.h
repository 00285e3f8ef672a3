// A material renderer turns a material's type into device state. The driver keeps one per
// material type; the type is the renderer's index in the driver's list.
#pragma once

#include "IReferenceCounted.h"
#include "S3DVertex.h"

namespace irr
{
namespace video
{

class IMaterialRendererServices;
class SMaterial;

class IMaterialRenderer : public virtual IReferenceCounted
{
public:
    //! Applies the material; lastMaterial is the one applied before, resetAllRenderstates asks for
    //! every state to be set again.
    virtual void onSetMaterial(const SMaterial& /*material*/, const SMaterial& /*lastMaterial*/,
                               bool /*resetAllRenderstates*/, IMaterialRendererServices* /*services*/)
    {
    }

    //! Called before each draw with this material in force; false skips the draw.
    virtual bool onRender(IMaterialRendererServices* /*services*/, E_VERTEX_TYPE /*vertexType*/) { return true; }

    //! Called when a material of another type replaces this one.
    virtual void onUnsetMaterial() {}

    //! True when the type draws in the transparent pass.
    virtual bool isTransparent() const { return false; }

    //! The vertex components the renderer's state reads (E_VERTEX_ATTRIBUTE bits).
    virtual u32 getVertexAttributeMask() const = 0;

    //! 0 when the renderer can be used on this device.
    virtual s32 getRenderCapability() const { return 0; }

    virtual ~IMaterialRenderer() {}
};

} // namespace video
} // namespace irr
