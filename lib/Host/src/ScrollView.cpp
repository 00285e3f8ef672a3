/*
 * A clipped view whose touches become either a tap or a drag. Movement is summed from touch-down;
 * below kDragDistance the touch stays a possible tap, and beyond it the content offset follows the
 * finger within the content's size. The delegate is told of each scroll and of each drag's start
 * and end, and taps and touch-downs are passed on in content coordinates.
 */
#include "host/ScrollView.h"

#include "host/JsonWriter.h"

#include <algorithm>
#include <cmath>

namespace host
{

namespace
{
// A touch that moves further than this drags instead of tapping.
const float kDragDistance = 10.0f;
} // namespace

ScrollView::ScrollView(const Rect& frame) : View(frame)
{
    setClipsToBounds(true);
}

void ScrollView::setContentSize(float width, float height)
{
    m_contentWidth = width;
    m_contentHeight = height;
}

void ScrollView::setContentOffset(float x, float y)
{
    // An unchanged offset costs nothing: no count, no redraw and no delegate call.
    if (x == m_offsetX && y == m_offsetY)
        return;
    m_offsetX = x;
    m_offsetY = y;
    ++m_scrollCount;
    setNeedsDisplay();
    offsetChanged();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(*this);
}

void ScrollView::touchBegan(float x, float y)
{
    m_dragDistance = 0.0f;
    m_dragging = false;
    m_startX = x;
    m_startY = y;
    m_startOffsetX = m_offsetX;
    m_startOffsetY = m_offsetY;
    // Passed on in content coordinates, offset by the current scroll.
    touchDown(x + m_offsetX, y + m_offsetY);
}

void ScrollView::touchMoved(float x, float y, float dx, float dy)
{
    // Adds |dx| + |dy| for every move, so movement back and forth counts too: moves of (4, 3) then
    // (-4, 0) total 11 and start a drag.
    m_dragDistance += std::fabs(dx) + std::fabs(dy);
    if (!m_dragging && m_dragDistance < kDragDistance)
        return;
    if (!m_dragging)
    {
        m_dragging = true;
        touchTakenByDrag();
        if (m_delegate)
            m_delegate->scrollViewWillBeginDragging(*this);
    }
    // The content follows the finger from where it went down, within the content's size.
    const float maxY = std::max(0.0f, m_contentHeight - frame().height);
    const float maxX = std::max(0.0f, m_contentWidth - frame().width);
    setContentOffset(std::clamp(m_startOffsetX - (x - m_startX), 0.0f, maxX),
                     std::clamp(m_startOffsetY - (y - m_startY), 0.0f, maxY));
}

void ScrollView::touchEnded(float x, float y, bool cancelled)
{
    if (m_dragging)
    {
        m_dragging = false;
        if (m_delegate)
            m_delegate->scrollViewDidEndDragging(*this, false);
    }
    else if (!cancelled)
        tapped(x + m_offsetX, y + m_offsetY);
    else
        touchTakenByDrag();
}

void ScrollView::dumpFields(JsonWriter& json) const
{
    json.numbers("contentSize", {m_contentWidth, m_contentHeight});
    json.numbers("contentOffset", {m_offsetX, m_offsetY});
}

} // namespace host
