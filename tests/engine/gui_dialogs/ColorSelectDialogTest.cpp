/*
 * Checks the colour select dialog on the DialogTest fixture's 480 x 320 screen probe. It covers
 * the ring texture the dialogs share through the driver under the name "#colorring", the
 * scroll-bar and edit rows, the buttons, dragging and placement in the parent. The ring is read
 * back pixel by pixel and compared with a NumPy script that draws it separately, then probed at
 * chosen distances from the centre. Some tests remove the shared texture and call buildColorRing
 * directly, so that ring() returns the newly built texture.
 */
#include "DialogFixture.h"

#include "IGUIButton.h"
#include "IGUIColorSelectDialog.h"
#include "IGUIEditBox.h"
#include "IGUIFileOpenDialog.h"
#include "IGUIImage.h"
#include "IGUIScrollBar.h"
#include "ITexture.h"
#include "gui/CGUIColorSelectDialog.h"
#include "support/NumpyOracle.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace dialogs_test
{
namespace
{
// Pixels in the centre and outside the disc are expected to keep exactly this transparent grey.
const video::SColor FILL(0, 128, 128, 128);

class ColorSelectDialogTest : public DialogTest
{
protected:
    video::ITexture* ring() { return driver->getTexture("#colorring"); }

    //! The ring texture's pixel at column x, row y.
    static video::SColor pixel(video::ITexture* texture, s32 x, s32 y)
    {
        // Reads the four bytes at row y, column x of the locked texture, which assumes four bytes
        // per pixel as in A8R8G8B8. memcpy takes them as a native u32.
        const auto* bytes = static_cast<const u8*>(texture->lock());
        u32 argb = 0;
        std::memcpy(&argb, bytes + static_cast<u32>(y) * texture->getPitch() + static_cast<u32>(x) * 4, 4);
        texture->unlock();
        return video::SColor(argb);
    }
};

TEST_F(ColorSelectDialogTest, TheRingMatchesAnIndependentDrawingWithinOnePerChannel)
{
    env->addColorSelectDialog(L"Colour", false, screen);
    video::ITexture* texture = ring();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->getOriginalSize(), (core::dimension2d<s32>(128, 128)));
    ASSERT_EQ(texture->getColorFormat(), video::ECF_A8R8G8B8);

    // The script is given the size 128 and returns 128 rows of 128 packed ARGB values.
    const auto rows = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/gui_dialogs/color_ring.py", "128\n");
    ASSERT_EQ(rows.size(), 128u);
    // The largest difference in any channel over all pixels must be at most 1, allowing for
    // rounding between the two drawings.
    int worst = 0;
    for (s32 y = 0; y < 128; ++y)
    {
        ASSERT_EQ(rows[static_cast<size_t>(y)].size(), 128u);
        for (s32 x = 0; x < 128; ++x)
        {
            const video::SColor got = pixel(texture, x, y);
            const video::SColor want(static_cast<u32>(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]));
            for (const auto& [a, b] : {std::pair{got.getAlpha(), want.getAlpha()}, {got.getRed(), want.getRed()},
                                       {got.getGreen(), want.getGreen()}, {got.getBlue(), want.getBlue()}})
                worst = std::max(worst, std::abs(static_cast<int>(a) - static_cast<int>(b)));
        }
    }
    EXPECT_LE(worst, 1);

    // Fill kept at the centre, inside half the radius and outside the disc; the fade near the edge.
    struct Case
    {
        s32 x, y;
        bool fill;
    };
    // The radius is 128 / 2 - 4 = 60. Points 0, 25 and exactly 60 from the centre, and the
    // corners, keep FILL. (64 + 36, 64 + 48) is also 60 away, since 36² + 48² = 60².
    for (const Case& c : {Case{64, 64, true}, Case{64 + 25, 64, true}, Case{64 + 60, 64, true},
                          Case{64 + 36, 64 + 48, true}, Case{0, 0, true}, Case{127, 127, true}})
    {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(pixel(texture, c.x, c.y), FILL);
    }
    // At distance 58 the fade gives 58 / 60 - 0.95 ≈ 0.0167, and times 5100 that is about 85 below
    // full alpha, so roughly 170. At distance 40 the alpha is full.
    const f32 q = 58.f / 60.f;
    EXPECT_EQ(pixel(texture, 64, 64 - 58).getAlpha(), 255u - static_cast<u32>((q - 0.95f) * 5100.f));
    EXPECT_EQ(pixel(texture, 64, 64 - 40).getAlpha(), 255u);
    EXPECT_EQ(pixel(texture, 64, 64 - 40).getRed(), 255u) << "red dominates at the top";
}

TEST_F(ColorSelectDialogTest, TheRingIsBuiltOnceWithoutMipMaps)
{
    // With mip maps on, building the ring switches the option off and back on. So exactly two
    // option calls are recorded, and the option ends as it started.
    driver->setOption(video::EDO_CREATE_MIP_MAPS, true);
    driver->optionCalls.clear();
    env->addColorSelectDialog(nullptr, false, screen);
    ASSERT_EQ(driver->optionCalls.size(), 2u);
    EXPECT_FALSE(driver->optionCalls[0].value);
    EXPECT_TRUE(driver->optionCalls[1].value);
    EXPECT_TRUE(driver->getOption(video::EDO_CREATE_MIP_MAPS));

    // A second dialog reuses the existing texture: the texture count is unchanged, and its image
    // shows the 128 x 128 ring at (20, 20).
    video::ITexture* first = ring();
    const u32 textures = driver->getTextureCount();
    IGUIColorSelectDialog* second = env->addColorSelectDialog(nullptr, false, screen);
    EXPECT_EQ(driver->getTextureCount(), textures);
    EXPECT_EQ(ring(), first);
    const IGUIImage* image = childOfType<IGUIImage>(second, EGUI_ELEMENT_TYPE_IMAGE);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getRelativeRect(), (rect<s32>(20, 20, 148, 148)));
}

TEST_F(ColorSelectDialogTest, AScrollBarWritesItsValueIntoItsRowOnly)
{
    IGUIColorSelectDialog* dialog = env->addColorSelectDialog(nullptr, false, screen);
    // Rows in order: A, R, G, B, H, S, L.
    IGUIScrollBar* hue = childOfType<IGUIScrollBar>(dialog, EGUI_ELEMENT_TYPE_SCROLL_BAR, 4);
    ASSERT_NE(hue, nullptr);
    EXPECT_EQ(hue->getMax(), 360);
    hue->setPos(200);

    // The change is sent straight to the dialog, as the scroll bar would send it. Only edit row 4
    // then reads 200; the other rows stay at 0.
    SEvent moved = {};
    moved.EventType = EET_GUI_EVENT;
    moved.GUIEvent.Caller = hue;
    moved.GUIEvent.Kind = EGUI_EVENT_KIND_SCROLL_BAR_CHANGED;
    EXPECT_TRUE(dialog->OnEvent(moved));

    for (u32 row = 0; row < 7; ++row)
    {
        const IGUIEditBox* edit = childOfType<IGUIEditBox>(dialog, EGUI_ELEMENT_TYPE_EDIT_BOX, row);
        ASSERT_NE(edit, nullptr);
        EXPECT_STREQ(edit->getText(), row == 4 ? L"200" : L"0") << row;
    }

    // A scroll bar of no row is swallowed.
    moved.GUIEvent.Caller = screen;
    // The event is still reported as handled, and no SCROLL_BAR_CHANGED kind is counted.
    EXPECT_TRUE(dialog->OnEvent(moved));
    EXPECT_EQ(received(EGUI_EVENT_KIND_SCROLL_BAR_CHANGED), 0u);
}

TEST_F(ColorSelectDialogTest, OkConfirmsCancelAndCloseCancelAndEachRemovesTheDialog)
{
    // In this table 0 is close, 1 is OK and 2 is Cancel, while the children come as close, Cancel,
    // OK; the click below maps the table's numbers to the buttons.
    const struct
    {
        u32 button;
        EGUI_EVENT_KIND kind;
    } cases[] = {{0, EGUI_EVENT_KIND_DIALOG_CANCELLED},
                 {1, EGUI_EVENT_KIND_DIALOG_CONFIRMED},
                 {2, EGUI_EVENT_KIND_DIALOG_CANCELLED}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Clearing the probe's events lets each case expect exactly one event of its kind.
        screen->events.clear();
        IGUIColorSelectDialog* dialog = env->addColorSelectDialog(L"pick", false, screen);
        // Close first, then the rows, Cancel and OK last.
        IGUIButton* close = childOfType<IGUIButton>(dialog, EGUI_ELEMENT_TYPE_BUTTON, 0);
        IGUIButton* cancel = childOfType<IGUIButton>(dialog, EGUI_ELEMENT_TYPE_BUTTON, 1);
        IGUIButton* ok = childOfType<IGUIButton>(dialog, EGUI_ELEMENT_TYPE_BUTTON, 2);
        ASSERT_EQ(*dialog->getChildren().getLast(), ok);
        click(c.button == 0 ? close : c.button == 1 ? ok : cancel);
        EXPECT_EQ(screenReceived(c.kind), 1u);
        EXPECT_FALSE(isChildOf(screen, dialog));
    }
}

TEST_F(ColorSelectDialogTest, DraggingMovesTheDialogAndAReleaseDropsTheFocus)
{
    IGUIColorSelectDialog* dialog = env->addColorSelectDialog(L"pick", false, screen);
    const rect<s32> before = dialog->getRelativeRect();
    // The press 60 right and 8 below the dialog's corner gives the dialog the focus. The move to y
    // 400 lies below the 320 high screen and is ignored, so only the (10, 5) move counts, and the
    // release drops the focus.
    const core::position2d<s32> title = dialog->getAbsoluteRect().UpperLeftCorner + core::position2d<s32>(60, 8);
    player.post(press(title.X, title.Y));
    EXPECT_EQ(env->getFocus(), dialog);
    player.post(moveTo(title.X + 10, title.Y + 5));
    player.post(moveTo(title.X + 10, 400)); // outside the parent: no move
    player.post(release(title.X + 10, title.Y + 5));
    EXPECT_EQ(dialog->getRelativeRect(), before + core::position2d<s32>(10, 5));
    EXPECT_NE(env->getFocus(), dialog);
}

TEST_F(ColorSelectDialogTest, ARingOfANonSquareSizeStaysInsideItsImage)
{
    IGUIColorSelectDialog* dialog = env->addColorSelectDialog(nullptr, false, screen);
    // The shared ring is removed first, so buildColorRing makes a new one for ring() to return.
    driver->removeTexture(ring());
    static_cast<CGUIColorSelectDialog*>(dialog)->buildColorRing({200, 64}, 1, video::SColor(0));
    video::ITexture* wide = ring();
    ASSERT_NE(wide, nullptr);
    ASSERT_EQ(wide->getOriginalSize(), (core::dimension2d<s32>(200, 64)));
    // The disc has the radius 64 / 2 - 4 = 28 around (100, 32).
    EXPECT_EQ(pixel(wide, 100, 32 - 20).getAlpha(), 255u);
    // Points 30 to the left and exactly 28 above the centre lie at or past the radius and keep
    // FILL.
    EXPECT_EQ(pixel(wide, 100 - 30, 32), FILL);
    EXPECT_EQ(pixel(wide, 100, 32 - 28), FILL);

    driver->removeTexture(wide);
    // The tall 64 x 200 ring is the same disc turned on its side, centred at (32, 100).
    static_cast<CGUIColorSelectDialog*>(dialog)->buildColorRing({64, 200}, 1, video::SColor(0));
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(pixel(ring(), 32 + 20, 100).getAlpha(), 255u);
}

TEST_F(ColorSelectDialogTest, ASupersampledRingIsScaledBackToItsSize)
{
    IGUIColorSelectDialog* dialog = env->addColorSelectDialog(nullptr, false, screen);
    driver->removeTexture(ring());
    // Built at four times the size and scaled back, the 32 x 32 ring keeps FILL at its centre and
    // is mostly opaque 12 pixels above it.
    static_cast<CGUIColorSelectDialog*>(dialog)->buildColorRing({32, 32}, 4, video::SColor(0));
    ASSERT_NE(ring(), nullptr);
    EXPECT_EQ(ring()->getOriginalSize(), (core::dimension2d<s32>(32, 32)));
    EXPECT_EQ(pixel(ring(), 16, 16), FILL);
    EXPECT_GT(pixel(ring(), 16, 4).getAlpha(), 200u);
}

TEST_F(DialogTest, DialogsAreCentredInTheirParent)
{
    // Each dialog is centred by halving the spare room: (1024 - 350) / 2 = 337 and (768 - 250) / 2
    // = 259. A 349 x 249 parent leaves -1, which halves to 0. A 340 x 290 parent leaves -10, which
    // halves to -5, so the 350 x 300 colour dialog overhangs by 5 on every side.
    const struct
    {
        EGUI_ELEMENT_TYPE type;
        s32 width, height;
        rect<s32> expected;
    } cases[] = {
        {EGUI_ELEMENT_TYPE_FILE_OPEN_DIALOG, 1024, 768, {337, 259, 687, 509}},
        {EGUI_ELEMENT_TYPE_COLOR_SELECT_DIALOG, 480, 320, {65, 10, 415, 310}},
        {EGUI_ELEMENT_TYPE_FILE_OPEN_DIALOG, 349, 249, {0, 0, 350, 250}},
        {EGUI_ELEMENT_TYPE_COLOR_SELECT_DIALOG, 340, 290, {-5, -5, 345, 295}},
    };
    for (const auto& c : cases)
    {
        // Each case adds a fresh probe of its size under the root for the dialog to be centred in.
        IGUIElement* holder = gui_test::ProbeElement::add(env, env->getRootGUIElement(), {0, 0, c.width, c.height});
        IGUIElement* dialog = c.type == EGUI_ELEMENT_TYPE_FILE_OPEN_DIALOG
                                  ? static_cast<IGUIElement*>(env->addFileOpenDialog(nullptr, false, holder))
                                  : env->addColorSelectDialog(nullptr, false, holder);
        EXPECT_EQ(dialog->getRelativeRect(), c.expected) << c.width << " x " << c.height;
    }
}
} // namespace
} // namespace dialogs_test
