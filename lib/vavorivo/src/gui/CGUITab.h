// One page of a tab control.
#pragma once

#include "IGUITab.h"

namespace irr
{
namespace gui
{
class CGUITab : public IGUITab
{
public:
    CGUITab(s32 number, IGUIEnvironment* environment, IGUIElement* parent, const core::rect<s32>& rectangle, s32 id);

    s32 getNumber() const override { return m_number; }
    //! Does not move the tab in its control's list.
    void setNumber(s32 number) { m_number = number; }
    void setDrawBackground(bool draw = true) override { m_drawBackground = draw; }
    void setBackgroundColor(video::SColor color) override { m_backColor = color; }
    bool isDrawingBackground() const override { return m_drawBackground; }
    video::SColor getBackgroundColor() const override { return m_backColor; }
    void setTextColor(video::SColor color) override { m_textColor = color; }
    video::SColor getTextColor() const override { return m_textColor; }

    void draw() override;
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    //! A tab read under a tab control joins its list.
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    s32 m_number;
    bool m_drawBackground;
    video::SColor m_backColor;
    video::SColor m_textColor;
};
} // namespace gui
} // namespace irr
