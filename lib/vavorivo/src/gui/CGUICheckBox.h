// The check box of the GUI.
#pragma once

#include "IGUICheckBox.h"

namespace irr
{
namespace gui
{
class CGUICheckBox : public IGUICheckBox
{
public:
    CGUICheckBox(bool checked, IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                 const core::rect<s32>& rectangle);

    void setChecked(bool checked) override { m_checked = checked; }
    bool isChecked() const override { return m_checked; }

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    //! Flips the state and tells the parent; a check box without parent does not toggle.
    void toggle();

    bool m_pressed;
    bool m_checked;
    u32 m_checkTime;
};
} // namespace gui
} // namespace irr
