// CLoadingIndicator: the platform's spinning activity indicator over the OpenGL view, shown while
// something slow happens. Its rectangle is given in the game's logical coordinates and placed in
// view points by the current interface orientation; the host's view tree draws it over the frame,
// beneath every other view of the window (the alerts among them). Main thread only.
#pragma once

#include "Rect.h"

#include "host/View.h"

#include <memory>

namespace host
{
class ActivityIndicator;
}

class CLoadingIndicator
{
public:
    //! Adds the indicator view (large, white, hidden when stopped) to the OpenGL view, over rect:
    //! at the back of the window, over the views standing for the GL view there.
    explicit CLoadingIndicator(irr::core::rect<int> rect);
    //! Removes the indicator view.
    virtual ~CLoadingIndicator();
    CLoadingIndicator(const CLoadingIndicator&) = delete;
    CLoadingIndicator& operator=(const CLoadingIndicator&) = delete;

    //! Stores the rectangle and places the view for the interface orientation 1, 3 or 4; with
    //! any other orientation the view stays where it was.
    void SetRect(irr::core::rect<int> rect);
    irr::core::rect<int> GetRect() const { return m_rect; }

    //! Starts (and shows) or stops (and hides) the animation; nothing when it already is so. Shown,
    //! the view goes back into the window when a reset of the view tree took it out.
    void SetVisible(bool visible);
    bool GetVisible() const { return m_visible; }

    //! The indicator's view in the window's view tree.
    const host::ActivityIndicator& GetView() const { return *m_view; }

private:
    //! Puts the view into the window, as the constructor does, unless it is in a view already.
    void attachView();
    //! Lays the view out in the tree's points, which follow the picture's turn.
    void placeView();

    irr::core::rect<int> m_rect;
    bool m_visible;
    std::shared_ptr<host::ActivityIndicator> m_view;
    //! The view's place in view points of the portrait view (none until placed).
    host::Rect m_viewFrame;
};
