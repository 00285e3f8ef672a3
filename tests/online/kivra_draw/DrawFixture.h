// The drawing tests' fixture: a headless view, the client's graphics, pictures made by ImageMagick
// and turned into ".gtx" files by Python, and the view read back as the landscape screen.
#pragma once

#include "CGLImage.h"
#include "CKivraGraphicsGL.h"

#include "host/Display.h"
#include "host/ViewPicture.h"
#include "online/kivra_packs/ClientBundle.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kivra_draw
{

//! RGB pixels, top row first.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
    std::array<int, 3> at(int x, int y) const
    {
        const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

class ClientDrawTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    //! A picture made by ImageMagick from the arguments (e.g. "rose:"), loaded as a ".gtx" RGBA
    //! texture; its pixels go to expected when given.
    std::unique_ptr<kivra::CGLImage> makePicture(const std::string& magick, Picture* expected = nullptr);
    //! The pixels of the same picture after the ImageMagick operation (e.g. "-flip").
    Picture magickPicture(const std::string& magick);

    //! A client screen composed by ImageMagick from the generated packs (kivra_bundle/compose_screen.py;
    //! arguments: KIND TITLE [TEXT], each quoted).
    Picture composedScreen(const std::string& arguments);

    //! Clears the view to black and draws one frame of the client.
    void frame(const std::function<void(kivra::CKivraGraphicsGL&)>& draws);
    //! The view as the player sees it in the given interface orientation.
    Picture screen(int orientation = host::kOrientationLandscapeRight);

    struct Pixel
    {
        int x, y;
        std::array<int, 3> colour;
    };
    //! Asserts the colour of each listed pixel of the screen.
    static void expectPixels(const Picture& shown, std::initializer_list<Pixel> pixels);

    //! Asserts that the screen shows the picture with its top left at (x, y).
    void expectShows(const Picture& shown, const Picture& expected, int x, int y);

    kivra_test::ClientBundle m_folder;
    std::unique_ptr<host::Display> m_display;
    std::unique_ptr<kivra::CKivraGraphicsGL> m_graphics;
    int m_pictures = 0;
};

} // namespace kivra_draw
