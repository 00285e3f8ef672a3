// The page pictures file "window", written by make_files.py: every picture lands in its slot in
// file order, the cover flow's background becomes a texture, and damaged files stop cleanly.
#include "VurTexture.h"
#include "VurWindow.h"

#include "IImage.h"
#include "host/Display.h"
#include "host/Folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// Each test gets a headless display before any load, because the cover flow's background is turned
// into a texture and not kept as an image. The bundle and documents folders point into a fresh
// temporary folder, and make_files.py writes the window file into the bundle.
class VurWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        m_display = host::Display::createHeadless({}, &error);
        ASSERT_TRUE(m_display) << error;
        host::Folders::setBundle(m_folder.path("bundle"));
        host::Folders::setDocuments(m_folder.path("docs"));
        test_support::writeBytes(m_folder.path("bundle/.keep"), "");
        const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/online/vur_files/make_files.py";
        // The trailing 8 is the number of language blobs the script writes. The tests pass 8 to
        // loadWindow to succeed and 9 to fail.
        ASSERT_EQ(
            0, test_support::runCommand("python3 '" + script + "' window '" + m_folder.path("bundle/window") + "' 8"));
    }
    // The folders are reset to empty and the display is released, so no later test resolves paths
    // into this removed temporary folder.
    void TearDown() override
    {
        host::Folders::setDocuments("");
        host::Folders::setBundle("");
        m_display.reset();
    }

    // Maps a null picture to width 0, so a slot that was never filled fails the comparison instead
    // of dereferencing null.
    static int width(irr::video::IImage* image) { return image ? int(image->getDimension().Width) : 0; }

    test_support::TempFolder m_folder;
    std::unique_ptr<host::Display> m_display;
};

TEST_F(VurWindowTest, PicturesLandInFileOrder)
{
    VurPagePictures p;
    ASSERT_TRUE(loadWindow(p, 8));
    // Each picture's width is its position in the file, so a width proves which slot it landed in.
    // Position 11 is absent because that entry becomes m_coverFlowBackground and is checked as a
    // texture below.
    const std::pair<irr::video::IImage*, int> expected[] = {{p.m_arrowUpImage, 1},
                                                            {p.m_buyButtonImage, 2},
                                                            {p.m_backButtonImage, 3},
                                                            {p.m_videoButtonImage, 4},
                                                            {p.m_bgImage, 5},
                                                            {p.m_bsTabIcon, 6},
                                                            {p.m_wnTabIcon, 7},
                                                            {p.m_catalogTabIcon, 8},
                                                            {p.m_feedbackTabIcon, 9},
                                                            {p.m_screenshotBackgroundImage, 10},
                                                            {p.m_line, 12},
                                                            {p.m_star, 13},
                                                            {p.m_header, 14},
                                                            {p.m_OkButtonImage, 15},
                                                            {p.m_fyTabIcon, 16},
                                                            {p.m_ratingStar[0], 17},
                                                            {p.m_ratingStar[1], 18},
                                                            {p.m_ratingStar[2], 19},
                                                            {p.m_iconHolderImage, 20},
                                                            {p.m_selectionImage, 21},
                                                            {p.m_screenshotBackgroundImageP, 22},
                                                            {p.m_newIcon, 23}};
    for (const auto& e : expected)
        EXPECT_EQ(e.second, width(e.first));
    ASSERT_NE(nullptr, p.m_coverFlowBackground);
    EXPECT_FLOAT_EQ(11.0f, p.m_coverFlowBackground->width);
    // Reading again replaces the pictures.
    ASSERT_TRUE(loadWindow(p, 8));
    EXPECT_EQ(23, width(p.m_newIcon));
}

TEST_F(VurWindowTest, MissingAndDamagedFiles)
{
    VurPagePictures p;
    // More languages than the file holds blobs for.
    EXPECT_FALSE(loadWindow(p, 9));
    EXPECT_EQ(23, width(p.m_newIcon));
    // Cut inside the fourth picture: the first three are kept.
    const std::string bytes = test_support::readBytes(m_folder.path("bundle/window"));
    // Keeping only the first 260 bytes cuts the file inside the fourth picture. Pictures 1 to 3
    // stay, and every later slot, the background texture included, is null.
    test_support::writeBytes(m_folder.path("bundle/window"), bytes.substr(0, 260));
    EXPECT_FALSE(loadWindow(p, 8));
    EXPECT_EQ(3, width(p.m_backButtonImage));
    EXPECT_EQ(nullptr, p.m_videoButtonImage);
    EXPECT_EQ(nullptr, p.m_newIcon);
    EXPECT_EQ(nullptr, p.m_coverFlowBackground);
    // With no file at all the load fails and also clears the slots from the earlier load:
    // m_arrowUpImage had width 1 and is now null.
    std::remove(m_folder.path("bundle/window").c_str());
    EXPECT_FALSE(loadWindow(p, 8));
    EXPECT_EQ(nullptr, p.m_arrowUpImage);
}

} // namespace
