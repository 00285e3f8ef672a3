// The catalogue's activity indicator, drawn by the program's frame: a spinning wheel over the game
// view while the catalogue starts, hidden and still once it browses.
#include "CatalogueInGame.h"

#include "ApplicationShell.h"

#include "host/ActivityIndicator.h"
#include "host/Record.h"
#include "host/ViewDisplay.h"
#include "host/ViewPicture.h"
#include "host/ViewRoot.h"

namespace vur_in_game
{

namespace
{
// Pixels of the portrait frame in the rectangle whose three channels are all above 200.
int whitePixels(int x0, int y0, int width, int height)
{
    host::ViewPicture frame;
    std::string error;
    EXPECT_TRUE(g_window->readPicture(frame, host::kOrientationPortrait, &error)) << error;
    int count = 0;
    for (int y = y0; y < y0 + height; ++y)
        for (int x = x0; x < x0 + width; ++x)
        {
            const uint8_t* p = &frame.rgb[(size_t(y) * size_t(frame.width) + size_t(x)) * 3];
            count += p[0] > 200 && p[1] > 200 && p[2] > 200 ? 1 : 0;
        }
    return count;
}

bool inWindow(const host::View* view)
{
    while (view && view->superview())
        view = view->superview();
    return view == host::ViewRoot::window().get();
}
} // namespace

TEST_F(CatalogueInGame, AWheelSpinsOverTheGameViewWhileTheCatalogueStarts)
{
    openInSecondUpdate();
    ASSERT_TRUE(runUntil([this] { return vur() && vur()->GetActivityIndicator(); }, 10));
    m_run.run(1);
    const host::ActivityIndicator* wheel = vur()->GetActivityIndicator();
    EXPECT_TRUE(inWindow(wheel));
    EXPECT_TRUE(wheel->isAnimating());
    EXPECT_EQ(1.0f, vur()->GetIndicatorAlpha());
    EXPECT_TRUE(host::Record::activityIndicator().animating);
    const host::Rect& f = wheel->frame();
    EXPECT_EQ((std::vector<float>{140, 260, 40, 40}), (std::vector<float>{f.x, f.y, f.width, f.height}));
    // Its spokes are on the frame, at the indicator's place and nowhere near it.
    EXPECT_GT(whitePixels(140, 260, 40, 40), 40);
    EXPECT_EQ(0, whitePixels(60, 260, 40, 40));
    EXPECT_EQ(0, whitePixels(220, 260, 40, 40));

    // Browsing, the wheel is out of sight but kept for the rebuilds.
    ASSERT_TRUE(runUntil([this] { return vur()->GetState() == VUR_STATE_BROWSING; }, 300));
    EXPECT_EQ(0.0f, vur()->GetIndicatorAlpha());
    EXPECT_TRUE(inWindow(vur()->GetActivityIndicator()));
    // Out of sight it stands still rather than keeping every frame drawing.
    EXPECT_FALSE(vur()->GetActivityIndicator()->isAnimating());
    EXPECT_TRUE(host::Record::activityIndicator().exists);
    EXPECT_FALSE(host::Record::activityIndicator().animating);
}

} // namespace vur_in_game
