/*
 * Builds the colour-select dialog. The constructor adds the OK and Cancel buttons through
 * SDialogButtons, a colour-ring image and one label, edit box and scroll bar row per CHANNELS
 * entry. It grabs each row control and the image, and the destructor drops them. The ring texture
 * is looked up in the driver by name and is drawn only when it is absent, so later dialogs reuse
 * it. Moving a scroll bar writes its position plus the channel's lower bound into that row's edit
 * box. Button clicks, dragging and drawing go to the shared dialog helpers.
 */
#include "gui/CGUIColorSelectDialog.h"

#include "IGUIButton.h"
#include "IGUIEditBox.h"
#include "IGUIEnvironment.h"
#include "IGUIImage.h"
#include "IGUIScrollBar.h"
#include "IGUISkin.h"
#include "IGUIStaticText.h"
#include "IVideoDriver.h"
#include "gui/CGUISkin.h"
#include "video/images/CImage.h"

#include <cmath>

namespace irr
{
namespace gui
{
namespace
{
const s32 DIALOG_WIDTH = 350;
const s32 DIALOG_HEIGHT = 300;
// The same name is used for the driver lookup and for addTexture, which is what lets a second
// dialog find the ring built by the first.
const c8* const RING_TEXTURE_NAME = "#colorring";

// One dialog row: the label, the first edit-box text, an optional unit label placed after the edit
// box (nullptr for none), the top-left position and the value range. The scroll bar spans upper -
// lower.
struct SChannelTemplate
{
    const wchar_t* label;
    const wchar_t* first;
    const wchar_t* after;
    s32 x;
    s32 y;
    s32 lower;
    s32 upper;
};

// Row i of m_rows is built from entry i, and OnEvent uses the same index to find that row's lower
// bound, so the two must stay in step.
const SChannelTemplate CHANNELS[] = {
    {L"A:", L"0", nullptr, 20, 165, 0, 255},     {L"R:", L"0", nullptr, 20, 205, 0, 255},
    {L"G:", L"0", nullptr, 20, 230, 0, 255},     {L"B:", L"0", nullptr, 20, 255, 0, 255},
    {L"H:", L"0", L"\u00B0", 180, 205, 0, 360}, {L"S:", L"0", L"%", 180, 230, 0, 100},
    {L"L:", L"0", L"%", 180, 255, 0, 100},
};

// Single-precision constants of the ring, as the picture is defined by them.
const f32 TWO_PI = 6.2831855f;
const f32 HALF_PI = 1.5707964f;
const f32 TWO_THIRDS_PI = 2.0943952f;
const f32 THIRD_PI = 1.0471976f;
const f32 PI = 3.1415927f;
const f32 FOUR_THIRDS_PI = 4.1887903f;
// (q - 0.5) * 5100 reaches 255 at q = 0.55, so each fade band is 0.05 of the radius wide: 0.5 to
// 0.55 inside and 0.95 to 1 outside.
const f32 FADE = 5100.f;

//! One channel of the hue ring at angle t: rising over the first sixth of the turn, full for the
//! next third, falling over the sixth after that and off for the rest.
u32 hueChannel(f32 t)
{
    // Wraps the angle into 0 to 2π. For example, t = -1 becomes about 5.28, which is past 4π/3, so
    // the channel is 0.
    while (t > TWO_PI)
        t -= TWO_PI;
    while (t < 0.f)
        t += TWO_PI;
    f32 value = 0.f;
    // For example, t = π/6 is halfway up the rising sixth and gives 127.5, which becomes 127.
    if (t < THIRD_PI)
        value = (t / THIRD_PI) * 255.f;
    else if (t < PI)
        value = 255.f;
    else if (t < FOUR_THIRDS_PI)
        value = ((FOUR_THIRDS_PI - t) / THIRD_PI) * 255.f;
    return static_cast<u32>(value) & 0xFF;
}

//! The integer part of a non-negative fade value, kept in a byte.
u32 fadeAlpha(f32 value)
{
    // Callers pass only values of zero or more, because q is at least 0.5 or 0.95 there; anything
    // of 255 or more becomes 255.
    return value >= 255.f ? 255u : static_cast<u32>(value);
}

IGUIStaticText* addLabel(IGUIEnvironment* environment, IGUIElement* dialog, const wchar_t* text, s32 x, s32 y)
{
    // A 15 × 20 static text at (x, y) with no border, no word wrap and no background.
    IGUIStaticText* label =
        environment->addStaticText(text, core::rect<s32>(x, y, x + 15, y + 20), false, false, dialog, -1, false);
    label->setSubElement(true);
    return label;
}
} // namespace

CGUIColorSelectDialog::CGUIColorSelectDialog(const wchar_t* title, IGUIEnvironment* environment,
                                             IGUIElement* parent, s32 id)
    : IGUIColorSelectDialog(environment, parent, id, centredDialogRect(parent, DIALOG_WIDTH, DIALOG_HEIGHT)),
      m_colorRing(nullptr), m_ringTexture(nullptr)
{
    setText(title);
    m_buttons.add(environment, this, DIALOG_WIDTH);

    // Without a video driver the ring texture stays null, and the image is added with no texture.
    if (video::IVideoDriver* driver = environment->getVideoDriver())
    {
        m_ringTexture = driver->getTexture(RING_TEXTURE_NAME);
        if (!m_ringTexture)
        {
            const IGUISkin* skin = environment->getSkin();
            // Built at 128 × 128 with no supersampling; buildColorRing sets m_ringTexture itself.
            buildColorRing(core::dimension2d<s32>(128, 128), 1,
                           skin ? skin->getColor(EGUI_DEFAULT_COLOR_3D_SHADOW) : video::SColor(0));
        }
    }

    m_colorRing = environment->addImage(m_ringTexture, core::position2d<s32>(20, 20), true, this, -1, nullptr);
    m_colorRing->setSubElement(true);
    // This reference is held until the destructor, like the grabs on each row's edit box and
    // scroll bar.
    m_colorRing->grab();

    for (const SChannelTemplate& row : CHANNELS)
    {
        const s32 x = row.x;
        const s32 y = row.y;
        addLabel(environment, this, row.label, x, y);
        // Only the hue, saturation and lightness rows have a unit label; it sits at x + 52, just
        // right of the edit box.
        if (row.after)
            addLabel(environment, this, row.after, x + 52, y);

        IGUIEditBox* edit = environment->addEditBox(row.first, core::rect<s32>(x + 15, y, x + 50, y + 20), true, this);
        edit->setSubElement(true);
        IGUIScrollBar* bar = environment->addScrollBar(true, core::rect<s32>(x + 70, y + 4, x + 130, y + 16), this);
        bar->setSubElement(true);
        // Scroll positions run from 0 to upper - lower: 0 to 360 for hue, 0 to 100 for saturation
        // and lightness, 0 to 255 for the others.
        bar->setMax(row.upper - row.lower);
        bar->setSmallStep(1);

        edit->grab();
        bar->grab();
        m_rows.push_back({edit, bar});
    }

    // Called after the rows are added, so the buttons end up above the rows in the child order,
    // with OK last of all.
    bringToFront(m_buttons.cancel);
    bringToFront(m_buttons.ok);
}

CGUIColorSelectDialog::~CGUIColorSelectDialog()
{
    m_buttons.drop();
    for (u32 i = 0; i < m_rows.size(); ++i)
    {
        m_rows[i].edit->drop();
        m_rows[i].scrollBar->drop();
    }
    m_rows.clear();
    if (m_colorRing)
        m_colorRing->drop();
}

void CGUIColorSelectDialog::buildColorRing(const core::dimension2d<s32>& size, s32 supersampling,
                                           video::SColor /*colour*/)
{
    video::IVideoDriver* driver = m_environment->getVideoDriver();
    if (!driver || size.Width <= 0 || size.Height <= 0)
        return;
    const s32 s = supersampling < 1 ? 1 : supersampling;
    const core::dimension2d<s32> large(size.Width * s, size.Height * s);

    video::IImage* image = new video::CImage(video::ECF_A8R8G8B8, large);
    // Starts fully transparent, so every pixel outside the ring and inside its inner half stays
    // invisible.
    static_cast<video::CImage*>(image)->fill(video::SColor(0, 128, 128, 128));

    auto* pixels = static_cast<u8*>(image->lock());
    const u32 pitch = image->getPitch();
    const s32 centreX = large.Width / 2;
    const s32 centreY = large.Height / 2;
    // Leaves a 4-pixel margin inside the smaller side. For 128 × 128 at supersampling 1, the
    // centre is 64 and R = 60, so rows 4 to 124 are written.
    const s32 R = core::min_(large.Width, large.Height) / 2 - 4;
    const f32 radius = static_cast<f32>(R);
    for (s32 y = -R; y <= R; ++y)
    {
        auto* row = reinterpret_cast<u32*>(pixels + static_cast<u32>(y + centreY) * pitch);
        for (s32 x = -R; x <= R; ++x)
        {
            const s32 d = x * x + y * y;
            // Only points strictly inside the circle are painted; the corners of the square loop
            // are skipped.
            if (d >= R * R)
                continue;
            const f32 r = std::sqrt(static_cast<f32>(d));
            const f32 q = r / radius;

            u32& pixel = row[x + centreX];
            // The inner half of the disc is not coloured. With R = 60, pixels closer than 30 to
            // the centre keep the transparent fill.
            if (q >= 0.5f)
            {
                // The hue angle: 0 at the top, a quarter turn at the right (rows grow downwards).
                f32 a = std::acos(static_cast<f32>(-x) * (1.f / r));
                // acos gives only 0 to π, so the angle is mirrored for the other half of the disc
                // to cover a full turn.
                if (y > 0)
                    a = TWO_PI - a;
                const f32 h = a - HALF_PI;
                u32 alpha = 255;
                // The inner edge fades in. For example, q = 0.52 gives 0.02 × 5100 = 102.
                if (q <= 0.55f)
                    alpha = fadeAlpha((q - 0.5f) * FADE);
                // Red, green and blue use the same curve, each shifted a third of a turn from the
                // next, so the ring passes through every fully saturated hue.
                pixel = video::SColor(alpha, hueChannel(h + TWO_THIRDS_PI), hueChannel(h),
                                      hueChannel(h - TWO_THIRDS_PI))
                            .toARGB();
            }
            // Every pixel reaching here has q ≥ 0.5, so it was just coloured. Its alpha then falls
            // from 255 at q = 0.95 to 0 at the rim.
            if (q >= 0.95f)
            {
                video::SColor faded(pixel);
                faded.setAlpha(255 - fadeAlpha((q - 0.95f) * FADE));
                pixel = faded.toARGB();
            }
        }
    }
    image->unlock();

    // The large image is reduced by box filtering and dropped once the small copy exists.
    if (s > 1)
    {
        auto* small = new video::CImage(video::ECF_A8R8G8B8, size);
        static_cast<video::CImage*>(image)->copyToScalingBoxFilter(small, 0);
        image->drop();
        image = small;
    }

    // The ring texture is added with mip-map creation off, and the driver's previous setting is
    // restored afterwards.
    const bool mipMaps = driver->getOption(video::EDO_CREATE_MIP_MAPS);
    driver->setOption(video::EDO_CREATE_MIP_MAPS, false);
    m_ringTexture = driver->addTexture(RING_TEXTURE_NAME, image);
    image->drop();
    driver->setOption(video::EDO_CREATE_MIP_MAPS, mipMaps);
}

bool CGUIColorSelectDialog::OnEvent(const SEvent& event)
{
    if (!isEnabled())
        return IGUIElement::OnEvent(event);

    if (event.EventType == EET_GUI_EVENT)
    {
        switch (event.GUIEvent.Kind)
        {
        case EGUI_EVENT_KIND_BUTTON_CLICKED:
            if (m_buttons.onClick(this, event.GUIEvent.Caller, true))
                return true;
            break;
        case EGUI_EVENT_KIND_SCROLL_BAR_CHANGED:
            // Every row is checked. The event is consumed even when no row's scroll bar matches,
            // so scroll-bar events never reach the base handling.
            for (u32 i = 0; i < m_rows.size(); ++i)
                if (event.GUIEvent.Caller == m_rows[i].scrollBar)
                {
                    // For example, the hue bar at position 90 writes "90", and the alpha bar at 0
                    // writes "0".
                    const core::stringw value(m_rows[i].scrollBar->getPos() + CHANNELS[i].lower);
                    m_rows[i].edit->setText(value.c_str());
                }
            return true;
        case EGUI_EVENT_KIND_FOCUS_LOST:
            // Losing focus ends any drag, so a mouse release that arrives elsewhere cannot leave
            // the dialog stuck in dragging.
            m_drag.dragging = false;
            break;
        default:
            break;
        }
    }
    else if (event.EventType == EET_MOUSE_INPUT_EVENT)
    {
        if (m_drag.onMouse(this, m_environment, event.MouseInput, true))
            return true;
    }
    return IGUIElement::OnEvent(event);
}

void CGUIColorSelectDialog::draw()
{
    drawDialog(this, m_environment);
}
} // namespace gui
} // namespace irr
