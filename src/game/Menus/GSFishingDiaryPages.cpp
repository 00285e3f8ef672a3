// The diary's drawing: the page header, the angler's card with the records or the totals, the
// achievements list with its sliding descriptions, and the page counter.
#include "Menus/GSFishingDiary.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GameStates/LoadingScreen.h"
#include "IVideoDriver.h"
#include "Menus/MenuDrawing.h"
#include "Menus/MenuPage.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
enum Language
{
    LANG_ENGLISH = 0,
    // Japanese squeezes the progress numbers on the achievements page.
    LANG_JAPANESE = 5
};

enum
{
    FRAME_PORTRAIT_FRAME = 12,
    FRAME_ROW = 30,
    FRAME_PROGRESS_BOX = 53,
    FRAME_SCROLL_DOWN = 63,
    FRAME_PANEL = 85
};

// The unit after the number of fish caught: for one fish, and for any other number.
const int kFishCountOne = 838;
const int kFishCountMany = 229;

// Achievements whose progress is a count, and the one that shows the money spent and the weight.
enum
{
    FISH_CAUGHT = 0,
    SPECIES_MET = 1,
    SPOTS_FISHED = 2,
    MISSIONS_WON = 3,
    TOURNAMENTS_WON = 4,
    MONEY_SPENT = 5,
    WEIGHT_CAUGHT = 6,
    HEAVY_FISH = 8,
    FISH_RELEASED = 12
};

// Frame of sprite 51 showing each achievement's medal before any level; each level is one lower.
const int kMedalFrames[AchievementsManager::kCount] = {3,  7,  11, 33, 37, 29, 23, 17, 15,
                                                       27, 21, 19, 25, 41, 39, 43, 45, 47};
const irr::video::SColor kTrackColour(0x3FE77613);
const int kCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER;
const int kTopLeft = 0x20;
const int kRight = ASprite::ANCHOR_RIGHT;
const float kPoundsToTonnes = 0.0004536f;

// The game's current language index, compared against the values above.
int Language(IGame* game)
{
    return game->GetLanguageIndex();
}

ASprite* Sprite(IGame* game, int id)
{
    return static_cast<AnglecrestGame*>(game)->GetLoadedSprite(id);
}

// Draws nothing when the sprite is not loaded, so callers can pass Sprite() results unchecked.
void Paint(ASprite* sprite, int frame, int x, int y, int anchor = 0)
{
    if (sprite)
        sprite->PaintFrame(frame, x, y, anchor, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

int FrameHeight(IGame* game, int frame)
{
    return MenuPage::FrameHeight(game, GSFishingDiary::kInterfaceSprite, frame);
}

int FrameWidth(IGame* game, int frame)
{
    return MenuPage::FrameWidth(game, GSFishingDiary::kInterfaceSprite, frame);
}

irr::core::stringw Number(int value)
{
    return irr::core::stringw(std::to_string(value).c_str());
}

//! A design value in the language's unit with one decimal, a zero decimal dropped.
irr::core::stringw Decimal(float value, NumberUnit unit)
{
    // Converts the value into the language's unit in place; it works on the copy passed in by
    // value.
    Util::CheckNumberUnit(value, unit);
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.1f", static_cast<double>(value));
    irr::core::stringw text(printed);
    Util::ChangeNumFormatByLang(text);
    return text;
}

// Takes no bounds check: index must be within the manager's achievement table.
const AchievementInfo& Achievement(int index)
{
    return AchievementsManager::GetInstance()->m_achievements[index];
}
} // namespace

irr::core::stringw GSFishingDiary::RecordLine(IGame* game, const FishStats& fish)
{
    // The number and the unit are joined with a blank, e.g. 12.0 and 30.5 give "12 lb - 30.5 in"
    // once the zero decimal is dropped.
    irr::core::stringw line = Decimal(fish.m_weight, NUMBER_UNIT_WEIGHT);
    line += L" ";
    line += game->GetString(362);
    line += L" - ";
    line += Decimal(fish.m_length, NUMBER_UNIT_LENGTH);
    line += L" ";
    line += game->GetString(363);
    return line;
}

irr::core::stringw GSFishingDiary::ProgressText(int index)
{
    const Statistics* stats = Statistics::GetInstance();
    // Once an achievement reaches level 3, a pinned figure is shown in place of the live count.
    // For money, weight and fish released, any level above 0 already pins the figure.
    const int level = Achievement(index).m_level;
    switch (index)
    {
    case FISH_CAUGHT:
        return level == 3 ? L"100" : Number(stats->m_fishCaught);
    case SPECIES_MET:
        return level == 3 ? L"29" : Number(stats->GetFishMeetCount());
    case SPOTS_FISHED:
        return level == 3 ? L"15" : Number(stats->GetSpotFishedCount());
    case MISSIONS_WON:
        return level == 3 ? L"28" : Number(stats->m_missionsWon);
    case TOURNAMENTS_WON:
        return level == 3 ? L"22" : Number(stats->m_tournamentsWon);
    case MONEY_SPENT:
        // Already grouped for the language: the decimal-comma pass would take its separator for a
        // decimal point.
        return Util::ChangeIntToThousandFormat(level > 0 ? 2000.0f : static_cast<float>(stats->m_moneySpent));
    case WEIGHT_CAUGHT:
    {
        if (level > 0)
            return L"3";
        char printed[64];
        // Total weight is kept in pounds and shown in tonnes with one decimal, e.g. 2500 lb times
        // 0.0004536 gives 1.134, printed "1.1" before the language's decimal mark is applied.
        std::snprintf(printed, sizeof printed, "%.1f", static_cast<double>(stats->m_totalWeight * kPoundsToTonnes));
        irr::core::stringw text(printed);
        Util::ChangeNumFormatByLang(text);
        return text;
    }
    case FISH_RELEASED:
        return level > 0 ? L"100" : Number(stats->m_fishReleased);
    default:
        // Achievements with no count shown here, such as index 7 or 8, show a dash.
        return L"-";
    }
}

irr::core::stringw GSFishingDiary::LevelWord(IGame* game, int index)
{
    const AchievementInfo& a = Achievement(index);
    if (a.m_level <= 0)
        return L"";
    irr::core::stringw word = L"(";
    // A levelled achievement names its level with strings 281 to 283, and levels above 3 reuse
    // 283. An achievement without levels uses string 223 whatever its level.
    word += game->GetString(a.m_hasLevels ? 280 + std::min(a.m_level, 3) : 223);
    word += L")";
    return word;
}

irr::core::stringw GSFishingDiary::Description(IGame* game, int index)
{
    const AchievementInfo& a = Achievement(index);
    const irr::core::stringw text = game->GetString(a.m_descStrId);
    const int mark = text.findFirst(L'#');
    if (mark < 0)
        return text;
    // Only the first "#" is replaced. The threshold shown is the next level's, clamped to 0 to 2,
    // so level 3 still shows the third threshold. For example, level 1 inserts m_thresholds[1].
    const int next = std::max(0, std::min(a.m_level, 2));
    // The heaviest-fish achievement switches to the metric thresholds in any language but English.
    const bool metric = index == HEAVY_FISH && Language(game) != LANG_ENGLISH;
    const int threshold = metric ? a.m_metricThresholds[next] : a.m_thresholds[next];
    irr::core::stringw out = text.subString(0, static_cast<irr::u32>(mark));
    out += Util::ChangeIntToThousandFormat(static_cast<float>(threshold));
    out += text.subString(static_cast<irr::u32>(mark + 1), text.size() - static_cast<irr::u32>(mark + 1));
    return out;
}

void GSFishingDiary::Text(IGame* game, int font, const irr::core::stringw& text, int x, int y, int anchor)
{
    MenuPage::Text(m_drawnTexts, game, font, text, x, y, anchor);
}

void GSFishingDiary::Render(IGame* game)
{
    // Emptied first, so m_drawnTexts holds only what this frame draws; when BeginFrame fails the
    // frame stays empty.
    m_drawnTexts.clear();
    if (!MenuPage::BeginFrame(game, kBackgroundSprite))
        return;
    // The leaderboard page draws nothing of its own here, only the counter below.
    if (m_page == PAGE_RECORDS || m_page == PAGE_TOTALS)
    {
        RenderCard(game);
        if (m_page == PAGE_RECORDS)
            RenderRecords(game);
        else
            RenderTotals(game);
    }
    else if (m_page == PAGE_ACHIEVEMENTS)
    {
        RenderAchievements(game);
    }
    // Shows the 1-based page over the page count, e.g. "3/4" on the achievements page.
    irr::core::stringw counter = Number(m_page + 1);
    counter += L"/";
    counter += Number(PAGE_COUNT);
    Text(game, 6, counter, kCounterRight, kCounterMiddle, kRight | ASprite::ANCHOR_VCENTER);
    MenuPage::EndFrame();
}

void GSFishingDiary::RenderHeader(IGame* game)
{
    MenuDrawing::PaintTitleBar(game);
    Text(game, 5, MenuDrawing::UpperString(game, 224), 20, 4, kTopLeft);
}

void GSFishingDiary::RenderCard(IGame* game)
{
    RenderHeader(game);
    irr::core::stringw name;
    // The name is read up to its first zero or the array's end, whichever comes first.
    for (const uint16_t c : ProgressData::GetInstance()->m_name)
    {
        if (c == 0)
            break;
        name.append(static_cast<wchar_t>(c));
    }
    Util::MakeUpper(name);
    Text(game, 6, name, 75, 45, 0);
    if (ProgressData::GetInstance()->m_profileCreated)
    {
        // The frame is painted after the portrait so that it sits on top; with no portrait sprite
        // only the frame is drawn.
        const int portrait = PortraitSprite();
        if (portrait >= 0)
            Paint(Sprite(game, portrait), 0, 38, 85);
        Paint(Sprite(game, kInterfaceSprite), FRAME_PORTRAIT_FRAME, 40, 80);
    }
    Paint(Sprite(game, kInterfaceSprite), FRAME_PANEL, 215, 90);
}

void GSFishingDiary::RenderRecords(IGame* game)
{
    Text(game, 2, game->GetString(225), 237, 110, 0);
    Text(game, 2, game->GetString(226), 237, 165, 0);
    const struct
    {
        const FishStats& fish;
        int y;
    } records[] = {{m_heaviestFish, 127}, {m_lightestFish, 182}};
    for (const auto& record : records)
    {
        // A record with name id 0 has no fish yet and is drawn as dashes, without the weight and
        // length line.
        if (record.fish.m_nameId == 0)
        {
            Text(game, 2, L"----", 255, record.y, 0);
            continue;
        }
        Text(game, 2, game->GetString(record.fish.m_nameId), 255, record.y, 0);
        Text(game, 2, RecordLine(game, record.fish), 255, record.y + 17, 0);
    }
}

void GSFishingDiary::RenderTotals(IGame* game)
{
    Text(game, 2, game->GetString(227), 237, 125, 0);
    Text(game, 2, game->GetString(228), 237, 170, 0);
    float weight = m_totalWeight;
    // Converts a copy, so m_totalWeight keeps its design value for the next frame.
    Util::CheckNumberUnit(weight, NUMBER_UNIT_WEIGHT);
    irr::core::stringw total = Util::ChangeIntToThousandFormat(weight);
    total += L" ";
    total += game->GetString(362);
    Text(game, 2, total, 255, 142, 0);
    // The unit's text carries the blank where its language writes one ("3 fish", but "3匹", "3마리",
    // "3条"); one fish takes the singular ("1 poisson", "3 poissons").
    irr::core::stringw count = Number(m_totalFishCount);
    count += game->GetString(m_totalFishCount == 1 ? kFishCountOne : kFishCountMany);
    Text(game, 2, count, 255, 187, 0);
}

void GSFishingDiary::RenderAchievements(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    const int top = 80 + FrameHeight(game, FRAME_SCROLL_DOWN);
    // The column's track is drawn before the header and rows, from under the top arrow down to
    // kColumnBottom, so that everything after it paints over it.
    driver->set2DUseVertexAlpha(true);
    driver->draw2DRectangle(
        kTrackColour, irr::core::rect<irr::s32>(390, top, 391 + FrameWidth(game, FRAME_SCROLL_DOWN), kColumnBottom));
    RenderHeader(game);
    Text(game, 6, MenuDrawing::UpperString(game, 222), 75, 45, 0);

    ASprite* interface = Sprite(game, kInterfaceSprite);
    ASprite* medals = Sprite(game, kMedalSprite);
    // Rows are spaced one row frame plus 8 pixels apart; every row-relative y below uses this
    // pitch.
    const int pitch = FrameHeight(game, FRAME_ROW) + 8;
    const bool japanese = Language(game) == LANG_JAPANESE;
    for (int k = 0; k < kVisibleRows; ++k)
        Paint(interface, FRAME_ROW, 75, 80 + k * pitch);
    for (int k = 0; k < kVisibleRows; ++k)
        Paint(interface, FRAME_PROGRESS_BOX, 105, 136 + k * pitch, kCentred);
    for (int k = 0; k < kVisibleRows; ++k)
    {
        // m_scrollPosition must stay between 0 and 15, so i runs to at most 17, the last of the 18
        // medal frames.
        const int i = m_scrollPosition + k;
        // Each level moves the medal one frame lower, e.g. achievement 0 at level 2 shows frame 1.
        Paint(medals, kMedalFrames[i] - Achievement(i).m_level, 105, 107 + k * pitch, kCentred);
    }
    CFont* progressFont = LoadingScreen::LoadedFont(game, 1);
    if (japanese && progressFont)
        progressFont->SetCharSpacing(-3);
    for (int k = 0; k < kVisibleRows; ++k)
        Text(game, 1, ProgressText(m_scrollPosition + k), 105, 135 + k * pitch, kCentred);
    if (japanese && progressFont)
        progressFont->SetCharSpacing(-1);
    for (int k = 0; k < kVisibleRows; ++k)
    {
        const irr::core::stringw word = LevelWord(game, m_scrollPosition + k);
        if (!word.empty())
            Text(game, 4, word, 135, 103 + k * pitch, kTopLeft);
    }
    for (int k = 0; k < kVisibleRows; ++k)
        Text(game, 3, game->GetString(Achievement(m_scrollPosition + k).m_nameStrId), 135, 85 + k * pitch, kTopLeft);

    CFont* font = LoadingScreen::LoadedFont(game, 2);
    // Binds the font's texture before the clipped texts.
    if (font)
        font->DrawString(L"a", -10, 0, 0, 255, 0, 100, 100, false, false);
    for (int k = 0; k < kVisibleRows; ++k)
        RenderDescription(game, font, k, 125 + k * pitch);
    // Clipping is turned off after the descriptions so that texts drawn later in this font are not
    // cut to the last row's box.
    if (font)
        font->SetNeedClip(false);
}

void GSFishingDiary::RenderDescription(IGame* game, CFont* font, int row, int y)
{
    const irr::core::stringw text = Description(game, m_scrollPosition + row);
    // Without a font the width is 0, so the description neither slides nor gets clipped.
    const int width = font ? font->GetStringLength(text) : 0;
    float& x = m_descriptionX[row];
    if (width > kDescriptionBoxWidth)
    {
        // Slides to and fro between the box's ends.
        x -= s_marqueeSpeed[row];
        // The slide reverses once the text's right end passes inside x 370 or its left edge passes
        // right of 135. For example, a 300-pixel text starting at 135 moves left until x falls
        // below 70, then moves back.
        if (x + static_cast<float>(width) < static_cast<float>(kDescriptionRight) || x > kDescriptionLeft)
            s_marqueeSpeed[row] = -s_marqueeSpeed[row];
    }
    if (font)
        font->SetClip(irr::core::rect<int>(static_cast<int>(kDescriptionLeft), y, kDescriptionRight, y + 20));
    Text(game, 2, text, static_cast<int>(x), y, kTopLeft);
}
