// The appearance animation of a screen's buttons and the white fade of the map screens.
#include "Menus/MenuServices.h"

#include "ASprite.h"
#include "Menus/MenuDrawing.h"

int MenuServices::m_startShowButtonsIndex = 0;
int MenuServices::m_fadeTimer = 0;
bool MenuServices::m_isFading = false;

namespace
{
// The button whose appearance plays, null once the screen's buttons have all appeared, and where
// and what it is: a later screen's button made at the same address is not taken for it.
const HUD::Button* s_appearing = nullptr;
irr::core::rect<int> s_appearingRect;
const ASprite* s_appearingSprite = nullptr;

void Appearing(const HUD::Button* button)
{
    s_appearing = button;
    s_appearingRect = button ? button->m_rect : irr::core::rect<int>();
    s_appearingSprite = button ? button->m_sprite : nullptr;
}

// The animation of a button's sprite that makes it appear; every animated button uses 0.
const int kAppearAnimation = 0;

//! The appearance animation of the button's sprite, or null when the sprite has none.
ASprite::Anim* AppearAnimation(HUD::Button* button)
{
    ASprite* sprite = button->m_sprite;
    if (!sprite || kAppearAnimation >= static_cast<int>(sprite->m_anims.size()))
        return nullptr;
    return &sprite->m_anims[kAppearAnimation];
}
} // namespace

void MenuServices::InitButtonsAnim(int count, HUD::Button** buttons)
{
    m_startShowButtonsIndex = 0;
    for (int i = 0; i < count; ++i)
    {
        buttons[i]->m_enabled = false;
        buttons[i]->m_visible = false;
    }
    Appearing(count > 0 ? buttons[0] : nullptr);
}

void MenuServices::UpdateButtons(int count, HUD::Button** buttons)
{
    if (m_startShowButtonsIndex >= count)
    {
        Appearing(nullptr);
        return;
    }
    HUD::Button* button = buttons[m_startShowButtonsIndex];
    Appearing(button);
    ASprite::Anim* animation = AppearAnimation(button);
    // A sprite without the animation shows the button at once.
    if (animation && animation->current < animation->aframeCount - 1)
        return;
    button->m_enabled = true;
    button->m_visible = true;
    // The animation's state belongs to the sprite, which the next button may share.
    if (animation)
        animation->current = 0;
    ++m_startShowButtonsIndex;
    Appearing(m_startShowButtonsIndex < count ? buttons[m_startShowButtonsIndex] : nullptr);
}

bool MenuServices::ButtonsAppearing()
{
    if (!s_appearing || !HUD::s_instance)
        return false;
    // Only a button still in the HUD is looked at: the one remembered may have gone with its screen.
    for (auto it = HUD::s_instance->m_buttons.begin(); it != HUD::s_instance->m_buttons.end(); ++it)
        if (*it == s_appearing)
            return !(*it)->m_visible && (*it)->m_rect == s_appearingRect && (*it)->m_sprite == s_appearingSprite;
    return false;
}

void MenuServices::ButtonsAnimationRender(int count, HUD::Button** buttons)
{
    if (m_startShowButtonsIndex >= count)
        return;
    HUD::Button* button = buttons[m_startShowButtonsIndex];
    if (!button->m_sprite)
        return;
    button->m_sprite->PaintAnimation(kAppearAnimation, button->m_rect.UpperLeftCorner.X,
                                     button->m_rect.UpperLeftCorner.Y, 0, 0, true, 100, 100, 0, 0, 255, nullptr);
}

void MenuServices::DrawFade()
{
    if (m_fadeTimer < 0)
        m_fadeTimer = 0;
    else if (m_fadeTimer > 255)
        m_fadeTimer = 255;
    MenuDrawing::FillScreen(irr::video::SColor(static_cast<irr::u32>(m_fadeTimer), 255, 255, 255));
}
