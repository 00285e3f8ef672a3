// A classic-skin panel drawn by the OpenGL ES driver on the headless display: a bordered label on
// its background, a released and a pressed button with captions and a checked check box, equal to
// a picture composed from the frames' fill lists with ImageMagick and the glyphs with a script.
#include "gui/BuiltInFontData.h"
#include "gui/CGUIButton.h"
#include "gui/CGUICheckBox.h"
#include "gui/CGUIEnvironment.h"
#include "gui/CGUIStaticText.h"
#include "IGUISkin.h"
#include "io/CFileSystem.h"
#include "support/GLTestContext.h"
#include "support/NumpyOracle.h"
#include "support/PngFile.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <sstream>

namespace
{
using namespace irr;
using namespace irr::gui;
using core::rect;

// Adds to the GL context a GUI environment whose classic skin has every colour made opaque.
class PanelPictureTest : public test_support::GLTestContext
{
protected:
    void SetUp() override
    {
        GLTestContext::SetUp();
        fs = io::createFileSystem();
        env = new CGUIEnvironment(fs, driver, nullptr);
        // The environment keeps its own reference to the skin, so the creating reference is
        // dropped once it is set.
        IGUISkin* classic = env->createSkin(EGUI_SKIN_TYPE_WINDOWS_CLASSIC);
        env->setSkin(classic);
        classic->drop();
        // Opaque colours keep blending out of the picture.
        for (s32 i = 0; i < EGUI_DEFAULT_COLOR_COUNT; ++i)
        {
            video::SColor c = classic->getColor(static_cast<EGUI_DEFAULT_COLOR>(i));
            c.setAlpha(255);
            classic->setColor(static_cast<EGUI_DEFAULT_COLOR>(i), c);
        }
    }
    // Teardown reverses SetUp: the environment uses the driver and file system, so it is dropped
    // first and the GL context goes last.
    void TearDown() override
    {
        env->drop();
        fs->drop();
        GLTestContext::TearDown();
    }

    // Formats a skin colour as six upper-case hex digits for ImageMagick's fill syntax, masking
    // off the alpha byte; for example, 0xFFC0C0C0 becomes C0C0C0. The 8-byte buffer holds the six
    // digits and the terminator.
    std::string hex(EGUI_DEFAULT_COLOR which) const
    {
        char text[8];
        std::snprintf(text, sizeof text, "%06X", env->getSkin()->getColor(which).toARGB() & 0xFFFFFFu);
        return text;
    }

    io::IFileSystem* fs = nullptr;
    CGUIEnvironment* env = nullptr;
};

TEST_F(PanelPictureTest, PanelMatchesTheComposedPicture)
{
    IGUISkin* skin = env->getSkin();
    IGUIElement* root = env->getRootGUIElement();
    // The second argument asks for a border and the last one for the label's background, which
    // gives the first five fills below.
    auto* label = new CGUIStaticText(L"Hi", true, env, root, -1, rect<s32>(10, 10, 110, 30), true);
    auto* released = new CGUIButton(env, root, -1, rect<s32>(10, 40, 110, 70));
    released->setText(L"OK");
    auto* pressed = new CGUIButton(env, root, -1, rect<s32>(10, 80, 110, 110));
    pressed->setText(L"Go");
    // Pressing the button switches it to the sunken frame and the shifted caption that the pressed
    // fills and caption box expect.
    pressed->setPressed(true);
    auto* box = new CGUICheckBox(true, env, root, -1, rect<s32>(10, 120, 110, 140));
    box->setText(L"Yes");
    // Dropping each creating reference leaves the root as the only owner.
    for (IGUIElement* e : std::initializer_list<IGUIElement*>{label, released, pressed, box})
        e->drop();
    // All elements are drawn in one frame before the picture is read back.
    frame2D([&] { env->drawAll(); });

    // The expected fills, (x1, y1, x2, y2) with the lower-right edge outside, in drawing order.
    struct Fill
    {
        EGUI_DEFAULT_COLOR colour;
        rect<s32> r;
    };
    const s32 h = skin->getSize(EGUI_DEFAULT_SIZE_CHECK_BOX_WIDTH);
    // The check square is h pixels on a side, centred vertically in the 20-high box; for example,
    // an h of 14 gives rows 123 up to 137.
    const rect<s32> b(10, 120 + (20 - h) / 2, 10 + h, 120 + (20 - h) / 2 + h);
    const Fill fills[] = {
        // label: background, then a flat sunken frame
        {EGUI_DEFAULT_COLOR_3D_FACE, {10, 10, 110, 30}},
        {EGUI_DEFAULT_COLOR_3D_SHADOW, {10, 10, 110, 11}},
        {EGUI_DEFAULT_COLOR_3D_SHADOW, {10, 10, 11, 30}},
        {EGUI_DEFAULT_COLOR_3D_HIGHLIGHT, {109, 10, 110, 30}},
        {EGUI_DEFAULT_COLOR_3D_HIGHLIGHT, {10, 29, 110, 30}},
        // released button
        {EGUI_DEFAULT_COLOR_3D_DARK_SHADOW, {10, 40, 110, 70}},
        {EGUI_DEFAULT_COLOR_3D_HIGHLIGHT, {10, 40, 109, 69}},
        {EGUI_DEFAULT_COLOR_3D_SHADOW, {11, 41, 109, 69}},
        {EGUI_DEFAULT_COLOR_3D_FACE, {11, 41, 108, 68}},
        // pressed button
        {EGUI_DEFAULT_COLOR_3D_HIGHLIGHT, {10, 80, 110, 110}},
        {EGUI_DEFAULT_COLOR_3D_DARK_SHADOW, {10, 80, 109, 109}},
        {EGUI_DEFAULT_COLOR_3D_SHADOW, {11, 81, 109, 109}},
        {EGUI_DEFAULT_COLOR_3D_FACE, {12, 82, 109, 109}},
        // check box: a raised-edge sunken square filled with the active caption colour
        {EGUI_DEFAULT_COLOR_3D_HIGHLIGHT, b},
        {EGUI_DEFAULT_COLOR_3D_SHADOW,
         {b.UpperLeftCorner.X, b.UpperLeftCorner.Y, b.LowerRightCorner.X - 1, b.LowerRightCorner.Y - 1}},
        {EGUI_DEFAULT_COLOR_3D_LIGHT,
         {b.UpperLeftCorner.X + 1, b.UpperLeftCorner.Y + 1, b.LowerRightCorner.X - 1, b.LowerRightCorner.Y - 1}},
        {EGUI_DEFAULT_COLOR_3D_DARK_SHADOW,
         {b.UpperLeftCorner.X + 1, b.UpperLeftCorner.Y + 1, b.LowerRightCorner.X - 2, b.LowerRightCorner.Y - 2}},
        {EGUI_DEFAULT_COLOR_ACTIVE_CAPTION,
         {b.UpperLeftCorner.X + 2, b.UpperLeftCorner.Y + 2, b.LowerRightCorner.X - 2, b.LowerRightCorner.Y - 2}},
    };

    test_support::TempFolder temp;
    std::ostringstream magick;
    // The canvas starts black at the frame's size. Each fill's lower-right edge is exclusive, so
    // one is subtracted to suit ImageMagick's inclusive rectangle.
    magick << "convert -size " << Width << "x" << Height << " xc:black";
    for (const Fill& f : fills)
        magick << " -fill '#" << hex(f.colour) << "' -draw 'rectangle " << f.r.UpperLeftCorner.X << ","
               << f.r.UpperLeftCorner.Y << " " << f.r.LowerRightCorner.X - 1 << "," << f.r.LowerRightCorner.Y - 1
               << "'";
    // An 8-bit PPM is written, which the glyph script reads as its starting picture.
    magick << " -depth 8 '" << temp.path("fills.ppm") << "'";
    ASSERT_EQ(0, test_support::runCommand(magick.str()));

    const std::string text = hex(EGUI_DEFAULT_COLOR_BUTTON_TEXT);
    const s32 dx = skin->getSize(EGUI_DEFAULT_SIZE_TEXT_DISTANCE_X);
    std::ostringstream items;
    // The script reads the font bitmap, the fill picture and the output path first. Then it reads
    // one text or icon item per line: rectangle, colour, the two flags and the caption.
    items << temp.path("font.bmp") << "\n" << temp.path("fills.ppm") << "\n" << temp.path("reference.ppm") << "\n";
    // The label's caption box starts the skin's text distance inside the label.
    items << "text " << 10 + dx << " 10 110 30 " << text << " 0 0 Hi\n";
    items << "text 10 40 110 70 " << text << " 1 1 OK\n";
    // The pressed caption box is shifted down two pixels, like the pressed face fill.
    items << "text 10 82 110 110 " << text << " 1 1 Go\n";
    // The checked-box icon is drawn in black, centred on the check square.
    items << "icon " << (b.UpperLeftCorner.X + b.LowerRightCorner.X) / 2 << " "
          << (b.UpperLeftCorner.Y + b.LowerRightCorner.Y) / 2 << " 000000 "
          << skin->getIcon(EGUI_DEFAULT_ICON_CHECK_BOX_CHECKED) << "\n";
    // The check box caption starts five pixels right of the square and is centred vertically only.
    items << "text " << 10 + h + 5 << " 120 110 140 " << text << " 0 1 Yes\n";

    // The engine's built-in font image is written out so the script draws its glyphs from the same
    // bitmap.
    test_support::writeBytes(temp.path("font.bmp"),
                             std::string(reinterpret_cast<const char*>(BuiltInFontData), BuiltInFontDataSize));
    test_support::runNumpyOracle(std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/gui_elements_gl/compose_glyphs.py",
                                 items.str());

    ASSERT_TRUE(readView().writePng(temp.path("frame.png")));
    // ImageMagick counts the differing pixels; anything but "0" fails.
    test_support::runCommand("compare -metric AE '" + temp.path("reference.ppm") + "' '" + temp.path("frame.png") +
                             "' null: 2> '" + temp.path("ae.txt") + "'");
    // The comparison's own exit status is not checked; the pixel count it writes to ae.txt decides
    // the result.
    EXPECT_EQ("0", test_support::readBytes(temp.path("ae.txt")));
}
} // namespace
