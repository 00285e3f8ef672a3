// A view whose subviews scroll: the content offset moves them up (and left); a drag moves the
// offset within the content size, and the delegate hears the start of a drag, every change of
// the offset and the end of the drag.
#pragma once

#include "host/View.h"

namespace host
{

class ScrollView;

class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
};

class ScrollView : public View
{
public:
    explicit ScrollView(const Rect& frame = {});

    const char* kind() const override { return "scroll"; }
    float boundsX() const override { return m_offsetX; }
    float boundsY() const override { return m_offsetY; }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }
    ScrollViewDelegate* delegate() const { return m_delegate; }
    void setContentSize(float width, float height);
    float contentWidth() const { return m_contentWidth; }
    float contentHeight() const { return m_contentHeight; }
    float contentOffsetY() const { return m_offsetY; }
    //! Moves the offset (at once); the delegate hears of a change.
    void setContentOffset(float x, float y);
    //! Times the offset changed (tests see whether a view scrolled).
    int scrollCount() const { return m_scrollCount; }
    bool isDragging() const { return m_dragging; }

    bool handlesTouches() const override { return true; }
    void touchBegan(float x, float y) override;
    void touchMoved(float x, float y, float dx, float dy) override;
    void touchEnded(float x, float y, bool cancelled) override;
    void dumpFields(JsonWriter& json) const override;

protected:
    //! A touch that ended without dragging (a tap), in the content's coordinates.
    virtual void tapped(float /*x*/, float /*y*/) {}
    //! A touch began (rows highlight on it) or was taken by a drag.
    virtual void touchDown(float /*x*/, float /*y*/) {}
    virtual void touchTakenByDrag() {}
    //! The offset changed (before the delegate hears of it).
    virtual void offsetChanged() {}

private:
    ScrollViewDelegate* m_delegate = nullptr;
    float m_contentWidth = 0.0f;
    float m_contentHeight = 0.0f;
    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    float m_dragDistance = 0.0f;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_startOffsetX = 0.0f;
    float m_startOffsetY = 0.0f;
    bool m_dragging = false;
    int m_scrollCount = 0;
};

} // namespace host
