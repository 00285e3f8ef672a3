// The view tree's window: whichever way the picture is turned, it is the area its views are laid
// out in.
#include "host/Record.h"
#include "host/ViewPicture.h"
#include "host/ViewRoot.h"

#include <gtest/gtest.h>

// Each orientation is set through Record before ViewRoot is read, so the window's frame is checked
// against the bounds that orientation gives; only width and height are compared, not position.
TEST(ViewRootTest, TheWindowTakesThePicturesSizeInEveryOrientation)
{
    for (const int orientation :
         {host::kOrientationLandscapeRight, host::kOrientationPortrait, host::kOrientationLandscapeLeft})
    {
        SCOPED_TRACE(orientation);
        host::Record::setStatusBarOrientation(orientation);
        const host::Rect bounds = host::ViewRoot::bounds();
        const host::Rect& frame = host::ViewRoot::window()->frame();
        EXPECT_EQ(bounds.width, frame.width);
        EXPECT_EQ(bounds.height, frame.height);
    }
    // Record keeps the orientation across calls, so it is cleared to keep the last landscape
    // setting out of later tests.
    host::Record::clear();
}

// In both landscape cases the expected rectangle swaps width and height (80 × 40 becomes 40 × 80),
// and each view-point axis lands on the other tree axis.
TEST(ViewRootTest, RectanglesInViewPointsAreTurnedToTheTreesPoints)
{
    // (100, 20), 80 × 40 in view points of the portrait view.
    const struct
    {
        int orientation;
        host::Rect tree;
    } cases[] = {
        {host::kOrientationPortrait, {100, 20, 80, 40}},
        {host::kOrientationLandscapeRight, {20, 140, 40, 80}},
        {host::kOrientationLandscapeLeft, {420, 100, 40, 80}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        host::Record::setStatusBarOrientation(c.orientation);
        // The same portrait rectangle is converted in every case; only the orientation set just
        // above changes the result.
        const host::Rect r = host::ViewRoot::fromViewPoints({100, 20, 80, 40});
        EXPECT_EQ(c.tree.x, r.x);
        EXPECT_EQ(c.tree.y, r.y);
        EXPECT_EQ(c.tree.width, r.width);
        EXPECT_EQ(c.tree.height, r.height);
    }
    host::Record::clear();
}
