// The play screen's mission count and clock on their tab, in every language's fonts: the tab stays on
// the screen, under the deck and PDA buttons and a margin above the objective notice's card under it,
// and neither the count's text nor the clock's time runs into its picture.
#include "SpriteShapes.h"
#include "TextWidth.h"
#include "content/text/StringPacks.h"

#include "Actors/PSTurning.h"
#include "Menus/MenuDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
struct NoticeFrameSize
{
    int width = 0, height = 0;
};

NoticeFrameSize NoticeFrame(int frame)
{
    NoticeFrameSize size;
    EXPECT_TRUE(content::FrameSize(PSTurning::kNoticeSprite, frame, size.width, size.height)) << "frame " << frame;
    return size;
}

//! The widest time the clock shows in the language: "dd:dd" of whichever digit is widest.
int WidestTime(int language)
{
    int widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, content::TextWidth(std::u16string{digit, digit, u':', digit, digit},
                                                     PSTurning::kClockFont, language));
    return widest;
}

TEST(MissionCountTab, TheTabStaysOnScreenUnderTheButtonsAndAboveTheObjectiveNoticeAndHoldsTheRowApart)
{
    const NoticeFrameSize deck = NoticeFrame(PSTurning::kDeckFrame), pda = NoticeFrame(PSTurning::kPdaFrame),
                          mark = NoticeFrame(PSTurning::kCountMarkFrame), clock = NoticeFrame(PSTurning::kClockFrame);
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
            // The count: its widest text beside its mark.
            const int textW = content::TextWidth(u"20/20", PSTurning::kCountFont, language);
            const int textH = content::LineHeight(PSTurning::kCountFont, language);
            const irr::core::rect<int> text = PSTurning::CountTextRect(textW, textH, top, left);
            EXPECT_FALSE(text.isRectCollided(PSTurning::CountMarkRect(mark.width, mark.height, text, left)))
                << "the count runs into its mark";
            // The clock: its face and its widest time beside it.
            const int timeW = WidestTime(language), timeH = content::LineHeight(PSTurning::kClockFont, language);
            const int faceX = PSTurning::ClockFaceX(left);
            const irr::core::rect<int> face(faceX, top, faceX + clock.width, top + clock.height);
            EXPECT_FALSE(PSTurning::ClockTimeRect(timeW, timeH, top, left).isRectCollided(face))
                << "the time runs into the clock's face";

            for (const irr::core::rect<int>& shown :
                 {PSTurning::CountShownRect(textW, textH, mark.width, mark.height, top, left),
                  PSTurning::ClockShownRect(clock.width, clock.height, timeW, timeH, top, left)})
            {
                const irr::core::rect<int> tab = PSTurning::StatusTabRect(shown, left);
                EXPECT_GE(tab.UpperLeftCorner.X, 0) << "off the screen";
                EXPECT_LE(tab.LowerRightCorner.X, MenuDrawing::kScreenWidth) << "off the screen";
                EXPECT_GE(tab.UpperLeftCorner.Y, buttonsBottom) << "under the buttons";
                EXPECT_LE(tab.LowerRightCorner.Y + margin, PSTurning::kNoticeTop) << "touches the objective notice";
            }
        }
}

} // namespace
