// The in-out fader on the virtual clock: the colour drawn over a fade, when it stops, and its colours.
#include "MenuFixture.h"

#include "gui/CGUIInOutFader.h"
#include "io/CAttributes.h"

namespace menus_test
{
namespace
{
class FaderTest : public MenuTest
{
protected:
    // Starting the clock at 5000 gives each fade a known start time.
    FaderTest()
    {
        fader = new CGUIInOutFader(env, parent, -1, rect<s32>(0, 0, 100, 100));
        fader->drop();
        // Advancing the virtual clock also draws, so later reads start from 5000.
        player.advance(5000);
    }

    //! The colours the fader filled its rectangle with when drawn at time t.
    std::vector<SColor> drawnAt(u32 t)
    {
        // Clearing first keeps only the draws made during this advance.
        driver->clearRecord();
        // t is absolute, so each call must ask for a time not before the current one, since the
        // u32 difference cannot go back.
        player.advance(t - player.now());
        std::vector<SColor> colors;
        // Only single-coloured fills of the fader's whole rectangle count, leaving out anything
        // else drawn.
        for (const auto& d : driver->rectangleDraws)
            if (d.rect == rect<s32>(0, 0, 100, 100) && d.colors[0] == d.colors[3])
                colors.push_back(d.colors[0]);
        return colors;
    }

    CGUIInOutFader* fader;
};

const SColor opaqueBlack(255, 0, 0, 0);
const SColor clearBlack(0, 0, 0, 0);

TEST_F(FaderTest, FadeInEndsAndThenDrawsNothing)
{
    fader->fadeIn(1000);
    EXPECT_EQ(std::vector<SColor>{opaqueBlack}, drawnAt(5000));
    // Half way through, alpha is 255 x 0.5 = 127.5, drawn as 127.
    EXPECT_EQ(std::vector<SColor>{SColor(127, 0, 0, 0)}, drawnAt(5500));
    EXPECT_EQ(std::vector<SColor>{clearBlack}, drawnAt(6000));
    // Once past its end, a fade-in draws nothing at all.
    EXPECT_TRUE(drawnAt(6001).empty());
    EXPECT_TRUE(drawnAt(6000 + 10).empty());
}

TEST_F(FaderTest, FadeOutKeepsItsFinalColour)
{
    fader->fadeOut(1000);
    EXPECT_EQ(std::vector<SColor>{clearBlack}, drawnAt(5000));
    EXPECT_FALSE(fader->isReady());
    EXPECT_EQ(std::vector<SColor>{opaqueBlack}, drawnAt(6000));
    EXPECT_FALSE(fader->isReady());
    // A fade-out is ready only after its end has passed, and it then keeps drawing its opaque
    // colour.
    drawnAt(6001);
    EXPECT_TRUE(fader->isReady());
    EXPECT_EQ(std::vector<SColor>{opaqueBlack}, drawnAt(9000));
}

TEST_F(FaderTest, AFadeOfNoTimeShowsItsFirstColourOnce)
{
    fader->fadeIn(0);
    // A zero-length fade draws its opening colour once, then stops.
    EXPECT_EQ(std::vector<SColor>{opaqueBlack}, drawnAt(5000));
    EXPECT_TRUE(drawnAt(5001).empty());
}

TEST_F(FaderTest, OneColourFadesBetweenItsOpaqueAndClearForms)
{
    fader->setColor(SColor(255, 255, 0, 0));
    // A single colour is kept in two forms, and getColor returns the clear one with alpha 0.
    EXPECT_EQ(SColor(0, 255, 0, 0), fader->getColor());
    fader->fadeOut(100);
    EXPECT_EQ(std::vector<SColor>{SColor(0, 255, 0, 0)}, drawnAt(5000));
    EXPECT_EQ(std::vector<SColor>{SColor(255, 255, 0, 0)}, drawnAt(5100));
}

TEST_F(FaderTest, NewAndLoadedFadersDrawNothing)
{
    EXPECT_TRUE(drawnAt(5001).empty());
    EXPECT_TRUE(fader->isReady());

    fader->fadeOut(100);
    auto* attributes = new io::CAttributes();
    fader->serializeAttributes(attributes);
    // A fade-out starts from the second colour.
    EXPECT_EQ(clearBlack, attributes->getAttributeAsColor("FullColor"));
    EXPECT_EQ(opaqueBlack, attributes->getAttributeAsColor("TransColor"));
    // Loaded from the attributes, the fader draws nothing over its own 50 x 50 rectangle.
    auto* loaded = new CGUIInOutFader(env, parent, -1, rect<s32>(0, 0, 50, 50));
    loaded->deserializeAttributes(attributes);
    driver->clearRecord();
    player.advance(10);
    for (const auto& d : driver->rectangleDraws)
        EXPECT_NE(rect<s32>(0, 0, 50, 50), d.rect);
    loaded->drop();
    attributes->drop();
}
} // namespace
} // namespace menus_test
