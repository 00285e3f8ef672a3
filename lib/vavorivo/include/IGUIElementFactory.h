// Makes GUI elements by kind or by type name; GUI files recreate their elements through these.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class IGUIElementFactory : public virtual IReferenceCounted
{
public:
    //! A new element of the kind under parent (the root when null), or null for a kind it cannot make.
    virtual IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent = nullptr) = 0;

    //! The same by type name (exact comparison).
    virtual IGUIElement* addGUIElement(const c8* typeName, IGUIElement* parent = nullptr) = 0;

    virtual s32 getCreatableGUIElementTypeCount() const = 0;

    //! The kind at index, EGUI_ELEMENT_TYPE_ROOT outside the list.
    virtual EGUI_ELEMENT_TYPE getCreateableGUIElementType(s32 index) const = 0;

    //! The type name at index, null outside the list.
    virtual const c8* getCreateableGUIElementTypeName(s32 index) const = 0;

    //! The type name of a kind, null for a kind it cannot make.
    virtual const c8* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const = 0;

    ~IGUIElementFactory() override {}
};
} // namespace gui
} // namespace irr
