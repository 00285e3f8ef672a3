/*
 * Provides the HUD and its HUDSupport helpers. The helpers play sounds, fetch strings, format
 * measures and money, read sprite frame sizes and draw translucent label tabs. HUD owns the
 * buttons and texts it creates with new and deletes them on removal or destruction. Update
 * hit-tests copies of the current touches and sets flags that the state reads, with TakeClick
 * consuming a click. Render draws the elements and then the colour fader, whose ends and timing
 * StartFade, ResumeFade and SetFaderColor set.
 */
#include "HUD.h"

#include "ASprite.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "HUDSupport.h"
#include "IVideoDriver.h"
#include "TouchScreen/CControlManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace HUDSupport
{
void PlaySound(int id)
{
    // A negative id, or no game, plays nothing.
    if (id >= 0 && Game())
        Game()->PlaySound(static_cast<unsigned int>(id), false);
}

irr::core::stringw String(int id)
{
    return Game() ? Game()->GetString(id) : irr::core::stringw();
}

irr::core::stringw Measure(float value, NumberUnit unit, int unitString)
{
    Util::CheckNumberUnit(value, unit);
    char digits[64];
    // The number gets one decimal, then the language's number format, then a space and the unit
    // string.
    std::snprintf(digits, sizeof(digits), "%.1f", static_cast<double>(value));
    irr::core::stringw text(digits);
    Util::ChangeNumFormatByLang(text);
    text += L" ";
    text += String(unitString);
    return text;
}

irr::core::stringw Money(int amount)
{
    const irr::core::stringw number = Util::ChangeIntToThousandFormat(static_cast<float>(amount));
    const irr::core::stringw format = String(kMoneyFormatString);
    // The first '#' in the money format string is replaced by the thousand-formatted number.
    // Example: format "# G" with 1500 gives the formatted number followed by " G". A format
    // without '#' yields the bare number.
    const irr::s32 mark = format.findFirst(L'#');
    if (mark < 0)
        return number;
    irr::core::stringw text = format.subString(0, static_cast<irr::u32>(mark));
    text += number;
    text += format.subString(static_cast<irr::u32>(mark) + 1, format.size() - static_cast<irr::u32>(mark) - 1);
    return text;
}

void FrameSize(const ASprite* sprite, int frame, int& width, int& height)
{
    width = 0;
    height = 0;
    // A null sprite, or a frame out of range of either the frame count or the frames vector, gives
    // 0 by 0.
    if (!sprite || frame < 0 || frame >= sprite->m_frameCount || static_cast<size_t>(frame) >= sprite->m_frames.size())
        return;
    width = sprite->m_frames[static_cast<size_t>(frame)].rect.width;
    height = sprite->m_frames[static_cast<size_t>(frame)].rect.height;
}

int FrameWidth(const ASprite* sprite, int frame)
{
    int width = 0;
    int height = 0;
    FrameSize(sprite, frame, width, height);
    return width;
}

int FrameHeight(const ASprite* sprite, int frame)
{
    int width = 0;
    int height = 0;
    FrameSize(sprite, frame, width, height);
    return height;
}

int FirstFrameOfAnimation(const ASprite* sprite, int animation)
{
    // Returns -1 for a null sprite, a bad animation index, an empty animation, or a first aframe
    // outside the aframes.
    if (!sprite || animation < 0 || static_cast<size_t>(animation) >= sprite->m_anims.size())
        return -1;
    const ASprite::Anim& anim = sprite->m_anims[static_cast<size_t>(animation)];
    if (anim.aframeCount <= 0 || anim.firstAFrame < 0 ||
        static_cast<size_t>(anim.firstAFrame) >= sprite->m_aframes.size())
        return -1;
    return sprite->m_aframes[static_cast<size_t>(anim.firstAFrame)].frame;
}

void LabelTab(const irr::core::rect<int>& area, int alpha)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver || alpha <= 0)
        return;
    irr::video::SColor colour(kLabelTabColour);
    // The argument scales the tab colour's own alpha, and values above 255 are capped. Example:
    // colour alpha 128 at alpha 127 gives 128*127/255 = 63.
    colour.setAlpha(colour.getAlpha() * static_cast<irr::u32>(std::min(alpha, 255)) / 255);
    driver->set2DUseVertexAlpha(true);
    driver->draw2DRectangle(colour, area);
}

void LabelTab(CFont* font, const irr::core::stringw& text, int x, int y, int anchor, int padX, int padTop,
              int padBottom, int alpha)
{
    if (!font)
        return;
    const int width = font->GetStringLength(text), height = font->GetGlyphHeight();
    // A centred tab stands evenly either side of the point the text is centred on.
    int left = x, right = x + width;
    if (anchor & ASprite::ANCHOR_RIGHT)
    {
        left = x - width;
        right = x;
    }
    else if (anchor & ASprite::ANCHOR_HCENTER)
    {
        left = x - width / 2;
        right = x + width / 2;
    }
    // y is moved to the text's top, so the tab always spans from y to y plus the glyph height.
    if (anchor & ASprite::ANCHOR_BOTTOM)
        y -= height;
    else if (anchor & ASprite::ANCHOR_VCENTER)
        y -= height / 2;
    LabelTab(irr::core::rect<int>(left - padX, y - padTop, right + padX, y + height + padBottom), alpha);
}
} // namespace HUDSupport

namespace
{
// Deletes each item, then empties the list.
template <class T> void DeleteAll(irr::core::list<T*>& items)
{
    for (auto it = items.begin(); it != items.end(); ++it)
        delete *it;
    items.clear();
}

// Only the first match is erased and deleted; a pointer not in the list is left alone.
template <class T, class U> void RemoveOne(irr::core::list<T*>& items, U* item)
{
    for (auto it = items.begin(); it != items.end(); ++it)
    {
        if (*it == item)
        {
            items.erase(it);
            delete item;
            return;
        }
    }
}

// A touch as the hit test reads it.
struct TouchCopy
{
    irr::core::position2di pos;
    bool released;
    bool cancelled;
};
} // namespace

// A fader action of 0 means no fader is drawn.
HUD::HUD() : m_fadeStart(0), m_fadeEnd(0), m_faderAction(0), m_faderRect(0, 0, 0, 0) {}

HUD::~HUD()
{
    RemoveEverything();
}

HUD::Button* HUD::AddButton(const irr::core::rect<int>& rect, ASprite* sprite, int frame, int pressedFrame,
                            int releaseSound, int stringId, CFont* font, int anchor, int transform, int alpha,
                            int labelDX, int labelDY)
{
    // The HUD owns the button: callers keep the pointer but must remove it through the HUD.
    Button* button = new Button();
    button->m_rect = rect;
    button->m_position = rect.UpperLeftCorner;
    button->m_sprite = sprite;
    button->m_frame = frame;
    button->m_pressedFrame = pressedFrame;
    button->m_releaseSound = releaseSound;
    button->m_stringId = stringId;
    button->m_font = font;
    button->m_anchor = anchor;
    button->m_transform = transform;
    button->m_alpha = alpha;
    button->m_labelOffset = irr::core::position2di(labelDX, labelDY);
    m_buttons.push_back(button);
    return button;
}

HUD::Button* HUD::AddFramedButton(const irr::core::position2di& topLeft, ASprite* sprite, int frame, int pressedFrame,
                                  int releaseSound, int stringId, CFont* font, int labelDX, int labelDY)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(sprite, frame, width, height);
    // A null sprite or bad frame gives a zero-size rect at topLeft, which no touch can hit.
    const irr::core::rect<int> rect(topLeft.X, topLeft.Y, topLeft.X + width, topLeft.Y + height);
    return AddButton(rect, sprite, frame, pressedFrame, releaseSound, stringId, font, 0, 0, 255, labelDX, labelDY);
}

HUD::Button* HUD::AddGoButton(const irr::core::position2di& position)
{
    // Without a game the sprite is null and the button gets a zero-size rect.
    ASprite* sprite = HUDSupport::Game() ? HUDSupport::Game()->GetLoadedSprite(kInterfaceSprite) : nullptr;
    return AddFramedButton(position, sprite, 23, 24, kConfirmSound, -1, nullptr, 0, 0);
}

HUD::Button* HUD::AddBackButton(const irr::core::position2di& position)
{
    ASprite* sprite = HUDSupport::Game() ? HUDSupport::Game()->GetLoadedSprite(kInterfaceSprite) : nullptr;
    return AddFramedButton(position, sprite, 13, 14, kBackSound, -1, nullptr, 0, 0);
}

HUD::Button* HUD::AddMenuButton(const irr::core::position2di& position, ASprite* sprite, int frame, int pressedFrame,
                                bool centred, int stringId, CFont* font, int labelDX, int labelDY)
{
    irr::core::position2di topLeft = position;
    if (centred)
    {
        int width = 0;
        int height = 0;
        HUDSupport::FrameSize(sprite, frame, width, height);
        // When centred, position is the frame's centre. Example: an 80 by 40 frame at (240, 160)
        // gets its top left at (200, 140).
        topLeft = irr::core::position2di(position.X - width / 2, position.Y - height / 2);
    }
    return AddFramedButton(topLeft, sprite, frame, pressedFrame, kConfirmSound, stringId, font, labelDX, labelDY);
}

HUD::TextBox* HUD::AddTextBox(int stringId, const irr::core::position2di& position, CFont* font, ASprite* sprite,
                              int frame, int anchor, int alpha, bool animated)
{
    TextBox* box = new TextBox();
    box->m_stringId = stringId;
    box->m_position = position;
    box->m_font = font;
    box->m_sprite = sprite;
    box->m_anchor = anchor;
    box->m_alpha = alpha;
    box->m_animated = animated;
    box->SetNewFrame(frame);
    m_texts.push_back(box);
    return box;
}

void HUD::RemoveButton(Button* button)
{
    RemoveOne(m_buttons, button);
}

bool HUD::TakeClick(Button* button)
{
    // A click is returned once; later calls give false until Update sees another release inside.
    if (!button || !button->m_clicked)
        return false;
    button->m_clicked = false;
    return true;
}

void HUD::SetShown(Button* button, bool shown)
{
    if (!button)
        return;
    // Hidden buttons are also disabled, so Update skips them.
    button->m_visible = shown;
    button->m_enabled = shown;
}

void HUD::Release(Button*& button)
{
    // The caller's pointer is nulled even when there is no HUD to remove it from.
    if (button && s_instance)
        s_instance->RemoveButton(button);
    button = nullptr;
}

void HUD::RemoveText(Text* text)
{
    RemoveOne(m_texts, text);
}

void HUD::RemoveEverything()
{
    DeleteAll(m_buttons);
    DeleteAll(m_texts);
}

void HUD::Update(unsigned int)
{
    CControlManager* input = CControlManager::GetInstance();
    // The touches are copied because a release clears the manager's touches in the middle of the
    // loop.
    std::vector<TouchCopy> touches;
    for (const CTouch* touch : input->GetTouches())
        touches.push_back({touch->m_pos, touch->m_released, touch->m_cancelled});
    // An update without touches leaves every flag for the state to read.
    if (touches.empty())
        return;

    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
    {
        Button* button = *it;
        // The flags are reset on each update that has touches, while m_wasInside carries across
        // updates so entry and slide-off can be seen.
        button->m_pressed = false;
        button->m_clicked = false;
        button->m_slidOff = false;
        if (!button->m_enabled)
            continue;
        // Touches outside leave m_pressed and m_clicked unchanged, so the last touch inside the
        // button decides them.
        for (const TouchCopy& touch : touches)
        {
            // A cancelled finger counts as outside: it neither clicks nor stays held.
            if (touch.cancelled || !button->Contains(touch.pos))
            {
                if (button->m_wasInside)
                    button->m_slidOff = true;
                button->m_wasInside = false;
                continue;
            }
            button->m_pressed = !touch.released;
            button->m_clicked = touch.released;
            if (!touch.released)
            {
                // The press sound plays only when a finger enters, not on each update it stays.
                if (button->m_pressSound >= 0 && !button->m_wasInside)
                    HUDSupport::PlaySound(button->m_pressSound);
                button->m_wasInside = true;
            }
            else
            {
                HUDSupport::PlaySound(button->m_releaseSound);
                button->m_wasInside = false;
                // No touch survives a tap into the next frame; this update goes on with its copy.
                input->ReleaseAllTouchs();
            }
        }
    }
}

void HUD::Render()
{
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        (*it)->Render();
    for (auto it = m_texts.begin(); it != m_texts.end(); ++it)
        (*it)->Render();
    // The fader is drawn last, over the buttons and texts.
    if (m_faderAction != 0)
        RenderFader();
}

void HUD::RenderFader()
{
    const unsigned int now = GetCurrentTimeMiliseconds();
    float remaining = 0.0f;
    // Example: a fade from 0 to 1000 ms read at 250 leaves 0.75, so the progress is 0.25.
    if (now <= m_fadeEnd)
    {
        const unsigned int length = m_fadeEnd - m_fadeStart;
        // A fade without length stands at its start.
        remaining = length == 0 ? 1.0f : static_cast<float>(m_fadeEnd - now) / static_cast<float>(length);
        remaining = std::min(1.0f, std::max(0.0f, remaining));
    }
    else if (m_faderAction == 1)
    {
        m_faderAction = 0;
        return;
    }
    const float progress = 1.0f - remaining;
    const auto channel = [progress](irr::u32 from, irr::u32 to)
    {
        // Each channel is interpolated and clamped. Example: alpha from 0 to 255 at progress 0.25
        // gives 63.
        const float value = static_cast<float>(from) + progress * (static_cast<float>(to) - static_cast<float>(from));
        return static_cast<irr::u32>(std::min(255.0f, std::max(0.0f, value)));
    };
    const irr::video::SColor color(
        channel(m_fadeFrom.getAlpha(), m_fadeTo.getAlpha()), channel(m_fadeFrom.getRed(), m_fadeTo.getRed()),
        channel(m_fadeFrom.getGreen(), m_fadeTo.getGreen()), channel(m_fadeFrom.getBlue(), m_fadeTo.getBlue()));
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    // Blending is enabled only while the colour is not fully opaque.
    driver->set2DUseVertexAlpha(color.getAlpha() != 255);
    driver->set2DTexture(nullptr, false);
    driver->draw2DRectangle(color, m_faderRect, &m_faderRect);
}

void HUD::InitFader(irr::video::SColor color, const irr::core::rect<int>& rect)
{
    // The colour and rect are set with the fader off, and the fade end of 0 makes IsFadeReady true
    // once the clock passes 0.
    SetFaderColor(color);
    m_faderRect = rect;
    m_faderAction = 0;
    m_fadeEnd = 0;
}

void HUD::SetFaderColor(irr::video::SColor color)
{
    m_faderOpaque = color;
    m_faderOpaque.setAlpha(255);
    m_faderClear = color;
    m_faderClear.setAlpha(0);
    // Refreshing the ends for the current action lets a colour change take effect during a fade.
    SetFadeEnds(m_faderAction);
}

void HUD::SetFadeEnds(int action)
{
    // Action 2 runs clear to opaque and action 1 opaque to clear; any other action keeps the
    // previous ends.
    if (action == 2)
    {
        m_fadeFrom = m_faderClear;
        m_fadeTo = m_faderOpaque;
    }
    else if (action == 1)
    {
        m_fadeFrom = m_faderOpaque;
        m_fadeTo = m_faderClear;
    }
}

void HUD::StartFade(int action, unsigned int ms)
{
    m_faderAction = action;
    SetFadeEnds(action);
    m_fadeStart = GetCurrentTimeMiliseconds();
    m_fadeEnd = m_fadeStart + ms;
}

void HUD::FadeOut(unsigned int ms)
{
    StartFade(2, ms);
}

void HUD::FadeIn(unsigned int ms)
{
    StartFade(1, ms);
}

bool HUD::IsFadeReady() const
{
    // Ready only strictly after the end time.
    return GetCurrentTimeMiliseconds() > m_fadeEnd;
}

void HUD::ResumeFade(unsigned long pausedMs, int action)
{
    // Shifting both ends by the pause keeps the fade's progress where it stopped.
    m_fadeStart += static_cast<unsigned int>(pausedMs);
    m_fadeEnd += static_cast<unsigned int>(pausedMs);
    m_faderAction = action;
    SetFadeEnds(action);
}
