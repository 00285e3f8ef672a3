// A mesh that yields a mesh per frame.
#pragma once

#include "IMesh.h"

namespace irr
{
namespace scene
{

//! The kinds of animated mesh the loaders produce.
enum E_ANIMATED_MESH_TYPE : s32
{
    EAMT_UNKNOWN = 0,
    EAMT_MD2 = 1,
    EAMT_MD3 = 2,
    EAMT_OBJ = 3,
    //! Quake 3 level.
    EAMT_BSP = 4,
    EAMT_3DS = 5,
    EAMT_LMTS = 7,
    EAMT_CSM = 8,
    EAMT_OCT = 9,
    EAMT_SKINNED = 10
};

class IAnimatedMesh : public IMesh
{
public:
    virtual ~IAnimatedMesh() {}

    virtual u32 getFrameCount() const = 0;

    //! The mesh of a frame; callers that want the plain mesh pass (0, 255, -1, -1).
    virtual IMesh* getMesh(s32 frame, s32 detailLevel = 255, s32 startFrameLoop = -1, s32 endFrameLoop = -1) = 0;

    virtual E_ANIMATED_MESH_TYPE getMeshType() const { return EAMT_UNKNOWN; }

    //! A copy of the animated mesh's own user property text.
    core::stringc getUserProperty() const override { return UserProperty; }

protected:
    //! Empty until a loader sets it.
    core::stringc UserProperty;
};

} // namespace scene
} // namespace irr
