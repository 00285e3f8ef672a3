// The location map's drawing: the sliding map layers, the spot markers, the chosen spot's panel
// and picture, the tip and the white fade.
#include "Menus/GSLocationMap.h"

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
#include "WorldTables.h"

#include <algorithm>
#include <cstdlib>

namespace
{
const int kInterfaceSprite = 110;
const int kMarkerSprite = 142;
const int kFirstPictureSprite = 127;
const int kPanelFrame = 18;
const int kPanelAnchorFrame = 21;
const int kHeldMarkerFrame = 40;
const int kTutorialMarkerFrame = 19;
const int kFirstLocationName = 323;
// The distance a layer travels for a full page turn; SlideAlpha reaches 0 at this offset.
const int kPageWidth = 480;

//! Alpha of a layer slid by offset pixels: clear a whole page away.
int SlideAlpha(int offset)
{
    // An offset of 120 gives 255 - 30600/480 = 255 - 63 = 192. Past a full page the result goes
    // negative, which Render clamps.
    return 255 - std::abs(offset) * 255 / kPageWidth;
}

// Only the width of the frame's size is kept; the height is dropped.
int FrameWidth(ASprite* sprite, int frame)
{
    int width = 0;
    int height = 0;
    HUDSupport::FrameSize(sprite, frame, width, height);
    return width;
}
} // namespace

// Positions the current layer and its neighbour for the slide and hides all other water nodes. It
// then draws the layers' under parts in 2D, the 3D scene, and the 2D overlay of layers, title,
// markers, HUD, panel, tip and fade.
void GSLocationMap::Render(IGame* game)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    // This is the page's displacement from rest: a page position of 300 gives d = 60 and alpha
    // 223.
    const int d = m_pagePosition - kPageRest;
    const int a = SlideAlpha(d);

    // The page slides the current layer and brings in the neighbour on the side it uncovers.
    LocationMenu* current = Layer(m_location);
    LocationMenu* neighbour = nullptr;
    int neighbourIndex = -1;
    if (current)
    {
        current->m_offset = d;
        current->m_alpha = a;
        current->MoveWaterMapNode(d);
    }
    if (d != 0)
    {
        // The neighbour sits one page away on the uncovered side. For d = 60, the offset is -420
        // and the neighbour is the previous location, wrapping 0 to 4. For d = -60, the offset is
        // 420 and the neighbour is the next location, wrapping 4 to 0.
        const int offset = d > 0 ? d - kPageWidth : d + kPageWidth;
        neighbourIndex = d > 0 ? (m_location + 4) % kLocations : (m_location + 1) % kLocations;
        neighbour = Layer(neighbourIndex);
        if (neighbour)
        {
            neighbour->m_offset = offset;
            neighbour->m_alpha = SlideAlpha(offset);
            neighbour->MoveWaterMapNode(offset);
            neighbour->SetWaterMapNodeVisible(true);
        }
    }
    // Every water node other than the current one and its neighbour is hidden, so drawAll does not
    // draw it. The current layer's visibility is not set here.
    for (int l = 0; l < kLocations; ++l)
        if (l != m_location && l != neighbourIndex && Layer(l))
            Layer(l)->SetWaterMapNodeVisible(false);

    // The 2D pass is closed before drawAll and reopened afterwards, so the layers' under parts lie
    // below the 3D scene and the rest lies above it.
    driver->clearBuffers(3);
    driver->beginScene();
    driver->beginScene2D();
    driver->set2DUseVertexAlpha(true);
    if (current)
        current->RenderUnder();
    if (neighbour)
        neighbour->RenderUnder();
    driver->endScene2D();
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->drawAll();
    driver->beginScene2D();
    driver->set2DUseVertexAlpha(true);

    // SlideAlpha is negative past a page width, so the value is held to 0..255. Both layers are
    // drawn with the current layer's clamped alpha.
    const int clamped = a < 0 ? 0 : (a > 255 ? 255 : a);
    if (current)
        current->Render(clamped);
    if (neighbour)
        neighbour->Render(clamped);

    MenuDrawing::PaintTitleBar(game);
    // Location names are four strings apart, starting at kFirstLocationName. The title fades with
    // the info panel's alpha.
    if (CFont* font = LoadingScreen::LoadedFont(game, 5))
        font->DrawString(MenuDrawing::UpperString(game, kFirstLocationName + 4 * m_location), 20, 4, 0x20, m_infoAlpha,
                         0, 100, 100, false, false);

    // The markers go under the HUD, and the info panel goes above it. The tip and the white fade
    // come last so they cover everything.
    RenderMarkers(game, d, clamped);
    HUD::s_instance->Render();
    RenderInfo(game, clamped);
    if (m_tutorialActive && m_tutorialStep < 1)
        RenderTutorial();

    MenuServices::DrawFade();
    driver->endScene2D();
    driver->endScene();
    driver->swapBuffers(0);
}

void GSLocationMap::RenderMarkers(IGame* game, int offset, int alpha)
{
    // The buttons are moved with the page even when the marker sprite is not loaded, so their hit
    // areas follow the slide.
    ASprite* markers = static_cast<AnglecrestGame*>(game)->GetLoadedSprite(kMarkerSprite);
    for (int s = 0; s < kSpots; ++s)
    {
        HUD::Button* button = m_spotButtons[s];
        const int x = m_spotPositions[m_location][s][0] + offset;
        const int y = m_spotPositions[m_location][s][1];
        MenuDrawing::MoveButton(button, x, y);
        button->m_alpha = alpha;
    }
    if (!markers)
        return;
    const auto animate = [markers](int animation, const HUD::Button* button, int drawAlpha)
    {
        markers->PaintAnimation(animation, button->m_rect.UpperLeftCorner.X, button->m_rect.UpperLeftCorner.Y, 0, 0,
                                true, 100, 100, 0, 0, drawAlpha);
    };
    if (m_tutorialActive)
    {
        // The tutorial points at spot 0, blinking every 250 ms, and shows only the locks.
        const bool paused = static_cast<AnglecrestGame*>(game)->m_paused;
        // The marker is lit during odd 250 ms periods and stays unlit while the game is paused.
        const bool lit = (GetCurrentTimeMiliseconds() / 250) % 2 == 1 && !paused;
        const HUD::Button* first = m_spotButtons[0];
        markers->PaintFrame(lit ? kHeldMarkerFrame : kTutorialMarkerFrame, first->m_rect.UpperLeftCorner.X,
                            first->m_rect.UpperLeftCorner.Y, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
        for (int s = 0; s < kSpots; ++s)
            if (IsLocked(m_location, s))
                animate(m_markerAnimations[s] + 1, m_spotButtons[s], alpha);
        return;
    }
    // A locked spot shows its lock animation (its animation + 1). An unlocked spot other than the
    // pending one shows its own animation. The pending spot shows the held frame while pressed
    // after at least one tap, and otherwise animation 0.
    for (int s = 0; s < kSpots; ++s)
    {
        const HUD::Button* button = m_spotButtons[s];
        if (IsLocked(m_location, s))
            animate(m_markerAnimations[s] + 1, button, alpha);
        else if (s != m_pendingSpot)
            animate(m_markerAnimations[s], button, alpha);
        else if (button->m_pressed && m_tapCount >= 1)
            markers->PaintFrame(kHeldMarkerFrame, button->m_rect.UpperLeftCorner.X, button->m_rect.UpperLeftCorner.Y, 0,
                                0, 0, 0, 255, 0, 100, 100, 0, 0);
        else
            animate(0, button, alpha);
    }
}

void GSLocationMap::RenderInfo(IGame* game, int alpha)
{
    // With no selected spot, no panel, name or picture is drawn.
    if (m_selectedSpot < 0)
        return;
    AnglecrestGame* anglecrest = static_cast<AnglecrestGame*>(game);
    ASprite* interface = anglecrest->GetLoadedSprite(kInterfaceSprite);
    const HUD::Button* button = m_spotButtons[m_selectedSpot];
    const int bx = button->m_rect.UpperLeftCorner.X;
    const int by = button->m_rect.UpperLeftCorner.Y;
    const int panelWidth = FrameWidth(interface, kPanelFrame);
    // The spot's name in the label font, on a plate grown from the panel's width to hold it; only a
    // name wider than the widest plate takes the smaller font.
    const irr::core::stringw name = game->GetString(LevelDefinition[m_location].spots[m_selectedSpot].name);
    int plateWidth = panelWidth;
    CFont* font = LoadingScreen::LoadedFont(game, MenuDrawing::kMenuLabelFonts[0]);
    if (font && panelWidth > 0)
    {
        // This is the name's width plus the panel's margin outside its label room. If the room of
        // a 150-wide panel were 120, a 160-wide name would need 190 and get a 190 plate. A
        // 190-wide name would need 220, so the plate is held at 200 and a smaller font is chosen
        // for that plate's room.
        const int needed = font->GetStringLength(name) + (panelWidth - MenuDrawing::PanelLabelRoom(panelWidth));
        plateWidth = std::min(std::max(panelWidth, needed), kNamePlateMostWidth);
        if (needed > plateWidth)
            font = LoadingScreen::LoadedFont(
                game, MenuDrawing::MenuLabelFont(game, name, MenuDrawing::PanelLabelRoom(plateWidth)));
    }
    // Right of a marker on the left half of the page, else ending left of it.
    const int x =
        bx < kPageRest ? bx + 22 : bx + FrameWidth(interface, kPanelAnchorFrame) - 13 - plateWidth;
    // The horizontal scale is in percent: a 190 plate over a 150 panel gives 126.
    const int scaleX = panelWidth > 0 ? plateWidth * 100 / panelWidth : 100;
    if (interface)
    {
        // While going, the panel shows animation 0 at full alpha in place of the fading frame.
        if (m_going)
            interface->PaintAnimation(0, x, by - 25, 0, 0, true, scaleX, 100, 0, 0, 255);
        else
            interface->PaintFrame(kPanelFrame, x, by - 25, 0, 0, 0, 0, m_infoAlpha, 0, scaleX, 100, 0, 0);
    }
    if (font)
    {
        int unused = 0;
        int panelHeight = 0;
        HUDSupport::FrameSize(interface, kPanelFrame, unused, panelHeight);
        // The name's room is the plate's label room, centred on the plate.
        const int room = MenuDrawing::PanelLabelRoom(plateWidth);
        // The layout rect bounds the name to the label room centred on the plate. The name is
        // drawn centred on the plate, and clipping is turned off afterwards.
        font->ReportTextLayout(name,
                               irr::core::rect<int>(x + (plateWidth - room) / 2, by - 25,
                                                    x + (plateWidth + room) / 2, by - 25 + panelHeight),
                               true);
        font->DrawString(name, x + plateWidth / 2, by - 25 + panelHeight / 2, 0x14, m_infoAlpha, 0, 100, 100, false,
                         false);
        font->SetNeedClip(false);
    }
    // Each location has its own picture sprite. The animation is chosen by the pending spot and
    // drawn at a fixed place with the slide alpha, not the info alpha.
    if (ASprite* pictures = anglecrest->GetLoadedSprite(kFirstPictureSprite + m_location))
        pictures->PaintAnimation(m_pendingSpot, 350, 15, 0, 0, false, 100, 100, 0, 0, alpha);
}

void GSLocationMap::RenderTutorial()
{
    // Dims the whole screen with black at alpha 153 before the tip is drawn.
    MenuDrawing::FillScreen(irr::video::SColor(153, 0, 0, 0));
    if (m_tutorialTip)
        m_tutorialTip->Render();
}
