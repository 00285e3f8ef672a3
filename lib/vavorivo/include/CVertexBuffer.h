// The vertex buffer object: a list of one vertex kind behind an interface that does not depend on
// the kind, plus the driver's mapping hint and change counter.
#pragma once

#include "CBufferObject.h"
#include "CoreArray.h"
#include "IVertexBuffer.h"

namespace irr
{
namespace scene
{

//! The element storage of one vertex kind; owned by its buffer (CVertexBuffer::IVertexList).
class IVertexListBase
{
public:
    virtual ~IVertexListBase() {}
    virtual u32 stride() const = 0;
    virtual u32 size() const = 0;
    virtual void push_back(const video::S3DVertex& element) = 0;
    virtual video::S3DVertex& operator[](const u32 index) const = 0;
    virtual video::S3DVertex& getLast() = 0;
    virtual void set_used(u32 usedNow) = 0;
    virtual void reallocate(u32 new_size) = 0;
    virtual u32 allocated_size() const = 0;
    virtual video::S3DVertex* pointer() = 0;
    virtual video::E_VERTEX_TYPE getType() const = 0;
};

class CVertexBuffer : public CBufferObject<IVertexBuffer, IVertexListBase>
{
public:
    typedef IVertexListBase IVertexList;

    template <class T> class CSpecificVertexList : public IVertexList
    {
    public:
        u32 stride() const override { return sizeof(T); }
        u32 size() const override { return Vertices.size(); }
        //! The reference must designate a whole vertex of kind T.
        void push_back(const video::S3DVertex& element) override { Vertices.push_back(static_cast<const T&>(element)); }
        video::S3DVertex& operator[](const u32 index) const override { return const_cast<T&>(Vertices[index]); }
        video::S3DVertex& getLast() override { return Vertices.getLast(); }
        void set_used(u32 usedNow) override { Vertices.set_used(usedNow); }
        void reallocate(u32 new_size) override { Vertices.reallocate(new_size); }
        u32 allocated_size() const override { return Vertices.allocated_size(); }
        video::S3DVertex* pointer() override { return Vertices.pointer(); }
        video::E_VERTEX_TYPE getType() const override { return T().getType(); }

        //! Appends a vertex made from another list's element: the whole record when the kinds
        //! agree, else its standard part with the kind's further fields at zero.
        void appendConverted(const IVertexList& from, u32 index)
        {
            const video::S3DVertex& v = from[index];
            if (from.getType() == getType())
                Vertices.push_back(static_cast<const T&>(v));
            else
                Vertices.push_back(T(v));
        }

        core::array<T> Vertices;
    };

    explicit CVertexBuffer(video::E_VERTEX_TYPE vertexType) { setType(vertexType); }

    //! Rebuilds the list as the given kind (0, 1 or 2), also when it is the current one; the hint
    //! and the change counter stay.
    void setType(video::E_VERTEX_TYPE vertexType) override
    {
        switch (vertexType)
        {
        case video::EVT_STANDARD:
            install<CSpecificVertexList<video::S3DVertex>>();
            break;
        case video::EVT_2TCOORDS:
            install<CSpecificVertexList<video::S3DVertex2TCoords>>();
            break;
        case video::EVT_TANGENTS:
            install<CSpecificVertexList<video::S3DVertexTangents>>();
            break;
        default:
            IRR_ASSERT(!"vertex buffers hold vertex kinds 0, 1 or 2");
        }
    }

    video::E_VERTEX_TYPE getType() const override { return m_list->getType(); }
    void push_back(const video::S3DVertex& element) override { m_list->push_back(element); }
    video::S3DVertex& operator[](const u32 index) const override { return (*m_list)[index]; }
    video::S3DVertex& getLast() override { return m_list->getLast(); }
    video::S3DVertex* pointer() override { return m_list->pointer(); }
};

} // namespace scene
} // namespace irr
