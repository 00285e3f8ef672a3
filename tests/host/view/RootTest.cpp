// The view tree's window: whichever way the picture is turned, it is the area its views are laid
// out in.
#include "host/Record.h"
#include "host/ViewPicture.h"
#include "host/ViewRoot.h"

#include <gtest/gtest.h>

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
    host::Record::clear();
}
