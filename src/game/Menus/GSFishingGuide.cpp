#include "Menus/GSFishingGuide.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "Device.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "Progress/Statistics.h"

namespace
{
enum
{
    FRAME_BACK = 13,
    FRAME_PREVIOUS = 4,
    FRAME_PREVIOUS_HELD = 5,
    FRAME_NEXT = 6,
    FRAME_NEXT_HELD = 7,
    FRAME_INFO = 13,
    FRAME_INFO_HELD = 14,
    FRAME_PANEL = 85
};

const int kFonts[] = {0, 5, 6, 2};
const int kSprites[] = {GSFishingGuide::kInterfaceSprite, GSFishingGuide::kBackgroundSprite,
                        GSFishingGuide::kTackleSprite};
const int kInfoLabel = 258;
const int kInfoFont = 0;

ASprite* Sprite(IGame* game, int id)
{
    return static_cast<AnglecrestGame*>(game)->GetLoadedSprite(id);
}

void FrameSize(IGame* game, int sprite, int frame, int& width, int& height)
{
    width = height = 0;
    HUDSupport::FrameSize(Sprite(game, sprite), frame, width, height);
}

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

bool Clicked(HUD::Button* button)
{
    if (!button || !button->m_clicked)
        return false;
    button->m_clicked = false;
    return true;
}

void Show(HUD::Button* button, bool on)
{
    button->m_visible = on;
    button->m_enabled = on;
}
} // namespace

GSFishingGuide::GSFishingGuide()
    : GameState("GSFishingGuide"), m_backButton(nullptr), m_previousButton(nullptr), m_nextButton(nullptr),
      m_infoButton(nullptr), m_currentSpecies(0), m_scrollX(kRestX), m_showDescription(0)
{
}

bool GSFishingGuide::IsMet(int species)
{
    return species >= 0 && species < kSpeciesCount && Statistics::GetInstance()->m_speciesMet[species] != 0;
}

int GSFishingGuide::PanelLeft(IGame* game) const
{
    int width = 0;
    int height = 0;
    FrameSize(game, kInterfaceSprite, FRAME_PANEL, width, height);
    return 240 - width / 2;
}

void GSFishingGuide::ShowInfoButton()
{
    if (m_infoButton)
        Show(m_infoButton, IsMet(m_currentSpecies));
}

void GSFishingGuide::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    m_showDescription = 0;
    for (int sprite = kFirstPictureSprite; sprite <= kLastPictureSprite; ++sprite)
        game->SetSpriteNeeded(sprite, true);
    for (int font : kFonts)
        game->SetFontNeeded(font, true);
    for (int sprite : kSprites)
        game->SetSpriteNeeded(sprite, true);
    game->RefreshFonts();
    game->RefreshSprites();
    m_currentSpecies = 0;

    if (!CSingletonFast<HUD>::s_instance)
        CSingletonFast<HUD>::s_instance = new HUD();
    HUD* hud = CSingletonFast<HUD>::s_instance;
    const int left = PanelLeft(game);
    int arrowW = 0;
    int arrowH = 0;
    FrameSize(game, kInterfaceSprite, FRAME_BACK, arrowW, arrowH);
    int infoW = 0;
    int infoH = 0;
    FrameSize(game, kButtonSprite, FRAME_INFO, infoW, infoH);
    ASprite* interface = Sprite(game, kInterfaceSprite);
    const int lang = game->GetLanguageIndex();
    const int labelDY = lang == 5 || lang == 6 || lang == 7 ? 1 : 0;

    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    m_previousButton = hud->AddButton(irr::core::rect<int>(left - 60, 220, left - 60 + arrowW, 220 + arrowH), interface,
                                      FRAME_PREVIOUS, FRAME_PREVIOUS_HELD, -1, -1, nullptr, 0, 0, 255, 0, 0);
    m_nextButton = hud->AddButton(irr::core::rect<int>(left + 260, 220, left + 260 + arrowW, 220 + arrowH), interface,
                                  FRAME_NEXT, FRAME_NEXT_HELD, -1, -1, nullptr, 0, 0, 255, 0, 0);
    m_infoButton = hud->AddButton(irr::core::rect<int>(375, 180, 375 + infoW, 180 + infoH), Sprite(game, kButtonSprite),
                                  FRAME_INFO, FRAME_INFO_HELD, kPageSound, kInfoLabel, game->GetFont(kInfoFont), 0, 0,
                                  255, 0, labelDY);
    ShowInfoButton();
    if (GSGame* play = Play())
        if (play->m_pauseButton)
            play->m_pauseButton->m_visible = false;
    m_scrollX = kRestX;
}

void GSFishingGuide::OnExit(IGame* game)
{
    if (HUD* hud = CSingletonFast<HUD>::s_instance)
        for (HUD::Button** button : {&m_backButton, &m_previousButton, &m_nextButton, &m_infoButton})
        {
            hud->RemoveButton(*button);
            *button = nullptr;
        }
    // Over a trip the pictures go; the front end keeps them loaded.
    if (Play())
    {
        for (int sprite = kFirstPictureSprite; sprite <= kLastPictureSprite; ++sprite)
            game->SetSpriteNeeded(sprite, false);
        game->RefreshSprites();
    }
}

void GSFishingGuide::OnSuspend(IGame*, unsigned int)
{
    for (HUD::Button* button : {m_backButton, m_previousButton, m_nextButton, m_infoButton})
        if (button)
            button->m_visible = false;
}

void GSFishingGuide::OnResume(IGame*, unsigned int)
{
    for (HUD::Button* button : {m_backButton, m_previousButton, m_nextButton})
        if (button)
            button->m_visible = true;
}

void GSFishingGuide::Update(IGame* game, unsigned int dt)
{
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    if (GSGame* play = Play())
        play->RefreshBGM();
    else
        game->PlayMusic(kMusic, true);
    ShowInfoButton();
    CSingletonFast<HUD>::s_instance->Update(dt);

    int swipe = 0;
    if (m_showDescription)
    {
        Show(m_previousButton, false);
        Show(m_nextButton, false);
    }
    else
    {
        swipe = anglecrest->UpdateScrolling(m_scrollX, static_cast<int>(dt));
        Show(m_previousButton, true);
        Show(m_nextButton, true);
    }
    if (Clicked(m_previousButton) || swipe == -1)
    {
        m_currentSpecies = m_currentSpecies > 0 ? m_currentSpecies - 1 : kSpeciesCount - 1;
        game->PlaySound(kPageSound, false);
    }
    if (Clicked(m_nextButton) || swipe == 1)
    {
        m_currentSpecies = m_currentSpecies < kSpeciesCount - 1 ? m_currentSpecies + 1 : 0;
        game->PlaySound(kPageSound, false);
    }
    // A release that ended a swipe is not also a tap on the info button.
    if (Clicked(m_infoButton) && swipe == 0)
        m_showDescription = m_showDescription ? 0 : 1;
    if (Clicked(m_backButton))
    {
        if (Play())
        {
            anglecrest->m_paused = false;
            if (Device::s_instance)
                Device::s_instance->SetIdleTimer(false);
        }
        // Popping deletes this state: nothing of it is touched afterwards.
        game->PopState();
    }
}
