// Animated meshes that carry named tags per frame: positions and rotations other models hang on.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "IAnimatedMesh.h"
#include "IReferenceCounted.h"
#include "Quaternion.h"

namespace irr
{
namespace scene
{
//! The file header, field by field as stored.
struct SMD3Header
{
    c8 Magic[4] = {};
    s32 Version = 0;
    c8 Name[64] = {};
    s32 Flags = 0;
    s32 FrameCount = 0;
    s32 TagCount = 0;
    s32 SurfaceCount = 0;
    s32 SkinCount = 0;
    s32 FramesOffset = 0;
    s32 TagsOffset = 0;
    s32 SurfacesOffset = 0;
    s32 EndOffset = 0;
};

//! A surface header, field by field as stored; offsets count from the surface's start.
struct SMD3SurfaceHeader
{
    c8 Magic[4] = {};
    c8 Name[64] = {};
    s32 Flags = 0;
    s32 FrameCount = 0;
    s32 ShaderCount = 0;
    s32 VertexCount = 0;
    s32 TriangleCount = 0;
    s32 TrianglesOffset = 0;
    s32 ShadersOffset = 0;
    s32 TexCoordsOffset = 0;
    s32 VerticesOffset = 0;
    s32 EndOffset = 0;
};

//! A packed vertex: position in 1/64 units and the normal's two angles.
struct SMD3Vertex
{
    s16 Position[3];
    u8 Normal[2];
};

struct SMD3TexCoord
{
    f32 U;
    f32 V;
};

//! One surface as read; the arrays hold what the file has room for.
struct SMD3MeshBuffer : public IReferenceCounted
{
    SMD3SurfaceHeader Header;
    core::array<core::stringc> Shader;
    //! Three vertex indices per triangle.
    core::array<s32> Indices;
    //! Frame-major: the vertices of frame f start at f * Tex.size().
    core::array<SMD3Vertex> Vertices;
    //! One per vertex.
    core::array<SMD3TexCoord> Tex;
};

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

//! The file as read.
struct SMD3Mesh : public IReferenceCounted
{
    ~SMD3Mesh() override
    {
        for (u32 i = 0; i < Buffer.size(); ++i)
            Buffer[i]->drop();
    }

    SMD3Header MD3Header;
    core::stringc Name;
    //! One per surface, each holding a reference.
    core::array<SMD3MeshBuffer*> Buffer;
    //! Frame-major: tag t of frame f at f * (tags per frame) + t.
    SMD3QuaterionTagList TagList;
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
