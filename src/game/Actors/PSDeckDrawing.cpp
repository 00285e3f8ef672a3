// The deck's hub: the header, the trip panel (free fishing, or the running mission or tournament),
// the labelled menu buttons and the leave confirmation. Everything is drawn in the deck's own 2D
// pass, only once the camera has arrived.
#include "Actors/PSDeck.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "GameStates/GSGame.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "Menus/MenuDrawing.h" // the menus' drawing helpers the deck's hub shares
#include "Menus/MenuPage.h" // the menus' text and frame helpers the hub shares
#include "Missions/GameObjectives.h"
#include "Missions/Objectives.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"
#include "TouchScreen/CTouch.h"

#include "IVideoDriver.h"
#include "Packs/GameFonts.h"

namespace
{
const int kButtonsSprite = 84;
const int kIconsSprite = 109;
const int kInterfaceSprite = 110;
const int kNoticeSprite = 139;
const int kTopLeft = 32;
const int kTopCentred = ASprite::ANCHOR_HCENTER;
const int kBottomCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_BOTTOM;
const int kCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER;
const int kLangDE = 2;
const int kLangSC = 7;
// Below this the tournament's clock animates.
const int kHurryMs = 180000;

enum
{
    // String ids. Menu labels and ranks run consecutively from their first id, and location
    // strings lie every fourth id from STR_FIRST_LOCATION_NAME.
    STR_TITLE = 649,
    STR_FIRST_MENU_LABEL = 650,
    STR_FREE_FISHING = 659,
    STR_FIRST_RANK = 667,
    STR_MISSION = 836,
    STR_TOURNAMENT = 837,
    STR_OPEN_PDA = 853,
    STR_FIRST_LOCATION_NAME = 323,
    STR_WEIGHT_UNIT = 362
};

// Draws one frame of a loaded sprite; a sprite that is not loaded draws nothing.
void Frame(AnglecrestGame* game, int sprite, int frame, int x, int y, int anchor)
{
    if (ASprite* s = game->GetLoadedSprite(sprite))
        s->PaintFrame(frame, x, y, anchor, 0, 0, 0, 255, 0, 100, 100, 0, 0);
}

// The touch with id 0, or null when there is none.
const CTouch* FirstTouch()
{
    return CControlManager::GetInstance()->GetTouchWithId(0);
}
} // namespace

// The hub is drawn inside its own 2D pass, and the pass stays empty until the camera has arrived.
void PSDeck::Render(CPlayer*)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    if (!driver)
        return;
    driver->beginScene2D();
    if (game && IsCameraArrived())
        RenderHub(game);
    driver->endScene2D();
}

void PSDeck::Text(IGame* game, int font, const irr::core::stringw& text, int x, int y, int anchor)
{
    MenuPage::Text(m_drawnTexts, game, font, text, x, y, anchor);
}

void PSDeck::Page(IGame* game, int font, const irr::core::stringw& text, int x, int y, int width, int anchor)
{
    m_drawnTexts.push_back(DrawnText{font, x, y, text});
    if (CFont* f = LoadingScreen::LoadedFont(game, font))
        f->DrawPage(text, x, y, width, anchor, false, 255);
}

void PSDeck::RenderHub(IGame* game)
{
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    // The drawn texts are rebuilt each frame, so they hold only what this frame drew.
    m_drawnTexts.clear();
    // A translucent black fill dims the 3D scene behind the hub.
    MenuDrawing::FillScreen(irr::video::SColor(0x50, 0, 0, 0));
    Frame(anglecrest, kInterfaceSprite, 2, 0, 0, 0);
    Text(game, 5, MenuDrawing::UpperString(game, STR_TITLE), 20, 4, kTopLeft);
    Frame(anglecrest, kInterfaceSprite, 71, 65, 50, 0);

    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    // A running mission or tournament takes the place of the free-fishing panel.
    GameObjectives* mission = play ? play->RunningMission() : nullptr;
    if (mission)
        RenderMission(game, mission);
    else
        RenderFreeFishing(game);

    // The HUD buttons are drawn first, and RenderMenuButtons then paints icons and labels over
    // them.
    if (HUD* hud = HUD::s_instance)
        hud->Render();
    RenderMenuButtons(game);
    // The confirmation comes last, so its darker fill covers everything drawn before it.
    if (m_confirmState == 1)
        RenderConfirmation(game);
}

void PSDeck::RenderFreeFishing(IGame* game)
{
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    Text(game, 5, game->GetString(STR_FREE_FISHING), 85, 60, 0);
    // Without a location, the name id is -1, handed to LocationLine as it is.
    const int nameId = play && play->GetLocation() ? play->GetLocation()->name : -1;
    Text(game, 3, MenuPage::LocationLine(game, nameId), 85, 91, 0);

    // Play time in milliseconds becomes minutes and seconds: 754000 ms gives 12:34. Minutes do not
    // wrap at 60, so 100 minutes show as 100:00.
    const unsigned int played = play ? play->m_playTime : 0;
    char clock[48];
    std::snprintf(clock, sizeof(clock), "%02ld:%02ld", static_cast<long>(played / 60000),
                  static_cast<long>((played / 1000) % 60));
    Frame(anglecrest, kNoticeSprite, 2, 135, 179, 0);
    Text(game, 3, irr::core::stringw(clock), 175, 183, 0);

    Frame(anglecrest, kNoticeSprite, 8, 135, 214, 0);
    irr::core::stringw count;
    count += play ? play->m_freeCatchCount : 0;
    Text(game, 3, count, 175, 210, 0);

    Frame(anglecrest, kNoticeSprite, 14, 135, 232, 0);
    // The weight goes by reference through CheckNumberUnit and is then cut toward zero by the
    // cast, so 2.9 shows as 2.
    float weight = play ? static_cast<float>(play->m_freeCatchWeight) : 0.f;
    Util::CheckNumberUnit(weight, NUMBER_UNIT_WEIGHT);
    irr::core::stringw landed;
    landed += static_cast<irr::s32>(weight);
    landed += L" ";
    landed += game->GetString(STR_WEIGHT_UNIT);
    Text(game, 3, landed, 175, 237, 0);
}

void PSDeck::RenderMission(IGame* game, GameObjectives* mission)
{
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    const int type = mission->getMissionType();
    const int language = game->GetLanguageIndex();
    Text(game, 5, game->GetString(type == 0 ? STR_MISSION : STR_TOURNAMENT), 85, 60, 0);
    // Location strings lie four ids apart: location 2 reads id 323 + 8 = 331.
    Text(game, 3, MenuPage::LocationLine(game, STR_FIRST_LOCATION_NAME + 4 * mission->getLocation()), 85, 91, 0);
    // The line spacing stays as set for what follows.
    if (CFont* font = LoadingScreen::LoadedFont(game, 3))
        font->SetLineSpacing(-2);
    // The objective text is wrapped 260 pixels wide and centred on 199, 141.
    Page(game, 3, GSGame::GetObjectiveText(mission), 199, 141, 260, kCentred);

    Objectives* objective = mission->GetObjective(0);
    // Type 1 is drawn as the tournament panel and type 0 as the mission panel, matching the title
    // chosen above.
    if (type == 1)
    {
        const int left = mission->getCountDown();
        ASprite* notice = anglecrest->GetLoadedSprite(kNoticeSprite);
        // Under kHurryMs (three minutes) the clock icon animates; from 180000 ms up it stays a
        // still frame.
        if (left < kHurryMs && notice)
            notice->PaintAnimation(2, 135, 189, 0, 0, true, 100, 100, 0, 0, 255);
        else
            Frame(anglecrest, kNoticeSprite, 2, 135, 189, 0);
        Text(game, 3, GSGame::ClockText(left), 175, 189, 0);
        const int rank = static_cast<int>(ProgressData::GetInstance()->GetPlayerRank());
        // For kLangSC, the rank text moves one pixel to the right.
        Text(game, 3, game->GetString(STR_FIRST_RANK + rank), language == kLangSC ? 176 : 175, 229, 0);
        Frame(anglecrest, kNoticeSprite, 16, 135, 228, 0);
    }
    else if (type == 0)
    {
        // Weight and size goals share one place.
        const irr::core::stringw weight = GSGame::GetWeightText(objective);
        if (!weight.empty())
        {
            Text(game, 3, weight, 175, 211, 0);
            Frame(anglecrest, kNoticeSprite, 14, 135, 205, 0);
        }
        const irr::core::stringw size = GSGame::GetSizeText(objective);
        if (!size.empty())
        {
            Text(game, 3, size, 175, 211, 0);
            Frame(anglecrest, kNoticeSprite, 15, 135, 212, 0);
        }
        // The catch count shows only for objective types 7 and 0 without a weight text, placed to
        // the right of the weight and size column.
        if (objective && (objective->getType() == 7 || objective->getType() == 0) && weight.empty())
        {
            Text(game, 3, GSGame::CountText(objective), 200, 208, 0);
            Frame(anglecrest, kNoticeSprite, 8, 165, 212, 0);
        }
    }

    const CTouch* touch = FirstTouch();
    // The panel takes its pressed frame while touch 0 is inside the rect, before Update opens the
    // PDA on release.
    const bool held = touch && m_pdaPanelRect.isPointInside(touch->m_pos);
    Frame(anglecrest, kNoticeSprite, held ? 4 : 3, 97, 273, 0);
    // The white label stands on the boat's pale floor: a tab under it, as the play screen's.
    const int labelFont = language == kLangDE ? 0 : GameFonts::kLightBodyFont;
    const irr::core::stringw open = game->GetString(STR_OPEN_PDA);
    // The tab is drawn before the label, so the text stands on it.
    HUDSupport::LabelTab(LoadingScreen::LoadedFont(game, labelFont), open, 165, 273, 0, 6, 3, 3);
    Page(game, labelFont, open, 165, 273, 160, 0);
}

void PSDeck::RenderMenuButtons(IGame* game)
{
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    // The width and height of frame 11 are the size OnEnter built the menu buttons from, so they
    // match each button.
    const int w = MenuPage::FrameWidth(game, kButtonsSprite, 11);
    const int h = MenuPage::FrameHeight(game, kButtonsSprite, 11);
    const HUD::Button* menu[4] = {m_tackleButton, m_livewellButton, m_guideButton, m_leaveButton};
    // One size for the column: the largest in which every label fits its button.
    const int font = MenuDrawing::MenuColumnFont(game, STR_FIRST_MENU_LABEL, 4, MenuDrawing::MenuLabelRoom(w));
    for (int i = 0; i < 4; ++i)
    {
        const HUD::Button* button = menu[i];
        // A hidden button, as before the camera arrives, gets no icon and no label.
        if (!button || !button->m_visible)
            continue;
        const int x = button->m_rect.UpperLeftCorner.X + w / 2;
        const int top = button->m_rect.UpperLeftCorner.Y;
        const bool held = button->m_pressed;
        // Each button has a pair of icon frames, 8 + 2i when idle and 9 + 2i when held; the live
        // well (i = 1) uses 10 and 11. A held icon is drawn 3 pixels higher.
        Frame(anglecrest, kIconsSprite, (held ? 9 : 8) + 2 * i, x, top + m_iconOffsetY[i] - (held ? 3 : 0),
              kTopCentred);
        const irr::core::stringw label = game->GetString(STR_FIRST_MENU_LABEL + i);
        // Layout is reported only while a layout observer is attached.
        CFont* f = g_textLayoutObserver ? LoadingScreen::LoadedFont(game, font) : nullptr;
        if (f)
        {
            const int room = MenuDrawing::MenuLabelRoom(w);
            f->ReportTextLayout(label, MenuDrawing::CentredBox(x, top, room, h), true);
        }
        // The label's bottom sits 7 pixels above the button's bottom edge, or 10 when the button
        // is held.
        Text(game, font, label, x, top + h - (held ? 10 : 7), kBottomCentred);
    }
}

void PSDeck::RenderConfirmation(IGame* game)
{
    // This fill is darker than the hub's (alpha 0xB4 against 0x50), which sets the dialog apart.
    MenuDrawing::FillScreen(irr::video::SColor(0xB4, 0, 0, 0));
    Frame(static_cast<AnglecrestGame*>(game), kInterfaceSprite, 0, 240, 160, kCentred);
    const irr::core::rect<int> question = QuestionBox();
    const irr::core::stringw text = game->GetString(m_confirmStringId);
    CFont* f = g_textLayoutObserver ? LoadingScreen::LoadedFont(game, 5) : nullptr;
    if (f)
        f->ReportTextLayout(text, question, false);
    // The question is wrapped to QuestionBox's width and anchored at its top centre: x 240, y 53,
    // 250 pixels wide.
    Page(game, 5, text, question.getCenter().X, question.UpperLeftCorner.Y, question.getWidth(), kTopCentred);
    // The answer buttons are drawn after the dark fill, so they stand above it.
    if (m_yesButton)
        m_yesButton->Render();
    if (m_noButton)
        m_noButton->Render();
}
