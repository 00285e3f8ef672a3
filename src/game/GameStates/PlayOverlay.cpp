#include "GameStates/PlayOverlay.h"

#include "Actors/CPlayer.h" // the angler's line, drawn over the scene
#include "Actors/FishingLine.h" // the line it draws
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "Levels/CLevel.h"

#include "ISceneManager.h"
#include "IVideoDriver.h"

namespace
{
const int kButtonsSprite = 84;
const int kMenuFont = 5;
const int kBackSound = 35;
const int kConfirmSound = 37;
const int kYesString = 39;
const int kNoString = 40;
// The yes button's top, and the gap between the two.
const int kTop = 140;
const int kGap = 5;
} // namespace

void PlayOverlay::RenderWorld(IGame* game, int parts)
{
    CLevel* level = CLevel::GetInstance();
    if (parts & WORLD_REFLECTION)
        level->RenderReflection();
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->drawAll();
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    if ((parts & WORLD_FISHING_LINE) && play && play->m_player && play->m_player->m_fishingLine)
        play->m_player->m_fishingLine->render2();
    level->RenderTransparentObjects();
    // The end of the bloom pass as play's frame has it; the driver ignores an end whose pass was
    // not begun in the same frame.
    if ((parts & WORLD_BLOOM_END) && static_cast<AnglecrestGame*>(game)->m_settings.m_postEffect != 0)
        CVavorivo::s_driver->endPostProcess();
}

void PlayOverlay::AddQuestionButtons(IGame* game, HUD::Button*& yes, HUD::Button*& no)
{
    yes = nullptr;
    no = nullptr;
    HUD* hud = HUD::s_instance;
    if (!hud)
        return;
    ASprite* buttons = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kButtonsSprite);
    CFont* font = game->GetFont(kMenuFont);
    int w0 = 0;
    int h0 = 0;
    int w1 = 0;
    int h1 = 0;
    HUDSupport::FrameSize(buttons, 0, w0, h0);
    HUDSupport::FrameSize(buttons, 1, w1, h1);
    const int left = 240 - w0 / 2;
    const int right = 240 + w0 / 2;
    yes = hud->AddButton(irr::core::rect<int>(left, kTop, right, kTop + h1), buttons, 0, 1, kConfirmSound, kYesString,
                         font, 0, 0, 255, 0, 0);
    const int noTop = kTop + kGap + h0;
    no = hud->AddButton(irr::core::rect<int>(left, noTop, right, noTop + h1), buttons, 0, 1, kBackSound, kNoString,
                        font, 0, 0, 255, 0, 0);
}
