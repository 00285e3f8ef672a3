// The image element of the GUI.
#pragma once

#include "IGUIImage.h"

namespace irr
{
namespace gui
{
// Only setImage and draw do more than store a value; the colour, scale and alpha setters just
// overwrite their field, and the two getters return the flags those setters wrote.
class CGUIImage : public IGUIImage
{
public:
    CGUIImage(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle);
    ~CGUIImage() override;

    void setImage(video::ITexture* image) override;
    void setColor(video::SColor color) override { m_color = color; }
    void setScaleImage(bool scale) override { m_scaleImage = scale; }
    void setUseAlphaChannel(bool use) override { m_useAlphaChannel = use; }
    bool isImageScaled() const override { return m_scaleImage; }
    bool isAlphaChannelUsed() const override { return m_useAlphaChannel; }

    void draw() override;

    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
    // Tint given by setColor; no setter here reads it back.
    video::SColor m_color;
    video::ITexture* m_texture;
    bool m_useAlphaChannel;
    bool m_scaleImage;
};
} // namespace gui
} // namespace irr
