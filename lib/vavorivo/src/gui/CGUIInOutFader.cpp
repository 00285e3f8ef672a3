/*
 * Covers the element's rectangle with a colour that blends between two colours over a timed fade.
 * setColor only stores the source and destination pair; startFade takes the start and end times
 * from the OS timer and then orders that pair into m_fullColor and m_transColor by mode. A fade in
 * goes from source to destination, and a fade out goes from destination back to source. On each
 * draw, the remaining share of the time picks a point between the full and trans colours, and
 * fadeChannel blends each channel to that point. A fade in stops drawing once it ends, while a
 * fade out keeps covering the rectangle in its last colour.
 */
#include "CGUIInOutFader.h"

#include "IAttributes.h"
#include "IGUIEnvironment.h"
#include "IVideoDriver.h"
#include "OsServices.h"

#include <cmath>

namespace irr
{
namespace gui
{
namespace
{
//! One channel of full toward trans by t, in floats, clamped and truncated.
u32 fadeChannel(u32 full, u32 trans, f32 t)
{
    // Example: full 255, trans 0, t 0.25 gives 255 - 63.75 = 191.25, truncated to 191. The clamp
    // keeps rounding drift inside 0 to 255.
    const f32 v = static_cast<f32>(full) + t * (static_cast<f32>(trans) - static_cast<f32>(full));
    return v <= 0.f ? 0u : (v >= 255.f ? 255u : static_cast<u32>(v));
}
} // namespace

CGUIInOutFader::CGUIInOutFader(IGUIEnvironment* environment, IGUIElement* parent, s32 id,
                               const core::rect<s32>& rectangle)
    : IGUIInOutFader(environment, parent, id, rectangle), m_startTime(0), m_endTime(0), m_action(EFM_NOTHING),
      m_fullColor(255, 0, 0, 0), m_transColor(0, 0, 0, 0)
{
    // m_action is still EFM_NOTHING here, so this only fills m_fadeColors; the first startFade
    // copies them into the full and trans colours.
    CGUIInOutFader::setColor(video::SColor(255, 0, 0, 0), video::SColor(0, 0, 0, 0));
}

void CGUIInOutFader::draw()
{
    if (!isVisible() || m_action == EFM_NOTHING)
        return;

    const u32 now = os::Timer::getTime();
    // Only a finished fade in stops drawing. A finished fade out falls through with d at 0 and
    // keeps drawing its trans colour.
    if (now > m_endTime && m_action == EFM_FADE_IN)
    {
        m_action = EFM_NOTHING;
        return;
    }

    if (video::IVideoDriver* driver = m_environment->getVideoDriver())
    {
        f32 d = 0.f;
        // Past the end, d stays 0 and the trans colour is drawn. Example: start 1000, end 1500,
        // now 1200 gives d = 300 / 500 = 0.6, so t is 0.4.
        if (now <= m_endTime)
        {
            d = static_cast<f32>(m_endTime - now) / static_cast<f32>(m_endTime - m_startTime);
            // A fade of no length is at its start when it is drawn at that very time.
            if (std::isnan(d))
                d = 1.f;
        }
        d = d < 0.f ? 0.f : (d > 1.f ? 1.f : d);
        const f32 t = 1.f - d;
        const video::SColor color(fadeChannel(m_fullColor.getAlpha(), m_transColor.getAlpha(), t),
                                  fadeChannel(m_fullColor.getRed(), m_transColor.getRed(), t),
                                  fadeChannel(m_fullColor.getGreen(), m_transColor.getGreen(), t),
                                  fadeChannel(m_fullColor.getBlue(), m_transColor.getBlue(), t));
        driver->draw2DRectangle(color, m_absoluteRect, &m_absoluteClippingRect);
    }

    IGUIElement::draw();
}

void CGUIInOutFader::setColor(video::SColor color)
{
    // One colour becomes an opaque source and a fully transparent destination with the same red,
    // green and blue.
    video::SColor opaque = color;
    video::SColor clear = color;
    opaque.setAlpha(255);
    clear.setAlpha(0);
    setColor(opaque, clear);
}

void CGUIInOutFader::setColor(video::SColor source, video::SColor dest)
{
    m_fadeColors[0] = source;
    m_fadeColors[1] = dest;
    // While no fade runs, only m_fadeColors change; the next startFade applies them.
    if (m_action == EFM_FADE_OUT)
    {
        m_fullColor = dest;
        m_transColor = source;
    }
    else if (m_action == EFM_FADE_IN)
    {
        m_fullColor = source;
        m_transColor = dest;
    }
}

void CGUIInOutFader::startFade(EFadeMode mode, u32 time)
{
    m_startTime = os::Timer::getTime();
    m_endTime = m_startTime + time;
    m_action = mode;
    // Re-running setColor with the stored pair is what swaps full and trans to match the new mode.
    setColor(m_fadeColors[0], m_fadeColors[1]);
}

void CGUIInOutFader::fadeIn(u32 time)
{
    startFade(EFM_FADE_IN, time);
}

void CGUIInOutFader::fadeOut(u32 time)
{
    startFade(EFM_FADE_OUT, time);
}

bool CGUIInOutFader::isReady() const
{
    // Before any fade, m_endTime is 0, so this is true as soon as the timer passes 0.
    return os::Timer::getTime() > m_endTime;
}

void CGUIInOutFader::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    IGUIElement::serializeAttributes(out, options);
    out->addColor("FullColor", m_fullColor);
    out->addColor("TransColor", m_transColor);
}

void CGUIInOutFader::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    IGUIElement::deserializeAttributes(in, options);
    // These set only the current pair; the next startFade overwrites them from m_fadeColors.
    m_fullColor = in->getAttributeAsColor("FullColor");
    m_transColor = in->getAttributeAsColor("TransColor");
}
} // namespace gui
} // namespace irr
