// The index buffer object: a list of 16-bit or 32-bit indices behind an interface that does not
// depend on the width, plus the driver's mapping hint and change counter.
#pragma once

#include "CBufferObject.h"
#include "CoreArray.h"
#include "IIndexBuffer.h"

namespace irr
{
namespace scene
{

//! The element storage of one index width; owned by its buffer (CIndexBuffer::IIndexList).
class IIndexListBase
{
public:
    virtual ~IIndexListBase() {}
    virtual u32 stride() const = 0;
    virtual u32 size() const = 0;
    virtual void push_back(const u32& element) = 0;
    virtual u32 operator[](u32 index) const = 0;
    virtual u32 getLast() = 0;
    virtual void setValue(u32 index, u32 value) = 0;
    virtual void set_used(u32 usedNow) = 0;
    virtual void reallocate(u32 new_size) = 0;
    virtual u32 allocated_size() const = 0;
    virtual void* pointer() = 0;
    virtual video::E_INDEX_TYPE getType() const = 0;
};

class CIndexBuffer : public CBufferObject<IIndexBuffer, IIndexListBase>
{
public:
    typedef IIndexListBase IIndexList;

    template <class T> class CSpecificIndexList : public IIndexList
    {
    public:
        u32 stride() const override { return sizeof(T); }
        u32 size() const override { return Indices.size(); }
        //! Stored modulo the width: a 16-bit list keeps the low 16 bits.
        void push_back(const u32& element) override { Indices.push_back(static_cast<T>(element)); }
        u32 operator[](u32 index) const override { return Indices[index]; }
        u32 getLast() override { return Indices.getLast(); }
        void setValue(u32 index, u32 value) override { Indices[index] = static_cast<T>(value); }
        void set_used(u32 usedNow) override { Indices.set_used(usedNow); }
        void reallocate(u32 new_size) override { Indices.reallocate(new_size); }
        u32 allocated_size() const override { return Indices.allocated_size(); }
        void* pointer() override { return Indices.pointer(); }
        video::E_INDEX_TYPE getType() const override { return sizeof(T) == 2 ? video::EIT_16BIT : video::EIT_32BIT; }

        //! Appends another list's value, widened to 32 bits and stored at this list's width.
        void appendConverted(const IIndexList& from, u32 index) { push_back(from[index]); }

        core::array<T> Indices;
    };

    explicit CIndexBuffer(video::E_INDEX_TYPE indexType) { setType(indexType); }

    //! Rebuilds the list with the given width (0: 16-bit, 1: 32-bit), also when it is the current
    //! one; the hint and the change counter stay.
    void setType(video::E_INDEX_TYPE indexType) override
    {
        switch (indexType)
        {
        case video::EIT_16BIT:
            install<CSpecificIndexList<u16>>();
            break;
        case video::EIT_32BIT:
            install<CSpecificIndexList<u32>>();
            break;
        default:
            IRR_ASSERT(!"index buffers hold 16-bit or 32-bit indices");
        }
    }

    video::E_INDEX_TYPE getType() const override { return m_list->getType(); }
    void push_back(const u32& element) override { m_list->push_back(element); }
    u32 operator[](u32 index) const override { return (*m_list)[index]; }
    u32 getLast() override { return m_list->getLast(); }
    void setValue(u32 index, u32 value) override { m_list->setValue(index, value); }
    void* pointer() override { return m_list->pointer(); }
};

} // namespace scene
} // namespace irr
