/*
 * Draws one texture inside the element's rectangle, tinted by m_color: either at its original size
 * from the upper-left corner, or stretched over the whole rectangle when scaling is on. With no
 * texture set, it fills the rectangle with the skin's dark shadow colour. The texture reference
 * changes only through holdReference, both in setImage and in the destructor. The texture and the
 * three settings are written and read back under the same attribute names.
 */
#include "CGUIImage.h"

#include "GUIHeldReference.h"
#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IGUISkin.h"
#include "ITexture.h"
#include "IVideoDriver.h"

namespace irr
{
namespace gui
{
CGUIImage::CGUIImage(IGUIEnvironment* environment, IGUIElement* parent, s32 id, const core::rect<s32>& rectangle)
    : IGUIImage(environment, parent, id, rectangle), m_color(255, 255, 255, 255), m_texture(nullptr),
      m_useAlphaChannel(false), m_scaleImage(false)
{
    // The image is left out of tab navigation.
    setTabStop(false);
}

CGUIImage::~CGUIImage()
{
    // Holding nullptr releases the current texture.
    holdReference<video::ITexture>(m_texture, nullptr);
}

void CGUIImage::setImage(video::ITexture* image)
{
    holdReference(m_texture, image);
}

void CGUIImage::draw()
{
    // An invisible image returns before IGUIElement::draw, so its children are not drawn either.
    if (!m_isVisible)
        return;
    video::IVideoDriver* driver = m_environment ? m_environment->getVideoDriver() : nullptr;
    if (m_texture && driver)
    {
        const core::dimension2d<s32>& size = m_texture->getOriginalSize();
        // The source is always the whole texture at its original size.
        const core::rect<s32> source(0, 0, size.Width, size.Height);
        if (m_scaleImage)
        {
            // Giving all four corners the same colour makes the tint uniform across the stretched
            // image.
            const video::SColor colors[4] = {m_color, m_color, m_color, m_color};
            driver->draw2DImage(m_texture, m_absoluteRect, source, &m_absoluteClippingRect, colors, m_useAlphaChannel);
        }
        else
        {
            driver->draw2DImage(m_texture, m_absoluteRect.UpperLeftCorner, source, &m_absoluteClippingRect, m_color,
                                m_useAlphaChannel);
        }
    }
    else if (!m_texture && m_environment && m_environment->getSkin())
    {
        IGUISkin* skin = m_environment->getSkin();
        skin->draw2DRectangle(this, skin->getColor(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), m_absoluteRect,
                              &m_absoluteClippingRect);
    }
    // Children are drawn after the image, so they appear on top of it.
    IGUIElement::draw();
}

void CGUIImage::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addTexture("Texture", m_texture);
    out->addBool("UseAlphaChannel", m_useAlphaChannel);
    out->addColor("Color", m_color);
    out->addBool("ScaleImage", m_scaleImage);
}

void CGUIImage::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    // Each value goes through its setter, so the texture is taken through holdReference like any
    // other change.
    setImage(in->getAttributeAsTexture("Texture"));
    setUseAlphaChannel(in->getAttributeAsBool("UseAlphaChannel"));
    setColor(in->getAttributeAsColor("Color"));
    setScaleImage(in->getAttributeAsBool("ScaleImage"));
}
} // namespace gui
} // namespace irr
