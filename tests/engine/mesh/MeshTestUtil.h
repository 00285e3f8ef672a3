// Small builders and checks shared by the mesh tests.
#pragma once

#include "IDriverBinding.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace mesh_test
{
using irr::u16;
using irr::u32;
using irr::core::vector2df;
using irr::core::vector3df;

//! A vertex of kind T at a position, with everything else at its default.
template <class T> T vertexAt(const vector3df& pos)
{
    T v;
    v.Pos = pos;
    return v;
}

//! A new buffer of kind T holding the positions and the indices (one reference for the caller).
template <class T>
irr::scene::CMeshBuffer<T>* makeBuffer(std::initializer_list<vector3df> positions, std::initializer_list<u16> indices)
{
    irr::scene::CMeshBuffer<T>* b = new (irr::MemHint(0)) irr::scene::CMeshBuffer<T>;
    for (const vector3df& p : positions)
        b->Vertices.push_back(vertexAt<T>(p));
    for (u16 i : indices)
        b->Indices.push_back(i);
    b->recalculateBoundingBox();
    return b;
}

//! A new mesh that owns the given buffers (the creation references are handed over).
inline irr::scene::SMesh* makeMesh(std::initializer_list<irr::scene::IMeshBuffer*> buffers)
{
    irr::scene::SMesh* m = new (irr::MemHint(0)) irr::scene::SMesh;
    for (irr::scene::IMeshBuffer* b : buffers)
    {
        m->addMeshBuffer(b);
        b->drop();
    }
    m->recalculateBoundingBox();
    return m;
}

//! The buffer's 16-bit indices.
inline std::vector<u16> indicesOf(const irr::scene::IMeshBuffer* b)
{
    const u16* p = static_cast<const u16*>(b->getIndices());
    return std::vector<u16>(p, p + b->getIndexCount());
}

//! setDirty and setHardwareMappingHint by buffer type, each on a fresh buffer from make(): type 0
//! changes nothing, 1 the vertex side, 2 the index side, 3 both.
template <class Make> void checkDirtyAndHintsByBufferType(Make make)
{
    using namespace irr::scene;
    struct Case
    {
        E_BUFFER_TYPE type;
        u32 vertexId, indexId;
        E_HARDWARE_MAPPING vertexHint, indexHint;
    };
    const Case cases[] = {
        {EBT_NONE, 1, 1, EHM_NEVER, EHM_NEVER},
        {EBT_VERTEX, 2, 1, EHM_STATIC, EHM_NEVER},
        {EBT_INDEX, 1, 2, EHM_NEVER, EHM_STATIC},
        {EBT_VERTEX_AND_INDEX, 2, 2, EHM_STATIC, EHM_STATIC},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        IMeshBuffer* b = make();
        b->setDirty(c.type);
        b->setHardwareMappingHint(EHM_STATIC, c.type);
        EXPECT_EQ(b->getChangedID_Vertex(), c.vertexId);
        EXPECT_EQ(b->getChangedID_Index(), c.indexId);
        EXPECT_EQ(b->getHardwareMappingHint_Vertex(), c.vertexHint);
        EXPECT_EQ(b->getHardwareMappingHint_Index(), c.indexHint);
        b->drop();
    }
}

//! A driver binding that counts the notifications it gets and its destruction.
class CountingBinding : public irr::video::IDriverBinding
{
public:
    CountingBinding(int& onDeleteCalls, int& destroyed) : m_onDeleteCalls(onDeleteCalls), m_destroyed(destroyed) {}
    ~CountingBinding() override { ++m_destroyed; }
    irr::video::E_DRIVER_TYPE getDriverType() const override { return irr::video::EDT_NULL; }
    void onDelete() override { ++m_onDeleteCalls; }

private:
    int& m_onDeleteCalls;
    int& m_destroyed;
};

} // namespace mesh_test

#define EXPECT_VEC3_NEAR(actual, ex, ey, ez, tol)                                                                      \
    do                                                                                                                 \
    {                                                                                                                  \
        const irr::core::vector3df a_ = (actual);                                                                      \
        EXPECT_NEAR(a_.X, (ex), (tol));                                                                                \
        EXPECT_NEAR(a_.Y, (ey), (tol));                                                                                \
        EXPECT_NEAR(a_.Z, (ez), (tol));                                                                                \
    } while (0)

#define EXPECT_BOX_EQ(box, x0, y0, z0, x1, y1, z1)                                                                     \
    do                                                                                                                 \
    {                                                                                                                  \
        EXPECT_VEC3_NEAR((box).MinEdge, x0, y0, z0, 0.f);                                                              \
        EXPECT_VEC3_NEAR((box).MaxEdge, x1, y1, z1, 0.f);                                                              \
    } while (0)
