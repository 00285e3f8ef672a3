// The skin: its tables, getters and setters, serialisation, and the fills of every 3D drawing
// operation for each skin type, gradient colours checked against numpy.
#include "IAttributes.h"
#include "IGUIFont.h"
#include "gui/CGUIEnvironment.h"
#include "gui/CGUISkin.h"
#include "gui/CGUISpriteBank.h"
#include "io/CFileSystem.h"
#include "support/NullDriverScene.h"
#include "support/NumpyOracle.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace irr;
using namespace irr::gui;
using core::rect;
using video::SColor;

class SkinTest : public ::testing::Test
{
protected:
    // Drops in reverse order of creation, the environment before the driver and file system it was
    // built on.
    void TearDown() override
    {
        env->drop();
        driver->drop();
        fs->drop();
    }

    // Members are initialised in declaration order, so fs exists before the driver and the
    // environment take it.
    io::IFileSystem* fs = io::createFileSystem();
    test_support::RecordingNullDriver* driver = new test_support::RecordingNullDriver(fs);
    CGUIEnvironment* env = new CGUIEnvironment(fs, driver, nullptr);
};

TEST_F(SkinTest, TablesAndTheirBounds)
{
    CGUISkin skin(EGUI_SKIN_TYPE_WINDOWS_CLASSIC, driver);
    EXPECT_EQ(SColor(0x65D2D2D2u), skin.getColor(EGUI_DEFAULT_COLOR_3D_FACE));
    // An index at the COUNT end is out of range and reads as zero.
    EXPECT_EQ(SColor(0u), skin.getColor(EGUI_DEFAULT_COLOR_COUNT));
    skin.setColor(EGUI_DEFAULT_COLOR_COUNT, SColor(0xFFFFFFFFu)); // ignored
    // The classic skin's menu height is 30.
    EXPECT_EQ(30, skin.getSize(EGUI_DEFAULT_SIZE_MENU_HEIGHT));
    EXPECT_EQ(0, skin.getSize(EGUI_DEFAULT_SIZE_COUNT));
    // Setting a size out of range is ignored, like the colour above.
    skin.setSize(EGUI_DEFAULT_SIZE_COUNT, 9);
    EXPECT_EQ(232u, skin.getIcon(EGUI_DEFAULT_ICON_MENU_MORE));
    EXPECT_EQ(0u, skin.getIcon(EGUI_DEFAULT_ICON_COUNT));
    EXPECT_STREQ(L"OK", skin.getDefaultText(static_cast<EGUI_DEFAULT_TEXT>(9)));
    // A null text is kept as an empty string.
    skin.setDefaultText(EGUI_DEFAULT_TEXT_MESSAGE_BOX_NO, nullptr);
    EXPECT_STREQ(L"", skin.getDefaultText(EGUI_DEFAULT_TEXT_MESSAGE_BOX_NO));
    EXPECT_STREQ(L"Restore", skin.getDefaultText(EGUI_DEFAULT_TEXT_WINDOW_BUTTON_RESTORE));

    // Type 3 has the burning colours and sizes but keeps its own type.
    CGUISkin unknown(EGUI_SKIN_TYPE_UNKNOWN, driver);
    EXPECT_EQ(48, unknown.getSize(EGUI_DEFAULT_SIZE_MENU_HEIGHT));
    EXPECT_EQ(SColor(0xC0D9D2CBu), unknown.getColor(EGUI_DEFAULT_COLOR_3D_FACE));
    EXPECT_EQ(EGUI_SKIN_TYPE_UNKNOWN, unknown.getType());
}

TEST_F(SkinTest, FontSlotsFallBackToTheDefaultAndKeepReferences)
{
    // createSkin hands back a new skin, which the test drops at the end.
    IGUISkin* skin = env->createSkin(EGUI_SKIN_TYPE_BURNING);
    IGUIFont* builtIn = env->getBuiltInFont();
    // An unset slot, or an index past the slots, falls back to the environment's built-in font.
    EXPECT_EQ(builtIn, skin->getFont(EGUI_DEFAULT_FONT_MENU));
    EXPECT_EQ(builtIn, skin->getFont(static_cast<EGUI_DEFAULT_FONT>(7)));

    IGUIFont* other = env->getFont("#DefaultFont"); // no such file: null
    EXPECT_EQ(nullptr, other);
    // Setting the same font twice leaves its reference count unchanged and the font alive.
    skin->setFont(builtIn, EGUI_DEFAULT_FONT_MENU);
    const s32 refs = builtIn->getReferenceCount();
    skin->setFont(builtIn, EGUI_DEFAULT_FONT_MENU); // the same font again stays alive
    EXPECT_EQ(refs, builtIn->getReferenceCount());
    // Clearing the slot gives up the skin's reference, one less than before.
    skin->setFont(nullptr, EGUI_DEFAULT_FONT_MENU);
    EXPECT_EQ(refs - 1, builtIn->getReferenceCount());
    skin->setFont(nullptr, static_cast<EGUI_DEFAULT_FONT>(5)); // ignored
    // The default slot still gives the built-in font after the menu slot is cleared.
    EXPECT_EQ(builtIn, skin->getFont(EGUI_DEFAULT_FONT_DEFAULT));

    IGUISpriteBank* bank = new CGUISpriteBank(env);
    // After the test drops its own reference, the skin's is the only one left, even when the same
    // bank is set again.
    skin->setSpriteBank(bank);
    bank->drop();
    skin->setSpriteBank(bank); // only the skin holds it now
    EXPECT_EQ(1, bank->getReferenceCount());
    skin->drop();
}

TEST_F(SkinTest, AttributesRoundTripAndAnEmptyListClearsEverything)
{
    CGUISkin skin(EGUI_SKIN_TYPE_WINDOWS_METALLIC, driver);
    io::IAttributes* attributes = fs->createEmptyAttributes();
    skin.serializeAttributes(attributes);
    // The metallic skin writes 62 attributes, one for each colour, size, text and icon name.
    ASSERT_EQ(62u, attributes->getAttributeCount());
    std::vector<std::string> names;
    // Each name table ends with a null entry, and the tables joined in this order give the order
    // the attributes are written in.
    for (const c8* const* table : {GUISkinColorNames, GUISkinSizeNames, GUISkinTextNames, GUISkinIconNames})
        for (; *table; ++table)
            names.push_back(*table);
    for (u32 i = 0; i < 62; ++i)
        EXPECT_EQ(names[i], attributes->getAttributeName(static_cast<s32>(i))) << i;
    EXPECT_EQ(246, attributes->getAttributeAsInt("directory"));

    CGUISkin copy(EGUI_SKIN_TYPE_WINDOWS_CLASSIC, driver);
    // This changed icon colour is overwritten by the metallic value read back.
    copy.setColor(EGUI_DEFAULT_COLOR_ICON, SColor(0x12345678u));
    // A text changed in the attributes comes through.
    attributes->setAttribute("MessageBoxYes", L"Ja");
    copy.deserializeAttributes(attributes);
    EXPECT_EQ(SColor(0xC8FFFFFFu), copy.getColor(EGUI_DEFAULT_COLOR_ICON));
    EXPECT_STREQ(L"Ja", copy.getDefaultText(EGUI_DEFAULT_TEXT_MESSAGE_BOX_YES));
    attributes->drop();

    io::IAttributes* empty = fs->createEmptyAttributes();
    // Loading an empty list sets every colour, size and icon to 0 and every text to empty, rather
    // than keeping the earlier values.
    copy.deserializeAttributes(empty);
    empty->drop();
    for (s32 i = 0; i < EGUI_DEFAULT_COLOR_COUNT; ++i)
        EXPECT_EQ(SColor(0u), copy.getColor(static_cast<EGUI_DEFAULT_COLOR>(i)));
    for (s32 i = 0; i < EGUI_DEFAULT_SIZE_COUNT; ++i)
        EXPECT_EQ(0, copy.getSize(static_cast<EGUI_DEFAULT_SIZE>(i)));
    for (s32 i = 0; i < EGUI_DEFAULT_ICON_COUNT; ++i)
        EXPECT_EQ(0u, copy.getIcon(static_cast<EGUI_DEFAULT_ICON>(i)));
    for (s32 i = 0; i < EGUI_DEFAULT_TEXT_COUNT; ++i)
        EXPECT_STREQ(L"", copy.getDefaultText(static_cast<EGUI_DEFAULT_TEXT>(i)));
}

TEST_F(SkinTest, IconsAreCentredSpritesOfTheBank)
{
    IGUISkin* skin = env->getSkin();
    driver->clearRecord();
    // The close icon is a sprite of the built-in font's bank, drawn centred on the point: half its
    // width to the left, and its top at 95 here.
    skin->drawIcon(nullptr, EGUI_DEFAULT_ICON_WINDOW_CLOSE, core::position2di(100, 100));
    skin->drawIcon(nullptr, EGUI_DEFAULT_ICON_COUNT, core::position2di(100, 100)); // nothing
    ASSERT_EQ(1u, driver->imageDraws.size());
    const auto& d = driver->imageDraws[0];
    const rect<s32> source = static_cast<IGUIFontBitmap*>(env->getBuiltInFont())->getSpriteBank()->getPositions()[227];
    EXPECT_EQ(source, d.source);
    EXPECT_EQ(core::position2di(100 - source.getWidth() / 2, 95), d.dest.UpperLeftCorner);
    EXPECT_EQ(SColor(0xFF000000u), d.colors[0]);

    // Without a driver the window background still returns the rectangle it was given, and the
    // button pane call returns without drawing.
    CGUISkin bare(EGUI_SKIN_TYPE_WINDOWS_CLASSIC, nullptr);
    const rect<s32> r(0, 0, 200, 100);
    EXPECT_EQ(r, bare.draw3DWindowBackground(nullptr, true, SColor(0xFFFFFFFFu), r));
    bare.draw3DButtonPaneStandard(nullptr, r);
}

// ---- the fills of the 3D operations ----

//! One expected fill: the rectangle and its colours in the driver's argument order.
struct Fill
{
    rect<s32> r;
    // c holds the four corner colours as passed to the driver.
    SColor c[4];
};

// A fill with one colour in all four corners.
Fill one(SColor c, rect<s32> r)
{
    return Fill{r, {c, c, c, c}};
}

// A fill whose four corners are given separately, in the driver's argument order.
Fill four(rect<s32> r, SColor a, SColor b, SColor c, SColor d)
{
    return Fill{r, {a, b, c, d}};
}

//! The colours one skin type draws with, its gradient mixes from numpy.
struct Palette
{
    // D dark shadow, S shadow, F face, H highlight, L light and W window come from the skin; T and
    // B are fixed title and background colours; M, l1, l2, Td and Tl are numpy mixes.
    SColor D, S, F, H, L, W, M, l1, l2, T, Td, Tl, B;
    EGUI_SKIN_TYPE type;
    // Only types 1 and 2 draw gradient faces; type 3 shares burning's colours but its faces are
    // expected flat.
    bool gradient() const { return type == 1 || type == 2; }
};

Palette paletteOf(const CGUISkin& skin, EGUI_SKIN_TYPE type)
{
    Palette p{};
    p.type = type;
    p.D = skin.getColor(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW);
    p.S = skin.getColor(EGUI_DEFAULT_COLOR_3D_SHADOW);
    p.F = skin.getColor(EGUI_DEFAULT_COLOR_3D_FACE);
    p.H = skin.getColor(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT);
    p.L = skin.getColor(EGUI_DEFAULT_COLOR_3D_LIGHT);
    p.W = skin.getColor(EGUI_DEFAULT_COLOR_WINDOW);
    p.T = SColor(0xC83366CCu);
    p.B = SColor(0xFF123456u);
    // Each line holds two ARGB colours in decimal and a mixing factor; 4294967295 is opaque white
    // and 4278190080 opaque black.
    const std::string input = std::to_string(p.F.toARGB()) + " " + std::to_string(p.D.toARGB()) + " 0.6\n" +
                              std::to_string(p.W.toARGB()) + " 4294967295 0.1\n" + std::to_string(p.W.toARGB()) +
                              " 4294967295 0.2\n" + std::to_string(p.T.toARGB()) + " 4278190080 0.8\n" +
                              std::to_string(p.T.toARGB()) + " 4294967295 0.2\n";
    // The script is read from the source tree, so that path must exist when the test runs.
    const auto rows = test_support::runNumpyOracle(
        std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/gui_skin/mix_colours.py", input);
    EXPECT_EQ(5u, rows.size());
    // With a wrong row count the failure is recorded and the mixes stay zero instead of reading
    // past the rows.
    if (rows.size() == 5)
    {
        // The rows fill M, l1, l2, Td and Tl in the order of the input lines.
        SColor* mixes[] = {&p.M, &p.l1, &p.l2, &p.Td, &p.Tl};
        for (size_t i = 0; i < 5; ++i)
            *mixes[i] = SColor(static_cast<u32>(rows[i][0]));
    }
    return p;
}

// Every case draws into R, and the hard-coded strips below assume its corners (10, 20) and (110,
// 70).
const rect<s32> R(10, 20, 110, 70);

// Five nested fills are painted over one another: highlight over all, shadow one pixel short at
// the right and bottom, light and dark inset one pixel, and the background inset two, so each
// leaves a one-pixel edge.
std::vector<Fill> sunken(const Palette& p, rect<s32> r, SColor bg)
{
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y, x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    return {one(p.H, r), one(p.S, {x1, y1, x2 - 1, y2 - 1}), one(p.L, {x1 + 1, y1 + 1, x2 - 1, y2 - 1}),
            one(p.D, {x1 + 1, y1 + 1, x2 - 2, y2 - 2}), one(bg, {x1 + 2, y1 + 2, x2 - 2, y2 - 2})};
}

// Returns the list without its first fill.
std::vector<Fill> withoutFirst(std::vector<Fill> fills)
{
    fills.erase(fills.begin());
    return fills;
}

// Gradient types shade from the face colour in the first two corners to other in the last two; the
// rest fill flat with the face.
Fill face(const Palette& p, rect<s32> r, SColor other)
{
    return p.gradient() ? four(r, p.F, p.F, other, other) : one(p.F, r);
}

std::vector<Fill> buttonStandard(const Palette& p, rect<s32> r)
{
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y, x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    // Burning draws a sunken pane one pixel larger on every side, filled with the l1 mix.
    if (p.type == EGUI_SKIN_TYPE_BURNING)
        return sunken(p, {x1 - 1, y1 - 1, x2 + 1, y2 + 1}, p.l1);
    // The others paint dark, highlight, shadow and then the face inset by one, each leaving a
    // one-pixel edge at the right and bottom.
    return {one(p.D, r), one(p.H, {x1, y1, x2 - 1, y2 - 1}), one(p.S, {x1 + 1, y1 + 1, x2 - 1, y2 - 1}),
            face(p, {x1 + 1, y1 + 1, x2 - 2, y2 - 2}, p.M)};
}

// Six one-pixel strips of R: highlight along the top and left, dark along the outer right and
// bottom, and shadow just inside those two.
std::vector<Fill> raisedFrame(const Palette& p)
{
    return {one(p.H, {10, 20, 110, 21}),  one(p.H, {10, 20, 11, 70}),  one(p.D, {109, 20, 110, 70}),
            one(p.S, {108, 21, 109, 69}), one(p.D, {10, 69, 110, 70}), one(p.S, {11, 68, 109, 69})};
}

std::vector<Fill> windowBackground(const Palette& p)
{
    std::vector<Fill> fills = raisedFrame(p);
    // inner lies inside the frame; title starts 2 in from R's corner, ends 2 short of the right
    // edge and is 17 high.
    const rect<s32> inner(11, 21, 108, 68), title(12, 22, 108, 39);
    if (!p.gradient())
        fills.push_back(one(p.F, inner));
    else if (p.type == EGUI_SKIN_TYPE_BURNING)
        fills.push_back(four(inner, p.l1, p.l1, p.l2, p.l2));
    else
        fills.push_back(four(inner, p.F, p.F, p.F, p.S));
    // Burning shades the title from T to Tl across pairs of corners; the others alternate T with
    // Td.
    fills.push_back(p.type == EGUI_SKIN_TYPE_BURNING ? four(title, p.T, p.T, p.Tl, p.Tl)
                                                     : four(title, p.T, p.Td, p.T, p.Td));
    return fills;
}

std::vector<Fill> menuPane(const Palette& p)
{
    // Burning draws its menu as a standard button pane whose top starts 3 above R.
    if (p.type == EGUI_SKIN_TYPE_BURNING)
        return buttonStandard(p, {10, 17, 110, 70});
    std::vector<Fill> fills = raisedFrame(p);
    fills.push_back(face(p, {11, 21, 108, 68}, p.S));
    return fills;
}

std::vector<Fill> toolBar(const Palette& p)
{
    // Every type first draws a shadow line along R's bottom row.
    std::vector<Fill> fills = {one(p.S, {10, 69, 110, 70})};
    if (p.type == EGUI_SKIN_TYPE_BURNING)
    {
        SColor f = p.F, s = p.S;
        // OR with 0xF0 raises the alpha to at least 240; for example 0xC0 | 0xF0 = 0xF0.
        f.setAlpha(f.getAlpha() | 0xF0);
        s.setAlpha(s.getAlpha() | 0xF0);
        fills.push_back(four(R, f, s, f, s));
    }
    else
        fills.push_back(face(p, {10, 20, 110, 69}, p.S));
    return fills;
}

TEST_F(SkinTest, EachOperationDrawsItsFillsForEverySkinType)
{
    const rect<s32> clip(0, 0, 300, 300);
    // t runs over all four skin types, 0 to 3.
    for (s32 t = 0; t <= 3; ++t)
    {
        const EGUI_SKIN_TYPE type = static_cast<EGUI_SKIN_TYPE>(t);
        CGUISkin skin(type, driver);
        const Palette p = paletteOf(skin, type);

        using Draw = std::function<void()>;
        // Each case names the operation, draws it into R with a clip, and lists the fills expected
        // in order.
        const std::vector<std::tuple<const char*, Draw, std::vector<Fill>>> cases = {
            {"button", [&] { skin.draw3DButtonPaneStandard(nullptr, R, &clip); }, buttonStandard(p, R)},
            {"pressed",
             [&] { skin.draw3DButtonPanePressed(nullptr, R, &clip); },
             {one(p.H, R), one(p.D, {10, 20, 109, 69}), one(p.S, {11, 21, 109, 69}), face(p, {12, 22, 109, 69}, p.M)}},
            {"sunken", [&] { skin.draw3DSunkenPane(nullptr, p.B, false, true, R, &clip); }, sunken(p, R, p.B)},
            {"sunken without background", [&] { skin.draw3DSunkenPane(nullptr, p.B, false, false, R, &clip); },
             withoutFirst(sunken(p, R, p.B))},
            {"flat",
             [&] { skin.draw3DSunkenPane(nullptr, p.B, true, true, R, &clip); },
             {one(p.B, R), one(p.S, {10, 20, 110, 21}), one(p.S, {10, 20, 11, 70}), one(p.H, {109, 20, 110, 70}),
              one(p.H, {10, 69, 110, 70})}},
            {"window", [&] { skin.draw3DWindowBackground(nullptr, true, p.T, R, &clip); }, windowBackground(p)},
            {"menu", [&] { skin.draw3DMenuPane(nullptr, R, &clip); }, menuPane(p)},
            {"tool bar", [&] { skin.draw3DToolBar(nullptr, R, &clip); }, toolBar(p)},
            {"tab above",
             [&] { skin.draw3DTabButton(nullptr, true, R, &clip, EGUI_ALIGNMENT_UPPER_LEFT); },
             {one(p.H, {11, 20, 108, 21}), one(p.H, {10, 21, 11, 70}), one(p.F, {11, 21, 108, 70}),
              one(p.S, {108, 21, 109, 70}), one(p.D, {109, 22, 110, 70})}},
            {"tab below",
             [&] { skin.draw3DTabButton(nullptr, false, R, &clip, EGUI_ALIGNMENT_LOWER_RIGHT); },
             {one(p.H, {11, 69, 108, 70}), one(p.H, {10, 20, 11, 69}), one(p.F, {11, 19, 108, 69}),
              one(p.S, {108, 19, 109, 69}), one(p.D, {109, 19, 110, 68})}},
            {"body above",
             [&] { skin.draw3DTabBody(nullptr, true, true, R, &clip, -1, EGUI_ALIGNMENT_UPPER_LEFT); },
             {one(p.H, {10, 52, 11, 70}), one(p.S, {109, 52, 110, 70}), one(p.S, {10, 69, 110, 70}),
              face(p, {11, 52, 109, 69}, p.S)}},
            {"body below",
             [&] { skin.draw3DTabBody(nullptr, true, true, R, &clip, 5, EGUI_ALIGNMENT_LOWER_RIGHT); },
             {one(p.H, {10, 20, 11, 63}), one(p.S, {109, 20, 110, 63}), one(p.H, {10, 20, 110, 21}),
              face(p, {11, 19, 109, 63}, p.S)}},
        };
        for (const auto& c : cases)
        {
            driver->clearRecord();
            std::get<1>(c)();
            const std::vector<Fill>& expected = std::get<2>(c);
            // The count is asserted first, so the loop below never indexes past the recorded
            // draws.
            ASSERT_EQ(expected.size(), driver->rectangleDraws.size()) << std::get<0>(c) << " type " << t;
            for (size_t i = 0; i < expected.size(); ++i)
            {
                const auto& got = driver->rectangleDraws[i];
                EXPECT_EQ(expected[i].r, got.rect) << std::get<0>(c) << " type " << t << " fill " << i;
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(expected[i].c[k].toARGB(), got.colors[k].toARGB())
                        << std::get<0>(c) << " type " << t << " fill " << i << " corner " << k;
                // Every fill passes through the clip given to the operation.
                EXPECT_TRUE(got.clipped);
            }
        }
        // Even without drawing the title bar, the returned rectangle is the title area.
        EXPECT_EQ(rect<s32>(12, 22, 108, 39), skin.draw3DWindowBackground(nullptr, false, p.T, R));
    }
    CGUISkin skin(EGUI_SKIN_TYPE_WINDOWS_CLASSIC, driver);
    // At the origin the title area is inset 2 on the left, top and right and is 17 high: (2, 2,
    // 198, 19).
    EXPECT_EQ(rect<s32>(2, 2, 198, 19),
              skin.draw3DWindowBackground(nullptr, true, SColor(0u), rect<s32>(0, 0, 200, 100)));
}
} // namespace
