// An image element: a texture at its own size or stretched, modulated by a colour.
#pragma once

#include "IGUIElement.h"
#include "SColor.h"

namespace irr
{
namespace video
{
class ITexture;
}
namespace gui
{
class IGUIImage : public IGUIElement
{
public:
    IGUIImage(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
        : IGUIElement(EGUI_ELEMENT_TYPE_IMAGE, environment, parent, id, rectangle)
    {
    }

    virtual void setImage(video::ITexture* image) = 0;
    virtual void setColor(video::SColor color) = 0;
    virtual void setScaleImage(bool scale) = 0;
    virtual void setUseAlphaChannel(bool use) = 0;
    virtual bool isImageScaled() const = 0;
    virtual bool isAlphaChannelUsed() const = 0;
};
} // namespace gui
} // namespace irr
