// The play screen's mission count and clock on their tab, in every language's fonts: the tab holds
// what the row shows, stands under the deck and PDA buttons, and leaves a margin above the
// objective notice's card under it.
#include "SpriteShapes.h"
#include "TextWidth.h"
#include "content/text/StringPacks.h"

#include "Actors/PSTurning.h"

#include <gtest/gtest.h>

namespace
{
const int kCountNoticeSprite = 139;

struct NoticeFrameSize
{
    int width = 0, height = 0;
};

NoticeFrameSize NoticeFrame(int frame)
{
    NoticeFrameSize size;
    EXPECT_TRUE(content::FrameSize(kCountNoticeSprite, frame, size.width, size.height)) << "frame " << frame;
    return size;
}

TEST(MissionCountTab, TheTabHoldsTheCountAndClockAndLeavesAMarginAboveTheObjectiveNotice)
{
    const NoticeFrameSize deck = NoticeFrame(12), pda = NoticeFrame(3), mark = NoticeFrame(8), clock = NoticeFrame(2);
    // The margin a player sees between the tab and the card under it.
    const int margin = 4;
    for (int language = 0; language < content::kLanguageCount; ++language)
        for (const bool left : {false, true})
        {
            SCOPED_TRACE(std::string(content::LanguageCode(language)) + (left ? " left-handed" : ""));
            const int top = PSTurning::StatusTop(deck.width, deck.height, pda.width, pda.height, left);
            const int buttonsBottom =
                std::max(PSTurning::DeckButtonRect(deck.width, deck.height, left).LowerRightCorner.Y,
                         PSTurning::PdaButtonRect(pda.width, pda.height, deck.width, left).LowerRightCorner.Y);
            // The count: its widest text beside its mark; the clock: its face (the time beside it is
            // one line of font 4 centred on the face).
            const irr::core::rect<int> text = PSTurning::CountTextRect(content::TextWidth(u"20/20", 3, language),
                                                                       content::LineHeight(3, language), top, left);
            irr::core::rect<int> count = text;
            const irr::core::rect<int> fish = PSTurning::CountMarkRect(mark.width, mark.height, text, left);
            count.addInternalPoint(fish.UpperLeftCorner);
            count.addInternalPoint(fish.LowerRightCorner);
            const int timeHeight = content::LineHeight(4, language);
            // (Only its height matters here: the clock stands in the count's place.)
            irr::core::rect<int> time(text.UpperLeftCorner.X, top, text.LowerRightCorner.X, top + clock.height);
            time.addInternalPoint(text.UpperLeftCorner.X, top + clock.height / 2 - timeHeight / 2);
            time.addInternalPoint(text.UpperLeftCorner.X, top + clock.height / 2 + (timeHeight + 1) / 2);
            for (const irr::core::rect<int>& shown : {count, time})
            {
                const irr::core::rect<int> tab = PSTurning::StatusTabRect(shown, left);
                EXPECT_LE(tab.UpperLeftCorner.Y, shown.UpperLeftCorner.Y);
                EXPECT_GE(tab.LowerRightCorner.Y, shown.LowerRightCorner.Y);
                EXPECT_LE(tab.UpperLeftCorner.X, shown.UpperLeftCorner.X);
                EXPECT_GE(tab.LowerRightCorner.X, shown.LowerRightCorner.X);
                EXPECT_GE(tab.UpperLeftCorner.X, 0);
                EXPECT_LE(tab.LowerRightCorner.X, 480);
                EXPECT_GE(tab.UpperLeftCorner.Y, buttonsBottom) << "under the buttons";
                EXPECT_LE(tab.LowerRightCorner.Y + margin, PSTurning::kNoticeTop) << "touches the objective notice";
            }
        }
}

} // namespace
