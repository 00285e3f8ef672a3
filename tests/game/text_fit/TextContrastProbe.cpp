#include "TextContrastProbe.h"

#include "host/FramebufferOES.h"
#include "host/FramebufferPixels.h"
#include "host/Record.h"
#include "host/ViewPicture.h"

#include "support/InkContrast.h"
#include "support/Utf8.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>

namespace
{
const int kViewWidth = 320;
const int kViewHeight = 480;
//! The view's framebuffer object (made first, so it has the first name).
const GLint kViewFramebuffer = 1;

//! The view pixel (bottom row first) a screen pixel shows, for the picture's turn.
size_t ViewIndex(int x, int y)
{
    host::PictureTurn turn;
    turn.orientation = host::Record::pictureOrientation();
    turn.viewWidth = kViewWidth;
    turn.viewHeight = kViewHeight;
    float vx = 0.f, vy = 0.f;
    turn.pictureToView(x + 0.5f, y + 0.5f, vx, vy);
    const int column = std::min(std::max(static_cast<int>(vx), 0), kViewWidth - 1);
    const int row = kViewHeight - 1 - std::min(std::max(static_cast<int>(vy), 0), kViewHeight - 1);
    return (static_cast<size_t>(row) * kViewWidth + column) * 4;
}
} // namespace

void TextContrastProbe::Arm(const std::string& screen)
{
    m_screen = screen;
    m_armed = true;
}

bool TextContrastProbe::ReadView(std::vector<uint8_t>& pixels, bool viewOnly)
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    if (viewOnly && bound != kViewFramebuffer)
        return false;
    pixels.resize(static_cast<size_t>(kViewWidth) * kViewHeight * 4);
    host::readFramebufferRGBA(kViewWidth, kViewHeight, pixels.data());
    return true;
}

void TextContrastProbe::Laid(const TextLayout& layout)
{
    if (!m_drawing || !layout.text || layout.text->size() == 0)
        return;
    std::vector<uint8_t> now;
    if (!ReadView(now, true))
        return;
    Settle(now);
    Pending text;
    text.screen = m_screen;
    text.text = test_support::Utf8(*layout.text);
    text.box = layout.box;
    if (layout.box.LowerRightCorner.Y == TextLayout::kOpenBottom)
        text.box.LowerRightCorner.Y = layout.box.UpperLeftCorner.Y + layout.height;
    text.lineHeight = layout.lines > 0 ? layout.height / layout.lines : layout.height;
    text.before = std::move(now);
    // The same text laid out again where it waits (a page's drawing call reports its layout too)
    // is one drawing.
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), [&text](const Pending& p)
                                   { return p.text == text.text && p.box.isRectCollided(text.box); }),
                    m_pending.end());
    m_pending.push_back(std::move(text));
}

void TextContrastProbe::Settle(const std::vector<uint8_t>& now)
{
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return Judge(p, now); }),
                    m_pending.end());
}

void TextContrastProbe::poll(uint64_t, host::PlatformEvents&)
{
    // The frame probed last is drawn and presented: the view holds its last texts.
    const host::FramebufferOES* oes = host::FramebufferOES::shared();
    if (m_drawing && !m_pending.empty() && oes)
    {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        std::vector<uint8_t> now;
        oes->bindFramebuffer(GL_FRAMEBUFFER_OES, kViewFramebuffer);
        ReadView(now, false);
        oes->bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(bound));
        Settle(now);
    }
    // A text still waiting was never drawn on the view.
    m_pending.clear();
    m_drawing = m_armed;
    m_armed = false;
}

bool TextContrastProbe::Judge(const Pending& text, const std::vector<uint8_t>& after)
{
    double ratio = 0;
    switch (contrast::InkContrast(text.before, after, text.box.UpperLeftCorner.X, text.box.UpperLeftCorner.Y,
                                  text.box.LowerRightCorner.X, text.box.LowerRightCorner.Y, ViewIndex, ratio))
    {
    case contrast::Ink::NotDrawn: // not yet, or clipped away: it waits for a later read
        return false;
    case contrast::Ink::Covered:
        return true;
    case contrast::Ink::Judged:
        break;
    }
    ++m_judged;
    const double least = contrast::LeastContrast(text.lineHeight);
    if (ratio >= least)
        return true;
    const std::vector<int> where{text.box.UpperLeftCorner.X, text.box.UpperLeftCorner.Y, text.box.LowerRightCorner.X,
                                 text.box.LowerRightCorner.Y};
    m_faint.emplace(std::make_pair(text.text, where), Faint{text.screen, text.text, text.box, ratio, least});
    return true;
}
