// The PDA's drawing: the inbox list, the open mail over it (which also decides whether the mail can
// be accepted), the running mission's status page and the question over it.
#include "GSPDA.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GameStates/GSGame.h"
#include "IVideoDriver.h"
#include "Menus/MenuPage.h"
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"

#include "Actors/Fish.h"

#include <cstdio>

namespace
{
// Colours are ARGB: opaque light-grey paper, a translucent grey cover laid over the list, and a
// translucent black cover under the question.
const irr::video::SColor kPaper(0xFFEEEEEE);
const irr::video::SColor kOrange(255, 255, 166, 45);
const irr::video::SColor kPanel(GSPDA::kPanelColour);
const irr::video::SColor kHeadingBand(GSPDA::kHeadingBandColour);
const irr::video::SColor kMailCover(0x7D727272);
const irr::video::SColor kQuestionCover(0xB4000000);
// The whole 480x320 screen, which the covers and the paper fill.
const irr::core::rect<int> kScreen(0, 0, 480, 320);

// Anchors of sprite and text drawing.
const int kLeftTop = 40;
const int kLeftMiddle = 36;
const int kRightTop = 72;
const int kCentred = 20;
const int kCentreTop = 24;
const int kCentreX = 16;

// The status page's goal and location lines start this far into their bands.
const int kHeaderInset = 10;
// The status panel's side rule: its frame's left edge, and the right edge of the bar it paints.
// The labels beside it keep from that bar the gap the header lines keep from their bands' edge.
const int kSideRuleX = 14;
// kLabelX = 14 + 6 + 10 = 30.
const int kSideRuleBarRight = kSideRuleX + 6;
const int kLabelX = kSideRuleBarRight + kHeaderInset;

// These values are compared with GetLanguageIndex.
enum Language
{
    LANG_FR = 1,
    LANG_IT = 4,
    LANG_JA = 5,
    LANG_KO = 6,
    LANG_SC = 7
};

void Fill(irr::video::IVideoDriver* driver, irr::video::SColor colour, const irr::core::rect<int>& rect)
{
    driver->draw2DRectangle(colour, rect);
}

// Skips a null sprite, so callers can pass sprite lookups straight in.
void Frame(ASprite* sprite, int frame, int x, int y, int anchor = 0, int alpha = 255)
{
    if (sprite)
        sprite->PaintFrame(frame, x, y, anchor, 0, 0, 0, alpha, 0, 100, 100, 0, 0);
}

// Draws the same string times times at the same spot; the labels pass 2.
void Text(CFont* font, const irr::core::stringw& text, int x, int y, int anchor, int times = 1)
{
    if (!font)
        return;
    for (int i = 0; i < times; ++i)
        font->DrawString(text, x, y, anchor, 255, 0, 100, 100, false, false);
}

void TextPage(CFont* font, const irr::core::stringw& text, int x, int y, int width, int anchor)
{
    if (font)
        font->DrawPage(text, x, y, width, anchor, false, 255);
}

// The rect is set only when clipping is turned on; turning it off just drops the flag.
void Clip(CFont* font, bool on, const irr::core::rect<int>& rect = irr::core::rect<int>(0, 0, 0, 0))
{
    if (!font)
        return;
    if (on)
        font->SetClip(rect);
    font->SetNeedClip(on);
}

void Clip(ASprite* sprite, bool on, const irr::core::rect<int>& rect = irr::core::rect<int>(0, 0, 0, 0))
{
    if (!sprite)
        return;
    if (on)
        sprite->SetClip(rect);
    sprite->SetNeedClip(on);
}

// Takes the string by value and upper-cases the copy.
irr::core::stringw Upper(irr::core::stringw text)
{
    Util::MakeUpper(text);
    return text;
}

int Language(IGame* game)
{
    return game->GetLanguageIndex();
}

irr::core::stringw Separator(IGame* game)
{
    // French puts a space before the colon.
    return Language(game) == LANG_FR ? L" : " : L": ";
}

const FishInfo* Species(int species)
{
    // Indices outside 0..FISH_SPECIES_COUNT-1, including the -1 used for no species, give null.
    return species >= 0 && species < FISH_SPECIES_COUNT ? &Fish::FishSpecies[species] : nullptr;
}

//! Whether an animation is still before its last frame.
bool Animating(const ASprite* sprite, int animation)
{
    if (!sprite || animation < 0 || static_cast<size_t>(animation) >= sprite->m_anims.size())
        return false;
    const ASprite::Anim& anim = sprite->m_anims[static_cast<size_t>(animation)];
    // With 5 frames, frames 0..3 count as animating; frame 4, or an animation with no frames, does
    // not.
    return anim.current < anim.aframeCount - 1;
}
} // namespace

void GSPDA::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // While the accept sound plays out before the trip loads, the last frame stays on the screen.
    if (m_loadPending || !driver)
        return;
    // Every frame clears and redraws the whole screen: the paper first, then one page and its
    // overlay.
    driver->clearBuffers(3);
    driver->beginScene();
    driver->beginScene2D();
    driver->set2DUseVertexAlpha(true);
    // Font 3 draws with spacing -1 by default. The helpers that narrow it further set it back to
    // -1 afterwards.
    if (CFont* font = Font(game, 3))
        font->SetCharSpacing(-1);
    Fill(driver, kPaper, kScreen);
    // The question draws over the status page, and the open mail over the list.
    if (m_subState == PAGE_STATUS || m_subState == PAGE_CONFIRM)
    {
        RenderStatusPage(game);
        if (m_subState == PAGE_CONFIRM)
            RenderConfirmation(game);
    }
    else
    {
        RenderListPage(game);
        if (m_subState == PAGE_MAIL)
            RenderMails(game);
    }
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void GSPDA::RenderListPage(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    ASprite* mailSprite = Sprite(game, kMailSprite);
    ASprite* interface = Sprite(game, kInterfaceSprite);
    CFont* font3 = Font(game, 3);
    CFont* font5 = Font(game, 5);

    // Module 15 is painted only when the interface sprite has it.
    if (interface && interface->m_moduleCount > 15)
        interface->PaintModule(15, 0, 0, 0, 0, 0, 100, 100, 0, 0, 255);
    Frame(mailSprite, 6, 478, 0, kRightTop);
    Text(font5, Upper(game->GetString(654)), 20, 4, kLeftTop);
    Fill(driver, kOrange, irr::core::rect<int>(0, 266, 480, 268));
    Frame(mailSprite, 17, 433, 77);
    // The HUD draws the buttons before the row texts, so the texts land on top of the row frames.
    CSingletonFast<HUD>::s_instance->Render();

    // w, the width of frame 0 of the mail sprite, sets the texts' indent: the kind title at 2w,
    // and the place line one pixel further.
    const int w = FrameWidth(game, kMailSprite, 0);
    const irr::core::stringw separator = Separator(game);
    for (int i = 0; i < kVisibleRows; ++i)
    {
        HUD::Button* row = m_rowButtons[i];
        const MissionMail* mail = Mail(m_firstVisibleMail + i);
        if (!mail)
        {
            // Rows without a mail are seen through and never react.
            row->m_enabled = false;
            row->m_alpha = 100;
            continue;
        }
        row->m_alpha = 255;
        // Rows react only on the list page, so an open mail blocks clicks on the rows under it.
        row->m_enabled = m_subState == PAGE_LIST;
        const int x = row->m_rect.UpperLeftCorner.X;
        const int y = row->m_rect.UpperLeftCorner.Y;
        Text(font5, game->GetString(mail->m_isTournament ? 837 : 836), x + 2 * w, y + 15, kLeftMiddle);
        // Opened mails show a static frame, plus a mark when done; unread mails show animation 2.
        if (mail->m_opened)
        {
            Frame(mailSprite, 0, x + 20, y + 6);
            if (mail->m_done)
                Frame(interface, 54, x + w + 3, y + 11);
        }
        else if (mailSprite)
        {
            mailSprite->PaintAnimation(2, x + 20, y, 0, 0, true, 100, 100, 0, 0, 255);
        }
        irr::core::stringw place = game->GetString(815);
        place += separator;
        // Location names sit every 4 strings from 323: location 2 reads string 331.
        place += game->GetString(323 + 4 * mail->m_location);
        const bool japanese = Language(game) == LANG_JA;
        // Japanese narrows font 3 to -2 for the place line only.
        if (japanese && font3)
            font3->SetCharSpacing(-2);
        Text(font3, place, x + 2 * w + 1, y + 32, kLeftTop);
        if (japanese && font3)
            font3->SetCharSpacing(-1);
        irr::core::stringw number = game->GetString(839);
        number += separator;
        // Mail numbers are stored from 0 and shown from 1.
        number += static_cast<irr::s32>(mail->m_number + 1);
        Text(font3, number, x + 2 * w + 235, y + 32, kLeftTop);
    }
    if (FirstMailAwaited())
    {
        // Until the first mail, the empty list says what brings it, on the sea-blue panel of the
        // PDA's other texts, in the middle of the rows.
        const irr::core::rect<int>& first = m_rowButtons[0]->m_rect;
        const irr::core::rect<int>& last = m_rowButtons[kVisibleRows - 1]->m_rect;
        const int width = first.getWidth() - 2 * kEmptyListMargin;
        const irr::core::stringw notice = game->GetString(kEmptyListString);
        // Without font 5 the height is 0, and the panel shrinks to its padding.
        const int height = font5 ? font5->GetPageHeight(notice, width) : 0;
        // Centres the notice between the first row's top and the last row's bottom. Rows spanning
        // 38 to 200 with a 40-pixel notice give a top of 99.
        const int top = (first.UpperLeftCorner.Y + last.LowerRightCorner.Y - height) / 2;
        const int padding = kEmptyListMargin / 2;
        Fill(driver, kPanel,
             irr::core::rect<int>(first.UpperLeftCorner.X + padding, top - padding, first.LowerRightCorner.X - padding,
                                  top + height + padding));
        TextPage(font5, notice, first.getCenter().X, top, width, kCentreTop);
    }
}

void GSPDA::RenderMails(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    ASprite* mailSprite = Sprite(game, kMailSprite);
    CFont* font3 = Font(game, 3);
    CFont* font5 = Font(game, 5);
    MissionMail* mail = Mail(m_selectedMail);
    if (!mail)
        return;
    const bool tournament = mail->m_isTournament != 0;
    const auto kindTitle = [&]() { Text(font5, Upper(game->GetString(tournament ? 837 : 836)), 38, 18, kLeftTop); };

    driver->set2DUseVertexAlpha(true);
    // Greys out the list under the mail.
    Fill(driver, kMailCover, kScreen);

    // While the opening animation runs, only a paper strip is drawn. It takes the height of the
    // current frame (7 + current), centred on y 161, and the text and buttons wait.
    if (Animating(mailSprite, 0))
    {
        const int current = mailSprite->m_anims[0].current;
        const int height = FrameHeight(game, kMailSprite, 7 + current);
        Fill(driver, kPaper,
             irr::core::rect<int>(kPaperLeft, 161 - height / 2, kPaperRight, 161 - height / 2 + height));
        mailSprite->PaintAnimation(0, 26, 15, 0, 0, false, 100, 100, 0, 0, 255);
        // The title appears on the frame where the animation reaches its end.
        if (!Animating(mailSprite, 0))
            kindTitle();
        return;
    }

    // The subject: heading before its ':', the text after it.
    const int entry = 10 * mail->m_location + mail->m_number;
    const irr::core::stringw subject = game->GetString(757 + entry);
    const irr::s32 colon = subject.findFirst(L':');
    irr::core::stringw heading;
    if (colon < 0)
    {
        m_pageText = subject;
    }
    else
    {
        heading = subject.subString(0, colon);
        const int language = Language(game);
        // Japanese and Simplified Chinese skip only the colon; other languages skip the colon and
        // the space after it.
        const irr::s32 from = colon + (language == LANG_JA || language == LANG_SC ? 1 : 2);
        // A colon at the very end leaves an empty text.
        m_pageText = from < static_cast<irr::s32>(subject.size())
                         ? subject.subString(static_cast<irr::u32>(from), static_cast<irr::s32>(subject.size()) - from)
                         : irr::core::stringw();
    }
    // The page text is rebuilt every frame: the subject's text, a blank line, then the objective.
    m_pageText += L"\n\n";
    m_pageText += GetObjectiveText(mail);

    Fill(driver, kPaper, irr::core::rect<int>(kPaperLeft, 48, kPaperRight, 272));
    Fill(driver, kHeadingBand, irr::core::rect<int>(28, 48, 390, 83));
    Fill(driver, kOrange, irr::core::rect<int>(28, 83, 390, 85));
    irr::core::stringw headingLine;
    // Entries 6 and 36 show the heading without the prefix string.
    if (entry != 6 && entry != 36)
    {
        headingLine = game->GetString(816);
        headingLine += L" ";
    }
    headingLine += heading;
    Text(font3, headingLine, 33, 57, kLeftTop);

    Fill(driver, kPanel, irr::core::rect<int>(28, 85, 390, kMailTextBottom));
    // The animation's last frame stays drawn once the animation has ended.
    if (mailSprite && !mailSprite->m_anims.empty() && mailSprite->m_anims[0].aframeCount > 0)
        mailSprite->PaintAFrame(0, mailSprite->m_anims[0].aframeCount - 1, 26, 15, 0, 0, 100, 100, 0, 0, 255);

    // The text shows whole lines. The first mail of location 1 shows no fish picture: it scrolls
    // only as far as its text overflows the area (not at all where the text fits).
    CFont* mailFont = Font(game, kMailFont);
    const int glyphHeight = mailFont ? mailFont->GetGlyphHeight() : 0;
    const int lineHeight = mailFont ? glyphHeight + mailFont->GetLineSpacing() : 0;
    // The clip ends at the last whole line that fits, from MailTextHeight.
    Clip(mailFont, true, irr::core::rect<int>(33, 85, 392, kMailTextTop + MailTextHeight(lineHeight, glyphHeight)));
    // m_scroll moves the text up by that many pixels.
    TextPage(mailFont, m_pageText, 33, kMailTextTop - static_cast<int>(m_scroll), kMailTextWidth, kLeftTop);
    const int pageHeight = mailFont ? mailFont->GetPageHeight(m_pageText, kMailTextWidth) : 0;
    const bool withPicture = entry != 10;
    // A mail with a picture gets the full text height as its range, so scrolling brings the
    // picture below the text into view. Entry 10 scrolls only by its overflow.
    m_contentHeight = withPicture ? pageHeight : MailTextOverflow(pageHeight, lineHeight, glyphHeight);

    const GameObjectives* mission = ProgressData::GetInstance()->GetEntry(mail->m_location, mail->m_number);
    const int species = mission ? mission->GetSpecies() : -1;
    // Skipped for entry 10, for a text of zero height, and for missions with no known species.
    if (withPicture && m_contentHeight > 0 && Species(species))
    {
        ASprite* picture = Sprite(game, Species(species)->sprite);
        Clip(picture, true, irr::core::rect<int>(33, 83, 385, kMailTextBottom));
        // The picture's top is m_contentHeight + 83 plus the species offset, moved up by the
        // scroll. With a 200-pixel page, an offset of 14 and a scroll of 0, it sits at 297, below
        // the area; scrolled by 200, it reaches 97.
        Frame(picture, Species(species)->frame, 209,
              static_cast<int>(static_cast<float>(m_contentHeight + 83) - m_scroll +
                               static_cast<float>(m_fishPictureOffset[species])),
              kCentreTop);
        Clip(picture, false);
    }
    // kMailFont and this font share the id 3, so this also ends the clip set on mailFont above.
    Clip(font3, false);
    Frame(mailSprite, 37, 394, 84);

    // Whether the mission can be taken on: the species' lure family and the reward's tackle.
    Show(m_acceptButton, true, true);
    ProgressData* progress = ProgressData::GetInstance();
    if (!progress->CheckLure(mail->m_location, mail->m_number))
        m_needLure = true;
    if (!progress->CheckImprove(mail->m_location, mail->m_number, m_rewardKind, m_rewardItem))
        m_needImprove = true;
    if (m_needLure || m_needImprove)
    {
        m_acceptButton->m_enabled = false;
        m_acceptButton->m_frame = 19;
    }
    for (HUD::Button* button : {m_closeButton, m_pageUpButton, m_pageDownButton, m_pageThumb})
        Show(button, true, true);
    // These buttons are drawn here, over the cover, because the HUD pass ran in RenderListPage
    // before the cover was laid.
    for (HUD::Button* button : {m_acceptButton, m_closeButton, m_pageUpButton, m_pageDownButton, m_pageThumb})
        button->Render();
    kindTitle();
}

namespace
{
// The objective line of the status page.
void RenderStatusObjective(CFont* font3, CFont* font0, GameObjectives* mission)
{
    const irr::core::stringw text = GSGame::GetObjectiveText(mission);
    const int width = 424;
    // The largest of the fonts and spacings that fits one line; else a wrapped page.
    if (font3)
    {
        // Tries font 3 at spacing -2 first, and always sets it back to -1 afterwards.
        font3->SetCharSpacing(-2);
        const bool fits = font3->GetStringLength(text) <= width;
        if (fits)
            Text(font3, text, kHeaderInset, 40, 0);
        font3->SetCharSpacing(-1);
        if (fits)
            return;
    }
    if (!font0)
        return;
    // Font 0 tries spacing -1 when the text is too wide. If it is still too wide, the text wraps
    // as a page starting higher, at y 35.
    if (font0->GetStringLength(text) > width)
        font0->SetCharSpacing(-1);
    if (font0->GetStringLength(text) <= width)
    {
        Text(font0, text, kHeaderInset, 40, 0);
        return;
    }
    font0->SetLineSpacing(0);
    TextPage(font0, text, kHeaderInset, 35, width, 0);
}

// The weight and size lines, one under the other, each with its icon after it.
void RenderStatusCriteria(CFont* font3, ASprite* status, int language, const Objectives* objective, int scroll)
{
    // Japanese, Korean and Simplified Chinese lines get no "> " prefix.
    const bool prefixed = language != LANG_JA && language != LANG_KO && language != LANG_SC;
    const irr::core::stringw texts[2] = {GSGame::GetWeightText(objective), GSGame::GetSizeText(objective)};
    const int icons[2] = {14, 15};
    // Two lines stand above the lure line, one stands a little lower.
    int y = !texts[0].empty() && !texts[1].empty() ? 198 : 210;
    for (int i = 0; i < 2; ++i)
    {
        if (texts[i].empty())
            continue;
        // Each line is drawn twice over through Text's times argument.
        const irr::core::stringw text = prefixed ? irr::core::stringw(L"> ") + texts[i] : texts[i];
        Text(font3, text, 265, y - scroll, 0, 2);
        const int width = font3 ? font3->GetStringLength(text) : 0;
        // Each icon sits 14 pixels past the end of its text and 4 pixels above the text's y.
        Frame(status, icons[i], 279 + width, y - 4 - scroll);
        y += 22;
    }
}
} // namespace

void GSPDA::RenderStatusPage(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    ASprite* mailSprite = Sprite(game, kMailSprite);
    ASprite* interface = Sprite(game, kInterfaceSprite);
    ASprite* status = Sprite(game, kStatusSprite);
    ASprite* tackle = Sprite(game, 144);
    CFont* font2 = Font(game, 2);
    CFont* font3 = Font(game, 3);
    CFont* font5 = Font(game, 5);
    GameObjectives* mission = PlayMission();
    const Objectives* objective = mission ? mission->GetObjective(0) : nullptr;
    const bool tournament = mission && mission->getMissionType() == 1;
    // The scroll in whole pixels, subtracted from every y inside the panel.
    const int s = static_cast<int>(m_scroll);

    Frame(mailSprite, 40, 0, 0);
    Frame(mailSprite, 17, 433, 77);
    Text(font5, Upper(game->GetString(tournament ? 852 : 851)), 20, 4, kLeftTop);
    RenderStatusObjective(font3, Font(game, 0), mission);
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    // The location line is skipped without a play state, or when the location is out of range.
    if (play && play->m_location >= 0 && play->m_location < LOCATION_COUNT)
    {
        Text(font2, MenuPage::LocationLine(game, LevelDefinition[play->m_location].name), kHeaderInset, 63, 0);
    }
    CSingletonFast<HUD>::s_instance->Render();

    // Everything drawn inside the panel is clipped to it, so scrolled items are cut at its edges;
    // the header above the panel does not scroll.
    const irr::core::rect<int> panel(6, 86, 431, 265);
    for (CFont* font : {font3, font2})
        Clip(font, true, panel);
    for (ASprite* sprite : {interface, status, tackle})
        Clip(sprite, true, panel);
    Fill(driver, kPanel, panel);

    Frame(interface, 81, kSideRuleX, 95 - s);
    Frame(mailSprite, 39, 0, 186 - s);
    Text(font3, game->GetString(854), kLabelX, 109 - s, 0, 2);
    ASprite* picture = nullptr;
    if (mission && objective)
    {
        if (tournament)
        {
            irr::core::stringw rank =
                game->GetString(667 + static_cast<int>(ProgressData::GetInstance()->GetPlayerRank()));
            Text(font3, rank, 160, 109 - s, 0);
            Frame(status, 16, 125, 104 - s);
            const long left = mission->getCountDown();
            char clock[32];
            // The countdown is in milliseconds: 185000 shows 03:05.
            std::snprintf(clock, sizeof(clock), "%02ld:%02ld", left / 60000, (left / 1000) % 60);
            Text(font3, irr::core::stringw(clock), 315, 109 - s, 0, 2);
            // Under three minutes (180000 ms), the clock icon animates.
            if (left < 180000 && status)
                status->PaintAnimation(2, 280, 104 - s, 0, 0, true, 100, 100, 0, 0, 255);
            else
                Frame(status, 2, 280, 104 - s);
            // The icon on Finish drops 3 pixels while the button is pressed.
            Frame(Sprite(game, 109), 24, m_finishButton->m_rect.UpperLeftCorner.X + 10,
                  m_finishButton->m_pressed ? 276 : 279);
        }
        else
        {
            irr::core::stringw progress;
            // Non-tournament missions show value/target, for example 2/5.
            progress += static_cast<irr::s32>(objective->m_value);
            progress += L"/";
            progress += static_cast<irr::s32>(objective->m_target);
            Text(font3, progress, 237, 109 - s, 0);
            Frame(status, 8, 202, 113 - s);
        }
        const FishInfo* species = Species(objective->m_species);
        if (!species)
        {
            // Any species will do: the picture of a fish of none in particular.
            picture = Sprite(game, Fish::kAnyFishSprite);
            Clip(picture, true, panel);
            Frame(picture, Fish::kAnyFishFrame, 133, 250 - s, kCentred);
        }
        else
        {
            irr::core::stringw name = game->GetString(857);
            name += L" ";
            name += game->GetString(species->nameId);
            Text(font3, name, kLabelX, 165 - s, 0, 2);
            picture = Sprite(game, species->sprite);
            Clip(picture, true, panel);
            Frame(picture, species->frame, 133, 250 - s, kCentred);
        }
        RenderStatusCriteria(font3, status, Language(game), objective, s);
        int d = 0;
        irr::core::stringw lure = game->GetString(856);
        if (!species)
        {
            lure += L" ";
            lure += game->GetString(865);
        }
        const int language = Language(game);
        // French, Korean and Italian wrap the lure line at 150 pixels; other languages draw it on
        // one line.
        if (language == LANG_FR || language == LANG_KO || language == LANG_IT)
            TextPage(font3, lure, 265, 242 + d - s, 150, 0);
        else
            Text(font3, lure, 265, 242 + d - s, 0, 2);
        int iconX = 363;
        // A lure line wider than 85 pixels moves the tackle icon 30 pixels down and 22 pixels
        // left; the text itself stays where it is.
        if (font3 && font3->GetStringLength(lure) > 85)
        {
            d += 30;
            iconX -= 22;
        }
        if (species)
            Frame(tackle, 8 + species->favouriteFamily.family, iconX, 229 + d - s);
    }
    // These lines start below the panel's bottom at scroll 0 (315 > 265) and appear only when
    // scrolled: a scroll of 105 brings the frame up to 210.
    Frame(interface, 82, 50, 315 - s);
    TextPage(font3, game->GetString(855), 100, 325 - s, 300, 0);

    // When no mission drew a picture, picture is null and Clip does nothing.
    Clip(picture, false);
    for (CFont* font : {font3, font2})
        Clip(font, false);
    for (ASprite* sprite : {interface, status, tackle})
        Clip(sprite, false);
}

void GSPDA::RenderConfirmation(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    driver->set2DUseVertexAlpha(true);
    Fill(driver, kQuestionCover, kScreen);
    Frame(Sprite(game, kInterfaceSprite), 0, 240, 160, kCentred);
    const GameObjectives* mission = PlayMission();
    const bool tournament = mission && mission->getMissionType() == 1;
    // Finish asks a single question; Abandon picks the tournament or the mission wording.
    const int question = !m_confirmAbandon ? 666 : (tournament ? 861 : 862);
    TextPage(Font(game, 5), game->GetString(question), 240, 53, 250, kCentreX);
    // Yes and No are drawn here, above the cover, rather than in the HUD pass of the status page.
    m_yesButton->Render();
    m_noButton->Render();
}
