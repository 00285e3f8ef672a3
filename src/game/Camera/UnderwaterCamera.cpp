// The camera under water: trailing the lure while reeling (with a drag in the middle of the screen
// to turn the view), keeping a fighting fish in view, and fading the level's scenery near the lens.
#include "AnglecrestGame.h"
#include "Camera/CCameraControl.h"
#include "Camera/CameraMath.h"
#include "Corelet/Util.h"
#include "Levels/CLevel.h"
#include "Levels/IWorldPlayState.h"
#include "Levels/LevelServices.h"
#include "TouchScreen/CControlManager.h"

#include <cmath>
#include <cstdlib>

using namespace camera;

namespace
{

//! The centre square of the screen where a drag turns the reeling view.
bool InDragSquare(const irr::core::position2di& p)
{
    // The square runs 99 pixels each way, from 191 to 289 across and 111 to 209 down.
    return p.X >= 191 && p.X <= 289 && p.Y >= 111 && p.Y <= 209;
}

//! Half the depth of the bottom under the point, as a whole non-negative number.
int HalfBottomDepth(const irr::core::vector3df& point, float& bottomY)
{
    // With no level the bottom counts as height 0. Example: a bottom at -137 gives -68.5,
    // truncated to -68, so the result is 68.
    bottomY = CLevel::s_instance ? CLevel::s_instance->GetCollisionWithBottom(point).Y : 0.f;
    return std::abs(static_cast<int>(bottomY * 0.5f));
}

bool ReelOnLeft()
{
    // A nonzero m_reelSide puts the reel on the right; with no game the left side is assumed.
    return !AnglecrestGame::s_instance || AnglecrestGame::s_instance->m_settings.m_reelSide == 0;
}

} // namespace

void CCameraControl::EnterReel()
{
    IWorldAngler* angler = IWorldAngler::Get();
    const irr::core::vector3df lure = angler ? angler->GetLure() : irr::core::vector3df(0, 0, 0);
    float bottomY = 0.f;
    const int q = HalfBottomDepth(lure, bottomY);
    // Positive when the camera sits deeper than half the bottom depth. Example: q = 60 and a
    // camera at -100 give (60 - 100) × -0.05 = 2.
    float v = static_cast<float>(q - std::abs(static_cast<int>(m_position.Y))) * -0.05f;
    v = v < -10.f ? -10.f : (v > 10.f ? 10.f : v);
    float c = 0.f, s = 0.f;
    CosSin(angler ? angler->GetHeading() : 0.f, c, s);
    // The start offset lies 50 behind and 6 beside the lure, turned by the angler's heading, so
    // the camera starts behind the line.
    m_offset = Turned(irr::core::vector3df(-50.f, v, -6.f), c, s);
    float height = lure.Y - 6.f + v;
    // Keeps the starting height strictly below -1.
    if (height >= -1.f)
        height = -2.f;
    float targetHeight = lure.Y - 6.f;
    // A lure of kind 0 is aimed 6 lower again, 12 below the lure in all.
    if (angler && angler->GetLureKind() == 0)
        targetHeight -= 6.f;
    m_position = irr::core::vector3df(lure.X + m_offset.X, height, lure.Z + m_offset.Z);
    m_target = irr::core::vector3df(lure.X, targetHeight, lure.Z);
    // Clears the depth, follow, swing and drag state so that no earlier reel or fight carries into
    // this one.
    m_depthBias = 0.f;
    m_followFactor = 0.f;
    m_swingAngle = 0.f;
    m_dragYaw = 0.f;
    m_dragHeight = 0.f;
    m_dragging = false;
}

void CCameraControl::UpdateReel(irr::u32 dt)
{
    IWorldAngler* angler = IWorldAngler::Get();
    if (!angler)
        return;
    const int frame = static_cast<int>(dt);

    // The drag: a touch that starts turning must be in the centre square while the reel is still.
    irr::core::position2di delta(0, 0);
    const std::vector<CTouch*>& touches = CControlManager::GetInstance()->GetTouches();
    // Dragging ends only when no touch is left. Once set, it stays on while any touch remains,
    // even outside the square.
    if (touches.empty())
        m_dragging = false;
    for (CTouch* touch : touches)
    {
        // The delta kept is that of the last touch examined: the first touch inside the square, or
        // else the last touch in the list.
        delta = touch->GetDelta();
        if (InDragSquare(touch->m_pos) && !angler->IsCranking())
        {
            m_dragging = true;
            break;
        }
    }

    const float h = m_dragHeight + m_depthBias;
    float c = 0.f, s = 0.f;
    CosSin(angler->GetHeading() + m_dragYaw, c, s);
    // The wanted offset is (-50, h, -31) turned by the heading plus the drag's yaw. Its horizontal
    // length stays the same whatever the angle.
    const irr::core::vector3df desired = Turned(irr::core::vector3df(-50.f, h, -31.f), c, s);
    irr::core::vector3df offset = m_offset;
    if (m_dragging)
    {
        offset = desired;
        // The drag's yaw and height are computed now but only steer the camera from the next
        // frame, through desired.
        m_dragYaw = static_cast<float>(delta.X) * 0.12f;
        m_dragHeight = static_cast<float>(delta.Y) * -0.1f;
    }
    else if (m_dragYaw == 0.f && m_dragHeight == 0.f)
        Util::Blend(offset, desired, 16.f, frame);
    if (angler->GetReelSpeed() != 0.f)
    {
        m_dragYaw = 0.f;
        m_dragHeight = 0.f;
    }
    m_offset = offset;
    if (m_offset.getLengthSQ() > 0.f)
        m_offset.setLength(std::sqrt(h * h + 3461.f));

    // The target follows the lure lazily.
    const irr::core::vector3df lure = angler->GetLure();
    // e is the squared distance, so the target rests within 2 units of the lure. Example: dt = 16
    // and e = 104 give a step of 16 × 100 × 0.00009 = 0.144.
    const float e = (m_target - lure).getLengthSQ();
    if (e > 4.f)
    {
        const float product = static_cast<float>(dt) * (e - 4.f);
        float step = static_cast<float>(static_cast<double>(product) * 8.999999999999999e-05);
        step = step < 0.f ? 0.f : (step > e - 4.f ? e - 4.f : step);
        irr::core::vector3df toward = lure - m_target;
        toward.normalize();
        m_target += toward * step;
    }
    // Near the angler the view swings towards the far side. Only this frame's offset is turned;
    // m_offset keeps the unturned one.
    if (angler->GetLineDistance() < 400)
    {
        Util::Blend(m_swingAngle, 180.f, 3.f, frame);
        CosSin(m_swingAngle, c, s);
        offset = Turned(offset, c, s);
    }
    m_target.Y = angler->GetLureKind() == 0 ? lure.Y - 6.f : lure.Y;
    m_position = m_target + offset;

    float bottomY = 0.f;
    const int q = HalfBottomDepth(m_position, bottomY);
    const int p = std::abs(static_cast<int>(m_position.Y));
    // Above half the bottom depth the bias is 13 - 0.05 × (q - p), otherwise 0.05 × (p - q).
    // Example: q = 60 and p = 40 give 12, clamped to 10. It enters h on the next frame.
    if (m_position.Y > static_cast<float>(-q))
        m_depthBias = 13.f + static_cast<float>(q - p) * -0.05f;
    else
        m_depthBias = static_cast<float>(p - q) * 0.05f;
    m_depthBias = m_depthBias < -10.f ? -10.f : (m_depthBias > 10.f ? 10.f : m_depthBias);

    // The camera is kept no higher than -68 and at least 8 above the bottom. The bottom limit is
    // applied last, so it wins when the two conflict.
    if (m_position.Y > -68.f)
        m_position.Y = -68.f;
    if (m_position.Y < bottomY + 8.f)
        m_position.Y = bottomY + 8.f;
    FadeNodes();
}

void CCameraControl::UpdateFight(irr::u32 dt)
{
    IWorldAngler* angler = IWorldAngler::Get();
    IWorldFish* fish = angler ? angler->GetHookedFish() : nullptr;
    if (!fish)
        return;
    const int frame = static_cast<int>(dt);
    const int state = angler->GetFightState();
    const float length = fish->GetLength();
    // Refreshes the model's transforms so that the bite node's absolute position belongs to this
    // frame.
    if (irr::scene::ISceneNode* model = fish->GetModelNode())
        model->updateAbsolutePosition(true);
    irr::scene::ISceneNode* bite = fish->GetBiteNode();
    if (!bite)
    {
        // Without its bite point the fish cannot be followed: the camera holds.
        ReportMissingNode("d_bite");
        return;
    }
    irr::core::vector3df fishAt = bite->getAbsolutePosition();
    const irr::core::vector3df tip = angler->GetRodTip();
    // The horizontal way from the fish to the rod tip, tipped down by a fixed -5 before
    // normalising.
    irr::core::vector3df toRod(tip.X - fishAt.X, -5.f, tip.Z - fishAt.Z);
    toRod.normalize();

    irr::core::vector3df target = m_target;
    irr::core::vector3df toward = fishAt - target;
    const float distance = toward.getLength();
    toward.normalize();
    // Unless the state is 1, the target is pulled to 2.4 fish lengths from the fish. Example:
    // length 10 at distance 30 moves it 6 closer, to 24.
    if (static_cast<double>(distance) > 2.4 * static_cast<double>(length) && state != 1)
        target += toward * static_cast<float>(static_cast<double>(distance) - 2.4 * static_cast<double>(length));
    float rate = 0.1f;
    if (state == 1)
        rate = 0.02f;
    else if (IsRotLeftRight())
        rate = static_cast<float>(0.41818181818181815 - 0.0036363636363636364 * static_cast<double>(length));
    Util::Blend(m_followFactor, rate, 10.f, frame);
    // Then the target closes a further m_followFactor share of its remaining distance along the
    // same direction.
    target += toward * ((target - fishAt).getLength() * m_followFactor);

    // Keep the fish clear of the on-screen reel.
    const irr::core::position2di onScreen = CVavorivo::GetPositionInScreen(fishAt);
    const bool left = ReelOnLeft();
    // A fish low on screen on the reel's side lowers the target by 1.5 each frame until the fish
    // leaves that area.
    if (onScreen.Y > 87 && ((left && onScreen.X < 150) || (!left && onScreen.X > 160)) && state != 1)
        target.Y -= 1.5f;

    // In state 4 the offset and position are held, and only the target moves.
    if (state != 4)
    {
        const float k = 5.f * length;
        irr::core::vector3df wanted(toRod.X * k, 0.f, toRod.Z * k);
        float c = 0.f, s = 0.f;
        if (angler->GetLineDistance() < 300)
        {
            Util::Blend(m_swingAngle, 180.f, 2.f, frame);
            CosSin(m_swingAngle, c, s);
            wanted = Turned(wanted, c, s);
        }
        // Turned keeps Y, so the height is set after the swing from the rod direction, at 5 fish
        // lengths.
        wanted.Y = toRod.Y * k;
        if (state == 1)
        {
            if (angler->GetLineDistance() <= 400)
            {
                CosSin(-25.f, c, s);
                wanted = Turned(wanted, c, s);
            }
            else
            {
                CosSin(-15.f, c, s);
                // Beyond 400 the offset is doubled and turned less.
                wanted = Turned(wanted * 2.f, c, s);
            }
            Util::Blend(target, fishAt, 10.f, frame);
        }
        Util::Blend(m_offset, wanted, 10.f, frame);
        m_position = m_offset + target;
    }
    m_target = target;
    float bottomY = 0.f;
    // Only the bottom height is needed here; the depth value is dropped.
    HalfBottomDepth(m_position, bottomY);
    if (m_position.Y < bottomY + 8.f)
        m_position.Y = bottomY + 8.f;
    FadeNodes();
}

bool CCameraControl::IsRotLeftRight()
{
    const float tilt = CControlManager::GetInstance()->GetAccelRotLeftRight();
    IWorldAngler* angler = IWorldAngler::Get();
    IWorldFish* fish = angler ? angler->GetHookedFish() : nullptr;
    if (!fish || fish->GetSidePull() == 0.f)
        return false;
    // State 5 or a clip that is not looping never counts as a side pull.
    if (fish->GetCurrentFightState() == 5 || !fish->IsClipLooping())
        return false;
    // The tilt must reach 0.3 in the direction of the fish's side pull.
    return fish->GetSidePull() > 0.f ? tilt >= 0.3f : tilt <= -0.3f;
}

void CCameraControl::FadeNodes()
{
    CLevel* level = CLevel::s_instance;
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (!level || !scene)
        return;
    for (irr::u32 i = 0; i < level->m_fadingNodes.size(); ++i)
    {
        irr::scene::ISceneNode* node = level->m_fadingNodes[i];
        // Culled nodes keep whatever alpha they had last.
        if (!node || scene->isCulled(node))
            continue;
        const float d = node->getTransformedBoundingBox().getCenter().getDistanceFrom(m_position);
        // alpha = d / (700 - d) × 255 up to 350, full beyond. Examples: d = 0 gives 0, d = 175
        // gives 85, and d = 350 gives 255, so there is no jump at the edge.
        const irr::u8 alpha = d <= 350.f ? static_cast<irr::u8>(static_cast<int>((d / (700.f - d)) * 255.f)) : 255;
        // A node without colours to fade is left as it is.
        level::SetVertexAlpha(node, alpha);
    }
}
