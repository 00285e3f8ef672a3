// The catch scene's drawing: the prompt and, in the close-up, the species panel with the fish's
// length and weight and a mark beside a near-record value.
#include "Actors/PSTakeFish.h"

#include "ASprite.h"
#include "Actors/CPlayer.h"
#include "Actors/Fish.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GameStates/GSGame.h"
#include "Menus/MissionObjectiveText.h"

#include "IVideoDriver.h"

namespace
{
const int kPrompt = 604;
const int kPanelSprite = 110;
const int kMarkSprite = 144;
const int kMarkFrame = 15;
const int kNameFont = 5;
const int kTextFont = 3;
const int kLengthLabel = 360;
const int kWeightLabel = 361;
const int kWeightUnit = 362;
const int kLengthUnit = 363;
const int kTopLeft = 0;

void PaintFrame(AnglecrestGame* game, int sprite, int frame, int x, int y)
{
    if (ASprite* s = game->GetLoadedSprite(sprite))
        s->PaintFrame(frame, x, y, kTopLeft, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

void PaintText(CFont* font, const irr::core::stringw& text, int x, int y)
{
    if (font)
        font->DrawString(text, x, y, kTopLeft, 255, 0, 100, 100, false, false);
}

//! One panel row: the label, the value in the language's unit with its word, and the record mark.
void PaintFigure(AnglecrestGame* game, int y, int label, float value, NumberUnit unit, int unitWord, bool record)
{
    CFont* font = game->GetFont(kTextFont);
    PaintText(font, game->GetString(label), 230, y);
    Util::CheckNumberUnit(value, unit);
    irr::core::stringw text = MissionObjectiveText::FormatNumber(value);
    text += L" ";
    text += game->GetString(unitWord);
    PaintText(font, text, 350, y);
    if (record)
        PaintFrame(game, kMarkSprite, kMarkFrame, 327, y + 5);
}
} // namespace

void PSTakeFish::Render(CPlayer* player)
{
    GSGame* play = CSingletonFast<GSGame>::s_instance;
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!play || !play->m_showHudWidgets || !game || !driver)
        return;
    driver->beginScene2D();
    if (!m_choiceMade)
        play->PaintMessage(kPrompt, false, 0);
    if (player->m_showHugeCatch && player->m_hookedFish)
        RenderPanel(player->m_hookedFish);
    driver->endScene2D();
}

void PSTakeFish::RenderPanel(const Fish* fish) const
{
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    PaintFrame(game, kPanelSprite, 0, 210, 15);
    PaintText(game->GetFont(kNameFont), game->GetString(fish->GetStrId()), 340, 23);
    PaintFrame(game, m_fishSprite, fish->GetFrameId(), 345, 110);
    const float maxLength = fish->m_info ? fish->m_info->maxLength : 0.f;
    const float maxWeight = fish->m_info ? fish->m_info->maxWeight : 0.f;
    PaintFigure(game, 165, kLengthLabel, fish->m_length, NUMBER_UNIT_LENGTH, kLengthUnit,
                fish->m_info && IsRecord(fish->m_length, maxLength));
    PaintFigure(game, 195, kWeightLabel, fish->m_weight, NUMBER_UNIT_WEIGHT, kWeightUnit,
                fish->m_info && IsRecord(fish->m_weight, maxWeight));
}
