#include "TextContrastProbe.h"

#include "host/FramebufferOES.h"
#include "host/FramebufferPixels.h"
#include "host/Record.h"
#include "host/ViewPicture.h"

#include "support/InkContrast.h"
#include "support/Utf8.h"

#include "CVavorivo.h"
#include "IVideoDriver.h"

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
//! Of the ink a judged text drew, the share a later drawing changed again that counts it covered.
const double kOvercast = 0.5;
//! A covering that changed this share of the screen is a layer over the screen (a veil, a dialog
//! over play, the pause menu), not a drawing laid over the text by the screen's own layout.
const double kLayer = 0.25;

std::vector<int> Where(const irr::core::rect<int>& box)
{
    return {box.UpperLeftCorner.X, box.UpperLeftCorner.Y, box.LowerRightCorner.X, box.LowerRightCorner.Y};
}

bool Blank(const std::string& text)
{
    return text.find_first_not_of(" \n|") == std::string::npos;
}
} // namespace

void TextContrastProbe::Arm(const std::string& screen)
{
    m_screen = screen;
    m_armed = true;
}

TextContrastProbe::Picture TextContrastProbe::ReadView(bool viewOnly)
{
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    if (viewOnly && bound != kViewFramebuffer)
        return nullptr;
    // Drawings the driver still holds in its batch belong to what the view shows.
    if (viewOnly && CVavorivo::s_driver)
        CVavorivo::s_driver->flush();
    auto pixels = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(kViewWidth) * kViewHeight * 4);
    host::readFramebufferRGBA(kViewWidth, kViewHeight, pixels->data());
    return pixels;
}

TextContrastProbe::Text* TextContrastProbe::Owner(const std::string& text, const irr::core::rect<int>& box)
{
    for (Text& t : m_texts)
        if (t.outcome == Outcome::Waiting && t.text.find(text) != std::string::npos && t.box.isRectCollided(box))
            return &t;
    return nullptr;
}

void TextContrastProbe::Laid(const TextLayout& layout, bool weighContrast)
{
    if (!m_drawing || !layout.text || layout.text->size() == 0)
        return;
    Picture now = ReadView(true);
    if (!now)
        return;
    Settle(now);
    Text text;
    text.screen = m_screen;
    text.text = test_support::Utf8(*layout.text);
    text.box = layout.box;
    if (layout.box.LowerRightCorner.Y == TextLayout::kOpenBottom)
        text.box.LowerRightCorner.Y = layout.box.UpperLeftCorner.Y + layout.height;
    text.lineHeight = layout.lines > 0 ? layout.height / layout.lines : layout.height;
    text.weighContrast = weighContrast;
    text.before = now;
    // The same text laid out again where it waits (a page's drawing call reports its layout too)
    // is one drawing, weighed from the later layout, unless its drawing came first.
    for (Text& t : m_texts)
        if (t.outcome == Outcome::Waiting && t.text == text.text && t.box.isRectCollided(text.box))
        {
            if (!t.fromDrawing)
                t = std::move(text);
            return;
        }
    m_texts.push_back(std::move(text));
}

void TextContrastProbe::Drawn(const TextDrawing& drawing)
{
    if (!m_drawing || !drawing.text || drawing.end <= drawing.begin)
        return;
    const std::string text = test_support::Utf8(drawing.text->subString(drawing.begin, drawing.end - drawing.begin));
    irr::core::rect<int> box = drawing.box;
    box.clipAgainst(irr::core::rect<int>(0, 0, 480, 320));
    if (Blank(text) || box.getWidth() <= 0 || box.getHeight() <= 0)
        return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    if (bound != kViewFramebuffer)
        return;
    m_drawings.push_back(Drawing{text, box});
    if (Owner(text, box))
        return;
    // Drawn without being laid out into a box: weighed in the rectangle it is drawn in.
    Picture now = ReadView(true);
    Settle(now);
    Text t;
    t.screen = m_screen;
    t.text = text;
    t.box = box;
    t.lineHeight = box.getHeight() / static_cast<int>(1 + std::count(text.begin(), text.end(), '\n'));
    t.fromDrawing = true;
    t.weighContrast = false;
    t.before = now;
    m_texts.push_back(std::move(t));
}

void TextContrastProbe::Settle(const Picture& now)
{
    for (Text& t : m_texts)
        if (t.outcome == Outcome::Waiting)
            Judge(t, now);
}

void TextContrastProbe::poll(uint64_t, host::PlatformEvents&)
{
    // The frame probed last is drawn and presented: the view holds its last texts.
    const host::FramebufferOES* oes = host::FramebufferOES::shared();
    if (m_drawing && !m_texts.empty() && oes)
    {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        oes->bindFramebuffer(GL_FRAMEBUFFER_OES, kViewFramebuffer);
        Picture final = ReadView(false);
        oes->bindFramebuffer(GL_FRAMEBUFFER_OES, static_cast<GLuint>(bound));
        Settle(final);
        FindCovered(final);
    }
    // A text still waiting was never drawn on the view.
    for (Text& t : m_texts)
        if (t.outcome == Outcome::Waiting)
            t.outcome = Outcome::NotDrawn;
    Account();
    m_texts.clear();
    m_drawings.clear();
    m_drawing = m_armed;
    m_armed = false;
}

void TextContrastProbe::Judge(Text& text, const Picture& now)
{
    double ratio = 0;
    const irr::core::rect<int>& box = text.box;
    switch (contrast::InkContrast(*text.before, *now, box.UpperLeftCorner.X, box.UpperLeftCorner.Y,
                                  box.LowerRightCorner.X, box.LowerRightCorner.Y, ViewIndex, ratio))
    {
    case contrast::Ink::NotDrawn: // not yet, or clipped away: it waits for a later read
        return;
    case contrast::Ink::Covered:
        text.screenChange = contrast::ScreenChange(*text.before, *now, ViewIndex);
        text.outcome = text.screenChange >= kLayer ? Outcome::Layer : Outcome::Covered;
        return;
    case contrast::Ink::Judged:
        break;
    }
    text.outcome = Outcome::Judged;
    text.inked = now;
    // A text drawn without a box is weighed for being drawn and left uncovered; the contrast check
    // is the boxes' (an outlined notice or a disabled label is no running text).
    if (text.fromDrawing || !text.weighContrast)
        return;
    ++m_judged;
    const double least = contrast::LeastContrast(text.lineHeight);
    if (ratio < least)
        m_faint.emplace(Key(text.text, Where(box)), Faint{text.screen, text.text, box, ratio, least});
}

void TextContrastProbe::FindCovered(const Picture& final)
{
    for (Text& t : m_texts)
    {
        if (t.outcome != Outcome::Judged || t.inked == final)
            continue;
        const irr::core::rect<int>& box = t.box;
        if (contrast::OvercastShare(*t.before, *t.inked, *final, box.UpperLeftCorner.X, box.UpperLeftCorner.Y,
                                    box.LowerRightCorner.X, box.LowerRightCorner.Y, ViewIndex) < kOvercast)
            continue;
        t.screenChange = contrast::ScreenChange(*t.inked, *final, ViewIndex);
        t.outcome = t.screenChange >= kLayer ? Outcome::Layer : Outcome::Covered;
    }
}

void TextContrastProbe::Account()
{
    for (const Drawing& d : m_drawings)
    {
        ++m_drawn;
        // The best any of the frame's texts holding the drawing came to.
        const Text* best = nullptr;
        for (const Text& t : m_texts)
            if (t.text.find(d.text) != std::string::npos && t.box.isRectCollided(d.box) &&
                (!best || static_cast<int>(t.outcome) < static_cast<int>(best->outcome)))
                best = &t;
        if (best && (best->outcome == Outcome::Judged || best->outcome == Outcome::Layer))
        {
            ++m_accounted;
            continue;
        }
        std::string why = "never found drawn on the view";
        if (best && best->outcome == Outcome::Covered)
            why = "covered by a drawing over " + std::to_string(static_cast<int>(best->screenChange * 100)) +
                  "% of the screen";
        m_unweighed.emplace(Key(d.text, Where(d.box)), Unweighed{best ? best->screen : m_screen, d.text, d.box, why});
    }
}
