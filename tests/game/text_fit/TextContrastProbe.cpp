#include "TextContrastProbe.h"

#include "host/FramebufferOES.h"
#include "host/FramebufferPixels.h"
#include "host/Record.h"
#include "host/ViewPicture.h"

#include "support/Utf8.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cstdlib>

namespace
{
const int kViewWidth = 320;
const int kViewHeight = 480;
const int kScreenWidth = 480;
const int kScreenHeight = 320;
//! The view's framebuffer object (made first, so it has the first name).
const GLint kViewFramebuffer = 1;
//! A pixel the text changed by less than this (summed over red, green and blue) is not its ink.
const int kInkChange = 3;
//! A box whose pixels changed beyond this share was covered, not written on.
const double kCoveredShare = 0.75;
//! The ink's fullest pixels: this share of the changed ones, the most contrasting, is weighed.
const double kInkShare = 0.10;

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

contrast::Rgb At(const std::vector<uint8_t>& pixels, size_t i)
{
    return {double(pixels[i]), double(pixels[i + 1]), double(pixels[i + 2])};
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
    const int left = std::max(0, text.box.UpperLeftCorner.X);
    const int top = std::max(0, text.box.UpperLeftCorner.Y);
    const int right = std::min(kScreenWidth, text.box.LowerRightCorner.X);
    const int bottom = std::min(kScreenHeight, text.box.LowerRightCorner.Y);
    if (right <= left || bottom <= top)
        return true;
    std::vector<double> ratios;
    int pixels = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            ++pixels;
            const size_t i = ViewIndex(x, y);
            const int change = std::abs(after[i] - text.before[i]) + std::abs(after[i + 1] - text.before[i + 1]) +
                               std::abs(after[i + 2] - text.before[i + 2]);
            if (change >= kInkChange)
                ratios.push_back(contrast::Contrast(At(after, i), At(text.before, i)));
        }
    // Nothing drawn yet (or a text clipped away), or the box covered by what came after.
    if (ratios.size() < 4)
        return false;
    if (ratios.size() > kCoveredShare * pixels)
        return true;
    ++m_judged;
    const size_t fullest = static_cast<size_t>(static_cast<double>(ratios.size()) * (1.0 - kInkShare));
    std::nth_element(ratios.begin(), ratios.begin() + fullest, ratios.end());
    const double ratio = ratios[fullest];
    const double least = text.lineHeight >= kLargePixels ? kLarge : kBody;
    if (ratio >= least)
        return true;
    const std::vector<int> where{text.box.UpperLeftCorner.X, text.box.UpperLeftCorner.Y, text.box.LowerRightCorner.X,
                                 text.box.LowerRightCorner.Y};
    m_faint.emplace(std::make_pair(text.text, where), Faint{text.screen, text.text, text.box, ratio, least});
    return true;
}
