/*
 * Opens the promotion catalogue on entry. Once it closes, Render paints black frames while Update
 * counts updates, and the 61st update replaces the whole stack with the main-menu loader.
 */
#include "Menus/GSVur.h"

#include "CVavorivo.h"
#include "GameStates/GSLoadMenu.h"
#include "IGame.h"
#include "IVideoDriver.h"

GSVur::GSVur() : GameState("GSVur"), m_closedUpdates(0) {}

void GSVur::OnEnter(IGame* game, unsigned int now)
{
    GameState::OnEnter(game, now);
    m_closedUpdates = 0;
    game->OpenVur();
}

void GSVur::OnExit(IGame*) {}

void GSVur::Update(IGame* game, unsigned int)
{
    if (game->GetVur())
        return;
    // Setting the stack deletes this state: nothing of it is used after that.
    if (++m_closedUpdates > kBlackUpdates)
        game->SetState(new GSLoadMenu(GS_MAIN_MENU));
}

void GSVur::Render(IGame*)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // Before the catalogue closes the counter is 0, so nothing is painted over it.
    if (m_closedUpdates <= 0 || !driver)
        return;
    driver->beginScene();
    driver->setClearColor(irr::video::SColor(255, 0, 0, 0));
    driver->clearBuffers(3);
    driver->endScene();
}
