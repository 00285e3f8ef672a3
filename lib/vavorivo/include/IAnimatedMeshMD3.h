// Animated meshes that carry named tags per frame: positions and rotations other models hang on.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IAnimatedMesh.h"
#include "Quaternion.h"

namespace irr
{
namespace scene
{
struct SMD3Mesh;

//! One tag at one frame.
struct SMD3TagTransform
{
    SMD3TagTransform() {}
    SMD3TagTransform(const core::stringc& name, const core::vector3df& position, const core::quaternion& rotation)
        : Name(name), Position(position), Rotation(rotation)
    {
    }

    core::stringc Name;
    core::vector3df Position;
    core::quaternion Rotation;
};

//! A list of tags, found by name.
struct SMD3QuaterionTagList : public virtual IReferenceCounted
{
    ~SMD3QuaterionTagList() override {}

    //! The first tag of that name, or null.
    SMD3TagTransform* get(const core::stringc& name)
    {
        for (u32 i = 0; i < Container.size(); ++i)
            if (Container[i].Name == name)
                return &Container[i];
        return nullptr;
    }

    u32 size() const { return Container.size(); }

    //! Grows with empty tags or shrinks to the count; the entries kept are unchanged.
    void set_used(u32 count) { Container.set_used(count); }

    SMD3TagTransform& operator[](u32 index) { return Container[index]; }
    const SMD3TagTransform& operator[](u32 index) const { return Container[index]; }

    void push_back(const SMD3TagTransform& tag) { Container.push_back(tag); }

    core::array<SMD3TagTransform> Container;
};

class IAnimatedMeshMD3 : public IAnimatedMesh
{
public:
    ~IAnimatedMeshMD3() override {}

    //! Steps between two stored frames (as a power of two) and how frames past the loop's end behave.
    virtual void setInterpolationShift(u32 shift, u32 loopMode) = 0;

    //! The tags of the pose for these arguments (those of getMesh), or null without a model.
    virtual SMD3QuaterionTagList* getTagList(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop) = 0;

    //! The model as read.
    virtual SMD3Mesh* getOriginalMesh() = 0;
};

} // namespace scene
} // namespace irr
