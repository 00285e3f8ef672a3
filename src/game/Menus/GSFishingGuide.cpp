/*
 * Runs the species guide's lifetime and input. OnEnter marks the picture sprites, fonts and
 * interface sprites as needed, resets the page to species 0, and creates the back, arrow and info
 * buttons on the shared HUD. Update runs once a frame: it keeps the music going, shows the info
 * button only for a met species, and turns taps and swipes into page changes that wrap over the 29
 * species. OnExit removes the buttons and, during a trip, lets the pictures go. Suspend hides all
 * four buttons and resume shows three of them again; the next Update decides whether the info
 * button is shown.
 */
#include "Menus/GSFishingGuide.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "GameStates/GSGame.h"
#include "Menus/MenuPage.h"
#include "Progress/Statistics.h"

namespace
{
enum
{
    FRAME_INFO = 13,
    FRAME_INFO_HELD = 14,
    FRAME_PANEL = 85
};

// Fonts marked as needed on entry and never released on exit.
const int kFonts[] = {0, 5, 6, 2};
// Sprites marked as needed on entry alongside the species pictures; OnExit releases only the
// pictures.
const int kSprites[] = {GSFishingGuide::kInterfaceSprite, GSFishingGuide::kBackgroundSprite,
                        GSFishingGuide::kTackleSprite};
const int kInfoLabel = 258;
const int kInfoFont = 0;

ASprite* Sprite(IGame* game, int id)
{
    return static_cast<AnglecrestGame*>(game)->GetLoadedSprite(id);
}

using MenuPage::FrameHeight;
using MenuPage::FrameWidth;
using MenuPage::Play;
} // namespace

// Every button pointer stays null until OnEnter creates it, so the handlers that run before or
// after it check for null.
GSFishingGuide::GSFishingGuide()
    : GameState("GSFishingGuide"), m_backButton(nullptr), m_previousButton(nullptr), m_nextButton(nullptr),
      m_infoButton(nullptr), m_currentSpecies(0), m_scrollX(kRestX), m_showDescription(0)
{
}

// A species index outside 0 to 28 counts as not met, so the statistics array is never read out of
// range.
bool GSFishingGuide::IsMet(int species)
{
    return species >= 0 && species < kSpeciesCount && Statistics::GetInstance()->m_speciesMet[species] != 0;
}

int GSFishingGuide::PanelLeft(IGame* game) const
{
    // Centres the panel frame on x 240; a panel 300 pixels wide, for example, starts at 90.
    return 240 - FrameWidth(game, kInterfaceSprite, FRAME_PANEL) / 2;
}

void GSFishingGuide::ShowInfoButton()
{
    if (m_infoButton)
        HUD::SetShown(m_infoButton, IsMet(m_currentSpecies));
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

    // Creates the shared HUD when no other state has made one yet.
    if (!CSingletonFast<HUD>::s_instance)
        CSingletonFast<HUD>::s_instance = new HUD();
    HUD* hud = CSingletonFast<HUD>::s_instance;
    const int left = PanelLeft(game);
    const int arrowW = FrameWidth(game, kInterfaceSprite, MenuPage::FRAME_BACK);
    const int arrowH = FrameHeight(game, kInterfaceSprite, MenuPage::FRAME_BACK);
    const int infoW = FrameWidth(game, kButtonSprite, FRAME_INFO);
    const int infoH = FrameHeight(game, kButtonSprite, FRAME_INFO);
    ASprite* interface = Sprite(game, kInterfaceSprite);
    const int lang = game->GetLanguageIndex();
    // In languages 5, 6 and 7 the info button's label is drawn one pixel lower.
    const int labelDY = lang == 5 || lang == 6 || lang == 7 ? 1 : 0;

    m_backButton = hud->AddBackButton(irr::core::position2di(10, 270));
    // The arrows sit at y 220, one 60 pixels left of the panel and the other 260 pixels right of
    // its left edge.
    m_previousButton =
        hud->AddButton(irr::core::rect<int>(left - 60, 220, left - 60 + arrowW, 220 + arrowH), interface,
                       MenuPage::FRAME_PREVIOUS, MenuPage::FRAME_PREVIOUS_HELD, -1, -1, nullptr, 0, 0, 255, 0, 0);
    m_nextButton = hud->AddButton(irr::core::rect<int>(left + 260, 220, left + 260 + arrowW, 220 + arrowH), interface,
                                  MenuPage::FRAME_NEXT, MenuPage::FRAME_NEXT_HELD, -1, -1, nullptr, 0, 0, 255, 0, 0);
    m_infoButton = hud->AddButton(irr::core::rect<int>(375, 180, 375 + infoW, 180 + infoH), Sprite(game, kButtonSprite),
                                  FRAME_INFO, FRAME_INFO_HELD, kPageSound, kInfoLabel, game->GetFont(kInfoFont), 0, 0,
                                  255, 0, labelDY);
    // Depends on m_currentSpecies having been reset to 0 above.
    ShowInfoButton();
    MenuPage::HidePauseButton();
    m_scrollX = kRestX;
}

// Each pointer is nulled after its button is removed, so a later suspend, resume or exit skips it.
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

// All four buttons are hidden while another state covers the guide.
void GSFishingGuide::OnSuspend(IGame*, unsigned int)
{
    for (HUD::Button* button : {m_backButton, m_previousButton, m_nextButton, m_infoButton})
        if (button)
            button->m_visible = false;
}

// The info button is left hidden here; ShowInfoButton in the next Update shows it again only when
// the species is met.
void GSFishingGuide::OnResume(IGame*, unsigned int)
{
    for (HUD::Button* button : {m_backButton, m_previousButton, m_nextButton})
        if (button)
            button->m_visible = true;
}

void GSFishingGuide::Update(IGame* game, unsigned int dt)
{
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    // During a trip the play state keeps its own background music going; from the front end the
    // guide's menu track plays instead.
    if (GSGame* play = Play())
        play->RefreshBGM();
    else
        game->PlayMusic(kMusic, true);
    ShowInfoButton();
    CSingletonFast<HUD>::s_instance->Update(dt);

    int swipe = 0;
    // While the description is open the arrows are hidden and no swipe is read, so swipe stays 0
    // for this frame.
    if (m_showDescription)
    {
        HUD::SetShown(m_previousButton, false);
        HUD::SetShown(m_nextButton, false);
    }
    else
    {
        // Moves m_scrollX with the drag and returns -1 or 1 when a swipe turns the page, 0
        // otherwise.
        swipe = anglecrest->UpdateScrolling(m_scrollX, static_cast<int>(dt));
        HUD::SetShown(m_previousButton, true);
        HUD::SetShown(m_nextButton, true);
    }
    if (HUD::TakeClick(m_previousButton) || swipe == -1)
    {
        // Wraps back, so stepping back from species 0 lands on species 28.
        m_currentSpecies = m_currentSpecies > 0 ? m_currentSpecies - 1 : kSpeciesCount - 1;
        game->PlaySound(kPageSound, false);
    }
    if (HUD::TakeClick(m_nextButton) || swipe == 1)
    {
        // Wraps forward, so stepping forward from species 28 lands on species 0.
        m_currentSpecies = m_currentSpecies < kSpeciesCount - 1 ? m_currentSpecies + 1 : 0;
        game->PlaySound(kPageSound, false);
    }
    // A release that ended a swipe is not also a tap on the info button.
    if (HUD::TakeClick(m_infoButton) && swipe == 0)
        m_showDescription = m_showDescription ? 0 : 1;
    // Leaving deletes this state: nothing of it is touched afterwards.
    if (HUD::TakeClick(m_backButton))
        MenuPage::Leave(game);
}
