// The window of the view tree: the process-wide root view over the GL view (320 × 480 points).
// The tree is laid out for the orientation the window presents its picture in
// (Record::pictureOrientation): portrait 320 × 480, landscape 480 × 320 points of the landscape
// picture, which the tree's drawing and its touches are turned to. It takes the host's touches first: a touch that
// begins on a visible view of the tree stays with the tree until it ends (handed to the nearest view up the chain that
// handles touches); a touch that begins where no view is, or whose way up the chain meets the GL view's place
// (GLViewPlace) before a view that handles touches, goes on to the GL view.
#pragma once

#include "host/PlatformEvents.h"
#include "host/View.h"

#include <memory>

namespace host
{

class ViewRoot
{
public:
    //! The root view; its own area takes no touches, only the views in it do.
    static const std::shared_ptr<View>& window();
    //! The area the tree's views are laid out in for the picture's orientation: 320 × 480, or
    //! 480 × 320 in a landscape one.
    static Rect bounds();
    //! Whether the tree took the touch (view points of the portrait view).
    static bool handleTouch(const Touch& touch);
    //! A rectangle in view points of the portrait view, in the tree's points.
    static Rect fromViewPoints(const Rect& rect);
    //! Draws the tree into the bound framebuffer (nothing when no view of the window is in sight).
    static void draw();
    //! The tree as JSON.
    static std::string dumpJson();
    //! Empties the window and forgets the touches it holds.
    static void reset();
};

} // namespace host
