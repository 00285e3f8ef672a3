// What reeling shows: the on-screen reel and its handle, the slack gauge, the fight's scrolling
// texts and the tension loop, the species panel of a touched fish, the hints and the status message;
// and the three arrow nodes of the fight direction indicator.
#include "Actors/PSReeling.h"

#include "Actors/CPlayer.h"
#include "Actors/FSStruggle.h"
#include "Actors/Fish.h"
#include "Actors/FishTutorialLinks.h"
#include "Actors/PSTakeFish.h"
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "Corelet/Util.h"
#include "Rendering/CustomMaterialRenderer_HUD.h"
#include "GameStates/GSGame.h"
#include "HUD/HUDSupport.h"
#include "HUD/NoticeLane.h"
#include "Packs/WindowTexts.h"
#include "Progress/AchievementsManager.h"
#include "Progress/Statistics.h"
#include "TouchScreen/CControlManager.h"

#include "ASprite.h"
#include "CFont.h"
#include "CVavorivo.h"
#include "GlobalServices.h"
#include "ICameraSceneNode.h"
#include "IMeshManipulator.h"
#include "IMeshSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "Levels/LevelServices.h"

#include <algorithm>
#include <cmath>

namespace
{
const int kHudSprite = 108;
const int kPanelSprite = 106;
const int kShakeSprite = 107;
const int kHandleSprite = 141;
//! The handle's shadow, a frame of its own, and how far down and right of the handle it falls.
const int kHandleShadowFrame = 1;
const int kHandleShadowStep = 2;
const int kLureFamilySprite = 144;
//! The lure families' pictures start at this frame of the tackle sprite.
const int kLurePictureFrame = 8;
//! The species card's top-left corner: right of the reel, or left of it when the reel stands on the
//! right (the reel's frame spans x 10 to 166, or 300 to 456); 13 pixels part the two on either side.
const int kCardX = 179;
const int kCardLeftOfReelX = 105;
const int kCardY = 158;
const int kPanelFont = 3;
const int kInfoShowMs = 3000;
const int kPanelAlpha = 229;
const int kGaugeAlpha = 204;
const int kMinBoxSide = 30;
//! The tops of the on-screen reel's frame and of its handle.
const int kReelTop = 147;
const int kHandleTop = 102;
//! A fish whose middle is nearer the screen's edge than this is not counted as seen.
const int kSeenMargin = 8;
// Status messages.
const int kNoMessage = -1;
const int kMsgBroken = 605;
const int kMsgEscaped = 606;
const int kMsgBite = 603;
const int kMsgHooked = 607;
//! Screen point whose view ray carries the arrows.
const irr::core::position2di kArrowScreenPoint(240, 115);
const float kArrowDistance = 500.f;

// Where the texts scroll and how far the reel handle is turned; 0 at start, so the very first
// text of each kind starts at x 0 and the later ones at the left edge.
int xMsg = 0;
int ex = 0;
int x = 0;
int rotation = 0;
// The line the texts fly along, one at a time.
NoticeLane noticeLane;
const int kScreenWidth = 480;
// The arrows' colours, eased from frame to frame.
float colorBlend = 0.f;
float colorArrowBlendR = 0.f;
float colorArrowBlendG = 0.f;
float colorArrowBlendB = 0.f;

AnglecrestGame* Game()
{
    return HUDSupport::Game();
}

GSGame* Play()
{
    return CSingletonFast<GSGame>::s_instance;
}

ASprite* Sprite(int id)
{
    return Game() ? Game()->GetLoadedSprite(id) : nullptr;
}

bool LeftHanded()
{
    return Game() && Game()->m_settings.m_reelSide;
}

bool Dragging()
{
    const CCameraControl* camera = CCameraControl::GetInstance();
    return camera && camera->m_dragging;
}

void PaintFrame(ASprite* sprite, int frame, int px, int py, int alpha, int angle = 0, int cropY = 0)
{
    if (sprite)
        sprite->PaintFrame(frame, px, py, 0, 0, 0, 0, alpha, angle, 100, 100, 0, cropY);
}

//! One scrolling text at y 160 in the large gold message font, whose place is px: drawn whole on the
//! screen, stopped at its edges.
void ScrollText(int stringId, int px)
{
    AnglecrestGame* game = Game();
    if (!game)
        return;
    const irr::core::stringw text = HUDSupport::String(stringId);
    if (CFont* font = game->BeginGoldMessage(text))
        font->DrawString(text, NoticeLane::OnScreen(px, font->GetStringLength(text), kScreenWidth),
                         PSReeling::kMessageY, 0, 255, 0, 100, 100, false, false);
    game->EndGoldMessage();
}

//! Draws the text at its place and moves the place on by step; true, the line free again, once the
//! place has passed the end.
bool Fly(int stringId, int& px, int step)
{
    ScrollText(stringId, px);
    px += step;
    if (px <= PSReeling::kMessageEnd)
        return false;
    noticeLane.Landed();
    return true;
}

//! Every mesh below the arrow node takes the colour.
void ColourArrow(irr::scene::ISceneNode* arrow, irr::video::SColor colour)
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!arrow || !scene)
        return;
    irr::core::array<irr::scene::ISceneNode*> meshes;
    scene->getSceneNodesFromType(level::kMeshNode, meshes, arrow);
    for (irr::u32 i = 0; i < meshes.size(); ++i)
        if (auto* node = dynamic_cast<irr::scene::IMeshSceneNode*>(meshes[i]); node && node->getMesh())
            scene->getMeshManipulator()->setVertexColors(node->getMesh(), colour);
}

int Channel(float value)
{
    return static_cast<int>(std::min(std::max(value, 0.f), 255.f));
}
} // namespace

bool PSReeling::GetBoxMinMaxEdge2d(irr::core::position2d<int>& min, irr::core::position2d<int>& max,
                                   irr::core::aabbox3d<float> box) const
{
    irr::core::vector3df corners[8];
    box.getEdges(corners);
    for (int i = 0; i < 8; ++i)
    {
        const irr::core::position2d<int> p = CVavorivo::GetPositionInScreen(corners[i]);
        if (i == 0)
        {
            min = max = p;
            continue;
        }
        min.X = std::min(min.X, p.X);
        min.Y = std::min(min.Y, p.Y);
        max.X = std::max(max.X, p.X);
        max.Y = std::max(max.Y, p.Y);
    }
    while (max.X - min.X < kMinBoxSide)
    {
        --min.X;
        ++max.X;
    }
    while (max.Y - min.Y < kMinBoxSide)
    {
        --min.Y;
        ++max.Y;
    }
    return true;
}

irr::core::rect<int> PSReeling::ReelCover()
{
    ASprite* hud = Sprite(kHudSprite);
    ASprite* handle = Sprite(kHandleSprite);
    int reelW = 0, reelH = 0, handleW = 0, handleH = 0;
    HUDSupport::FrameSize(hud, 10, reelW, reelH);
    HUDSupport::FrameSize(handle, 0, handleW, handleH);
    // As Render paints them: the reel's frame, and the handle's frame over its top corner.
    const int reelX = LeftHanded() ? 300 : 10;
    const int handleX = LeftHanded() ? 255 : -35;
    irr::core::rect<int> cover(reelX, kReelTop, reelX + reelW, kReelTop + reelH);
    cover.addInternalPoint(handleX, kHandleTop);
    cover.addInternalPoint(handleX + handleW, kHandleTop + handleH);
    return cover;
}

bool PSReeling::SeenFishPoint(Fish* fish, irr::core::position2d<int>& at) const
{
    irr::core::position2d<int> min, max;
    if (!fish || !fish->m_geometry || !fish->IsFishInInfoArea() || !fish->IsInFrustum(0.f) ||
        !GetBoxMinMaxEdge2d(min, max, fish->m_geometry->getTransformedBoundingBox()))
        return false;
    at = irr::core::position2d<int>((min.X + max.X) / 2, (min.Y + max.Y) / 2);
    if (at.X < kSeenMargin || at.X >= 480 - kSeenMargin || at.Y < kSeenMargin || at.Y >= 320 - kSeenMargin)
        return false;
    if (ReelCover().isPointInside(at))
        return false;
    const GSGame* play = Play();
    const HUD::TextBox* box = play && play->m_tutorial ? play->m_tutorial->m_hintBox : nullptr;
    return !(box && box->m_visible && box->GetLayout().box.isPointInside(at));
}

Fish* PSReeling::SeenFish(irr::core::position2d<int>& at) const
{
    if (const GSGame* play = Play())
        for (Fish* fish : play->m_fishes)
            if (SeenFishPoint(fish, at))
                return fish;
    return nullptr;
}

bool PSReeling::UpdatePanelTouch(CPlayer* player)
{
    CControlManager* controls = CControlManager::GetInstance();
    GSGame* play = Play();
    // The touch id is the reel's grab flag read as a number, as the angler stores it. While the
    // tutorial asks for a fish to be touched, any released touch counts: a grab flag left set by a
    // finger gone from the reel must not make the only touch there is (id 0) miss the fish.
    CTouch* touch = controls ? controls->GetTouchWithId(player->m_reelGrabbed ? 1 : 0) : nullptr;
    if (controls && (!touch || !touch->m_released) && play && play->m_tutorial &&
        play->m_tutorial->m_currentAction == Tutorial::TSFishInfo &&
        !play->m_tutorial->m_actionDone[Tutorial::TSFishInfo])
        for (CTouch* other : controls->GetTouches())
            if (other->m_released)
                touch = other;
    if (!touch || !touch->m_released || !play)
        return false;
    for (Fish* fish : play->m_fishes)
    {
        // With the tap-fishing cheat every fish counts as in its area.
        if (!fish || !fish->m_geometry || !(play->m_cheatTapFishing || fish->IsFishInInfoArea()))
            continue;
        irr::core::position2d<int> min, max;
        GetBoxMinMaxEdge2d(min, max, fish->m_geometry->getTransformedBoundingBox());
        if (touch->m_pos.X < min.X || touch->m_pos.X > max.X || touch->m_pos.Y < min.Y || touch->m_pos.Y > max.Y)
            continue;
        Statistics* stats = Statistics::GetInstance();
        if (!stats->IsFishSpecieMeet(fish))
        {
            stats->OnFishMeet(fish);
            AchievementsManager::GetInstance()->CheckFishGuru();
            m_newSpecies = true;
        }
        m_infoFish = fish;
        m_infoTime = kInfoShowMs;
        // The card opened: the tutorial goes on to the reeling step.
        if (play->m_tutorial)
            FishTutorialLinks::SetActionComplete(play->m_tutorial, Tutorial::TSFishInfo, true);
        if (play->m_cheatTapFishing)
        {
            // The tap-fishing cheat catches the touched fish at once.
            player->m_hookedFish = fish;
            fish->SetActive(true);
            fish->SetVisible(true);
            fish->SetState(new FSStruggle());
            player->m_fishTaken = true;
            if (fish->m_node)
                fish->m_node->setScale(fish->m_node->getScale() * 0.5f);
            // Setting the stack deletes this state: nothing of it is used after that.
            player->SetState(new PSTakeFish());
            return true;
        }
        break;
    }
    return false;
}

void PSReeling::PlaceArrows(CPlayer* player, const Fish* fish, bool countered, unsigned int dt)
{
    GSGame* play = Play();
    const int step = static_cast<int>(dt);
    const bool pushing = fish->GetCurrentFightState() == FSStruggle::kPushSide && fish->m_energy > 0.f;
    Util::Blend(colorBlend, countered && pushing ? 1.f : 0.f, 5.f, step);
    if (!pushing || fish->m_pullSpeed == 0.f)
    {
        Util::Blend(colorArrowBlendR, 255.f, 5.f, step);
        Util::Blend(colorArrowBlendG, 255.f, 5.f, step);
        Util::Blend(colorArrowBlendB, 0.f, 5.f, step);
    }
    else
    {
        Util::Blend(colorArrowBlendR, countered ? 0.f : 255.f, 2.f, step);
        Util::Blend(colorArrowBlendG, countered ? 255.f : 0.f, 2.f, step);
        Util::Blend(colorArrowBlendB, 0.f, 2.f, step);
    }

    const float turns[3] = {fRadarRotation, fRadarRotation, fArrowRotation};
    const float depths[3] = {-5.f, -3.f, -1.f};
    for (size_t i = 0; i < play->m_arrowRenderers.size() && i < 3; ++i)
    {
        // The renderer reads the four components as an axis and an angle in degrees.
        play->m_arrowRenderers[i]->setRotation(irr::core::quaternion(0.f, 1.f, 0.f, turns[i]));
        play->m_arrowRenderers[i]->setTranslation(irr::core::vector3df(0.f, 0.f, depths[i]));
    }
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    irr::scene::ICameraSceneNode* camera = scene ? scene->getActiveCamera() : nullptr;
    if (camera && scene->getSceneCollisionManager() && player->m_fishingLine)
    {
        const irr::core::line3df ray =
            scene->getSceneCollisionManager()->getRayFromScreenCoordinates(kArrowScreenPoint, camera);
        const irr::core::vector3df at = ray.start + ray.getVector().normalize() * kArrowDistance;
        for (irr::scene::ISceneNode* arrow : play->m_arrowNodes)
            if (arrow)
                arrow->setPosition(at);
    }
    const float c = 1.f - std::min(std::max(colorBlend, 0.f), 1.f);
    if (play->m_arrowNodes.size() > 1)
        ColourArrow(play->m_arrowNodes[1], irr::video::SColor(255, 255, Channel(255.f * c), Channel(255.f * c)));
    if (play->m_arrowNodes.size() > 2)
        ColourArrow(play->m_arrowNodes[2], irr::video::SColor(255, Channel(colorArrowBlendR), Channel(colorArrowBlendG),
                                                              Channel(colorArrowBlendB)));
}

void PSReeling::DrawTensionBar()
{
    const CPlayer* player = CSingletonFast<CPlayer>::s_instance;
    ASprite* hud = Sprite(kHudSprite);
    if (!player || !hud)
        return;
    const bool left = LeftHanded();
    PaintFrame(hud, 8, left ? -10 : 420, -20, kGaugeAlpha);
    int w = 0, h = 0;
    HUDSupport::FrameSize(hud, 12, w, h);
    const float slack = std::min(std::max(player->m_lineSlack, 0.f), 1.f);
    const int fillX = left ? 8 : 438;
    // The fill shows the slack: its top is cut away by the tension.
    PaintFrame(hud, 12, fillX, -18, kGaugeAlpha, 0, static_cast<int>(static_cast<float>(h) * (1.f - slack)));
    const Fish* fish = player->m_hookedFish;
    const int state = fish ? fish->GetCurrentFightState() : -1;
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (player->m_lineSlack == 0.f && state != FSStruggle::kTaken && state != FSStruggle::kEscape && driver)
    {
        const double t = static_cast<double>(GetCurrentTimeMiliseconds());
        const int alpha = static_cast<int>((std::sin(t * 0.01) + 1.0) * 64.0);
        driver->draw2DRectangle(irr::video::SColor(static_cast<irr::u32>(alpha), 255, 255, 255),
                                irr::core::rect<irr::s32>(fillX, -18, fillX + 15, -18 + h));
    }
}

void PSReeling::RenderFightTexts(CPlayer* player, const Fish* fish)
{
    GSGame* play = Play();
    AnglecrestGame* game = Game();
    const bool taut = player->m_lineSlack <= 0.f && fish->GetCurrentFightState() != FSStruggle::kEscape &&
                      !(play && play->m_tutorial);
    if (taut)
    {
        if (!m_tensionSoundOn && game)
        {
            game->PlaySound(kTensionSound, true);
            game->PlaySound(static_cast<unsigned int>(getRand(19, 21)), false);
        }
        m_tensionSoundOn = true;
    }
    else if (m_tensionSoundOn && player->m_lineSlack > 0.f)
    {
        if (game)
            game->StopSound(kTensionSound);
        m_tensionSoundOn = false;
    }

    // The texts share one line: one flies at a time, the others wait for it to leave the screen.
    unsigned int wanting = 0;
    if (m_fightMsgOn)
        wanting |= 1u << NoticeLane::kFightCry;
    if (taut)
        wanting |= 1u << NoticeLane::kTension;
    if (player->m_messageStrId != 0)
        wanting |= 1u << NoticeLane::kMessage;
    if (player->m_extraMessageStrId != 0 && fish->m_energy <= 0.f)
        wanting |= 1u << NoticeLane::kExtraMessage;
    switch (noticeLane.Pick(wanting))
    {
    case NoticeLane::kFightCry:
        if (Fly(kFightMessageBase + m_fightMsgIndex, m_fightMsgX, 20))
            m_fightMsgOn = false;
        break;
    case NoticeLane::kTension:
        if (Fly(kTensionMessage, x, 20))
            x = kMessageStart;
        break;
    case NoticeLane::kMessage:
        if (Fly(player->m_messageStrId, xMsg, 10))
        {
            xMsg = kMessageStart;
            player->m_messageStrId = 0;
        }
        break;
    case NoticeLane::kExtraMessage:
        if (Fly(player->m_extraMessageStrId, ex, 10))
            ex = kMessageStart;
        break;
    default:
        break;
    }
}

void PSReeling::RenderPanel()
{
    ASprite* hud = Sprite(kHudSprite);
    ASprite* panel = Sprite(kPanelSprite);
    const int cardX = LeftHanded() ? kCardLeftOfReelX : kCardX;
    PaintFrame(hud, 14, cardX, kCardY, kPanelAlpha);
    PaintFrame(panel, 0, cardX + 1, kCardY + 2, kPanelAlpha);
    PaintFrame(panel, 1, cardX + 1 + static_cast<int>(m_infoSlide), kCardY + 2, kPanelAlpha);
    if (!m_infoFish)
        return;
    // The name on the card's band, the favourite lure family's icon under it between two hook marks.
    int cardW = 0, cardH = 0;
    HUDSupport::FrameSize(hud, 14, cardW, cardH);
    const int centre = cardX + cardW / 2;
    if (CFont* font = Game() ? Game()->GetFont(kPanelFont) : nullptr)
        font->DrawString(HUDSupport::String(m_infoFish->GetStrId()), centre, kCardY + 42, 0x11, kPanelAlpha, 0, 100,
                         100, false, false);
    if (!m_infoFish->m_info)
        return;
    ASprite* tackle = Sprite(kLureFamilySprite);
    const int icon = kLurePictureFrame + m_infoFish->m_info->favouriteFamily.family;
    int iconW = 0, iconH = 0, markW = 0, markH = 0;
    HUDSupport::FrameSize(tackle, icon, iconW, iconH);
    HUDSupport::FrameSize(hud, 28, markW, markH);
    const int iconY = kCardY + cardH - iconH - 14;
    PaintFrame(tackle, icon, centre - iconW / 2, iconY, kPanelAlpha);
    const int markY = iconY + (iconH - markH) / 2;
    for (int side : {-1, 1})
        PaintFrame(hud, 28, centre + side * (iconW / 2 + 8 + markW / 2) - markW / 2, markY, kPanelAlpha);
}

void PSReeling::PaintHandle(int x, int y, int alpha, int angle)
{
    // The shadow turns with the handle but keeps its step down and right on the screen: the light
    // stays where it is whatever the handle's angle.
    ASprite* sprite = Sprite(kHandleSprite);
    PaintFrame(sprite, kHandleShadowFrame, x + kHandleShadowStep, y + kHandleShadowStep, alpha, angle);
    PaintFrame(sprite, 0, x, y, alpha, angle);
}

void PSReeling::Render(CPlayer* player)
{
    GSGame* play = Play();
    if (!play)
        return;
    int message = kNoMessage;
    bool blink = false;
    // A safe line (the tutorial) never breaks nor lets the fish go: the HUD clears both flags after
    // this drawing, so they are not shown either.
    const bool safe = play->m_safeLine;
    if (player->m_lineBroken && !safe)
        message = kMsgBroken;
    else if (player->m_fishEscaped && !safe)
        message = kMsgEscaped;
    else if (player->m_hasBite)
        message = kMsgBite;
    else if (player->m_isHooked)
    {
        message = kMsgHooked;
        blink = true;
    }
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!play->m_showHudWidgets || !driver)
    {
        // Nothing is drawn; a message that ended still lets go of its slide.
        if (message == kNoMessage)
            play->PaintMessage(kNoMessage, false, 0);
        return;
    }
    const bool left = LeftHanded();
    const int alpha = static_cast<int>(m_reelAlpha);
    driver->beginScene2D();
    if (!Dragging())
    {
        ASprite* hud = Sprite(kHudSprite);
        PaintFrame(hud, 10, left ? 300 : 10, kReelTop, alpha);
        PaintFrame(hud, 13, left ? 300 : 10, kReelTop, alpha);
        const int angle = static_cast<int>(player->m_reelAngle) / 10 * 10;
        if (angle != 0)
            rotation = angle - 40;
        PaintHandle(left ? 255 : -35, kHandleTop, alpha, rotation);
        if (m_showReelHint)
            if (ASprite* hint = Sprite(kHudSprite))
                hint->PaintAnimation(3, left ? 345 : 55, 127, 0, 0, true, 100, 100, 0, 0, 255);
    }
    if (Fish* fish = player->m_hookedFish)
    {
        DrawTensionBar();
        // The status message takes the middle of the screen: the flying texts wait meanwhile.
        noticeLane.Hold(message != kNoMessage);
        RenderFightTexts(player, fish);
    }
    if (m_infoVisible)
        RenderPanel();
    else if (m_showShakeHint && !WindowTexts::Windowed()) // in a window the arrow keys counter, no hand
        if (ASprite* shake = Sprite(kShakeSprite))
        {
            shake->PaintFrame(20, 240, 283, 0, 0, 0, 0, 255, 0, 100, 100, 0, 0);
            shake->PaintAnimation(1, 240, 283, 0, 0, true, 100, 100, 0, 0, 255);
        }
    // The status message is screen text: it belongs to the 2D pass like the rest of the HUD.
    play->PaintMessage(message, blink, 0);
    driver->endScene2D();
}
