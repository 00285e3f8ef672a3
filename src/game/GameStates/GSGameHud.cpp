// The play HUD: the underwater instrument panel (lure depth and distance, the lure icon, the
// running mission's progress or clock) and the debug cheat message.
#include "GameStates/GSGame.h"

#include "ASprite.h"
#include "Actors/CPlayer.h" // the angler's lure depth and line length the panel shows
#include "Actors/Gear.h" // the gear singleton: the lure family's icon
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "HUD/HUDSupport.h"
#include "Missions/MissionObjectiveText.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"

#include "IVideoDriver.h"

#include <cstdio>
#include <cstdlib>

namespace
{
const int kHudSprite = 108;
const int kNoticeSprite = 139;
const int kTackleSprite = 144;
// Anchors: top-left, horizontally centred, centred both ways.
const int kTopLeft = 0;
const int kCentreX = 0x10;
const int kCentred = 0x14;
// The clock blinks in the last three minutes.
const int kBlinkClockMs = 180000;
const int kCheatMessageStep = 30;
//! Just below the underwater plate (64 high): where the mission's clock or count hangs.
const int kBelowPlateY = 70;

enum Language
{
    LANG_FR = 1,
    LANG_DE = 2,
    LANG_ES = 3,
    LANG_IT = 4,
    LANG_JA = 5,
    LANG_SC = 7
};

void Frame(ASprite* sprite, int frame, int x, int y, int anchor = kTopLeft)
{
    if (sprite)
        sprite->PaintFrame(frame, x, y, anchor, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

void Animation(ASprite* sprite, int animation, int x, int y)
{
    if (sprite)
        sprite->PaintAnimation(animation, x, y, kTopLeft, 0, true, 100, 100, 0, 0, 255);
}

// The deep-sea tab under the running mission's clock or count (icon at x 330, text from 360), so
// that the white text reads over any sky.
const irr::video::SColor kCounterTab(HUDSupport::kLabelTabColour);

void CounterTab(CFont* font, const irr::core::stringw& text, int y)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver || !font)
        return;
    driver->set2DUseVertexAlpha(true);
    driver->draw2DRectangle(kCounterTab,
                            irr::core::rect<int>(326, y - 2, 366 + font->GetStringLength(text), y + 22));
}

void Text(CFont* font, const irr::core::stringw& text, int x, int y, int anchor, int alpha)
{
    if (font)
        font->DrawString(text, x, y, anchor, alpha, 0, 100, 100, false, false);
}

// A distance in world units (100 to the metre) in the language's unit, number form and word.
irr::core::stringw Distance(IGame* game, int units)
{
    float metres = static_cast<float>(units) * 0.01f;
    Util::CheckNumberUnit(metres, NUMBER_UNIT_DISTANCE);
    irr::core::stringw text = MissionObjectiveText::FormatNumber(metres);
    text += L" ";
    text += game->GetString(601);
    return text;
}

// The cheat message, by index and the state of its toggle.
const char* CheatMessage(const GSGame& play)
{
    switch (play.m_cheatMessage)
    {
    case 0:
        return play.m_safeLine ? "Line Unbreakable Cheat Activated" : "Line Unbreakable Cheat Deactivated";
    case 1:
        return play.m_cheatAttract ? "Super Easy Cheat Activated" : "Super Easy Cheat Deactivated";
    case 2:
        return play.m_cheatTapFishing ? "Tap fishing cheat Activated" : "Tap fishing Cheat Deactivated";
    case 3:
        return "Instant win";
    default:
        return "";
    }
}
} // namespace

irr::core::stringw GSGame::ClockText(int ms)
{
    char clock[48];
    std::snprintf(clock, sizeof(clock), "%02ld:%02ld", static_cast<long>(ms / 60000),
                  static_cast<long>((ms / 1000) % 60));
    return irr::core::stringw(clock);
}

irr::core::stringw GSGame::CountText(const Objectives* objective)
{
    irr::core::stringw text;
    if (!objective)
        return text;
    text += static_cast<irr::s32>(objective->m_value);
    text += L"/";
    text += static_cast<irr::s32>(objective->m_target);
    return text;
}

GameObjectives* GSGame::RunningMission() const
{
    const ProgressData* progress = ProgressData::GetInstance();
    const int location = m_locationInfo ? m_locationInfo->location : m_location;
    if (!progress->m_missionActive || location < 0 || location >= LOCATION_COUNT)
        return nullptr;
    const int index = progress->m_currentMission[location];
    return index < 0 ? nullptr : progress->GetEntry(location, index);
}

void GSGame::RenderHUD(IGame* game)
{
    if (!m_showHudWidgets)
        return;
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    if (m_underWater && m_player)
    {
        const int language = game->GetLanguageIndex();
        const int dx = language == LANG_FR                          ? -17
                       : language == LANG_DE || language == LANG_IT ? -12
                       : language == LANG_ES                        ? -6
                                                                    : 0;
        const bool cjk = language >= LANG_JA && language <= LANG_SC;
        const int depth = std::abs(static_cast<int>(m_player->GetLure().Y));
        ASprite* hud = anglecrest->GetLoadedSprite(kHudSprite);
        CFont* font0 = game->GetFont(0);

        Frame(hud, 3, 240, 0, kCentreX);
        Frame(hud, 6, 73, 17);
        Text(font0, game->GetString(600), 85, 15, kTopLeft, 200);
        Text(font0, Distance(game, depth), 85, 30, kTopLeft, 200);
        Text(font0, game->GetString(598), 145 + dx, 15, kTopLeft, 200);
        Text(font0, game->GetString(599), 145 + dx, 30, kTopLeft, 200);
        Text(game->GetFont(9), Distance(game, m_player->m_lineTipDistance), (cjk ? 193 : 189) + dx, 15, kTopLeft, 200);
        ASprite* tackle = anglecrest->GetLoadedSprite(kTackleSprite);
        const int family = Gear::GetInstance()->GetFamilyLureIndex();
        const int iconX = cjk ? 335 : 325;
        // The caption stands under the lure's icon, clear of the line-out value.
        int iconW = 0, iconH = 0;
        HUDSupport::FrameSize(tackle, family + 8, iconW, iconH);
        irr::core::stringw caption = game->GetString(526);
        Util::MakeUpper(caption);
        Text(font0, caption, iconX + iconW / 2, 5 + iconH, kCentreX, 200);
        if (m_lureIconMode == 0)
            Frame(tackle, family + 8, iconX, 5);
        else if (m_lureIconMode == 1)
            Animation(tackle, family, iconX, 5);
        else if (m_lureIconMode == 2)
            Animation(tackle, family + 5, iconX, 5);

        // The marker runs down the gauge with the depth and stops at its end.
        if (hud)
        {
            const int h = hud->m_modules.size() > 7 ? hud->m_modules[7].height : 0;
            const float p = static_cast<float>(depth) * 0.03f;
            const int y = p < static_cast<float>(h + 1) ? static_cast<int>(p + 15.f) : h + 13;
            Frame(hud, 7, 70, y);
        }

        if (m_safeLine)
        {
            m_player->m_fishEscaped = false;
            m_player->m_lineBroken = false;
        }

        // The running mission's clock or count hangs below the plate.
        if (GameObjectives* mission = RunningMission())
        {
            ASprite* notice = anglecrest->GetLoadedSprite(kNoticeSprite);
            const int y = kBelowPlateY;
            if (mission->getMissionType() == 1)
            {
                const int left = mission->getCountDown();
                CounterTab(game->GetFont(4), ClockText(left), y);
                if (left >= kBlinkClockMs)
                    Frame(notice, 2, 330, y);
                else
                    Animation(notice, 2, 330, y);
                Text(game->GetFont(4), ClockText(left), 360, y + 3, kTopLeft, 255);
            }
            else if (mission->getMissionType() == 0)
            {
                CounterTab(game->GetFont(3), CountText(mission->GetObjective(0)), y);
                Text(game->GetFont(3), CountText(mission->GetObjective(0)), 360, y, kTopLeft, 255);
                Frame(notice, 8, 330, y + 3);
            }
        }
    }

    if (m_cheatMessageTime > 0)
    {
        m_cheatMessageTime -= kCheatMessageStep;
        Text(game->GetFont(0), irr::core::stringw(CheatMessage(*this)), 240, 120, kCentred, 255);
    }
}
