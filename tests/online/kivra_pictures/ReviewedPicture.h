// A client screen as the view shows it, compared with a reviewed picture (ImageMagick, fuzz 2 %).
// With ANGLECREST_WRITE_PICTURES set, the frame is written as the reference instead, for review.
#pragma once

#include "NEW_STYLE_Game/CKivra.h"

#include "online/kivra_draw/DrawFixture.h"
#include "support/PictureCompare.h"
#include "support/PngFile.h"

#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace kivra_pictures
{

//! One frame of the client over an opaque black view.
inline void drawFreshFrame(CKivra& root)
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    root.Update();
    glFinish();
}

//! shown against reference; the frame is written to framePath for the comparison.
inline void expectReviewedPicture(const kivra_draw::Picture& shown, const std::string& reference,
                                  const std::string& framePath)
{
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i + 2 < shown.rgb.size(); i += 3)
        rgba.insert(rgba.end(), {shown.rgb[i], shown.rgb[i + 1], shown.rgb[i + 2], 255});
    if (std::getenv("ANGLECREST_WRITE_PICTURES"))
    {
        ASSERT_TRUE(test_support::WritePng(reference, shown.width, shown.height, rgba)) << reference;
        return;
    }
    ASSERT_TRUE(test_support::WritePng(framePath, shown.width, shown.height, rgba));
    EXPECT_EQ(0, test_support::differingPixels(framePath, reference, "2%")) << framePath << " against " << reference;
}

} // namespace kivra_pictures
