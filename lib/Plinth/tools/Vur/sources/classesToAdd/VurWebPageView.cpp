/*
 * Lays a page's blocks out as wrapped labels stacked top to bottom, and records each block's band
 * in content coordinates. The records in m_frames line up by index with the blocks in m_blocks.
 * Drawing fills the link bands from these frames, and tap handling tests taps against the same
 * frames.
 */
#include "VurWebPageView.h"

#include "host/Font.h"
#include "host/Label.h"
#include "host/ViewRenderer.h"

#include <algorithm>

namespace
{
const float kMargin = 12.0f;
const float kLinkPadding = 6.0f;
const host::Color kPageColor{1.0f, 1.0f, 1.0f, 1.0f};
const host::Color kTextColor{0.13f, 0.13f, 0.15f, 1.0f};
const host::Color kHeadingColor{0.05f, 0.20f, 0.38f, 1.0f};
// Links: dark blue on a pale blue band (contrast well above 4.5:1).
const host::Color kLinkColor{0.0f, 0.25f, 0.62f, 1.0f};
const host::Color kLinkBand{0.90f, 0.94f, 1.0f, 1.0f};

// Headings 1 to 3 are bold at 22, 18 and 15. Any other level uses 14, bold only when the block
// links.
host::FontSpec fontOf(const VurHtmlPage::Block& block)
{
    switch (block.heading)
    {
    case 1:
        return host::Font::boldSystem(22.0f);
    case 2:
        return host::Font::boldSystem(18.0f);
    case 3:
        return host::Font::boldSystem(15.0f);
    default:
        return block.href.empty() ? host::Font::system(14.0f) : host::Font::boldSystem(14.0f);
    }
}

// The room above a block of the kind.
float gapBefore(const VurHtmlPage::Block& block)
{
    // Level 1 gets 14, deeper headings get 12, and text or link blocks get 6.
    return block.heading == 1 ? 14.0f : block.heading > 1 ? 12.0f : 6.0f;
}
} // namespace

VurWebPageView::VurWebPageView(const host::Rect& frame, float bottomInset)
    : host::ScrollView(frame), m_bottomInset(bottomInset)
{
    setBackgroundColor(kPageColor);
}

void VurWebPageView::setBlocks(const std::vector<VurHtmlPage::Block>& blocks)
{
    // Views are removed from the back until none remain. The shared_ptr copy keeps each view alive
    // while it detaches.
    while (!subviews().empty())
    {
        const std::shared_ptr<host::View> last = subviews().back();
        last->removeFromSuperview();
    }
    m_blocks = blocks;
    m_frames.clear();
    const float width = frame().width - 2.0f * kMargin;
    float y = 4.0f;
    for (const VurHtmlPage::Block& block : m_blocks)
    {
        const host::FontSpec font = fontOf(block);
        const bool link = !block.href.empty();
        // A link's text is inset by the padding on both sides of its band.
        const float textWidth = width - (link ? 2.0f * kLinkPadding : 0.0f);
        // The height bound of 100000 is effectively unlimited, so the text wraps to the width and
        // grows downward.
        const float height = host::Font::measure(block.text, font, textWidth, 100000.0f).height;
        y += gapBefore(block);
        // A link whose text measures 20 tall gets a band 32 tall, with its label 6 in from the
        // band's left and top.
        const host::Rect band{kMargin, y, width, height + (link ? 2.0f * kLinkPadding : 0.0f)};
        auto label = std::make_shared<host::Label>(host::Rect{
            band.x + (link ? kLinkPadding : 0.0f), band.y + (link ? kLinkPadding : 0.0f), textWidth, height});
        label->setText(block.text);
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextColor(link ? kLinkColor : block.heading ? kHeadingColor : kTextColor);
        addSubview(label);
        m_frames.push_back(band);
        y = band.y + band.height;
    }
    // The content gets 12 more below the last band, plus the bottom inset. A layout ending at 300
    // with an inset of 49 scrolls to 361.
    setContentSize(frame().width, y + 12.0f + m_bottomInset);
    setContentOffset(0.0f, 0.0f);
    setNeedsDisplay();
}

host::Rect VurWebPageView::blockFrame(size_t i) const
{
    return i < m_frames.size() ? m_frames[i] : host::Rect{};
}

void VurWebPageView::drawContent(host::ViewRenderer& renderer)
{
    host::ScrollView::drawContent(renderer);
    // The link bands scroll with the content.
    for (size_t i = 0; i < m_blocks.size(); ++i)
        if (!m_blocks[i].href.empty())
        {
            host::Rect band = m_frames[i];
            // The band is moved into view coordinates by the scroll offset, and only bands that
            // overlap the visible height are filled.
            band.y -= boundsY();
            if (band.y + band.height >= 0.0f && band.y <= frame().height)
                renderer.fillRect(band, kLinkBand);
        }
}

void VurWebPageView::tapped(float x, float y)
{
    // The tap is compared against the recorded frames, and only a frame whose block has an href
    // follows a link.
    for (size_t i = 0; i < m_frames.size(); ++i)
        if (m_frames[i].contains(x, y) && !m_blocks[i].href.empty())
        {
            if (m_onLink)
                m_onLink(m_blocks[i].href);
            return;
        }
}
