// An invisible element over its whole parent that keeps the focus among its children and makes
// them blink when the user clicks beside them.
#pragma once

#include "IGUIElement.h"

namespace irr
{
namespace gui
{
class CGUIModalScreen : public IGUIElement
{
public:
    //! Covers the parent, which must be given.
    CGUIModalScreen(IGUIEnvironment* environment, IGUIElement* parent, s32 id);

    bool OnEvent(const SEvent& event) override;
    void draw() override;
    //! Gives the new child the focus.
    void addChild(IGUIElement* child) override;
    //! Removes the screen itself once its last child has gone.
    void removeChild(IGUIElement* child) override;

    //! A modal screen has no attributes of its own and none of the base's.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    //! True when the element is this screen or lies below it.
    bool holds(const IGUIElement* element) const;

    u32 m_mouseDownTime;
};
} // namespace gui
} // namespace irr
