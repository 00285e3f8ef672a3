/*
 * Holds a skin's table of colours, sizes, texts, icon indices and fonts, and draws every 3D frame
 * as layered solid or four-colour rectangles through the video driver. The constructor fills the
 * tables from one of two built-in sets, picked by skin type. The getters check the index and fall
 * back to zero, index 0 or the default slot. Each drawing method paints from the outside in, so
 * each later fill covers all but a border of the one before. Fonts and the sprite bank are held by
 * reference and released in the destructor; the driver is only borrowed.
 */
#include "gui/CGUISkin.h"

#include "IAttributes.h"
#include "IGUIFont.h"
#include "IGUISpriteBank.h"
#include "IVideoDriver.h"

namespace irr
{
namespace gui
{
namespace
{
using core::rect;
using video::SColor;

const u32 CLASSIC_COLORS[EGUI_DEFAULT_COLOR_COUNT] = {
    0x65323232, 0x65828282, 0x65D2D2D2, 0x65FFFFFF, 0x65D2D2D2, 0x65730E10, 0xC8FFFFFF,
    0x65646464, 0xF00A0A0A, 0xF0828282, 0x656B2408, 0xF0FFFFFF, 0x65A5A5A5, 0x65D2D2D2,
    0xC8000000, 0xC8E1FFFF, 0x65E6E6E6, 0x65FFFFFF, 0xC80A0A0A, 0xC8FFFFFF, 0xC86B2408};
const u32 BURNING_COLORS[EGUI_DEFAULT_COLOR_COUNT] = {
    0x60827976, 0x50F1E8E4, 0xC0D9D2CB, 0x40DCCCC7, 0x803A312E, 0x80404040, 0xF0D0D0D0,
    0xC0646464, 0xD0161616, 0x3C141414, 0x6C606060, 0xD0E0E0E0, 0xF0A5A5A5, 0xF0D2D2D2,
    0xF033200F, 0xC0D9D2CB, 0xF0E0E0E0, 0xF0F0F0F0, 0xD0161616, 0xD0161616, 0xD0606060};
const s32 CLASSIC_SIZES[EGUI_DEFAULT_SIZE_COUNT] = {14, 30, 15, 18, 500, 200, 80, 30, 2, 0};
const s32 BURNING_SIZES[EGUI_DEFAULT_SIZE_COUNT] = {14, 48, 15, 18, 500, 200, 80, 30, 3, 2};
const wchar_t* const DEFAULT_TEXTS[EGUI_DEFAULT_TEXT_COUNT] = {L"OK",    L"Cancel",   L"Yes",      L"No",
                                                               L"Close", L"Maximize", L"Minimize", L"Restore"};
const u32 DEFAULT_ICONS[EGUI_DEFAULT_ICON_COUNT] = {225, 226, 227, 228, 242, 229, 230, 231, 232, 232, 233, 234,
                                                    235, 236, 237, 238, 239, 240, 241, 243, 244, 245, 246};

//! One channel of a toward b by f: multiplied and added in single precision, clamped, truncated.
u32 mixChannel(u32 a, u32 b, f32 f)
{
    // Worked case: a=100, b=255, f=0.1 gives step 15.5 and v 115.5, which truncates to 115. An f
    // outside 0..1 overshoots, and the clamp below keeps the result in 0..255.
    const f32 step = (static_cast<f32>(b) - static_cast<f32>(a)) * f;
    const f32 v = static_cast<f32>(a) + step;
    return v <= 0.f ? 0u : (v >= 255.f ? 255u : static_cast<u32>(v));
}

// Alpha is blended like the other channels, so mixing toward an opaque colour also raises opacity.
SColor mix(SColor a, SColor b, f32 f)
{
    return SColor(mixChannel(a.getAlpha(), b.getAlpha(), f), mixChannel(a.getRed(), b.getRed(), f),
                  mixChannel(a.getGreen(), b.getGreen(), f), mixChannel(a.getBlue(), b.getBlue(), f));
}

// Mixes toward opaque white; 0.1 moves each channel a tenth of its distance to 255.
SColor lighten(SColor c, f32 f)
{
    return mix(c, SColor(0xFFFFFFFFu), f);
}
} // namespace

// Only the metallic and Burning types draw gradients; any type other than the two classic ones
// takes the Burning colour and size tables.
CGUISkin::CGUISkin(EGUI_SKIN_TYPE type, video::IVideoDriver* driver)
    : m_spriteBank(nullptr), m_driver(driver),
      m_useGradient(type == EGUI_SKIN_TYPE_WINDOWS_METALLIC || type == EGUI_SKIN_TYPE_BURNING), m_type(type)
{
    const bool classic = type == EGUI_SKIN_TYPE_WINDOWS_CLASSIC || type == EGUI_SKIN_TYPE_WINDOWS_METALLIC;
    for (s32 i = 0; i < EGUI_DEFAULT_COLOR_COUNT; ++i)
        m_colors[i] = SColor(classic ? CLASSIC_COLORS[i] : BURNING_COLORS[i]);
    for (s32 i = 0; i < EGUI_DEFAULT_SIZE_COUNT; ++i)
        m_sizes[i] = classic ? CLASSIC_SIZES[i] : BURNING_SIZES[i];
    for (s32 i = 0; i < EGUI_DEFAULT_TEXT_COUNT; ++i)
        m_texts[i] = DEFAULT_TEXTS[i];
    for (s32 i = 0; i < EGUI_DEFAULT_ICON_COUNT; ++i)
        m_icons[i] = DEFAULT_ICONS[i];
    // Font slots start empty, so getFont returns null until setFont fills the default slot.
    for (IGUIFont*& f : m_fonts)
        f = nullptr;
}

CGUISkin::~CGUISkin()
{
    // Releases the references that setFont and setSpriteBank took; the driver was never grabbed
    // and is not dropped.
    for (IGUIFont* f : m_fonts)
        if (f)
            f->drop();
    if (m_spriteBank)
        m_spriteBank->drop();
}

SColor CGUISkin::getColor(EGUI_DEFAULT_COLOR c) const
{
    // An index out of range yields SColor(0u), all four channels zero, instead of reading past the
    // table.
    return c >= 0 && c < EGUI_DEFAULT_COLOR_COUNT ? m_colors[c] : SColor(0u);
}

void CGUISkin::setColor(EGUI_DEFAULT_COLOR which, SColor newColor)
{
    if (which >= 0 && which < EGUI_DEFAULT_COLOR_COUNT)
        m_colors[which] = newColor;
}

s32 CGUISkin::getSize(EGUI_DEFAULT_SIZE size) const
{
    return size >= 0 && size < EGUI_DEFAULT_SIZE_COUNT ? m_sizes[size] : 0;
}

// Lets callers without a skin still lay out: a null skin gives the classic table's value, whatever
// type would have been used.
s32 CGUISkin::sizeOf(const IGUISkin* skin, EGUI_DEFAULT_SIZE size)
{
    if (skin)
        return skin->getSize(size);
    return size >= 0 && size < EGUI_DEFAULT_SIZE_COUNT ? CLASSIC_SIZES[size] : 0;
}

const wchar_t* CGUISkin::textOf(const IGUISkin* skin, EGUI_DEFAULT_TEXT text)
{
    if (skin)
        return skin->getDefaultText(text);
    // An out-of-range index falls back to the first built-in text instead of failing.
    return DEFAULT_TEXTS[text >= 0 && text < EGUI_DEFAULT_TEXT_COUNT ? text : 0];
}

void CGUISkin::setSize(EGUI_DEFAULT_SIZE which, s32 size)
{
    if (which >= 0 && which < EGUI_DEFAULT_SIZE_COUNT)
        m_sizes[which] = size;
}

const wchar_t* CGUISkin::getDefaultText(EGUI_DEFAULT_TEXT text) const
{
    // The pointer refers to the stored string's own buffer.
    return (text >= 0 && text < EGUI_DEFAULT_TEXT_COUNT ? m_texts[text] : m_texts[0]).c_str();
}

void CGUISkin::setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText)
{
    // A null text is stored as an empty string, so getDefaultText never hands out null for a valid
    // index.
    if (which >= 0 && which < EGUI_DEFAULT_TEXT_COUNT)
        m_texts[which] = newText ? newText : L"";
}

IGUIFont* CGUISkin::getFont(EGUI_DEFAULT_FONT which) const
{
    // A named slot that is unset or out of range falls back to the default slot, which may itself
    // be null.
    if (which > EGUI_DEFAULT_FONT_DEFAULT && which < EGUI_DEFAULT_FONT_COUNT && m_fonts[which])
        return m_fonts[which];
    return m_fonts[EGUI_DEFAULT_FONT_DEFAULT];
}

void CGUISkin::setFont(IGUIFont* font, EGUI_DEFAULT_FONT which)
{
    if (which < 0 || which >= EGUI_DEFAULT_FONT_COUNT)
        return;
    // Grabbing before dropping keeps a font alive when the same font is set again into the slot
    // that already holds it.
    if (font)
        font->grab();
    if (m_fonts[which])
        m_fonts[which]->drop();
    m_fonts[which] = font;
}

void CGUISkin::setSpriteBank(IGUISpriteBank* bank)
{
    // Same grab-before-drop order as setFont, so re-setting the current bank does not free it.
    if (bank)
        bank->grab();
    if (m_spriteBank)
        m_spriteBank->drop();
    m_spriteBank = bank;
}

u32 CGUISkin::getIcon(EGUI_DEFAULT_ICON icon) const
{
    return icon >= 0 && icon < EGUI_DEFAULT_ICON_COUNT ? m_icons[icon] : 0;
}

void CGUISkin::setIcon(EGUI_DEFAULT_ICON icon, u32 index)
{
    if (icon >= 0 && icon < EGUI_DEFAULT_ICON_COUNT)
        m_icons[icon] = index;
}

void CGUISkin::fill(SColor c, const rect<s32>& r, const rect<s32>* clip)
{
    m_driver->draw2DRectangle(c, r, clip);
}

void CGUISkin::fill(const rect<s32>& r, SColor c1, SColor c2, SColor c3, SColor c4, const rect<s32>* clip)
{
    m_driver->draw2DRectangle(r, c1, c2, c3, c4, clip);
}

void CGUISkin::drawFace(const rect<s32>& r, SColor other, const rect<s32>* clip)
{
    // With gradients the two colour pairs go to the driver's corner colours in the order given;
    // without, the face is a flat 3DFace fill and other is ignored.
    const SColor face = color(EGUI_DEFAULT_COLOR_3D_FACE);
    if (m_useGradient)
        fill(r, face, face, other, other, clip);
    else
        fill(face, r, clip);
}

void CGUISkin::draw3DButtonPaneStandard(IGUIElement* element, const rect<s32>& r, const rect<s32>* clip)
{
    if (!m_driver)
        return;
    // Burning draws its raised button as a non-flat sunken pane, grown one pixel on every side and
    // filled with a slightly lightened window colour.
    if (m_type == EGUI_SKIN_TYPE_BURNING)
    {
        draw3DSunkenPane(element, lighten(color(EGUI_DEFAULT_COLOR_WINDOW), 0.1f), false, true,
                         rect<s32>(r.UpperLeftCorner.X - 1, r.UpperLeftCorner.Y - 1, r.LowerRightCorner.X + 1,
                                   r.LowerRightCorner.Y + 1),
                         clip);
        return;
    }
    // Dark shadow outside and highlight inside, traced in drawButtonPane, give the raised look;
    // the pressed pane swaps the two.
    drawButtonPane(r, color(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), false, clip);
}

void CGUISkin::draw3DButtonPanePressed(IGUIElement*, const rect<s32>& r, const rect<s32>* clip)
{
    if (m_driver)
        drawButtonPane(r, color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), color(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), true, clip);
}

void CGUISkin::drawButtonPane(const rect<s32>& r, SColor outer, SColor inner, bool pressed, const rect<s32>* clip)
{
    // Trace for r=(0,0,10,10): outer fills it all, inner covers (0,0,9,9) leaving outer on the
    // right and bottom, shadow covers (1,1,9,9) leaving inner on the top and left.
    rect<s32> p = r;
    fill(outer, p, clip);
    p.LowerRightCorner -= core::position2d<s32>(1, 1);
    fill(inner, p, clip);
    p.UpperLeftCorner += core::position2d<s32>(1, 1);
    fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), p, clip);
    // A raised face (1,1,8,8) leaves the shadow showing inside the right and bottom edges; a
    // pressed face (2,2,9,9) leaves it inside the top and left.
    if (pressed)
        p.UpperLeftCorner += core::position2d<s32>(1, 1);
    else
        p.LowerRightCorner -= core::position2d<s32>(1, 1);
    // The gradient's second colour is 60% of the way from 3DFace to 3DDarkShadow.
    drawFace(p, mix(color(EGUI_DEFAULT_COLOR_3D_FACE), color(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), 0.6f), clip);
}

void CGUISkin::draw3DSunkenPane(IGUIElement*, SColor bgcolor, bool flat, bool fillBackGround, const rect<s32>& r,
                                const rect<s32>* clip)
{
    if (!m_driver)
        return;
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    // The flat form draws single-pixel lines only: shadow on top and left, highlight on right and
    // bottom.
    if (flat)
    {
        if (fillBackGround)
            fill(bgcolor, r, clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), rect<s32>(x1, y1, x2, y1 + 1), clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), rect<s32>(x1, y1, x1 + 1, y2), clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), rect<s32>(x2 - 1, y1, x2, y2), clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), rect<s32>(x1, y2 - 1, x2, y2), clip);
        return;
    }
    // Layered from the outside in: the highlight shows only on the outer right and bottom edge,
    // and only when fillBackGround is set; shadow on the outer top and left; light on the inner
    // right and bottom; dark shadow on the inner top and left; bgcolor from two pixels in.
    if (fillBackGround)
        fill(color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), r, clip);
    fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), rect<s32>(x1, y1, x2 - 1, y2 - 1), clip);
    fill(color(EGUI_DEFAULT_COLOR_3D_LIGHT), rect<s32>(x1 + 1, y1 + 1, x2 - 1, y2 - 1), clip);
    fill(color(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), rect<s32>(x1 + 1, y1 + 1, x2 - 2, y2 - 2), clip);
    fill(bgcolor, rect<s32>(x1 + 2, y1 + 2, x2 - 2, y2 - 2), clip);
}

void CGUISkin::drawRaisedFrame(const rect<s32>& r, const rect<s32>* clip)
{
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    // Outer ring: highlight on the top and left rows, dark shadow on the right and bottom; the
    // shadow lines sit one pixel inside on the right and bottom.
    fill(color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), rect<s32>(x1, y1, x2, y1 + 1), clip);
    fill(color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT), rect<s32>(x1, y1, x1 + 1, y2), clip);
    fill(color(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), rect<s32>(x2 - 1, y1, x2, y2), clip);
    fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), rect<s32>(x2 - 2, y1 + 1, x2 - 1, y2 - 1), clip);
    fill(color(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), rect<s32>(x1, y2 - 1, x2, y2), clip);
    fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), rect<s32>(x1 + 1, y2 - 2, x2 - 1, y2 - 1), clip);
}

rect<s32> CGUISkin::draw3DWindowBackground(IGUIElement*, bool drawTitleBar, SColor titleBarColor, const rect<s32>& r,
                                           const rect<s32>* clip)
{
    // Without a driver the whole rectangle comes back in place of the title area.
    if (!m_driver)
        return r;
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    drawRaisedFrame(r, clip);

    // The face stops two pixels short on the right and bottom, where drawRaisedFrame put its two
    // dark lines.
    const rect<s32> face(x1 + 1, y1 + 1, x2 - 2, y2 - 2);
    const SColor faceColor = color(EGUI_DEFAULT_COLOR_3D_FACE);
    if (!m_useGradient)
        fill(faceColor, face, clip);
    else if (m_type == EGUI_SKIN_TYPE_BURNING)
    {
        const SColor top = lighten(color(EGUI_DEFAULT_COLOR_WINDOW), 0.1f);
        const SColor bottom = lighten(color(EGUI_DEFAULT_COLOR_WINDOW), 0.2f);
        fill(face, top, top, bottom, bottom, clip);
    }
    else
        fill(face, faceColor, faceColor, faceColor, color(EGUI_DEFAULT_COLOR_3D_SHADOW), clip);

    // The title area is returned whether or not it is drawn; it is the button width plus two
    // pixels tall, e.g. 17 for a width of 15.
    const rect<s32> title(x1 + 2, y1 + 2, x2 - 2, y1 + 4 + getSize(EGUI_DEFAULT_SIZE_WINDOW_BUTTON_WIDTH));
    if (drawTitleBar)
    {
        if (m_type == EGUI_SKIN_TYPE_BURNING)
        {
            const SColor light = lighten(titleBarColor, 0.2f);
            fill(title, titleBarColor, titleBarColor, light, light, clip);
        }
        else
        {
            // Mixing 80% toward opaque black: a red channel of 200 becomes 200 - 160 = 40.
            const SColor dark = mix(titleBarColor, SColor(0xFF000000u), 0.8f);
            fill(title, titleBarColor, dark, titleBarColor, dark, clip);
        }
    }
    return title;
}

void CGUISkin::draw3DMenuPane(IGUIElement* element, const rect<s32>& r, const rect<s32>* clip)
{
    if (!m_driver)
        return;
    if (m_type == EGUI_SKIN_TYPE_BURNING)
    {
        // Burning draws the menu as a standard button pane raised three pixels at the top, which
        // that method grows by one more pixel on every side.
        draw3DButtonPaneStandard(
            element,
            rect<s32>(r.UpperLeftCorner.X, r.UpperLeftCorner.Y - 3, r.LowerRightCorner.X, r.LowerRightCorner.Y), clip);
        return;
    }
    drawRaisedFrame(r, clip);
    drawFace(
        rect<s32>(r.UpperLeftCorner.X + 1, r.UpperLeftCorner.Y + 1, r.LowerRightCorner.X - 2, r.LowerRightCorner.Y - 2),
        color(EGUI_DEFAULT_COLOR_3D_SHADOW), clip);
}

void CGUISkin::draw3DToolBar(IGUIElement*, const rect<s32>& r, const rect<s32>* clip)
{
    if (!m_driver)
        return;
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    // A one-pixel 3DShadow line along the bottom row comes first; the face fill below stops just
    // above it.
    fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), rect<s32>(x1, y2 - 1, x2, y2), clip);
    if (m_useGradient && m_type == EGUI_SKIN_TYPE_BURNING)
    {
        SColor face = color(EGUI_DEFAULT_COLOR_3D_FACE);
        SColor shadow = color(EGUI_DEFAULT_COLOR_3D_SHADOW);
        // OR-ing 0xF0 sets the top four alpha bits, so the alpha is at least 240: 0x65 becomes
        // 0xF5.
        face.setAlpha(face.getAlpha() | 0xF0);
        shadow.setAlpha(shadow.getAlpha() | 0xF0);
        fill(r, face, shadow, face, shadow, clip);
        return;
    }
    drawFace(rect<s32>(x1, y1, x2, y2 - 1), color(EGUI_DEFAULT_COLOR_3D_SHADOW), clip);
}

void CGUISkin::draw3DTabButton(IGUIElement*, bool, const rect<s32>& r, const rect<s32>* clip, EGUI_ALIGNMENT alignment)
{
    if (!m_driver)
        return;
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    const SColor light = color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT);
    // Tabs above the body: highlight on the top and left, with the shadow and dark shadow columns
    // on the right, the dark one starting two rows down for a bevelled corner.
    if (alignment == EGUI_ALIGNMENT_UPPER_LEFT)
    {
        fill(light, rect<s32>(x1 + 1, y1, x2 - 2, y1 + 1), clip);
        fill(light, rect<s32>(x1, y1 + 1, x1 + 1, y2), clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_FACE), rect<s32>(x1 + 1, y1 + 1, x2 - 2, y2), clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), rect<s32>(x2 - 2, y1 + 1, x2 - 1, y2), clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), rect<s32>(x2 - 1, y1 + 2, x2, y2), clip);
    }
    else
    {
        fill(light, rect<s32>(x1 + 1, y2 - 1, x2 - 2, y2), clip);
        fill(light, rect<s32>(x1, y1, x1 + 1, y2 - 1), clip);
        // Tabs below the body: the face and right-hand columns start one pixel above the
        // rectangle, over the body's edge.
        fill(color(EGUI_DEFAULT_COLOR_3D_FACE), rect<s32>(x1 + 1, y1 - 1, x2 - 2, y2 - 1), clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_SHADOW), rect<s32>(x2 - 2, y1 - 1, x2 - 1, y2 - 1), clip);
        fill(color(EGUI_DEFAULT_COLOR_3D_DARK_SHADOW), rect<s32>(x2 - 1, y1 - 1, x2, y2 - 2), clip);
    }
}

void CGUISkin::draw3DTabBody(IGUIElement*, bool border, bool background, const rect<s32>& r, const rect<s32>* clip,
                             s32 tabHeight, EGUI_ALIGNMENT alignment)
{
    if (!m_driver)
        return;
    // A tab height of -1 asks for the skin's button height.
    const s32 h = tabHeight == -1 ? getSize(EGUI_DEFAULT_SIZE_BUTTON_HEIGHT) : tabHeight;
    const s32 x1 = r.UpperLeftCorner.X, y1 = r.UpperLeftCorner.Y;
    const s32 x2 = r.LowerRightCorner.X, y2 = r.LowerRightCorner.Y;
    const bool above = alignment == EGUI_ALIGNMENT_UPPER_LEFT;
    if (border)
    {
        const SColor light = color(EGUI_DEFAULT_COLOR_3D_HIGHLIGHT);
        const SColor shadow = color(EGUI_DEFAULT_COLOR_3D_SHADOW);
        if (above)
        {
            // The border starts 2 + h below the top so it does not run through the tab row: with
            // y1=0 and h=20 the side lines begin at 22.
            fill(light, rect<s32>(x1, y1 + 2 + h, x1 + 1, y2), clip);
            fill(shadow, rect<s32>(x2 - 1, y1 + 2 + h, x2, y2), clip);
            fill(shadow, rect<s32>(x1, y2 - 1, x2, y2), clip);
        }
        else
        {
            // Mirrored for tabs below: the side lines end 2 + h above the bottom, and a highlight
            // line closes the top.
            fill(light, rect<s32>(x1, y1, x1 + 1, y2 - 2 - h), clip);
            fill(shadow, rect<s32>(x2 - 1, y1, x2, y2 - 2 - h), clip);
            fill(light, rect<s32>(x1, y1, x2, y1 + 1), clip);
        }
    }
    if (background)
        drawFace(above ? rect<s32>(x1 + 1, y1 + 2 + h, x2 - 1, y2 - 1) : rect<s32>(x1 + 1, y1 - 1, x2 - 1, y2 - 2 - h),
                 color(EGUI_DEFAULT_COLOR_3D_SHADOW), clip);
}

void CGUISkin::drawIcon(IGUIElement*, EGUI_DEFAULT_ICON icon, const core::position2di position, u32 startTime,
                        u32 currentTime, bool loop, const rect<s32>* clip)
{
    // Needs a driver, a sprite bank and an index in range; otherwise nothing is drawn.
    if (!m_driver || !m_spriteBank || icon < 0 || icon >= EGUI_DEFAULT_ICON_COUNT)
        return;
    m_spriteBank->draw2DSprite(m_icons[icon], position, clip, SColor(0xFF000000u), startTime, currentTime, loop, true);
}

void CGUISkin::draw2DRectangle(IGUIElement*, const SColor& c, const rect<s32>& pos, const rect<s32>* clip)
{
    if (m_driver)
        fill(c, pos, clip);
}

void CGUISkin::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
    // Writes every colour, size, text and icon under its name table's entry; fonts, the sprite
    // bank and the type are not written.
    for (s32 i = 0; i < EGUI_DEFAULT_COLOR_COUNT; ++i)
        out->addColor(GUISkinColorNames[i], m_colors[i], false);
    for (s32 i = 0; i < EGUI_DEFAULT_SIZE_COUNT; ++i)
        out->addInt(GUISkinSizeNames[i], m_sizes[i], false);
    for (s32 i = 0; i < EGUI_DEFAULT_TEXT_COUNT; ++i)
        out->addString(GUISkinTextNames[i], m_texts[i].c_str(), false);
    for (s32 i = 0; i < EGUI_DEFAULT_ICON_COUNT; ++i)
        out->addInt(GUISkinIconNames[i], static_cast<s32>(m_icons[i]), false);
}

void CGUISkin::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
    // Reads back under the same names, overwriting every slot in all four tables.
    for (s32 i = 0; i < EGUI_DEFAULT_COLOR_COUNT; ++i)
        m_colors[i] = in->getAttributeAsColor(GUISkinColorNames[i]);
    for (s32 i = 0; i < EGUI_DEFAULT_SIZE_COUNT; ++i)
        m_sizes[i] = in->getAttributeAsInt(GUISkinSizeNames[i]);
    for (s32 i = 0; i < EGUI_DEFAULT_TEXT_COUNT; ++i)
        m_texts[i] = in->getAttributeAsStringW(GUISkinTextNames[i]);
    for (s32 i = 0; i < EGUI_DEFAULT_ICON_COUNT; ++i)
        m_icons[i] = static_cast<u32>(in->getAttributeAsInt(GUISkinIconNames[i]));
}
} // namespace gui
} // namespace irr
