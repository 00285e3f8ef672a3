// Text in the built-in font drawn by the OpenGL ES driver on the headless display: one draw call
// per string, and the picture equal to one a Python script composes from its own scan of the font.
#include "IGUIFont.h"
#include "gui/CGUIEnvironment.h"
#include "io/CFileSystem.h"
#include "gui/BuiltInFontData.h"
#include "support/GLCallLog.h"
#include "support/GLTestContext.h"
#include "support/NumpyOracle.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

namespace
{
using namespace irr;

class TextPictureTest : public test_support::GLTestContext
{
protected:
    void SetUp() override
    {
        GLTestContext::SetUp();
        fs = io::createFileSystem();
        env = new gui::CGUIEnvironment(fs, driver, nullptr);
    }
    void TearDown() override
    {
        env->drop();
        fs->drop();
        GLTestContext::TearDown();
    }

    io::IFileSystem* fs = nullptr;
    gui::CGUIEnvironment* env = nullptr;
};

TEST_F(TextPictureTest, AStringIsOneDrawCallAndMatchesTheComposedPicture)
{
    gui::IGUIFont* font = env->getBuiltInFont();
    ASSERT_NE(nullptr, font);
    gl_log::reset();
    frame2D([&] { font->draw(L"Hello, world!", core::rect<s32>(10, 10, 110, 60), video::SColor(0xFFFFFFFFu)); });
    EXPECT_EQ(1, gl_log::count("glDrawElements") + gl_log::count("glDrawArrays")) << gl_log::names();

    test_support::TempFolder temp;
    test_support::writeBytes(temp.path("font.bmp"), std::string(reinterpret_cast<const char*>(gui::BuiltInFontData),
                                                                gui::BuiltInFontDataSize));
    ASSERT_TRUE(readView().writePng(temp.path("frame.png")));
    const std::string input = temp.path("font.bmp") + "\n" + temp.path("reference.ppm") + "\n" + std::to_string(Width) +
                              " " + std::to_string(Height) + "\n10 10\nHello, world!\n";
    test_support::runNumpyOracle(std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/gui_font_gl/compose_text.py",
                                 input);
    // ImageMagick counts the differing pixels; anything but "0" (a difference, a missing file) fails.
    ASSERT_EQ(0, test_support::runCommand("compare -metric AE '" + temp.path("reference.ppm") + "' '" +
                                          temp.path("frame.png") + "' null: 2> '" + temp.path("ae.txt") + "'"));
    EXPECT_EQ("0", test_support::readBytes(temp.path("ae.txt")));
}
} // namespace
