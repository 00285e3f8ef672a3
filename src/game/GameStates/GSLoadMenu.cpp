#include "GameStates/GSLoadMenu.h"

#include "AnglecrestGame.h"
#include "CLoadingIndicator.h"
#include "Packs/CSpriteDef.h"
#include "Device.h"
#include "GameStates/GSSplash.h"
#include "GameStates/LoadingScreen.h"
#include "GlobalServices.h"
#include "GameStates/GSGame.h"
#include "Menus/GSKivra.h" // the community client's screen it hands over to
#include "Menus/GSMainMenu.h" // the main menu it hands over to
#include "Menus/GSVur.h" // the catalogue's screen it hands over to
#include "Menus/GSWorldMap.h" // the world map it pushes
#include "Menus/MenuServices.h" // the menu services it loads step by step
#include "Menus/GSFishingDiary.h" // the diary's singleton it pushes
#include "Menus/GSOnlineLeaderBoard.h" // the leaderboard screen it pushes
#include "TouchScreen/CControlManager.h"

namespace
{
const int kPictureCount = 15;

AnglecrestGame* Game(IGame* game)
{
    return static_cast<AnglecrestGame*>(game);
}

void SetIdleTimer(bool enabled)
{
    if (Device::s_instance)
        Device::s_instance->SetIdleTimer(enabled);
}
} // namespace

GSLoadMenu::GSLoadMenu(GAME_STATES target)
    : GameState("GSLoadMenu"), m_step(0), m_target(target), m_picture(CSpriteDef::kLoadingPicture)
{
}

bool GSLoadMenu::ReleasesAtEntry(GAME_STATES target)
{
    switch (static_cast<int>(target))
    {
    case 2:
    case GS_MAIN_MENU:
    case GS_VUR:
    case GS_WORLD_MAP:
    case 12:
    case 14:
    case GS_FISHING_DIARY:
    case 19:
    case 20:
        return true;
    default:
        return false;
    }
}

bool GSLoadMenu::BuildsBackground(GAME_STATES target)
{
    // The targets that start afresh and lead to the main menu rebuild the background it stands
    // on, as the main menu's own target does.
    return target == GS_ONLINE_LEADERBOARD || target == GS_SPLASH || (ReleasesAtEntry(target) && target != GS_VUR);
}

bool GSLoadMenu::ShowsLoadingScreen(GAME_STATES target)
{
    return target == GS_MAIN_MENU || target == GS_WORLD_MAP || target == GS_SPLASH;
}

void GSLoadMenu::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    CControlManager::GetInstance()->Deactivate();
    m_step = 0;
    if (ReleasesAtEntry(m_target))
    {
        LoadingScreen::ReleaseEverything(game);
        m_picture = getRand(CSpriteDef::kLoadingPicture, CSpriteDef::kLoadingPicture + kPictureCount - 1);
        game->SetSpriteNeeded(m_picture, true);
        game->RefreshFonts();
        game->RefreshSprites();
    }
    else if (BuildsBackground(m_target))
    {
        // A background left from earlier screens is built afresh, so that the steps can run.
        if (MenuServices::m_init)
            MenuServices::DeInit();
        if (m_target == GS_SPLASH)
            MenuServices::Init(m_step);
    }
    game->SetFontNeeded(GameData::kLoadingHintFont, true);
    game->RefreshFonts();
}

void GSLoadMenu::Update(IGame* game, unsigned int elapsedMs)
{
    if (Game(game)->m_paused)
        return;
    GameState::Update(game, elapsedMs);
    if (m_step == MenuServices::kSteps)
    {
        game->RefreshSprites();
        HandOver(game);
    }
    else if (BuildsBackground(m_target))
    {
        MenuServices::Init(m_step);
    }
    else
    {
        m_step = MenuServices::kSteps;
    }
}

void GSLoadMenu::HandOver(IGame* game)
{
    // Setting the stack deletes this state: nothing of it is used after that.
    switch (m_target)
    {
    case GS_KIVRA:
        game->SetState(new GSKivra());
        break;
    case GS_VUR:
        game->SetState(new GSVur());
        break;
    case GS_WORLD_MAP:
    {
        AnglecrestGame* anglecrest = Game(game);
        anglecrest->m_paused = true;
        SetIdleTimer(true);
        game->SetState(new GSMainMenu());
        anglecrest->m_paused = false;
        SetIdleTimer(false);
        game->PushState(new GSWorldMap());
        break;
    }
    case GS_FISHING_DIARY:
    case GS_ONLINE_LEADERBOARD:
    {
        const bool leaderboard = m_target == GS_ONLINE_LEADERBOARD;
        game->SetState(new GSMainMenu());
        game->PushState(new GSWorldMap());
        game->PushState(CSingleton<GSFishingDiary>::GetInstance());
        if (leaderboard)
            game->PushState(new GSOnlineLeaderBoard());
        break;
    }
    case GS_SPLASH:
        game->SetState(new GSSplash());
        break;
    default:
        game->SetState(new GSMainMenu());
        break;
    }
}

void GSLoadMenu::Render(IGame* game)
{
    if (!ShowsLoadingScreen(m_target))
        return;
    const float done = static_cast<float>(m_step + 1) * (1.0f / static_cast<float>(MenuServices::kSteps));
    LoadingScreen::Draw(game, m_picture, LoadingScreen::BarWidth(done), true);
}

void GSLoadMenu::OnExit(IGame* game)
{
    if (Device::s_instance)
        Device::s_instance->GetLoadingIndicator()->SetVisible(false);
    if (CSingletonFast<GSGame>::s_instance)
    {
        game->SetSpriteNeeded(m_picture, false);
        game->RefreshSprites();
        game->SetFontNeeded(GameData::kLoadingHintFont, false);
        game->RefreshFonts();
    }
    LoadingScreen::NextHint();
    CControlManager* input = CControlManager::GetInstance();
    input->Activate();
    LoadingScreen::RemoveFirstTouches();
}
