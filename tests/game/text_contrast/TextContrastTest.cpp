// Every text colour a screen draws reads against what it is drawn on: the contrast ratio of the
// two relative luminances is at least 4.5 for body text and 3 for titles and large text (24 px
// and up). The text colour is the generated glyphs' colour through the font's palette; the
// background is what the generator's own painters paint under it (a button, a panel, the board),
// measured at the text's own rectangle band by band, or the fill a screen lays under its text
// over the 3D scene. A see-through frame over the scene is judged over the worst picture behind
// it: white under light text, black under dark text.
#include "Backdrop.h"

#include "FontModule.h"
#include "GameStates/GSGame.h"
#include "GameStates/GSIGM.h"
#include "GameStates/GSMissionFinished.h"
#include "GameStates/GSMusicSelection.h"
#include "HUD/HUDSupport.h"
#include "Menus/GSOnlineLeaderBoard.h"
#include "Menus/GSPDA.h"
#include "Packs/GameFonts.h"
#include "art/FrameRoles.h"
#include "art/Painters.h"
#include "data/LoadingLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using contrast::Backdrop;
using contrast::Contrast;
using contrast::Draw;
using contrast::Rgb;
using contrast::TextColour;
using contrast::kBody;
using contrast::kLarge;
using contrast::kLargePixels;

const int kDark = GameFonts::kDarkBodyFont;
const int kLight = GameFonts::kLightBodyFont;

enum class Text
{
    Body,  //!< labels, values and running text: large when its font is
    Title, //!< a screen's or a panel's title
};

double Least(Text text, int font)
{
    return text == Text::Title || contrast::FontPixels(font) >= kLargePixels ? kLarge : kBody;
}

struct Area
{
    int left, top, right, bottom;
};

//! Where the text lies on its frame.
enum class Place
{
    Middle, //!< one line centred on the frame (button labels, name panels)
    Bottom, //!< one line whose foot is 7 px above the frame's bottom (labels under a menu icon)
    Band,   //!< the title band along a dialog's top (36 px at most, a quarter of the frame)
    Body,   //!< the frame's inside below the title band
    Strip,  //!< the paper strip of an achievement row (x 60 to 295, from y 45)
    Given,  //!< the case's own area on the frame
};

Area AreaOn(Place place, int width, int height, int pixels)
{
    const int margin = 8;
    const int band = std::min(36, height / 4);
    switch (place)
    {
    case Place::Middle:
        return {margin, (height - pixels) / 2, width - margin, (height + pixels) / 2};
    case Place::Bottom:
        return {margin, height - 7 - pixels, width - margin, height - 7};
    case Place::Band:
        return {margin, 6 + (band - pixels) / 2, width - margin - 2, 6 + (band + pixels) / 2};
    case Place::Body:
        return {margin + 4, 6 + band + 4, width - margin - 6, height - margin - 2};
    case Place::Strip:
        return {60, 45, 295, 45 + pixels};
    case Place::Given:
        break;
    }
    return {0, 0, 0, 0};
}

//! What a see-through frame is judged over: the menus' board, or the worst picture of the scene.
enum class Under
{
    Board,
    Scene,
};

struct OnFrame
{
    const char* what; //!< the screens and their texts
    int font;
    int sprite, frame;
    Place place;
    Under under;
    Text text;
    Area area = {0, 0, 0, 0}; //!< with Place::Given
};

double Ratio(const OnFrame& c)
{
    const Rgb ink = TextColour(c.font, Draw::Palette);
    const bool light = Contrast(ink, contrast::kBlack) > Contrast(ink, contrast::kWhite);
    Backdrop backdrop =
        c.under == Under::Board ? Backdrop::Board() : Backdrop::Flat(light ? contrast::kWhite : contrast::kBlack);
    backdrop.Paint(c.sprite, c.frame, 0, 0);
    const content::art::FrameRole* role = content::art::RoleOf(c.sprite, c.frame);
    const int pixels = contrast::FontPixels(c.font);
    const Area a = c.place == Place::Given ? c.area : AreaOn(c.place, role->width, role->height, pixels);
    return backdrop.WorstBand(ink, a.left, a.top, a.right, a.bottom, pixels);
}

TEST(TextContrastTest, TextsOnButtonsPanelsAndBoxesRead)
{
    const Under B = Under::Board;
    const Under S = Under::Scene;
    const OnFrame cases[] = {
        // Buttons: the label centred on the raised face (pressed faces are darker).
        {"big button: main menu, info, options' new game, pause menu, angler's let's fish", 5, 84, 0, Place::Middle, S, Text::Body},
        {"medium button: yes and no of every question, the PDA's close and accept", 5, 84, 2, Place::Middle, S, Text::Body},
        {"small button: keep and release, rename", 3, 84, 4, Place::Middle, S, Text::Body},
        {"small button, small font: a long keep, release or rename", 0, 84, 4, Place::Middle, S, Text::Body},
        {"small button: the music's tracks and lists", 3, 84, 6, Place::Middle, S, Text::Body},
        {"small button: the shop's equip", 3, 84, 15, Place::Middle, B, Text::Body},
        {"menu button: the world map's and the deck's labels under their icons", 3, 84, 11, Place::Bottom, B, Text::Body},
        {"menu button, small font: the deck's longer labels", 0, 84, 11, Place::Bottom, S, Text::Body},
        {"music tab, raised", 3, 84, 13, Place::Middle, S, Text::Body},
        {"music tab, chosen", 3, 84, 14, Place::Middle, S, Text::Body},
        {"guide's details tab", 0, 84, 13, Place::Middle, B, Text::Body},
        {"choice button: language, reel side, a map's place name", 3, 110, 18, Place::Middle, S, Text::Body},
        {"choice button, small font: a longer place name", 0, 110, 18, Place::Middle, S, Text::Body},
        {"shop's buy button", 3, 110, 51, Place::Middle, B, Text::Body},
        {"leaderboards' my-list button", 3, 110, 74, Place::Middle, B, Text::Body},
        {"main menu's community button, right of its globe", 5, 138, 4, Place::Given, S, Text::Body, {40, 12, 192, 33}},
        // Dialogs: the title in the band along the top, the text under it.
        {"question dialog's title: quit, tutorial offer, PDA question", 5, 110, 0, Place::Band, S, Text::Title},
        {"question dialog's text", 5, 110, 0, Place::Body, S, Text::Body},
        {"achievement, erase and angler dialogs' title", 5, 110, 86, Place::Band, S, Text::Title},
        {"achievement, erase and angler dialogs' text", 3, 110, 86, Place::Body, S, Text::Body},
        {"pause menu panel's rows", 3, 110, 80, Place::Body, S, Text::Body},
        {"music selection's title", 5, 110, 1, Place::Band, S, Text::Title},
        {"music selection's lists", 3, 110, 1, Place::Body, S, Text::Body},
        // Panels and plates.
        {"options panel: the sliders' and rows' labels", 3, 110, 70, Place::Body, S, Text::Body},
        {"deck and status panel: the trip's values", 3, 110, 71, Place::Body, S, Text::Body},
        {"angler choice's name panel", 3, 110, 56, Place::Body, S, Text::Body},
        {"shop's price panel", 4, 110, 50, Place::Middle, B, Text::Body},
        {"help topic buttons", 3, 110, 65, Place::Middle, B, Text::Body},
        {"in-play options' header plate", 7, 110, 3, Place::Middle, S, Text::Title},
        {"cast distance plate", 5, 108, 2, Place::Middle, S, Text::Body},
        {"underwater plate: depth and line out", 0, 108, 3, Place::Body, S, Text::Body},
        {"underwater plate: the line's length", 9, 108, 3, Place::Body, S, Text::Body},
        {"species card: the fish's name", 5, 108, 14, Place::Body, S, Text::Body},
        {"title bar: every screen's title", 5, 110, 2, Place::Middle, S, Text::Title},
        {"title bar: the shop's money", 4, 110, 2, Place::Middle, S, Text::Body},
        {"diary achievement's name on its row", 3, 110, 30, Place::Band, B, Text::Body},
        {"diary achievement's description on its paper strip", kDark, 110, 30, Place::Strip, B, Text::Body},
        {"diary progress box", 1, 110, 53, Place::Middle, B, Text::Body},
        // Paper and light panels, in the dark body font.
        {"help page on its card", kDark, 110, 67, Place::Body, B, Text::Body},
        {"leaderboard rows on their list", kDark, 110, 68, Place::Body, B, Text::Body},
        {"diary and guide data on their card", kDark, 110, 85, Place::Body, B, Text::Body},
        // Tips and notices over the scene and the maps.
        {"tip box's caption", 1, 145, 0, Place::Band, S, Text::Body},
        {"tip box's text", 3, 145, 0, Place::Body, S, Text::Body},
        {"tutorial box's text", 1, 146, 0, Place::Body, S, Text::Body},
        {"tall tutorial box's text", 3, 146, 3, Place::Body, S, Text::Body},
        {"mission notice card", 3, 139, 0, Place::Body, S, Text::Body},
        // The PDA.
        {"PDA list row: a mail's title and place", 5, 140, 15, Place::Middle, S, Text::Body},
        {"PDA mail's title bar, left of its envelope", 5, 140, 10, Place::Given, S, Text::Title, {8, 5, 370, 28}},
        {"PDA status page's goal on its band", 3, 140, 40, Place::Given, S, Text::Body, {8, 39, 424, 55}},
        {"PDA status page's place under the goal", kDark, 140, 40, Place::Given, S, Text::Body, {8, 62, 424, 78}},
    };
    for (const OnFrame& c : cases)
    {
        const double ratio = Ratio(c);
        EXPECT_GE(ratio, Least(c.text, c.font))
            << c.what << " (font " << c.font << ", frame " << c.sprite << "/" << c.frame << "): " << ratio;
    }
}

TEST(TextContrastTest, TextsOnTheBoardRead)
{
    struct Case
    {
        const char* what;
        int font;
        Area area;
    };
    const Case cases[] = {
        {"shop's equipped tackle names", kLight, {120, 80, 320, 245}},
        {"shop's hints and the leaderboards' notices, left of the compass", 0, {20, 250, 380, 275}},
        {"book screens' page counters", 6, {330, 280, 402, 310}},
        {"book screens' headings", 6, {40, 40, 440, 70}},
    };
    const Backdrop board = Backdrop::Board();
    for (const Case& c : cases)
    {
        const Rgb ink = TextColour(c.font, Draw::Palette);
        const double ratio =
            board.WorstBand(ink, c.area.left, c.area.top, c.area.right, c.area.bottom, contrast::FontPixels(c.font));
        EXPECT_GE(ratio, Least(Text::Body, c.font)) << c.what << " (font " << c.font << "): " << ratio;
    }
}

TEST(TextContrastTest, TextsOverTheSceneRead)
{
    // The loading band over a black picture; the deep-sea tab over a white sky; a message's
    // glyphs over a white sky, unless its sheet rims them.
    const Rgb band = contrast::Over(contrast::kWhite, content::art::kHintBandFrost, contrast::kBlack);
    const Rgb tab = contrast::Over(contrast::FromArgb(HUDSupport::kLabelTabColour),
                                   contrast::AlphaOf(HUDSupport::kLabelTabColour), contrast::kWhite);
    struct Case
    {
        const char* what;
        int font;
        Draw draw;
        Rgb background;
    };
    const Case cases[] = {
        {"loading hint on its band", GameData::kLoadingHintFont, Draw::Palette, band},
        {"open-your-PDA label on its tab", kLight, Draw::Palette, tab},
        {"mission count on its tab", 3, Draw::Palette, tab},
        {"mission clock on its tab", 4, Draw::Palette, tab},
        {"touch-to-continue prompt on its tab", 3, Draw::Palette, tab},
        {"live well's size, weight and counter on their tab", 3, Draw::Palette, tab},
        {"aim distance beside the lure on its tab", 0, Draw::Palette, tab},
        {"rank notice on its tab", 4, Draw::Palette, tab},
        {"pause menu's track name on its strip", 3, Draw::Clipped, contrast::FromArgb(GSIGM::kTitleStripColour)},
        {"play's large messages (cast, bite, you win)", GameFonts::kGoldFont, Draw::Palette,
         contrast::Behind(GameFonts::kGoldFont, contrast::kWhite)},
        {"the wide messages", GameFonts::kGoldWideFont, Draw::Palette,
         contrast::Behind(GameFonts::kGoldWideFont, contrast::kWhite)},
    };
    for (const Case& c : cases)
    {
        const double ratio = Contrast(TextColour(c.font, c.draw), c.background);
        EXPECT_GE(ratio, Least(Text::Body, c.font)) << c.what << " (font " << c.font << "): " << ratio;
    }
}

TEST(TextContrastTest, TextsOnAScreensOwnFillsRead)
{
    // A fill a screen draws itself under its texts, in its own colour. A see-through one is judged
    // over the worst picture behind it, as the frames are.
    struct Case
    {
        const char* what; //!< the screen and its text
        int font;
        Draw draw;
        unsigned int fill; //!< A, R, G, B
    };
    const Case cases[] = {
        {"PDA open mail: the heading on its band", 3, Draw::Palette, GSPDA::kHeadingBandColour},
        {"PDA open mail: the mail's text on its panel", 3, Draw::Palette, GSPDA::kPanelColour},
        {"PDA status page: the progress, fish, weight, size and lure lines on the panel", 3, Draw::Palette,
         GSPDA::kPanelColour},
        {"mission result's ranking: the player's place, name and result on the player's row", 3, Draw::Palette,
         GSMissionFinished::kPlayerRowColour},
        {"mission result's ranking: the player's name and result among the first three", 4, Draw::Palette,
         GSMissionFinished::kPlayerRowColour},
        {"music selection: the library's notice on the list's panel", 3, Draw::Palette,
         GSMusicSelection::kListPanelColour},
        {"music selection: the library's folder under the notice (clipped, but right after the notice's page, "
         "it keeps its white)",
         3, Draw::Palette, GSMusicSelection::kListPanelColour},
        {"music selection: a song's or a list's name on its row bar, clipped to the bar", 3, Draw::Clipped,
         GSMusicSelection::kRowBarColour},
        {"leaderboards: the column headers on their band", 4, Draw::Palette, GSOnlineLeaderBoard::kHeaderBandFill},
        {"leaderboards: the player's own row on its band", kDark, Draw::Clipped, GSOnlineLeaderBoard::kRowBandFill},
    };
    for (const Case& c : cases)
    {
        const Rgb ink = TextColour(c.font, c.draw);
        const bool light = Contrast(ink, contrast::kBlack) > Contrast(ink, contrast::kWhite);
        const Rgb fill = contrast::Over(contrast::FromArgb(c.fill), contrast::AlphaOf(c.fill),
                                        light ? contrast::kWhite : contrast::kBlack);
        const double ratio = Contrast(ink, fill);
        EXPECT_GE(ratio, Least(Text::Body, c.font)) << c.what << " (font " << c.font << "): " << ratio;
    }
}

TEST(TextContrastTest, PulsingTextsReadAtTheirFaintest)
{
    // A pulsing text is judged at the low point of its pulse: play's gold message fades with its
    // rim over a white sky, the result screen's prompt fades over its tab, which stays.
    const Rgb tab = contrast::Over(contrast::FromArgb(HUDSupport::kLabelTabColour),
                                   contrast::AlphaOf(HUDSupport::kLabelTabColour), contrast::kWhite);
    const double message = GSGame::kMessagePulseLow / 255.0;
    const double prompt = GSMissionFinished::kPromptPulseLow / 255.0;
    const int gold = GameFonts::kGoldFont;
    struct Case
    {
        const char* what;
        int font;
        Rgb ink, background;
    };
    const Case cases[] = {
        {"play's pulsing message (fish on) at its faintest", gold,
         contrast::Over(TextColour(gold, Draw::Palette), message, contrast::kWhite),
         contrast::Over(contrast::Behind(gold, contrast::kWhite), message, contrast::kWhite)},
        {"mission result's touch-to-continue prompt at its faintest", 3,
         contrast::Over(TextColour(3, Draw::Palette), prompt, tab), tab},
    };
    for (const Case& c : cases)
    {
        const double ratio = Contrast(c.ink, c.background);
        EXPECT_GE(ratio, Least(Text::Body, c.font)) << c.what << " (font " << c.font << "): " << ratio;
    }
}
} // namespace
