// The world map's drawing and its first-time tips.
#include "Menus/GSWorldMap.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GameStates/LoadingScreen.h"
#include "HUD/HUDSupport.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Menus/MenuDrawing.h"
#include "Menus/LocationMenu.h"
#include "Menus/MenuServices.h"
#include "Tutorial/TutorialMenuTip.h"
#include "Progress/ProgressData.h"
#include "TouchScreen/CControlManager.h"

namespace
{
// Sprite ids as GetLoadedSprite takes them; the frame constants below index these sprites.
const int kButtonSprite = 84;
const int kIconSprite = 109;
const int kInterfaceSprite = 110;
const int kTipSprite = 145;
// kMenuFrame is the button sprite's frame that sizes every menu button; kPanelFrame and kBoxFrame
// are interface sprite frames for the name panel and the question dialog.
const int kMenuFrame = 11;
const int kPanelFrame = 18;
const int kPanelGap = 4;
const int kBoxFrame = 0;
// kFirstLabelString starts the run of four menu labels (230 to 233, the labels of kTipRows);
// location names start at kFirstLocationName, four strings apart per location.
const int kTitleString = 21;
const int kFirstLabelString = 230;
const int kOfferString = 237;
const int kMissionString = 664;
const int kMissionWord = 726;
const int kTournamentWord = 727;
const int kFirstLocationName = 323;
// Played once for each tap that moves the tips on.
const unsigned int kTipSound = 36;
const int kJapanese = 5;

// Text, icon frame and label of each tip; the tips with a button point at the menu buttons.
struct TipRow
{
    int text;
    // An index into m_menuButtons, or -1 for a tip that points at no button; the same tips have
    // iconFrame and label -1.
    int menuButton;
    int iconFrame;
    int label;
};
// Rows 1 to 4 walk the four menu buttons in order, each with icon frame 2 * k (the unpressed icon
// RenderMenuIcons paints) and label kFirstLabelString + k; the first and last tips stand alone.
const TipRow kTipRows[GSWorldMap::kTips] = {{238, -1, -1, -1}, {239, 0, 0, 230}, {240, 1, 2, 231},
                                            {241, 2, 4, 232},  {242, 3, 6, 233}, {243, -1, -1, -1}};

AnglecrestGame* Game(IGame* game)
{
    // static_cast does no runtime check, so every IGame handed to this file must be the
    // AnglecrestGame.
    return static_cast<AnglecrestGame*>(game);
}

void FrameSize(IGame* game, int sprite, int frame, int& width, int& height)
{
    HUDSupport::FrameSize(Game(game)->GetLoadedSprite(sprite), frame, width, height);
}

//! The font of the menu buttons' labels: one size for the column, the largest in which every label
//! fits its button. The buttons' tips draw their labels with the same font.
CFont* LabelFont(IGame* game)
{
    int w = 0;
    int h = 0;
    // All four menu buttons share this frame, so one width gives the label room for the whole
    // column.
    FrameSize(game, kButtonSprite, kMenuFrame, w, h);
    return LoadingScreen::LoadedFont(game, MenuDrawing::MenuColumnFont(game, kFirstLabelString, GSWorldMap::kMenuButtons,
                                                                        MenuDrawing::MenuLabelRoom(w)));
}
} // namespace

void GSWorldMap::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    // The under-map is drawn in 2D first, then the 3D scene with the water meshes over it, then a
    // second 2D pass for the title, map layer, HUD and overlays; this order is what stacks them.
    driver->clearBuffers(3);
    driver->beginScene();
    driver->beginScene2D();
    MenuDrawing::FillScreen(irr::video::SColor(192, 48, 46, 9));
    if (LocationMenu* layer = Layer())
        layer->RenderUnder();
    driver->endScene2D();
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->drawAll();
    driver->beginScene2D();

    MenuDrawing::PaintTitleBar(game);
    if (CFont* font = LoadingScreen::LoadedFont(game, 5))
        font->DrawString(MenuDrawing::UpperString(game, kTitleString), 20, 4, 0x20, 255, 0, 100, 100, false, false);

    if (LocationMenu* layer = Layer())
        layer->Render(255);
    HUD::s_instance->Render();
    RenderMenuIcons(game);
    RenderQuestion(game);

    const ProgressData* progress = ProgressData::GetInstance();
    // A tip is up while the step is one of the six; when UpdateTutorial steps past the last one
    // (m_tipStep == kTips), tips stop drawing and the panel may come back.
    const bool tipShown = m_tutorialRunning && m_tipStep <= kTips - 1;
    // The panel shows only with no mission started, only once the tutorial is complete or running,
    // and never under a tip.
    if (!progress->m_missionStarted && (progress->IsTutorialComplete() || m_tutorialRunning) && !tipShown)
        RenderPanel(game);
    if (tipShown)
        RenderTutorial();

    // Drawn last so the fade covers everything, the tips included.
    MenuServices::DrawFade();
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void GSWorldMap::RenderMenuIcons(IGame* game)
{
    ASprite* icons = Game(game)->GetLoadedSprite(kIconSprite);
    int w = 0;
    int h = 0;
    FrameSize(game, kButtonSprite, kMenuFrame, w, h);
    CFont* label = LabelFont(game);
    for (int k = 0; k < kMenuButtons; ++k)
    {
        const HUD::Button* button = m_menuButtons[k];
        // The icon stands on the middle of the button's top edge. Button k paints frame 2k, or
        // 2k+1 while pressed: button 2 paints 4, and 5 when pressed.
        const int x = button->m_rect.UpperLeftCorner.X + w / 2;
        const int y = button->m_rect.UpperLeftCorner.Y;
        // A pressed button lifts its icon and label by 3 pixels.
        const int lift = button->m_pressed ? 3 : 0;
        if (icons)
            icons->PaintFrame(2 * k + (button->m_pressed ? 1 : 0), x, y + m_iconOffset - lift, 0x10, 0, 0, 0, 255, 0,
                              100, 100, 0, 0);
        if (label)
        {
            const irr::core::stringw text = game->GetString(kFirstLabelString + k);
            const int room = MenuDrawing::MenuLabelRoom(w);
            // The layout is reported for a box room wide and h high, centred on the button, before
            // the label is drawn 7 pixels above the button's bottom.
            label->ReportTextLayout(text, MenuDrawing::CentredBox(x, y, room, h), true);
            label->DrawString(text, x, y + h - 7 - lift, 0x12, 255, 0, 100, 100, false, false);
        }
    }
}

void GSWorldMap::RenderQuestion(IGame* game)
{
    const ProgressData* progress = ProgressData::GetInstance();
    // Tutorial offer when the tutorial is neither complete nor running; otherwise the mission
    // question, and nothing at all when no mission has started. If both apply, the offer wins.
    const bool offer = !progress->IsTutorialComplete() && !m_tutorialRunning;
    if (!offer && !progress->m_missionStarted)
        return;
    MenuDrawing::FillScreen(irr::video::SColor(150, 50, 50, 50));
    if (ASprite* interface = Game(game)->GetLoadedSprite(kInterfaceSprite))
        interface->PaintFrame(kBoxFrame, 240, 160, 0x14, 0, 0, 0, 255, 0, 100, 100, 0, 0);
    int dialogWidth = 0;
    int dialogHeight = 0;
    FrameSize(game, kInterfaceSprite, kBoxFrame, dialogWidth, dialogHeight);
    // For a dialog 120 high, top = 160 - 60 + 8 = 108, so the page box runs from (115, 108) to
    // (365, 166).
    const irr::core::rect<int> box = QuestionBox(dialogHeight);
    const irr::core::stringw question = offer ? irr::core::stringw(game->GetString(kOfferString)) : MissionQuestion(game);
    // Japanese sets its page a pixel apart; the page is measured as it is drawn.
    const bool tight = offer && game->GetLanguageIndex() == kJapanese;
    CFont* big = LoadingScreen::LoadedFont(game, kQuestionFonts[0]);
    // The large font's spacing is saved here and restored once the page is drawn.
    const int spacing = big ? big->GetLineSpacing() : 0;
    if (big && tight)
        big->SetLineSpacing(1);
    // The tight spacing is set before PageFont measures, so the font it picks is judged by the
    // same layout it is drawn with.
    const int chosen = MenuDrawing::PageFont(game, question, box, kQuestionFonts, kQuestionFontCount);
    // Centred in the box: a page of any length stays inside the dialog and clear of the answers.
    if (CFont* font = LoadingScreen::LoadedFont(game, chosen))
    {
        font->ReportTextLayout(question, box, false);
        font->DrawPage(question, box.getCenter().X, box.getCenter().Y, box.getWidth(), 0x14, false, 255);
    }
    if (big && tight)
        big->SetLineSpacing(spacing);
    if (big && offer)
        big->SetLineSpacing(4);
    // The answers are drawn after the page, over it.
    m_yesButton->Render();
    m_noButton->Render();
}

irr::core::stringw GSWorldMap::MissionQuestion(IGame* game)
{
    irr::core::stringw text = game->GetString(kMissionString);
    // Only the first '#' is replaced; with none, the text comes back unchanged. For 20 characters
    // with '#' at 6, the result is the first 6 characters, the word, then the 13 after the mark.
    const irr::s32 mark = text.findFirst(L'#');
    if (mark < 0)
        return text;
    const int word = ProgressData::GetInstance()->m_acceptedIsTournament ? kTournamentWord : kMissionWord;
    return text.subString(0, mark) + game->GetString(word) +
           text.subString(static_cast<irr::u32>(mark + 1), static_cast<irr::s32>(text.size()) - mark - 1);
}

void GSWorldMap::RenderPanel(IGame* game)
{
    // The panel follows m_shownLocation, so it can still stand at the old pin while it fades.
    const irr::core::rect<int>& pin = LocationButton(m_shownLocation)->m_rect;
    int panelWidth = 0;
    int panelHeight = 0;
    FrameSize(game, kInterfaceSprite, kPanelFrame, panelWidth, panelHeight);
    // Beside the pin and level with it, so that it covers no other pin: right of the pins in the
    // map's left part, left of the others.
    const int x = pin.UpperLeftCorner.X <= 149 ? pin.LowerRightCorner.X + kPanelGap
                                               : pin.UpperLeftCorner.X - kPanelGap - panelWidth;
    const int y = pin.getCenter().Y - panelHeight / 2;
    if (ASprite* interface = Game(game)->GetLoadedSprite(kInterfaceSprite))
    {
        if (m_goPending)
            interface->PaintAnimation(0, x, y, 0, 0, true, 100, 100, 0, 0, 255);
        else
            interface->PaintFrame(kPanelFrame, x, y, 0, 0, 0, 0, m_panelAlpha, 0, 100, 100, 0, 0);
    }
    // Four strings per location: location 2 reads string 331.
    const irr::core::stringw name = game->GetString(kFirstLocationName + 4 * m_shownLocation);
    const int font = MenuDrawing::MenuLabelFont(game, name, MenuDrawing::PanelLabelRoom(panelWidth));
    if (CFont* f = LoadingScreen::LoadedFont(game, font))
    {
        const int room = MenuDrawing::PanelLabelRoom(panelWidth);
        f->ReportTextLayout(name, MenuDrawing::CentredBox(x + panelWidth / 2, y, room, panelHeight), true);
        // The name fades with the panel through m_panelAlpha.
        f->DrawString(name, x + panelWidth / 2, y + panelHeight / 2, 0x14, m_panelAlpha, 0, 100, 100, false, false);
    }
}

void GSWorldMap::BeginTutorial()
{
    m_tutorialRunning = true;
    IGame* game = HUDSupport::Game();
    // The tip sprite and fonts 3 and 1 are marked needed and refreshed before the tips are built
    // from the icon sprite and the label font.
    game->SetSpriteNeeded(kTipSprite, true);
    game->SetFontNeeded(3, true);
    game->SetFontNeeded(1, true);
    game->RefreshFonts();
    game->RefreshSprites();
    ASprite* icons = Game(game)->GetLoadedSprite(kIconSprite);
    for (int i = 0; i < kTips; ++i)
    {
        const TipRow& row = kTipRows[i];
        const bool pointed = row.menuButton >= 0;
        // A second call replaces the earlier tips instead of keeping them.
        delete m_tips[i];
        // Tips with no button get no button, icons or font, and show only their text.
        m_tips[i] = new TutorialMenuTip(row.text, pointed ? m_menuButtons[row.menuButton] : nullptr,
                                        pointed ? icons : nullptr, row.iconFrame,
                                        pointed ? LabelFont(game) : nullptr, row.label);
    }
    m_tipStep = 0;
    // The location buttons are hidden and disabled from here, so only the tips take the taps.
    for (int i = 0; i < kLocations; ++i)
    {
        LocationButton(i)->m_visible = false;
        LocationButton(i)->m_enabled = false;
    }
}

void GSWorldMap::UpdateTutorial(IGame* game)
{
    CControlManager* input = CControlManager::GetInstance();
    CTouch* touch = input->GetTouchWithId(0);
    // Only a released first touch counts. Once the step passes kTips - 1, taps are left to the
    // buttons: a tap on the last tip (step 5) makes 6, and the tips stop.
    if (!touch || !touch->m_released || m_tipStep > kTips - 1)
        return;
    game->PlaySound(kTipSound, false);
    ++m_tipStep;
    // The tap is used up: no button sees it.
    input->RemoveTouch(touch);
}

void GSWorldMap::RenderTutorial()
{
    MenuDrawing::FillScreen(irr::video::SColor(153, 0, 0, 0));
    // The step is checked against the array, so a step past the end or an empty slot draws only
    // the dimming.
    if (m_tipStep >= 0 && m_tipStep < kTips && m_tips[m_tipStep])
        m_tips[m_tipStep]->Render();
}
