// The element factory of the built-in kinds: it makes each through the environment's maker with
// fixed default arguments, for GUI files and for callers that know only a type name.
#pragma once

#include "IGUIElementFactory.h"

namespace irr
{
namespace gui
{
class IGUIEnvironment;

class CDefaultGUIElementFactory : public IGUIElementFactory
{
public:
    //! The environment is not kept alive by the factory.
    explicit CDefaultGUIElementFactory(IGUIEnvironment* environment) : m_environment(environment) {}

    IGUIElement* addGUIElement(EGUI_ELEMENT_TYPE type, IGUIElement* parent = nullptr) override;
    IGUIElement* addGUIElement(const c8* typeName, IGUIElement* parent = nullptr) override;
    s32 getCreatableGUIElementTypeCount() const override { return EGUI_ELEMENT_TYPE_COUNT; }
    EGUI_ELEMENT_TYPE getCreateableGUIElementType(s32 index) const override;
    const c8* getCreateableGUIElementTypeName(s32 index) const override;
    const c8* getCreateableGUIElementTypeName(EGUI_ELEMENT_TYPE type) const override;

private:
    IGUIEnvironment* m_environment;
};
} // namespace gui
} // namespace irr
