// The diary's records, totals and achievements pages as drawn in the running game: the texts, their
// number forms in the languages, the portrait, and the sliding descriptions.
#include "BookRun.h"

#include "Actors/CPlayer.h"
#include "CFont.h"
#include "Menus/MenuDrawing.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Livewell.h"
#include "Progress/Statistics.h"
#include "Progress/ProgressData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace book_test
{
namespace
{
// Each Open launches the game anew, so tests looping over cases call Restart between them.
class DiaryPages : public BookRun
{
protected:
    //! The menus up to the diary, in a language, with what prepare sets (the live well, the
    //! statistics, the progress) done after the launch has loaded the saves.
    GSFishingDiary& Open(
        int lang, const std::function<void()>& prepare = [] {})
    {
        Launch();
        // The language is set before the diary loads, so its first frame already draws in that
        // language.
        m_game->SetLanguage(lang);
        prepare();
        LoadTo(GS_FISHING_DIARY, "GSFishingDiary");
        Frame();
        return *Diary();
    }
    //! To the achievements page at a scroll position, drawn.
    void ToAchievements(int position)
    {
        Release(Diary()->m_nextButton);
        Release(Diary()->m_nextButton);
        ASSERT_EQ(GSFishingDiary::PAGE_ACHIEVEMENTS, Diary()->m_page);
        Diary()->m_scrollPosition = position;
        Frame();
    }
    // Rows are spaced by frame 30's height plus 8; within a row the name sits at y 85, the level
    // word at 103, the description at 125 and the progress at 135, each plus row × pitch. With a
    // 40-pixel frame, row 1's name sits at y 133.
    int Pitch() { return FrameHeight(GSFishingDiary::kInterfaceSprite, 30) + 8; }
    std::string Progress(int row) { return TextAt(Diary()->m_drawnTexts, 105, 135 + row * Pitch()); }
    std::string Name(int row) { return TextAt(Diary()->m_drawnTexts, 135, 85 + row * Pitch()); }
    std::string LevelWord(int row) { return TextAt(Diary()->m_drawnTexts, 135, 103 + row * Pitch()); }
    std::string DescriptionText(int row)
    {
        // Matched by font 2 and y only, because the description's x slides.
        for (const DrawnText& t : Diary()->m_drawnTexts)
            if (t.font == 2 && t.y == 125 + row * Pitch())
                return Narrow(t.text);
        return "<none>";
    }
    // Writes the level straight into the manager, so a row's level word and threshold can be
    // tested without earning it.
    static void Level(int index, int level)
    {
        AchievementsManager::GetInstance()->m_achievements[index].m_level = level;
    }
};

// Language 0 keeps the values with a decimal point and thousands comma; language 1 shows 12 as
// 5,4, 30.5 as 77,5 and 1234 as 559,7, each with a decimal comma.
TEST_F(DiaryPages, RecordsAndTotalsInTheLanguagesNumberForms)
{
    const struct
    {
        int lang;
        std::string weight;
        std::string length;
        std::string total;
    } cases[] = {{0, "12", "30.5", "1,234"}, {1, "5,4", "77,5", "559,7"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("language " + std::to_string(c.lang));
        GSFishingDiary& diary = Open(c.lang,
                                     []
                                     {
                                         Livewell* livewell = Livewell::GetInstance();
                                         livewell->m_heaviest = FishStats{375, 5, 30.5f, 12.0f};
                                         livewell->m_lightest = FishStats{386, 16, 6.0f, 1.25f};
                                         livewell->m_totalWeight = 1234.0f;
                                         livewell->m_fishCount = 42;
                                     });
        const DrawnTexts& texts = diary.m_drawnTexts;
        EXPECT_EQ("1/4", TextAt(texts, GSFishingDiary::kCounterRight, GSFishingDiary::kCounterMiddle));
        EXPECT_EQ(String(375), TextAt(texts, 255, 127));
        EXPECT_EQ(c.weight + " " + String(362) + " - " + c.length + " " + String(363), TextAt(texts, 255, 144));
        EXPECT_EQ(String(386), TextAt(texts, 255, 182));
        EXPECT_EQ(String(225), TextAt(texts, 237, 110));

        Release(diary.m_nextButton);
        EXPECT_EQ("2/4", TextAt(texts, GSFishingDiary::kCounterRight, GSFishingDiary::kCounterMiddle));
        EXPECT_EQ(c.total + " " + String(362), TextAt(texts, 255, 142));
        // The count is followed directly by string 229 with no space added here; whether a blank
        // appears is up to that string, as the fish-count test shows.
        EXPECT_EQ("42" + String(229), TextAt(texts, 255, 187));
        Restart();
    }
}

TEST_F(DiaryPages, NothingCaughtAndNoAnglerChosen)
{
    // With no profile created both records show "----", no value lines are drawn and none of the
    // three portraits is loaded.
    GSFishingDiary& diary = Open(0, [] { ProgressData::GetInstance()->m_profileCreated = 0; });
    const DrawnTexts& texts = diary.m_drawnTexts;
    EXPECT_EQ("----", TextAt(texts, 255, 127));
    EXPECT_EQ("----", TextAt(texts, 255, 182));
    EXPECT_EQ("<none>", TextAt(texts, 255, 144)) << "no value lines";
    EXPECT_EQ("<none>", TextAt(texts, 255, 199));
    EXPECT_EQ(-1, GSFishingDiary::PortraitSprite());
    for (int portrait : {85, 86, 87})
        EXPECT_EQ(nullptr, m_game->GetLoadedSprite(portrait));
    Release(diary.m_nextButton);
    EXPECT_EQ("0 " + String(362), TextAt(texts, 255, 142));
    EXPECT_EQ("0" + String(229), TextAt(texts, 255, 187));
}

// Only the three anglers' name ids choose a portrait; any other id shows none instead of reading
// past the table.
TEST_F(DiaryPages, PortraitOfTheChosenAngler)
{
    const struct
    {
        int name;
        int portrait;
    } cases[] = {{260, 85}, {262, 87}, {259, -1}, {263, -1}};
    // The character info is static, so it is saved here and put back after the cases.
    const CharacterInfo saved = CPlayer::m_characterInfo;
    for (const auto& c : cases)
    {
        SCOPED_TRACE("name id " + std::to_string(c.name));
        Open(0,
             [&]
             {
                 ProgressData::GetInstance()->m_profileCreated = 1;
                 CPlayer::m_characterInfo.name = c.name;
             });
        // Name 260 loads portrait 85 and 262 loads 87; the ids 259 and 263 load none of the three.
        EXPECT_EQ(c.portrait, GSFishingDiary::PortraitSprite());
        for (int portrait : {85, 86, 87})
            EXPECT_EQ(portrait == c.portrait, m_game->GetLoadedSprite(portrait) != nullptr) << portrait;
        Restart();
    }
    CPlayer::m_characterInfo = saved;
}

TEST_F(DiaryPages, TheFishCountJoinsItsUnitAsTheLanguageWritesIt)
{
    // A blank only where the language puts one; one fish takes the singular where the language has
    // one.
    const struct
    {
        int lang;
        int fish;
        const char* count;
    } cases[] = {{0, 3, "3 fish"},           {2, 3, "3 St\u00FCck"},       {5, 3, "3\u5339"},
                 {6, 3, "3\uB9C8\uB9AC"},    {7, 3, "3\u6761"},            {1, 1, "1 poisson"},
                 {1, 2, "2 poissons"},       {3, 1, "1 ejemplar"},        {3, 0, "0 ejemplares"},
                 {4, 1, "1 esemplare"},      {4, 5, "5 esemplari"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("language " + std::to_string(c.lang) + ", " + std::to_string(c.fish) + " fish");
        const int fish = c.fish;
        GSFishingDiary& diary = Open(c.lang, [fish] { Livewell::GetInstance()->m_fishCount = fish; });
        Release(diary.m_nextButton);
        EXPECT_EQ(c.count, TextAt(diary.m_drawnTexts, 255, 187));
        Restart();
    }
}

// Positions in steps of 3 with three rows each cover achievements 0 to 17, matching the 18 entries
// of the table above.
TEST_F(DiaryPages, RowsFollowTheScrollPositionAndShowNothingAchieved)
{
    // Every row at level 0: the counts 0, the money and weight 0, "-" for the others.
    const std::vector<std::string> progress = {"0", "0", "0", "0", "0", "0", "0", "-", "-",
                                               "-", "-", "-", "0", "-", "-", "-", "-", "-"};
    for (int position : {0, 3, 6, 9, 12, 15})
    {
        SCOPED_TRACE("position " + std::to_string(position));
        Open(0);
        ToAchievements(position);
        for (int row = 0; row < 3; ++row)
        {
            const int i = position + row;
            const AchievementInfo& a = AchievementsManager::GetInstance()->m_achievements[i];
            EXPECT_EQ(String(a.m_nameStrId), Name(row)) << i;
            EXPECT_EQ(progress[static_cast<size_t>(i)], Progress(row)) << i;
            EXPECT_EQ("<none>", LevelWord(row)) << i;
        }
        Restart();
    }
}

// With 60 fish caught, level 2 shows the 60 while level 3 shows 100; the description's '#' becomes
// 100 at both levels.
TEST_F(DiaryPages, ProgressLevelWordAndThresholdOfTheFishCount)
{
    const struct
    {
        int level;
        std::string progress;
        int word;
    } cases[] = {{2, "60", 282}, {3, "100", 283}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Open(0,
             [&]
             {
                 Statistics::GetInstance()->m_fishCaught = 60;
                 Level(0, c.level);
             });
        ToAchievements(0);
        EXPECT_EQ(c.progress, Progress(0));
        EXPECT_EQ("(" + String(c.word) + ")", LevelWord(0));
        std::string description = String(284);
        description.replace(description.find('#'), 1, "100");
        EXPECT_EQ(description, DescriptionText(0));
        Restart();
    }
}

// Achievement 8's threshold rises with its level: 100, 250 and 450 in language 0, and 45, 114 and
// 200 in language 1. Scrolling to 8 puts it in row 0.
TEST_F(DiaryPages, HeavyFishThresholdsInPoundsOrKilograms)
{
    const struct
    {
        int lang;
        std::string thresholds[3];
    } cases[] = {{0, {"100", "250", "450"}}, {1, {"45", "114", "200"}}};
    for (const auto& c : cases)
        for (int level = 0; level < 3; ++level)
        {
            SCOPED_TRACE("language " + std::to_string(c.lang) + ", level " + std::to_string(level));
            Open(c.lang, [&] { Level(8, level); });
            ToAchievements(8);
            std::string description = String(292);
            description.replace(description.find('#'), 1, c.thresholds[level]);
            EXPECT_EQ(description, DescriptionText(0));
            Restart();
        }
}

// The money spent is already grouped: the decimal-comma pass would make "2.000" a "2".
TEST_F(DiaryPages, MoneySpentKeepsItsGroupingAndTheWeightItsDecimalForm)
{
    const struct
    {
        int lang;
        int money;
        float pounds;
        std::string moneyText;
        std::string weightText;
    } cases[] = {{2, 2000, 3306.9f, "2.000", "1,5"}, {2, 1500, 0.0f, "1.500", "0"}, {0, 1500, 2204.6f, "1,500", "1"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.moneyText);
        Open(c.lang,
             [&]
             {
                 Statistics::GetInstance()->m_moneySpent = c.money;
                 Statistics::GetInstance()->m_totalWeight = c.pounds;
             });
        // Position 5 puts the money spent in row 0 and the total weight in row 1. In language 2,
        // 3306.9 becomes "1,5" and 0 stays "0"; in language 0, 2204.6 becomes "1".
        ToAchievements(5);
        EXPECT_EQ(c.moneyText, Progress(0));
        EXPECT_EQ(c.weightText, Progress(1));
        Restart();
    }
}

// A text of width w: copies of one character and at most one other, found by measuring.
irr::core::stringw TextOfWidth(CFont* font, int width)
{
    for (wchar_t fill = L'a'; fill <= L'z'; ++fill)
        for (wchar_t last = L'A'; last <= L'z'; ++last)
            for (int n = 1; n < 120; ++n)
            {
                irr::core::stringw text;
                for (int i = 0; i < n; ++i)
                    text.append(fill);
                text.append(last);
                const int w = font->GetStringLength(text);
                if (w == width)
                    return text;
                if (w > width)
                    break;
            }
    return L"";
}

TEST_F(DiaryPages, ADescriptionWiderThanItsBoxSlidesAndTurnsAtItsEnds)
{
    // The box spans 135 to 370, 235 pixels: a text exactly that wide stays at rest, one pixel
    // wider starts sliding.
    for (int width : {235, 236})
    {
        SCOPED_TRACE("width " + std::to_string(width));
        GSFishingDiary& diary = Open(0);
        CFont* font = m_game->GetFont(2);
        const irr::core::stringw text = TextOfWidth(font, width);
        ASSERT_FALSE(text.empty());
        SetString(284, text);
        ToAchievements(0);
        // From rest with the step at its start value.
        diary.m_descriptionX[0] = GSFishingDiary::kDescriptionLeft;
        // The step starts at -0.8; the first frame flips it, so the text first moves right by 0.8
        // to 135.8.
        GSFishingDiary::s_marqueeSpeed[0] = -0.8f;
        std::vector<float> xs;
        for (int frame = 0; frame < 30; ++frame)
        {
            Frame();
            xs.push_back(diary.m_descriptionX[0]);
        }
        if (width == 235)
        {
            EXPECT_EQ(std::vector<float>(xs.size(), 135.0f), xs);
        }
        else
        {
            // Right first (the start step flips at once), then left until the right end is inside
            // the box, then right until the left end passes 135, and so on.
            EXPECT_NEAR(135.8f, xs[0], 1e-3);
            const auto lowest = std::min_element(xs.begin(), xs.end());
            // The lowest x leaves the text's right end within one step inside 370, where the slide
            // turns back.
            EXPECT_LT(*lowest + 236.0f, 370.0f);
            EXPECT_GT(*lowest + 236.0f, 370.0f - 0.81f);
            const auto back = std::find_if(lowest, xs.end(), [](float x) { return x > 135.0f; });
            ASSERT_NE(xs.end(), back) << "turns at the right end";
            EXPECT_LT(*back, 135.81f);
            ASSERT_NE(xs.end(), back + 1);
            EXPECT_LT(*(back + 1), *back) << "turns at the left end";
        }
        Restart();
    }
}

// Whatever spacing font 1's Japanese sheet had before, drawing the achievements page leaves it at
// -1.
TEST_F(DiaryPages, JapaneseDrawsTheProgressTighterAndLeavesItsFontAtMinusOne)
{
    Open(5);
    CFont* font = m_game->GetFont(1);
    ASSERT_NE(nullptr, m_game->GetLoadedSprite(font->GetCurrentSpriteId())) << "the Japanese sheet is loaded";
    font->GetCurrentSprite()->m_charSpacing = 4;
    ToAchievements(0);
    EXPECT_EQ(-1, font->GetCurrentSprite()->m_charSpacing);
}
// Every one of the eight languages: the counter is found by its text "3/4" rather than by place,
// since its width depends on the font.
TEST_F(DiaryPages, TheAchievementsPageCounterIsClearOfTheDownArrowInEveryLanguage)
{
    for (int lang = 0; lang < 8; ++lang)
    {
        SCOPED_TRACE("language " + std::to_string(lang));
        GSFishingDiary& diary = Open(lang);
        ToAchievements(0);
        const DrawnText* counter = nullptr;
        for (const DrawnText& t : diary.m_drawnTexts)
            if (Narrow(t.text) == "3/4")
                counter = &t;
        ASSERT_NE(nullptr, counter);
        // The counter is right-aligned at its x; the arrow's picture lies 15 pixels inside its
        // button's sides and 10 above its bottom.
        CFont* font = m_game->GetFont(counter->font);
        ASSERT_NE(nullptr, font);
        // The counter's box runs leftward from its x by its measured width and down by one line
        // spacing; it must not touch the arrow's picture and must end within x 480.
        const irr::core::rect<int> text(counter->x - font->GetStringLength(counter->text), counter->y, counter->x,
                                        counter->y + font->GetLineSpacing());
        const irr::core::rect<int>& button = diary.m_scrollDownButton->m_rect;
        const irr::core::rect<int> arrow(button.UpperLeftCorner.X + 15, button.UpperLeftCorner.Y,
                                         button.LowerRightCorner.X - 15, button.LowerRightCorner.Y - 10);
        EXPECT_FALSE(text.isRectCollided(arrow))
            << "counter " << text.UpperLeftCorner.X << ".." << text.LowerRightCorner.X << ", arrow "
            << arrow.UpperLeftCorner.X << ".." << arrow.LowerRightCorner.X;
        EXPECT_LE(text.LowerRightCorner.X, 480);
        Restart();
    }
}

} // namespace
} // namespace book_test
