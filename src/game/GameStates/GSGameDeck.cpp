// The mission deck notice: shown for 5000 ms when a mission's clock starts, with the mission's
// title, location, objective and progress, and an open button that leads to the PDA.
#include "GameStates/GSGame.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "HUD/HUDSupport.h"
#include "IVideoDriver.h"
#include "Menus/GSPDA.h" // the PDA the mission deck pushes
#include "Menus/MenuPage.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "TouchScreen/CTouch.h"
#include "Packs/GameFonts.h"

#include <algorithm>
#include <vector>

namespace
{
const unsigned int kNoticeMs = 5000;
// "sound/vfx_ready.msadpcm" when the notice times out, "sound/pda_open.msadpcm" when it is touched.
const unsigned int kReadyVoice = 85;
const unsigned int kPdaOpenSound = 44;
const int kInterfaceSprite = 110;
//! The panel, where it stands and how wide it is laid out: at the screen's left, so that it ends
//! left of the running mission's count tab (from x 326) instead of covering it.
const int kPanelFrame = 71;
const int kPanelX = 2;
const int kPanelY = 50;
const int kPanelWidth = 320;
const int kScreenHeight = 320;
const int kNoticeSprite = 139;
const int kBlinkClockMs = 180000;
const int kLangDE = 2;
const int kLeftMiddle = 36;
//! The progress rows' spacing, half their icons' width and their texts' distance from the icons' column.
const int kRowHeight = 22;
const int kIconHalf = 12;
const int kTextGap = 28;
//! The dark tab the open button's label stands on, so that it reads over the scene.
const irr::video::SColor kLabelTab(HUDSupport::kLabelTabColour);

void Frame(ASprite* sprite, int frame, int x, int y)
{
    if (sprite)
        sprite->PaintFrame(frame, x, y, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

void Text(CFont* font, const irr::core::stringw& text, int x, int y)
{
    if (font)
        font->DrawString(text, x, y, 0, 255, 0, 100, 100, false, false);
}

void Page(CFont* font, const irr::core::stringw& text, int x, int y, int width, int anchor)
{
    if (font)
        font->DrawPage(text, x, y, width, anchor, false, 255);
}

// Touch 0, when a finger is down or was just lifted.
const CTouch* FirstTouch()
{
    return CControlManager::GetInstance()->GetTouchWithId(0);
}
} // namespace

void GSGame::UpdateMissionDeck(IGame* game)
{
    if (!m_paintMissionDeck)
        return;
    if (GetCurrentTimeMiliseconds() - m_missionDeckStart > kNoticeMs)
    {
        m_paintMissionDeck = false;
        game->QueueSound(kReadyVoice, 0, false, true);
        return;
    }
    const CTouch* touch = FirstTouch();
    if (touch && touch->m_released && m_missionDeckRect.isPointInside(touch->m_pos))
    {
        m_paintMissionDeck = false;
        game->QueueSound(kPdaOpenSound, 0, false, true);
        game->PushState(new GSPDA());
    }
}

void GSGame::RenderMissionDeck()
{
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    GameObjectives* mission = RunningMission();
    if (!game || !mission)
        return;
    const int language = game->GetLanguageIndex();
    ASprite* notice = game->GetLoadedSprite(kNoticeSprite);
    CFont* font3 = game->GetFont(3);
    const int type = mission->getMissionType();

    Frame(game->GetLoadedSprite(kInterfaceSprite), kPanelFrame, kPanelX, kPanelY);
    Text(game->GetFont(5), game->GetString(type == 0 ? 836 : 837), kPanelX + 20, 60);
    Text(font3, MenuPage::LocationLine(game, 323 + 4 * mission->getLocation()), kPanelX + 20, 91);
    if (font3)
        font3->SetLineSpacing(-2);
    // The goal is centred on the panel.
    Page(font3, GetObjectiveText(mission), kPanelX + kPanelWidth / 2, 141, 260, 20);

    // The progress rows, one under the other: their icons in a column, their texts 28 pixels
    // right of it. The group stands centred on the panel, under the centred goal, by its widest text.
    struct ProgressRow
    {
        int frame;
        int iconX;     //!< the frame's x from the icons' column
        bool blinking; //!< the clock's blinking animation instead of its frame
        irr::core::stringw text;
        int iconY;
        int textY;
    };
    std::vector<ProgressRow> rows;
    const auto add = [&](int frame, bool centredIcon, const irr::core::stringw& text, int y)
    {
        int w = 0, h = 0;
        HUDSupport::FrameSize(notice, frame, w, h);
        rows.push_back({frame, centredIcon ? 0 : -w / 2, false, text, y + (kRowHeight - h) / 2 - 2, y});
    };
    Objectives* objective = mission->GetObjective(0);
    const bool counted = objective && (objective->getType() == 0 || objective->getType() == 7);
    if (type == 1)
    {
        const int left = mission->getCountDown();
        rows.push_back({2, -kIconHalf, left < kBlinkClockMs, ClockText(left), 189, 189});
        if (counted)
            add(8, false, CountText(objective), 209);
        const int rank = static_cast<int>(ProgressData::GetInstance()->GetPlayerRank());
        rows.push_back({16, -kIconHalf, false, game->GetString(667 + rank), 228, 229});
    }
    else
    {
        int y = 189;
        if (counted)
        {
            add(8, false, CountText(objective), y);
            y += kRowHeight;
        }
        const irr::core::stringw weight = GetWeightText(objective);
        if (!weight.empty())
        {
            add(14, true, weight, y);
            y += kRowHeight;
        }
        const irr::core::stringw size = GetSizeText(objective);
        if (!size.empty())
            add(15, true, size, y);
    }
    int widest = 0;
    for (const ProgressRow& row : rows)
        widest = std::max(widest, font3 ? font3->GetStringLength(row.text) : 0);
    const int column = kPanelX + kPanelWidth / 2 - (kTextGap - kIconHalf + widest) / 2;
    for (const ProgressRow& row : rows)
    {
        const int x = column + row.iconX;
        if (row.blinking && notice)
            notice->PaintAnimation(2, x, row.iconY, 0, 0, true, 100, 100, 0, 0, 255);
        else
            Frame(notice, row.frame, x, row.iconY);
        Text(font3, row.text, column + kTextGap, row.textY);
    }

    // The open button below the panel at the touch area's left, its frame resting on the screen's
    // bottom edge rather than running a pixel past it; its label beside it on a dark tab, inside
    // the touch area.
    const CTouch* touch = FirstTouch();
    const bool held = touch && m_missionDeckRect.isPointInside(touch->m_pos);
    int buttonW = 0, buttonH = 0;
    HUDSupport::FrameSize(notice, 3, buttonW, buttonH);
    const int buttonX = m_missionDeckRect.UpperLeftCorner.X;
    const int buttonY = std::min(m_missionDeckRect.UpperLeftCorner.Y, kScreenHeight - buttonH);
    Frame(notice, held ? 4 : 3, buttonX, buttonY);
    CFont* label = game->GetFont(language == kLangDE ? 0 : GameFonts::kLightBodyFont);
    const irr::core::stringw open = game->GetString(853);
    const int labelX = buttonX + buttonW + 8;
    const int labelW =
        label ? std::min(label->GetStringLength(open), m_missionDeckRect.LowerRightCorner.X - labelX - 8) : 0;
    const int middle = buttonY + buttonH / 2;
    if (irr::video::IVideoDriver* driver = CVavorivo::s_driver)
    {
        driver->set2DUseVertexAlpha(true);
        driver->draw2DRectangle(kLabelTab,
                                irr::core::rect<int>(labelX - 6, middle - 12, labelX + labelW + 6, middle + 12));
    }
    Page(label, open, labelX, middle, labelW, kLeftMiddle);
}
