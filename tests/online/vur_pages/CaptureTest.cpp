// The list page drawn over the GL view by the catalogue's frame: each row's icon holder, icon and
// stars show their source pictures (as the engine decoded them) pixel for pixel at their frames,
// the stars by nearest pixel into their 15 x 14 frames.
#include "PagesFixture.h"

#include "host/ViewRenderer.h"
#include "host/view/ViewPixels.h"

#include "IImage.h"
#include "VurWindow.h"

#include <gtest/gtest.h>

#include <functional>

using vur_pages::PagesTest;

namespace
{

// Opaque source pixels that the frame (root points) does not show as they are; -1 when none could
// be compared.
// Pixels the covered test leaves out lie under later views.
int mismatches(const test_support::ViewPixels& pixels, const irr::video::IImage* source, int x0, int y0, int w, int h,
               const std::function<bool(int, int)>& covered = nullptr)
{
    const int sw = source->getDimension().Width, sh = source->getDimension().Height;
    int bad = 0, compared = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (covered && covered(x0 + x, y0 + y))
                continue;
            const irr::video::SColor c = source->getPixel(irr::u32(host::ViewRenderer::sourcePixel(x, sw, w)),
                                                          irr::u32(host::ViewRenderer::sourcePixel(y, sh, h)));
            const uint8_t* got = pixels.at(x0 + x, y0 + y);
            if (c.getAlpha() != 255)
                continue;
            ++compared;
            if (got[0] != c.getRed() || got[1] != c.getGreen() || got[2] != c.getBlue())
                ++bad;
        }
    // A frame where nothing could be compared proves nothing.
    return compared > 0 ? bad : -1;
}

} // namespace

TEST_F(PagesTest, TheListPageShowsItsPicturesPixelForPixel)
{
    browse();
    const int ratings[2] = {7, 4};
    for (int i = 0; i < 2; ++i)
    {
        VurGame* g = m_root->GetList(VUR_LIST_D)[i];
        g->SetNoCountryData(false);
        g->SetCountryNumber(VurGame::FULL_RATING, ratings[i]);
    }
    list().tableView().reloadData();
    ASSERT_EQ(1, m_root->MustRender());
    frame();
    const test_support::ViewPixels pixels = test_support::readViewPixels();

    const VurPagePictures& p = Vur::s_pictures;
    // Each source picture must be opaque somewhere for the comparison to mean anything.
    for (const irr::video::IImage* source :
         {p.m_iconHolderImage, p.m_ratingStar[0], p.m_ratingStar[1], p.m_ratingStar[2]})
        ASSERT_NE(nullptr, source);
    for (int row = 0; row < 2; ++row)
    {
        SCOPED_TRACE(row);
        VurGame* g = m_root->GetList(VUR_LIST_D)[row];
        // The page lies at the top of its tab like the other pages, its table at y = 80 in it, rows
        // 70 high.
        const int top = 80 + 70 * row;
        // The holder shows around the icon, and outside the new-package badge when that is shown.
        const bool badge = g->IsNewPackage();
        const auto covered = [&](int x, int y)
        {
            const bool underIcon = x >= 6 && x < 63 && y >= top + 6 && y < top + 63;
            const bool underBadge = badge && x >= 42 && y < top + 23;
            return underIcon || underBadge;
        };
        EXPECT_EQ(0, mismatches(pixels, p.m_iconHolderImage, 2, top + 2, 64, 64, covered));
        ASSERT_NE(nullptr, g->GetIcon());
        EXPECT_EQ(0, mismatches(pixels, g->GetIcon(), 6, top + 6, 57, 57));
        for (int k = 1; k <= 5; ++k)
        {
            const int star = ratings[row] >= 2 * k ? 0 : ratings[row] == 2 * k - 1 ? 1 : 2;
            EXPECT_EQ(0, mismatches(pixels, p.m_ratingStar[star], 73 + 18 * (k - 1), top + 46, 15, 14)) << k;
        }
    }
    // Nothing changed: the next frame draws nothing.
    EXPECT_EQ(0, m_root->MustRender());
}
