/*
 * Records the root's messages as text; loadScreenshots defers the root's load to the main thread.
 */
#include "VurPage.h"

#include "Vur.h"

void VurPage::setGameList(VurGame**, int count)
{
    m_messages.push_back("setGameList:" + std::to_string(count));
}

void VurPage::loadScreenshots()
{
    note("loadScreenshots");
    if (Vur::s_vurInstance)
        Vur::s_vurInstance->PostToMainThread(
            []
            {
                // Checked again, because the root may be gone by the time the posted task runs.
                if (Vur::s_vurInstance)
                    Vur::s_vurInstance->LoadScreenshots();
            });
}

void VurPage::setGame(VurGame* game)
{
    m_game = game;
    note("setGame");
}
