// What the vertex and index buffer objects share: an owned element list behind an interface that
// does not depend on the element type, the driver's mapping hint and the change counter.
#pragma once

#include "EHardwareBufferFlags.h"
#include "MemHint.h"

namespace irr
{
namespace scene
{

//! Interface is the buffer interface implemented, List the list interface of its element lists.
template <class Interface, class List> class CBufferObject : public Interface
{
public:
    ~CBufferObject() override { delete m_list; }

    CBufferObject(const CBufferObject&) = delete;
    CBufferObject& operator=(const CBufferObject&) = delete;

    void* getData() override { return m_list->pointer(); }
    u32 stride() const override { return m_list->stride(); }
    u32 size() const override { return m_list->size(); }
    void set_used(u32 usedNow) override { m_list->set_used(usedNow); }
    void reallocate(u32 new_size) override { m_list->reallocate(new_size); }
    u32 allocated_size() const override { return m_list->allocated_size(); }

    E_HARDWARE_MAPPING getHardwareMappingHint() const override { return m_mappingHint; }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint) override { m_mappingHint = newMappingHint; }
    //! The only thing that moves the counter: neither element operations nor type changes do.
    void setDirty() override { ++m_changedId; }
    u32 getChangedID() const override { return m_changedId; }

protected:
    CBufferObject() : m_list(nullptr), m_mappingHint(EHM_NEVER), m_changedId(1) {}

    //! Replaces the list by a new one of class NewList holding the old elements, each converted by
    //! NewList::appendConverted, in order.
    template <class NewList> void install()
    {
        NewList* list = new (MemHint(0)) NewList;
        if (m_list)
        {
            list->reallocate(m_list->size());
            for (u32 i = 0; i < m_list->size(); ++i)
                list->appendConverted(*m_list, i);
            delete m_list;
        }
        m_list = list;
    }

    List* m_list;
    E_HARDWARE_MAPPING m_mappingHint;
    u32 m_changedId;
};

} // namespace scene
} // namespace irr
