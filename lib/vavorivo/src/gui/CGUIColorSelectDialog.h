// The colour-select dialog: a colour ring picture and one row per channel (alpha, red, green, blue,
// hue, saturation, lightness), each an edit box beside a scroll bar, with OK and Cancel.
#pragma once

#include "CoreArray.h"
#include "IGUIColorSelectDialog.h"
#include "SColor.h"
#include "gui/GUIDialogParts.h"

namespace irr
{
namespace video
{
class ITexture;
} // namespace video

namespace gui
{
class IGUIEditBox;
class IGUIImage;
class IGUIScrollBar;

class CGUIColorSelectDialog : public IGUIColorSelectDialog
{
public:
    //! 350 × 300, centred in the parent; the ring texture is built on first use and kept by the
    //! driver as "#colorring".
    CGUIColorSelectDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent, s32 id);
    ~CGUIColorSelectDialog() override;

    bool OnEvent(const SEvent& event) override;
    void draw() override;

    //! Draws the ring into an image of size × supersampling, scales it back down when supersampled
    //! and adds it to the driver as "#colorring". The disc is laid out from the smaller side, so a
    //! size that is not square still keeps it inside the image. The colour does not enter the pixels.
    void buildColorRing(const core::dimension2d<s32>& size, s32 supersampling, video::SColor colour);

private:
    struct SChannelRow
    {
        IGUIEditBox* edit;
        IGUIScrollBar* scrollBar;
    };

    SDialogDrag m_drag;
    SDialogButtons m_buttons;
    core::array<SChannelRow> m_rows;
    IGUIImage* m_colorRing;
    video::ITexture* m_ringTexture;
};
} // namespace gui
} // namespace irr
