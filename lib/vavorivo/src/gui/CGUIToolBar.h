// The tool bar: a strip across its parent below the bars already at the top, with a row of buttons.
#pragma once

#include "IGUIToolBar.h"

namespace irr
{
namespace gui
{
class CGUIToolBar : public IGUIToolBar
{
public:
    //! Takes its place below the full-width bars at the parent's top; the rectangle is replaced.
    CGUIToolBar(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);

    bool OnEvent(const SEvent& event) override;
    //! Spans the parent's width.
    void updateAbsolutePosition() override;
    void draw() override;

    IGUIButton* addButton(s32 id = -1, const wchar_t* text = nullptr, const wchar_t* toolTipText = nullptr,
                          video::ITexture* image = nullptr, video::ITexture* pressedImage = nullptr,
                          bool isPushButton = false, bool useAlphaChannel = false) override;

private:
    s32 m_nextButtonX;
};
} // namespace gui
} // namespace irr
