// The pages of the result screen as they are drawn over the moving world.
#include "GameStates/GSMissionFinished.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "GameStates/PlayOverlay.h"
#include "HUD/HUDSupport.h"
#include "Missions/GameObjectives.h"
#include "Missions/MissionReward.h"
#include "Missions/Objectives.h"
#include "Progress/Livewell.h"
#include "Progress/ProgressData.h"
#include "Corelet/Util.h"
#include "TextLayoutObserver.h"
#include "WorldTables.h"

#include "IVideoDriver.h"

#include <algorithm>
#include <cstdio>

namespace
{
const int kSmallFont = 3;
// The colour of the tab that Render draws behind the prompt.
const irr::video::SColor kPromptTab(HUDSupport::kLabelTabColour);
const int kTableFont = 4;
const int kMenuFont = 5;
const int kSparkleSprite = 1;
const int kInterfaceSprite = 110;
const int kReportSprite = 139;
const int kRewardSprite = 144;

// Text ids passed to GetString. The lure, rod, reel and line names are bases to which an item's
// value is added.
enum
{
    STR_PROMPT = 359,
    STR_WEIGHT_UNIT = 362,
    STR_LENGTH_UNIT = 363,
    STR_LURE_NAMES = 548,
    STR_ROD_NAMES = 568,
    STR_REEL_NAMES = 573,
    STR_LINE_NAMES = 578,
    STR_SPOT_TEXT = 657,
    STR_EVENT_OVER_TITLE = 713,
    STR_EVENT_OVER_TEXT = 714,
    STR_HEADER_NAME = 715,
    STR_HEADER_RESULT = 716,
    STR_REPORT_TITLE = 735,
    STR_REPORT_SUBTITLE = 736,
    STR_WON = 742,
    STR_LOST = 743,
    STR_REPORT_WEIGHT_UNIT = 822,
    STR_REWARD_TITLE = 826,
    STR_QUESTION = 849,
    STR_SPOT_UNLOCKED = 850
};

// Language indexes for which the place numbers in the ranking use their own spacing and offset.
enum
{
    LANG_JA = 5,
    LANG_KO = 6
};

// Kinds of a first objective.
enum
{
    // Values of the first objective's m_type. Any other kind, including -1 when there is no
    // objective, is written with one decimal.
    KIND_WEIGHT = 0,
    KIND_LENGTH = 3,
    KIND_HEAVIEST = 4,
    KIND_COUNT = 5,
    KIND_TOTAL_COUNT = 6
};

// kLeft is anchor flag value 0, which ASprite and CFont take as their default placement.
const int kLeft = 0;
const int kLeftMiddle = ASprite::ANCHOR_VCENTER;
const int kCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER;
const int kTopCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_TOP;
const int kRight = ASprite::ANCHOR_RIGHT;
const int kRightMiddle = ASprite::ANCHOR_RIGHT | ASprite::ANCHOR_VCENTER;

// The widest player's name drawn with the table's usual spacing.
const int kWidestName = 167;
//! The pages stand centred on the screen's middle column.
const int kMiddleX = 240;
//! The ranking table's dark panel (its title band holds the headings) and the player's row on it.
const int kTablePanelFrame = 1;
const irr::video::SColor kPlayerRow(GSMissionFinished::kPlayerRowColour);
//! The report's panel, under the title plate, that its texts stand on.
const int kReportPanelFrame = 70;
const int kReportPanelTop = 85;
//! The goal's middle, as far below the panel's top edge as above the "your catch" heading.
const int kReportGoalMiddle = 113;
//! The report's catch panel: three rows of icon and value, 20 pixels apart.
const int kCatchPanelFrame = 56;
const int kCatchPanelTop = 168;
const int kCatchRowHeight = 20;
const int kCatchIconColumn = 210;
const int kCatchTextX = 235;
//! The money reward's panel, its amount centred on it.
const int kMoneyPanelFrame = 50;
const int kMoneyPanelTop = 185;

// Returns null when the sprite is not loaded, and every drawer below checks for that.
ASprite* Sprite(IGame* game, int id)
{
    return static_cast<AnglecrestGame*>(game)->GetLoadedSprite(id);
}

// Draws nothing when the sprite is not loaded.
void Frame(IGame* game, int sprite, int frame, int x, int y, int anchor)
{
    if (ASprite* s = Sprite(game, sprite))
        s->PaintFrame(frame, x, y, anchor, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

// Alpha is 255 unless the caller passes one; the prompt passes its blinking value.
void Text(CFont* font, const irr::core::stringw& text, int x, int y, int anchor, int alpha = 255)
{
    if (font)
        font->DrawString(text, x, y, anchor, alpha, 0, 100, 100, false, false);
}

//! A label the page lays between left and right (its height is free), reported to the text layout
//! observer, then drawn.
void TextWithin(CFont* font, const irr::core::stringw& text, int x, int y, int anchor, int left, int right)
{
    if (!font)
        return;
    // The reported box runs from left to right, starting at y and open at the bottom.
    font->ReportTextLayout(text, irr::core::rect<int>(left, y, right, TextLayout::kOpenBottom), true);
    Text(font, text, x, y, anchor);
}

//! The room of a label centred on a panel frame of the interface sprite.
int PanelRoom(ASprite* interface, int frame)
{
    // For example, a frame 200 pixels wide gives 190, which is 95 on each side of a centred label.
    return HUDSupport::FrameWidth(interface, frame) - 10;
}

void Page(CFont* font, const irr::core::stringw& text, int x, int y, int width, int anchor)
{
    if (font)
        font->DrawPage(text, x, y, width, anchor, false, 255);
}

// The output is cut at 63 characters. With "%.1f", 3.14159 becomes "3.1".
irr::core::stringw Format(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return irr::core::stringw(buffer);
}

irr::core::stringw PlayerName()
{
    const ProgressData* progress = ProgressData::GetInstance();
    irr::core::stringw name;
    // At most m_nameLength units are read, capped at kNameUnits, and the loop stops at the first
    // zero. A length of 5 with a zero at index 3 gives a three-letter name.
    const int length = std::min<int>(progress->m_nameLength, ProgressData::kNameUnits);
    for (int i = 0; i < length && progress->m_name[i] != 0; ++i)
        name += static_cast<wchar_t>(progress->m_name[i]);
    return name;
}

// Null when there is no current mission.
const Objectives* FirstObjective()
{
    const GameObjectives* mission = GSMissionFinished::CurrentMission();
    return mission ? mission->GetObjective(0) : nullptr;
}
} // namespace

// Counts are truncated, so 7.9 fish is written "7". Lengths and weights go through
// HUDSupport::Measure with their unit texts.
irr::core::stringw GSMissionFinished::ResultText(int kind, float value)
{
    switch (kind)
    {
    case KIND_COUNT:
    case KIND_TOTAL_COUNT:
        return irr::core::stringw(static_cast<int>(value));
    case KIND_LENGTH:
        return HUDSupport::Measure(value, NUMBER_UNIT_LENGTH, STR_LENGTH_UNIT);
    case KIND_WEIGHT:
    case KIND_HEAVIEST:
        return HUDSupport::Measure(value, NUMBER_UNIT_WEIGHT, STR_WEIGHT_UNIT);
    default:
        return Format("%.1f", value);
    }
}

std::vector<GSMissionFinished::RankingRow> GSMissionFinished::RankingTable(IGame* game) const
{
    const ProgressData* progress = ProgressData::GetInstance();
    const Objectives* objective = FirstObjective();
    const int kind = objective ? objective->m_type : -1;
    // The rank is used as a zero-based row, clamped to 0..9.
    const int playerRow = std::clamp(static_cast<int>(ProgressData::GetInstance()->GetPlayerRank()), 0, kCompetitors);
    std::vector<RankingRow> rows;
    for (int row = 0; row <= kCompetitors; ++row)
    {
        RankingRow entry;
        entry.player = row == playerRow;
        if (entry.player)
        {
            entry.name = PlayerName();
            entry.result = ResultText(kind, objective ? objective->m_value : 0.0f);
        }
        else
        {
            // Competitor indexes skip the player's row. At rank 2, rows 0 and 1 hold competitors 0
            // and 1, row 2 holds the player, and rows 3 to 9 hold competitors 2 to 8.
            const int k = row < playerRow ? row : row - 1;
            entry.name = game->GetString(m_competitorNameIds[k]);
            // A competitor without a stored result shows 0.
            const float value = static_cast<irr::u32>(k) < progress->m_competitors.size()
                                    ? progress->m_competitors[static_cast<irr::u32>(k)]
                                    : 0.0f;
            entry.result = ResultText(kind, value);
        }
        rows.push_back(entry);
    }
    return rows;
}

// Clears the screen, draws the 3D world through PlayOverlay, draws the current page in 2D on top,
// then adds the prompt on every page but the question, and swaps.
void GSMissionFinished::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->clearBuffers(3);
    driver->beginScene();
    PlayOverlay::RenderWorld(game);
    driver->beginScene2D();
    RenderPage(game);
    if (m_phase != PHASE_QUESTION)
    {
        // The prompt's white letters sit on a deep-sea tab, not on the sand-coloured deck.
        const irr::core::stringw prompt = game->GetString(STR_PROMPT);
        CFont* font = game->GetFont(kSmallFont);
        // Half the text width plus 8 pixels. For a prompt 100 pixels wide the tab spans x 182 to
        // 298 and y 298 to 320, and the text is centred at y 309, the middle of that band.
        const int half = (font ? font->GetStringLength(prompt) : 0) / 2 + 8;
        driver->set2DUseVertexAlpha(true);
        driver->draw2DRectangle(kPromptTab, irr::core::rect<int>(240 - half, 298, 240 + half, 320));
        Text(font, prompt, 240, 309, kCentred, m_blinkAlpha);
    }
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

// The leaving page draws nothing.
void GSMissionFinished::RenderPage(IGame* game)
{
    switch (m_phase)
    {
    case PHASE_EVENT_OVER:
        RenderEventOver(game);
        break;
    case PHASE_RANKING:
        RenderRanking(game);
        break;
    case PHASE_REPORT:
        RenderReport(game);
        break;
    case PHASE_VERDICT:
        RenderVerdict(game);
        break;
    case PHASE_REWARD_MONEY:
        RenderMoney(game);
        break;
    case PHASE_REWARD_SPOT:
        RenderSpot(game);
        break;
    case PHASE_REWARD_TACKLE:
        RenderTackle(game);
        break;
    case PHASE_QUESTION:
        RenderQuestion(game);
        break;
    default:
        break;
    }
}

void GSMissionFinished::RenderEventOver(IGame* game)
{
    Frame(game, kInterfaceSprite, 86, 240, 160, kCentred);
    Text(game->GetFont(kMenuFont), game->GetString(STR_EVENT_OVER_TITLE), 240, 100, kCentred);
    Page(game->GetFont(kSmallFont), game->GetString(STR_EVENT_OVER_TEXT), 240, 160, 250, kCentred);
}

void GSMissionFinished::RenderRanking(IGame* game)
{
    // OnEnter sets this to -3. It moves the headings, the player's band and the rows, but not the
    // two panel frames.
    const int t = m_tableOffsetY;
    CFont* small = game->GetFont(kSmallFont);
    CFont* large = game->GetFont(kTableFont);
    Frame(game, kInterfaceSprite, 3, 226, 33, kTopCentred);
    Frame(game, kInterfaceSprite, kTablePanelFrame, kMiddleX, 160, kCentred);
    Text(small, game->GetString(STR_HEADER_NAME), 130, t + 52, kLeft);
    Text(small, game->GetString(STR_HEADER_RESULT), 315, t + 52, kLeft);
    const std::vector<RankingRow> rows = RankingTable(game);
    const int language = game->GetLanguageIndex();
    const bool cjk = language == LANG_JA || language == LANG_KO;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Rows are 20 pixels apart. The first three use the table font and the rest use the small
        // font.
        const int r = 20 * static_cast<int>(i);
        CFont* font = i < 3 ? large : small;
        if (rows[i].player)
        {
            irr::video::IVideoDriver* driver = CVavorivo::s_driver;
            driver->set2DUseVertexAlpha(true);
            // A band 20 pixels high behind the player's row. For row 0 with an offset of -3 it
            // spans y 72 to 92.
            driver->draw2DRectangle(kPlayerRow, irr::core::rect<int>(110, t + r + 75, 410, t + r + 95));
        }
        // Only the player's name is measured. A name wider than 167 is drawn at spacing -3, and
        // the small font is then set back to -2.
        const bool narrow = rows[i].player && small && small->GetStringLength(rows[i].name) > kWidestName;
        if (narrow)
            small->SetCharSpacing(-3);
        Text(font, rows[i].name, 130, t + 77 + r, kLeft);
        if (narrow)
            small->SetCharSpacing(-2);
        Text(font, rows[i].result, 387, t + 77 + r, kRight);
        const irr::core::stringw place(static_cast<int>(i) + 1);
        // The place numbers sit one pixel left and one pixel lower for these languages, and the
        // small font is left at spacing -1.
        if (cjk)
        {
            if (small)
                small->SetCharSpacing(-2);
            Text(small, place, 89, t + 86 + r, kCentred);
            if (small)
                small->SetCharSpacing(-1);
        }
        else
        {
            Text(small, place, 90, t + 85 + r, kCentred);
        }
    }
}

// Draws the title plate with its title, the goal text on the report panel, the subtitle, and the
// catch panel with its three rows.
void GSMissionFinished::RenderReport(IGame* game)
{
    CFont* small = game->GetFont(kSmallFont);
    GameObjectives* mission = CurrentMission();
    const Objectives* objective = FirstObjective();
    ASprite* interface = Sprite(game, kInterfaceSprite);
    Frame(game, kInterfaceSprite, 3, kMiddleX, 33, kTopCentred);
    const int titleRoom = PanelRoom(interface, 3);
    TextWithin(game->GetFont(kMenuFont), game->GetString(STR_REPORT_TITLE), kMiddleX, 45, kTopCentred,
               kMiddleX - titleRoom / 2, kMiddleX + titleRoom / 2);
    Frame(game, kInterfaceSprite, kReportPanelFrame, kMiddleX - HUDSupport::FrameWidth(interface, kReportPanelFrame) / 2,
          kReportPanelTop, kLeft);
    Page(small, GSGame::GetObjectiveText(mission), kMiddleX, kReportGoalMiddle, 330, kCentred);
    const int panelRoom = PanelRoom(interface, kReportPanelFrame);
    TextWithin(small, game->GetString(STR_REPORT_SUBTITLE), kMiddleX, 150, kCentred, kMiddleX - panelRoom / 2,
               kMiddleX + panelRoom / 2);

    // The catch panel, centred, with its rows inside it: count, weight and time.
    Frame(game, kInterfaceSprite, kCatchPanelFrame, kMiddleX - HUDSupport::FrameWidth(interface, kCatchPanelFrame) / 2,
          kCatchPanelTop, kLeft);
    const auto row = [&](int index, int icon, bool centredIcon, const irr::core::stringw& text)
    {
        int w = 0, h = 0;
        HUDSupport::FrameSize(Sprite(game, kReportSprite), icon, w, h);
        // The row middles are 183, 203 and 223.
        const int middle = kCatchPanelTop + 15 + index * kCatchRowHeight;
        // With centredIcon false the icon is centred on column 210; with it true the icon's left
        // edge sits on that column. Either way it is centred vertically on the row.
        Frame(game, kReportSprite, icon, centredIcon ? kCatchIconColumn : kCatchIconColumn - w / 2, middle - h / 2,
              kLeft);
        // The value starts at x 235 and may run to the right edge of the catch panel's room.
        TextWithin(small, text, kCatchTextX, middle, kLeftMiddle, kCatchTextX,
                   kMiddleX + PanelRoom(interface, kCatchPanelFrame) / 2);
    };
    row(0, 8, false, irr::core::stringw(objective ? static_cast<int>(objective->m_value) : 0));
    const int species = mission ? mission->GetSpecies() : -1;
    // The weight is the livewell's total for the mission's species, with -1 as the species when
    // there is no mission.
    const float weight = Livewell::GetInstance()->GetMissionFishTypeTotalWeight(species, 0, 0);
    row(1, 14, true, HUDSupport::Measure(weight, NUMBER_UNIT_WEIGHT, STR_REPORT_WEIGHT_UNIT));
    const int ms = mission ? std::max(0, mission->getTimeMission()) : 0;
    char clock[32];
    // Minutes and seconds from milliseconds, after a negative time is raised to 0. For example,
    // 125000 becomes "02:05".
    std::snprintf(clock, sizeof(clock), "%02d:%02d", ms / 60000, (ms / 1000) % 60);
    row(2, 2, false, irr::core::stringw(clock));
}

void GSMissionFinished::RenderVerdict(IGame* game)
{
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    // Only sparkles whose wait has reached 0 are painted.
    if (m_success)
        if (ASprite* sparkles = Sprite(game, kSparkleSprite))
            for (const std::unique_ptr<Sparkle>& sparkle : m_sparkles)
                if (sparkle->delay == 0)
                    sparkles->PaintAnimation(sparkle->anim, sparkle->x, sparkle->y, 0, 0, true, 100, 100, 0, 0, 255);
    irr::core::stringw verdict = game->GetString(m_success ? STR_WON : STR_LOST);
    Util::MakeUpper(verdict);
    // The verdict text is drawn in the font that BeginGoldMessage returns, laid out across the
    // full 0 to 480 span, and EndGoldMessage follows it.
    TextWithin(anglecrest->BeginGoldMessage(verdict), verdict, 240, 160, kCentred, 0, 480);
    anglecrest->EndGoldMessage();
}

void GSMissionFinished::RenderRewardFrame(IGame* game, int textId, bool tightLines)
{
    CFont* small = game->GetFont(kRewardTextFont);
    Frame(game, kInterfaceSprite, 86, 240, 160, kCentred);
    const int titleRoom = PanelRoom(Sprite(game, kInterfaceSprite), 86);
    TextWithin(game->GetFont(kMenuFont), game->GetString(STR_REWARD_TITLE), 240, 80, kTopCentred, 240 - titleRoom / 2,
               240 + titleRoom / 2);
    // The tighter line spacing stays on the reward font after this page is drawn.
    if (tightLines && small)
        small->SetLineSpacing(-1);
    Page(small, game->GetString(textId), 240, 115, kRewardTextWidth, kTopCentred);
}

void GSMissionFinished::RenderMoney(IGame* game)
{
    RenderRewardFrame(game, kMoneyRewardText, false);
    // The amount centred on its panel, which stands centred under the text.
    int panelW = 0, panelH = 0;
    HUDSupport::FrameSize(Sprite(game, kInterfaceSprite), kMoneyPanelFrame, panelW, panelH);
    Frame(game, kInterfaceSprite, kMoneyPanelFrame, kMiddleX - panelW / 2, kMoneyPanelTop, kLeft);
    // The amount is centred vertically on the panel. A panel 30 pixels high gives a middle of 200.
    const int middle = kMoneyPanelTop + panelH / 2;
    CFont* font = game->GetFont(kTableFont);
    Text(font, HUDSupport::Money(m_reward ? static_cast<int>(m_reward->m_money) : 0), kMiddleX, middle, kCentred);
}

void GSMissionFinished::RenderSpot(IGame* game)
{
    RenderRewardFrame(game, STR_SPOT_TEXT, false);
    irr::core::stringw text;
    // Only the first spot is named, and only when its location and spot indexes are in range;
    // otherwise the text begins with the bare line break.
    if (m_reward && m_reward->m_spotCount > 0)
    {
        const PlaceSpot& place = m_reward->m_spots[0];
        if (place.location >= 0 && place.location < LOCATION_COUNT && place.spot >= 0 &&
            place.spot < SPOTS_PER_LOCATION)
            text = game->GetString(LevelDefinition[place.location].spots[place.spot].name);
    }
    text += L"\n";
    text += game->GetString(STR_SPOT_UNLOCKED);
    Page(game->GetFont(kTableFont), text, 206, 202, 205, kLeftMiddle);
    Frame(game, kRewardSprite, 13, 198, 205, kRightMiddle);
}

void GSMissionFinished::RenderTackle(IGame* game)
{
    RenderRewardFrame(game, kTackleRewardText, true);
    // The count is clamped to 0..MissionReward::kMax.
    const int count = m_reward ? std::clamp(static_cast<int>(m_reward->m_itemCount), 0, MissionReward::kMax) : 0;
    CFont* font = game->GetFont(kTableFont);
    for (int i = 0; i < count; ++i)
    {
        const ItemsStruct& item = m_reward->m_items[i];
        irr::core::stringw name;
        int frame = 0;
        switch (item.kind)
        {
        case 0:
            name = game->GetString(STR_LURE_NAMES + item.value);
            // Lures share frames in groups of four starting at frame 3, so lure 9 uses frame 5.
            // Rods, lines and reels use frames 0, 1 and 2. An unknown kind gets an empty name and
            // frame 0.
            frame = item.value / 4 + 3;
            break;
        case 1:
            name = game->GetString(STR_ROD_NAMES + item.value);
            frame = 0;
            break;
        case 2:
            name = game->GetString(STR_LINE_NAMES + item.value);
            frame = 1;
            break;
        case 3:
            name = game->GetString(STR_REEL_NAMES + item.value);
            frame = 2;
            break;
        default:
            break;
        }
        if (font)
            font->SetLineSpacing(-1);
        // Every item's name and icon are drawn at the same position.
        Page(font, name, 198, 200, 150, kLeftMiddle);
        Frame(game, kRewardSprite, frame, 190, 200, kRightMiddle);
    }
}

void GSMissionFinished::RenderQuestion(IGame* game)
{
    Frame(game, kInterfaceSprite, 0, 240, 160, kCentred);
    Page(game->GetFont(kMenuFont), game->GetString(STR_QUESTION), 240, 60, 250, kTopCentred);
    // The yes/no buttons appear only on this page because only this page renders the HUD.
    if (HUD* hud = HUD::s_instance)
        hud->Render();
}
