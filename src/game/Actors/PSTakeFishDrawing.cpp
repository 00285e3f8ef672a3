// The catch scene's drawing: the question during the lift and, in the close-up, the species panel
// with the fish's length and weight and a mark beside a near-record value.
#include "Actors/PSTakeFish.h"

#include "ASprite.h"
#include "Actors/CPlayer.h"
#include "Actors/Fish.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "Missions/MissionObjectiveText.h"

#include "IVideoDriver.h"

#include <algorithm>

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
const int kScreenW = 480;
// The panel stands 15 pixels from the top and keeps 5 pixels from the right edge; its rows start
// 85 pixels in, clear of the tutorial's tip box beside it, the value 110 pixels after the label.
const int kPanelX = 210;
const int kPanelY = 15;
const int kEdge = 5;
const int kRowX = 85;
const int kValueX = 110;

void PaintFrame(AnglecrestGame* game, int sprite, int frame, int x, int y, int anchor = kTopLeft)
{
    if (ASprite* s = game->GetLoadedSprite(sprite))
        s->PaintFrame(frame, x, y, anchor, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

void PaintText(CFont* font, const irr::core::stringw& text, int x, int y)
{
    if (font)
        font->DrawString(text, x, y, kTopLeft, 255, 0, 100, 100, false, false);
}

//! One panel row from x: the label, the value in the language's unit with its word, and the record
//! mark between them.
void PaintFigure(AnglecrestGame* game, int x, int y, int label, float value, NumberUnit unit, int unitWord, bool record)
{
    CFont* font = game->GetFont(kTextFont);
    PaintText(font, game->GetString(label), x, y);
    Util::CheckNumberUnit(value, unit);
    irr::core::stringw text = MissionObjectiveText::FormatNumber(value);
    text += L" ";
    text += game->GetString(unitWord);
    PaintText(font, text, x + kValueX, y);
    if (record)
        PaintFrame(game, kMarkSprite, kMarkFrame, x + kValueX - 23, y + 5);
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
    // The question stands in the middle of the screen while the angler lifts the fish. The close-up
    // covers the middle with the species panel and the tutorial's tip box, and the Keep and
    // Release buttons under the panel ask it: the question goes, rather than show through the box.
    if (!m_choiceMade && !player->m_showHugeCatch)
        play->PaintMessage(kPrompt, false, 0);
    if (player->m_showHugeCatch && player->m_hookedFish)
        RenderPanel(player->m_hookedFish);
    driver->endScene2D();
}

void PSTakeFish::RenderPanel(const Fish* fish) const
{
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    const int width = HUDSupport::FrameWidth(game->GetLoadedSprite(kPanelSprite), 0);
    const int left = std::min(kPanelX, kScreenW - kEdge - width);
    const int centre = left + width / 2;
    PaintFrame(game, kPanelSprite, 0, left, kPanelY);
    if (CFont* font = game->GetFont(kNameFont))
        font->DrawString(game->GetString(fish->GetStrId()), centre, kPanelY + 8, ASprite::ANCHOR_HCENTER, 255, 0, 100,
                         100, false, false);
    // The species picture centred under the name, whatever its width.
    PaintFrame(game, m_fishSprite, fish->GetFrameId(), centre, 110, ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_TOP);
    const float maxLength = fish->m_info ? fish->m_info->maxLength : 0.f;
    const float maxWeight = fish->m_info ? fish->m_info->maxWeight : 0.f;
    PaintFigure(game, left + kRowX, 165, kLengthLabel, fish->m_length, NUMBER_UNIT_LENGTH, kLengthUnit,
                fish->m_info && IsRecord(fish->m_length, maxLength));
    PaintFigure(game, left + kRowX, 195, kWeightLabel, fish->m_weight, NUMBER_UNIT_WEIGHT, kWeightUnit,
                fish->m_info && IsRecord(fish->m_weight, maxWeight));
}
