// The live well view's drawing: a veil over play, the title bar and panel, the fish's name, size
// and weight with their trophy marks and the counter on a tab, then the model's mesh nodes on top.
#include "Actors/PSLivewell.h"

#include "ASprite.h"
#include "AnglecrestGame.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "Corelet/Util.h"
#include "FishTables.h"
#include "HUD/HUDSupport.h"

#include "ISceneNode.h"
#include "IVideoDriver.h"

namespace
{
enum
{
    STR_LENGTH = 360,
    STR_WEIGHT = 361,
    STR_WEIGHT_UNIT = 362,
    STR_LENGTH_UNIT = 363,
    STR_TITLE = 495,
    STR_EMPTY = 496
};

const int kSmallFont = 3;
const int kTitleFont = 5;
const int kNameFont = 7;
const int kInterfaceSprite = 110;
const int kTackleSprite = 144;
const int kTitleFrame = 2;
const int kPanelFrame = 3;
const int kTrophyFrame = 15;
const int kPanelAlpha = 180;

const int kTopLeft = 0;
const int kCentred = ASprite::ANCHOR_HCENTER | ASprite::ANCHOR_VCENTER;
const int kRight = ASprite::ANCHOR_RIGHT;
// Texts placed by their top left corner (the anchor the text layout reads as the default).
const int kTopLeftText = 0x20;

// Skips a sprite that failed to load. Only the frame, position, anchor and alpha vary; the other
// arguments stay fixed.
void PaintFrame(ASprite* sprite, int frame, int x, int y, int anchor, int alpha)
{
    if (sprite)
        sprite->PaintFrame(frame, x, y, anchor, 0, 0, 0, alpha, 0, 100, 100, 0, 0);
}

// A missing font draws nothing.
void DrawString(CFont* font, const irr::core::stringw& text, int x, int y, int anchor)
{
    if (font)
        font->DrawString(text, x, y, anchor, 255, 0, 100, 100, false, false);
}
} // namespace

void PSLivewell::Render(CPlayer* player)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    // The 2D pass runs first and the mesh nodes after it, so the fish is drawn over the panel and
    // tab. A preview hidden by OnSuspend is skipped.
    driver->beginScene2D();
    RenderTexts(player);
    driver->endScene2D();

    if (m_previewNode && m_previewNode->isVisible() && !m_nodesToDraw.empty())
        for (irr::u32 i = 0; i < m_nodesToDraw.size(); ++i)
            m_nodesToDraw[i]->render(reinterpret_cast<void*>(1));
}

void PSLivewell::RenderTexts(CPlayer*)
{
    AnglecrestGame* game = HUDSupport::Game();
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    // Vertex alpha makes the full-screen 480×320 rectangle a translucent veil, and it is drawn
    // even when the game is missing.
    driver->set2DUseVertexAlpha(true);
    driver->draw2DRectangle(irr::video::SColor(0x50, 0, 0, 0), irr::core::rect<int>(0, 0, 480, 320));
    if (!game)
        return;

    ASprite* interface = game->GetLoadedSprite(kInterfaceSprite);
    PaintFrame(interface, kTitleFrame, 0, 0, kTopLeft, 255);
    irr::core::stringw title = game->GetString(STR_TITLE);
    Util::MakeUpper(title);
    DrawString(game->GetFont(kTitleFont), title, 20, 4, kTopLeftText);
    // The panel is centred horizontally on x 232 and drawn partly transparent, at alpha 180 of
    // 255.
    PaintFrame(interface, kPanelFrame, 232, 43, ASprite::ANCHOR_HCENTER, kPanelAlpha);

    // The deep-sea tab under the size, the weight and the counter: white texts over the boat's deck.
    HUDSupport::LabelTab(irr::core::rect<int>(125, 234, 432, 298));

    CFont* name = game->GetFont(kNameFont);
    CFont* small = game->GetFont(kSmallFont);
    // The labels are drawn even for an empty list.
    DrawString(small, game->GetString(STR_LENGTH), 135, 240, kTopLeft);
    DrawString(small, game->GetString(STR_WEIGHT), 135, 270, kTopLeft);
    // An empty list, or an index outside it, shows only the empty message, with no values, marks
    // or counter.
    if (m_fishes.empty() || m_index < 0 || m_index >= static_cast<int>(m_fishes.size()))
    {
        DrawString(name, game->GetString(STR_EMPTY), 240, 60, kCentred);
        return;
    }

    const FishStats& fish = m_fishes[static_cast<size_t>(m_index)];
    const FishInfo* species = Species(fish);
    DrawString(name, game->GetString(fish.m_nameId), 240, 60, kCentred);
    DrawString(small, HUDSupport::Measure(fish.m_length, NUMBER_UNIT_LENGTH, STR_LENGTH_UNIT), 285, 240, kTopLeftText);
    ASprite* tackle = game->GetLoadedSprite(kTackleSprite);
    // A species outside the table gets no trophy mark. The mark sits at x 262, just left of the
    // values at 285.
    if (species && IsTrophy(fish.m_length, species->maxLength))
        PaintFrame(tackle, kTrophyFrame, 262, 240, kTopLeft, 255);
    DrawString(small, HUDSupport::Measure(fish.m_weight, NUMBER_UNIT_WEIGHT, STR_WEIGHT_UNIT), 285, 270, kTopLeftText);
    if (species && IsTrophy(fish.m_weight, species->maxWeight))
        PaintFrame(tackle, kTrophyFrame, 262, 270, kTopLeft, 255);

    wchar_t counter[32];
    // The counter is one-based: index 0 of 3 fish reads "1/3", right-anchored at x 420.
    std::swprintf(counter, 32, L"%d/%d", m_index + 1, static_cast<int>(m_fishes.size()));
    DrawString(small, irr::core::stringw(counter), 420, 280, kRight);
}
