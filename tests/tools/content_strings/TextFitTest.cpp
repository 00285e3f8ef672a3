// Every text the game draws on one line in a box of fixed width (buttons, titles, HUD messages)
// fits that box in every language, measured with the glyph advances of the font's sheet; and every
// text a screen lays into one of its own rectangles fits that rectangle, which is taken from the
// screen's layout code.
#include "SpriteShapes.h"
#include "TextWidth.h"
#include "content/text/StringPacks.h"

#include "Actors/PSDeck.h"
#include "Actors/PSTurning.h"
#include "GameStates/GSMissionFinished.h"
#include "Menus/GSCharacterMenu.h"
#include "Menus/GSFishingGuide.h"
#include "Menus/GSLocationMap.h"
#include "Menus/GSOptionsMenu.h"
#include "Menus/GSPDA.h"
#include "Menus/GSTackle.h"
#include "Menus/GSWorldMap.h"
#include "Menus/MenuDrawing.h"
#include "Packs/WindowTexts.h"
#include "data/WorldTables.h"

#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using content::kLanguageCount;

// The options' rows with a label before their choice buttons: vibration, language and reel side.
const int kOptionsRowLabels[] = {310, 25, 307};

struct Box
{
    const char* what;
    std::vector<int> ids;
    int font;
    int width;
    bool upper;           //!< the screen upper-cases the text first
    int smallerFont = -1; //!< the font the screen turns to for a text too wide in the first
};

int ButtonWidth(int frame)
{
    int width = 0;
    int height = 0;
    EXPECT_TRUE(content::FrameSize(84, frame, width, height)) << "button frame " << frame;
    return width;
}

// The label area of a button: its width less a margin on each side.
int Label(int frame)
{
    return ButtonWidth(frame) - 8;
}

using test_support::Utf8;

TEST(TextFitTest, OneLineTextsFitTheirBoxesInEveryLanguage)
{
    const int big = Label(0);
    const int medium = Label(2);
    const int small = Label(4);
    // Titles start 20 pixels in on the 480 pixel title bar; messages cross the whole screen.
    const Box boxes[] = {
        {"main menu buttons", {2, 3, 4}, 5, big, false},
        {"yes and no buttons", {39, 40}, 5, big, false},
        {"character menu start", {9}, 5, big, false},
        {"character menu name button", {20}, 1, small, false},
        {"options erase button", {234}, 5, big, false},
        {"pause menu buttons", {621, 622, 623, 624, 653}, 5, big, false},
        {"pause menu music button", {633}, 3, small, false},
        {"world map and deck menu buttons", {230, 231, 232, 233, 650, 651, 652, 653}, 3, ButtonWidth(11) - 4, false, 0},
        {"shop equip button", {648}, 5, big, false},
        {"keep and release buttons", {618, 619}, 3, small, false, 0},
        {"PDA buttons", {219, 733, 859, 860}, 3, medium, false},
        {"help topics", {46, 51, 56, 60}, 3, 272 - 8, false},
        {"screen titles",
         {5, 6, 224, 235, 428, 495, 528, 529, 530, 531, 532, 649, 654, 836, 837, 851, 852},
         5,
         440,
         true},
        {"options title", {4}, 7, 440, true},
        {"location titles", {323, 327, 331, 335, 339}, 5, 440, true},
        {"play messages", {603, 604, 605, 606, 607, 681, WindowTexts::KeyVersion(681)}, 8, 480, true},
        {"fight messages", {611, 613, 614, 615, 616, 617, 658, 680}, 8, 480, false},
        {"result verdicts", {742, 743}, 8, 480, true},
        {"HUD depth label", {600}, 0, 58, false},
        {"HUD line labels", {598, 599}, 0, 42, false},
    };
    for (int language = 0; language < kLanguageCount; ++language)
    {
        const std::vector<std::u16string> texts = content::BuildLanguageTexts(language);
        for (const Box& box : boxes)
            for (int id : box.ids)
            {
                const std::u16string text = box.upper ? content::GameUpper(texts[id]) : texts[id];
                int width = content::TextWidth(text, box.font, language);
                if (width > box.width && box.smallerFont >= 0)
                    width = content::TextWidth(text, box.smallerFont, language);
                EXPECT_LE(width, box.width)
                    << content::LanguageCode(language) << " string " << id << " (" << box.what << ", \"" << Utf8(text)
                    << "\") overflows by " << width - box.width << " pixels";
            }
    }
}

struct Size
{
    int width = 0;
    int height = 0;
};

Size Frame(int sprite, int frame)
{
    Size size;
    EXPECT_TRUE(content::FrameSize(sprite, frame, size.width, size.height)) << "sprite " << sprite << " frame " << frame;
    return size;
}

//! A label the screen draws on one line into a box width wide, in the first of its fonts (largest
//! first) it fits, else the last: it fits when it fits the last.
struct LineText
{
    const char* what;
    std::u16string text;
    int width;
    std::vector<int> fonts;
};

//! A page the screen wraps at the box's width in the first of its fonts whose page fits the box.
struct PageText
{
    const char* what;
    std::u16string text;
    irr::core::rect<int> box;
    std::vector<int> fonts;
};

std::vector<int> Fonts(const int* fonts, int count)
{
    return std::vector<int>(fonts, fonts + count);
}

std::u16string Number(int n)
{
    std::u16string out;
    for (char c : std::to_string(n))
        out += static_cast<char16_t>(c);
    return out;
}

// The screens' labels and pages in one language, each with the rectangle its screen lays it into.
void ScreenTexts(const std::vector<std::u16string>& t, int language, std::vector<LineText>& labels,
                 std::vector<PageText>& pages)
{
    const std::vector<int> menuFonts = Fonts(MenuDrawing::kMenuLabelFonts, MenuDrawing::kMenuLabelFontCount);
    // The maps' name panels: the location's name on the world map, the spot's on its location map.
    const int panel = MenuDrawing::PanelLabelRoom(Frame(110, 18).width);
    for (int l = 0; l < LOCATION_COUNT; ++l)
    {
        labels.push_back({"world map location name", t[323 + 4 * l], panel, menuFonts});
        for (const SpotInfo& spot : LevelDefinition[l].spots)
            labels.push_back({"location map spot name", t[spot.name],
                              MenuDrawing::PanelLabelRoom(GSLocationMap::kNamePlateMostWidth), {menuFonts.front()}});
    }
    // The columns of menu buttons: one size for the column, the largest that fits every label.
    const int menuLabel = MenuDrawing::MenuLabelRoom(Frame(84, 11).width);
    for (int k = 0; k < GSWorldMap::kMenuButtons; ++k)
    {
        labels.push_back({"world map menu button", t[230 + k], menuLabel, menuFonts});
        labels.push_back({"deck menu button", t[650 + k], menuLabel, menuFonts});
    }
    for (int id : GSTackle::k_tackle_menues_strings)
        labels.push_back({"shop tab", t[id], menuLabel, menuFonts});

    labels.push_back({"angler choice title", t[12], GSCharacterMenu::TitleRoom(Frame(110, 86).width),
                      Fonts(GSCharacterMenu::kTitleFonts, GSCharacterMenu::kTitleFontCount)});

    // The shop's status label on its small button, centred where the equip button stands.
    const Size equip = Frame(84, 0);
    const Size status = Frame(84, 15);
    const irr::core::rect<int> statusRect =
        GSTackle::StatusRect(GSTackle::EquipRect(equip.width, equip.height), status.width, status.height);
    for (int id : {GSTackle::kEquippedString, GSTackle::kNotOwnedString})
        labels.push_back({"shop status label", t[id], GSTackle::ButtonLabelRoom(statusRect.getWidth()),
                          Fonts(GSTackle::kStatusFonts, GSTackle::kStatusFontCount)});

    // The objective notice in play: its heading, and the count of fish left under it.
    const Size card = Frame(139, 0);
    labels.push_back({"objective notice heading", t[699], PSTurning::NoticeTextWidth(card.width), {3}});
    const irr::core::rect<int> count = PSTurning::NoticeCountBox(card.width, card.height);
    pages.push_back({"objective notice count", Number(1) + t[711], count, {3}});
    for (int n = 2; n <= 20; ++n)
        pages.push_back({"objective notice count", Number(n) + t[712], count, {3}});

    // The deck's question before leaving the spot, above its answers.
    pages.push_back({"deck leave question", t[697], PSDeck::QuestionBox(), {5}});

    // The open mail's buttons.
    const Size medium = Frame(84, 2);
    labels.push_back(
        {"mail accept button", t[733], GSTackle::ButtonLabelRoom(GSPDA::AcceptRect(medium.width, medium.height).getWidth()), {3}});
    labels.push_back(
        {"mail close button", t[219], GSTackle::ButtonLabelRoom(GSPDA::CloseRect(medium.width, medium.height).getWidth()), {3}});

    // The options: the rows' labels left of their sliders and buttons, the choices on their
    // buttons and the title on the header plate it has in play.
    for (int id : {22, 23, 24})
        labels.push_back({"options slider label", t[id], GSOptionsMenu::RowLabelRoom(GSOptionsMenu::kSliderLabelRight), {3}});
    for (int id : kOptionsRowLabels)
        labels.push_back({"options row label", t[id], GSOptionsMenu::RowLabelRoom(GSOptionsMenu::kLabelRight),
                          {GSOptionsMenu::kRowLabelFont}});
    const int choice = GSTackle::ButtonLabelRoom(Frame(110, 18).width);
    for (int id = 26; id < 26 + GSOptionsMenu::kLanguageCount; ++id)
        labels.push_back({"options language choice", t[id], choice, {3}});
    for (int id : {308, 309})
        labels.push_back({"options reel side choice", t[id], choice, {3}});
    labels.push_back({"options title in play", content::GameUpper(t[4]), Frame(110, 3).width - 8, {7}});

    // The guide's species card: every species' habitat right of its label.
    const int habitatRoom = GSFishingGuide::kValueInset - GSFishingGuide::kLabelInset - GSFishingGuide::kDataGap -
                            content::TextWidth(t[433], GSFishingGuide::kDataFont, language);
    for (int species = 0; species < GSFishingGuide::kSpeciesCount; ++species)
        labels.push_back({"guide habitat", t[497 + species], habitatRoom, {GSFishingGuide::kDataFont}});

    // The world map's questions over the map, above their answers.
    const irr::core::rect<int> question = GSWorldMap::QuestionBox(Frame(110, 0).height);
    const std::vector<int> questionFonts = Fonts(GSWorldMap::kQuestionFonts, GSWorldMap::kQuestionFontCount);
    pages.push_back({"tutorial offer", t[237], question, questionFonts});
    for (int word : {726, 727})
    {
        std::u16string text = t[664];
        const size_t mark = text.find(u'#');
        if (mark != std::u16string::npos)
            text.replace(mark, 1, t[word]);
        pages.push_back({"running mission question", text, question, questionFonts});
    }
}

TEST(TextFitTest, ScreenTextsFitTheRectanglesTheirScreensLayThemInto)
{
    for (int language = 0; language < kLanguageCount; ++language)
    {
        const std::vector<std::u16string> texts = content::BuildLanguageTexts(language);
        std::vector<LineText> labels;
        std::vector<PageText> pages;
        ScreenTexts(texts, language, labels, pages);
        for (const LineText& label : labels)
        {
            const int width = content::TextWidth(label.text, label.fonts.back(), language);
            EXPECT_LE(width, label.width) << content::LanguageCode(language) << " " << label.what << " \""
                                          << Utf8(label.text) << "\" overflows by " << width - label.width << " pixels";
        }
        for (const PageText& page : pages)
        {
            const int font = page.fonts.back();
            const int height = content::PageHeight(page.text, font, language, page.box.getWidth());
            EXPECT_LE(height, page.box.getHeight()) << content::LanguageCode(language) << " " << page.what << " \""
                                                    << Utf8(page.text) << "\" is " << height - page.box.getHeight()
                                                    << " pixels too high";
            for (const std::u16string& line : content::WrapLines(page.text, font, language, page.box.getWidth()))
                EXPECT_LE(content::TextWidth(line, font, language), page.box.getWidth())
                    << content::LanguageCode(language) << " " << page.what << " line \"" << Utf8(line) << "\"";
        }
    }
}

TEST(TextFitTest, TheOptionsRowLabelsShareTheLargestFontTheyAllFitInEveryLanguage)
{
    // Vibration, language and reel side, right-aligned in one column before the choice buttons.
    const int room = GSOptionsMenu::RowLabelRoom(GSOptionsMenu::kLabelRight);
    std::vector<std::vector<std::u16string>> texts;
    for (int language = 0; language < kLanguageCount; ++language)
        texts.push_back(content::BuildLanguageTexts(language));
    int largest = GSOptionsMenu::kRowLabelFonts[GSOptionsMenu::kRowLabelFontCount - 1];
    for (int f = GSOptionsMenu::kRowLabelFontCount - 1; f >= 0; --f)
    {
        bool fits = true;
        for (int language = 0; language < kLanguageCount; ++language)
            for (int id : kOptionsRowLabels)
                fits = fits &&
                       content::TextWidth(texts[language][id], GSOptionsMenu::kRowLabelFonts[f], language) <= room;
        if (fits)
            largest = GSOptionsMenu::kRowLabelFonts[f];
    }
    EXPECT_EQ(GSOptionsMenu::kRowLabelFont, largest);
}

TEST(TextFitTest, ButtonsStayInsideThePanelsTheyStandOn)
{
    // The objective notice's count on its card.
    const Size card = Frame(139, 0);
    const irr::core::rect<int> count = PSTurning::NoticeCountBox(card.width, card.height);
    EXPECT_GE(count.UpperLeftCorner.X, PSTurning::kNoticeRight - card.width);
    EXPECT_LE(count.LowerRightCorner.X, PSTurning::kNoticeRight);
    EXPECT_LE(count.LowerRightCorner.Y, PSTurning::kNoticeTop + card.height);
    // The open mail's buttons on its paper.
    const Size medium = Frame(84, 2);
    EXPECT_GE(GSPDA::CloseRect(medium.width, medium.height).UpperLeftCorner.X, GSPDA::kPaperLeft);
    EXPECT_LE(GSPDA::AcceptRect(medium.width, medium.height).LowerRightCorner.X, GSPDA::kPaperRight);
    // In play the options panel holds the reel side's row.
    const Size choice = Frame(110, 18);
    EXPECT_LE(GSOptionsMenu::kReelSideTop + choice.height,
              GSOptionsMenu::kPanelTop + GSOptionsMenu::PanelHeight(Frame(110, 70).height, choice.height, true));
    // The shop's status label stands within the equip button's place.
    const Size equip = Frame(84, 0);
    const irr::core::rect<int> place = GSTackle::EquipRect(equip.width, equip.height);
    const Size status = Frame(84, 15);
    EXPECT_TRUE(place.isRectCollided(GSTackle::StatusRect(place, status.width, status.height)));
    const irr::core::rect<int> label = GSTackle::StatusRect(place, status.width, status.height);
    EXPECT_EQ(status.width, label.getWidth());
    EXPECT_EQ(status.height, label.getHeight());
    EXPECT_GE(label.UpperLeftCorner.Y, place.UpperLeftCorner.Y);
    EXPECT_LE(label.LowerRightCorner.Y, place.LowerRightCorner.Y);
    // The questions' box on the dialog and above the answers.
    const Size dialog = Frame(110, 0);
    const irr::core::rect<int> question = GSWorldMap::QuestionBox(dialog.height);
    EXPECT_GE(question.UpperLeftCorner.Y, 160 - dialog.height / 2);
    EXPECT_LE(question.LowerRightCorner.Y, GSWorldMap::kAnswerTop);
    EXPECT_GE(question.UpperLeftCorner.X, 240 - dialog.width / 2);
    EXPECT_LE(question.LowerRightCorner.X, 240 + dialog.width / 2);
}

TEST(TextFitTest, PagesWrapAtTheirWidth)
{
    // Latin wraps at blanks, the Asian scripts between characters; a page's height counts its lines.
    const int width = content::TextWidth(u"Fishing on", 5, content::kLangEN);
    EXPECT_EQ(2u, content::WrapLines(u"Fishing on the lake", 5, content::kLangEN, width).size());
    EXPECT_EQ(1u, content::WrapLines(u"Fishing on", 5, content::kLangEN, width).size());
    const std::u16string ja = u"\u91E3\u308A\u306B\u884C\u304D\u307E\u3059";
    EXPECT_GT(content::WrapLines(ja, 5, content::kLangJA, content::TextWidth(ja, 5, content::kLangJA) / 2).size(), 1u);
    EXPECT_EQ(2 * content::PageHeight(u"a", 5, content::kLangEN, width) + content::LineSpacing(5, content::kLangEN),
              content::PageHeight(u"a\nb", 5, content::kLangEN, width));
}

TEST(TextFitTest, JapaneseRewardHeadingsHoldOneLine)
{
    // The mission reward's heading over the tackle or money won: broken between characters it would
    // split its verb, so in Japanese it is worded to hold one line of its page.
    const std::vector<std::u16string> texts = content::BuildLanguageTexts(content::kLangJA);
    for (int id : {GSMissionFinished::kTackleRewardText, GSMissionFinished::kMoneyRewardText})
        EXPECT_EQ(1u, content::WrapLines(texts[id], GSMissionFinished::kRewardTextFont, content::kLangJA,
                                         GSMissionFinished::kRewardTextWidth)
                          .size())
            << "ja string " << id << " \"" << Utf8(texts[id]) << "\"";
}

TEST(TextFitTest, PagesBreakAsTheGameBreaksThem)
{
    // The framework's rules: a line never starts with closing punctuation, and a line that would
    // end inside a word ends after the particle before it instead.
    struct Case
    {
        std::u16string text;
        std::u16string fits; //!< the width is this text's
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"\u91E3\u308A\u306B\u884C\u304F\u3002", u"\u91E3\u308A\u306B\u884C\u304F",
         {u"\u91E3\u308A\u306B", u"\u884C\u304F\u3002"}},
        {u"\u3053\u308C\u307E\u3067\u306E\u8A18\u9332", u"\u3053\u308C\u307E\u3067\u306E\u8A18",
         {u"\u3053\u308C\u307E\u3067\u306E", u"\u8A18\u9332"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, content::WrapLines(c.text, 5, content::kLangJA, content::TextWidth(c.fits, 5, content::kLangJA)))
            << Utf8(c.text);
}

TEST(TextFitTest, WidthsFollowTheFontAndTheText)
{
    // A larger font draws wider, and the widest line of a broken text counts.
    const std::u16string text = u"Fishing";
    EXPECT_GT(content::TextWidth(text, 5, content::kLangEN), content::TextWidth(text, 0, content::kLangEN));
    EXPECT_EQ(content::TextWidth(u"Fishing|Go", 5, content::kLangEN), content::TextWidth(text, 5, content::kLangEN));
    EXPECT_GT(content::TextWidth(u"\u91E3\u308A", 5, content::kLangJA), 0);
}
} // namespace
