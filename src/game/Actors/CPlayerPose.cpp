// Where the angler stands and how the rod, reel, lure and on-screen reel follow it.
#include "Actors/CPlayer.h"

#include "Actors/Fish.h"
#include "Actors/FishingLine.h"
#include "AnglecrestGame.h"
#include "GameStates/GSGame.h"
#include "Actors/Lure.h"
#include "Actors/PSTakeFish.h"
#include "TouchScreen/CControlManager.h"

#include "ISceneNode.h"
#include "Quaternion.h"

#include <cmath>
#include <cstring>

namespace
{
// The headings are kept in degrees and turned into radians through kDegToRad only where std::cos
// and std::sin need them.
const double kPi = 3.14159265358979323846;
const double kDegToRad = kPi / 180.0;
// The boat rests this far below the intro's "BoatEnd" node.
const float kBoatDrop = 165.8f;
// The aim marker lies this far out, and grows with its distance from 800 units on.
const double kMarkerDistance = 1800.0;
// The scale grows by kMarkerScaleRate × 1.5 per unit of distance from kMarkerScaleStart, in either
// direction because of the fabs in SetInitialPosition: at 1800 it is about 1 + 1000 × 0.000588 ×
// 1.5 ≈ 1.88, and at 400 about 1.35.
const double kMarkerScaleStart = 800.0;
const double kMarkerScaleRate = 0.00058823527;

// The on-screen reel: its centre on either side and the reach of a touch.
const float kReelLeftX = 88.f;
// Landscape screen points. GetReelCentre picks the x from the settings, and a touch within
// kReelReach of the centre counts as a touch on the reel.
const float kReelRightX = 378.f;
const float kReelY = 227.f;
const float kReelReach = 140.f;
// Half-width, in degrees, of the window around the last reel angle in which a touch grabs the
// handle.
const float kGrabWindow = 20.f;

// The reel's fixed turn against the rod's grip, built from two half-angles.
irr::core::quaternion ReelOffset()
{
    // The four components below equal Hamilton((0, 0, sin b, cos b), (0, sin a, 0, cos a)): a turn
    // about Z combined with a turn about Y.
    const double a = -0.7292267680168152;
    const double b = 0.023927154019474983;
    irr::core::quaternion c(
        static_cast<float>(-std::sin(a) * std::sin(b)), static_cast<float>(std::sin(a) * std::cos(b)),
        static_cast<float>(std::cos(a) * std::sin(b)), static_cast<float>(std::cos(a) * std::cos(b)));
    // length is the squared norm. The check skips the square root when it is exactly 1; otherwise
    // the rounding of the sines is scaled away.
    const float length = c.X * c.X + c.Y * c.Y + c.Z * c.Z + c.W * c.W;
    if (length != 1.f)
    {
        const float n = 1.f / std::sqrt(length);
        c = irr::core::quaternion(c.X * n, c.Y * n, c.Z * n, c.W * n);
    }
    return c;
}

// The Hamilton product p ⊗ q.
irr::core::quaternion Hamilton(const irr::core::quaternion& p, const irr::core::quaternion& q)
{
    // Not commutative, so UpdateReel's order of offset, grip and rod decides the reel's turn.
    return irr::core::quaternion(
        p.W * q.X + p.X * q.W + p.Y * q.Z - p.Z * q.Y, p.W * q.Y - p.X * q.Z + p.Y * q.W + p.Z * q.X,
        p.W * q.Z + p.X * q.Y - p.Y * q.X + p.Z * q.W, p.W * q.W - p.X * q.X - p.Y * q.Y - p.Z * q.Z);
}

// Counter-clockwise polar angle of (dx, dy) as seen on a screen whose y grows downwards, degrees.
float ScreenAngle(float dx, float dy)
{
    // The axis cases return fixed angles, and they keep h below from being zero in the atan's
    // denominator.
    if (dy == 0.f)
        return dx >= 0.f ? 0.f : 180.f;
    if (dx == 0.f)
        return dy < 0.f ? 90.f : 270.f;
    const double distance = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    // h is the ratio dy/distance, and t is the angle to the y axis in degrees, signed like h.
    const double h = dy / distance;
    const double t = std::atan(std::sqrt(1.0 - h * h) / h) * 57.29577951308232;
    // Worked: (1, -1), up and right, gives h ≈ -0.707, t = -45 and 90 + t = 45. (-1, 1) gives t =
    // 45 and 270 - t = 225.
    if (dx > 0.f)
        return static_cast<float>(dy > 0.f ? 270.0 + t : 90.0 + t);
    return static_cast<float>(dy < 0.f ? 90.0 - t : 270.0 - t);
}

// Compares the current state's name string. A current state must exist, as it is dereferenced.
bool CurrentStateIs(CPlayer* player, const char* name)
{
    return std::strcmp(player->GetCurrentState()->m_name, name) == 0;
}
} // namespace

// Without the intro's BoatEnd node nothing is placed, and the heading keeps its previous values.
void CPlayer::SetInitialPosition()
{
    if (!m_boatEndNode)
        return;
    const irr::core::vector3df p = m_boatEndNode->getPosition();
    m_basePos = irr::core::vector3df(p.X, p.Y - kBoatDrop, p.Z);
    if (m_boatNode)
        m_boatNode->setPosition(m_basePos);
    // Dummy01 is the standing place in boat coordinates; without it the angler stands at the
    // boat's origin.
    irr::scene::ISceneNode* dummy = FindNode(m_boatNode, "Dummy01");
    const irr::core::vector3df d = dummy ? dummy->getPosition() : irr::core::vector3df(0, 0, 0);

    irr::core::quaternion q = m_boatEndNode->getRotation();
    // The same turn with w >= 0, so that the heading below comes out of acos's range.
    if (q.W < 0.f)
        q = irr::core::quaternion(-q.X, -q.Y, -q.Z, -q.W);
    if (m_boatNode)
        m_boatNode->setRotation(q);
    const irr::core::quaternion anglerRotation(q.Z, q.W, -q.X, -q.Y);

    // -q.Y is clamped to [-1, 1] so rounding cannot push acos out of its domain. The factor 360/π
    // turns the half-angle in radians into a full turn in degrees.
    const double y = -q.Y < -1.f ? -1.0 : (-q.Y > 1.f ? 1.0 : -q.Y);
    m_baseYaw = static_cast<float>(std::acos(y) * 114.59155902616465);
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    // Only location 2, spot 0 gets its base heading turned a further 135 degrees.
    if (play && play->m_location == 2 && play->m_spot == 0)
        m_baseYaw += 135.f;
    m_turnAngle = m_initialTurnAngle = GetInitialTurnAngle();

    // The standing place's x and z offset is rotated about the vertical by the heading less 180
    // degrees; its y offset is added unrotated.
    const double a = (m_baseYaw + m_turnAngle - 180.f) * kDegToRad;
    const irr::core::vector3df angler(m_basePos.X + static_cast<float>(std::cos(a) * d.X - std::sin(a) * d.Z),
                                      m_basePos.Y + d.Y,
                                      m_basePos.Z + static_cast<float>(std::sin(a) * d.X + std::cos(a) * d.Z));
    if (m_anglerNode)
    {
        m_anglerNode->setPosition(angler);
        m_anglerNode->setRotation(anglerRotation);
    }

    if (m_aimArrowNode)
    {
        // The marker lies kMarkerDistance out from the angler, 5 degrees off the heading, on the
        // plane y = 0.
        const double b = (m_baseYaw + m_turnAngle - 5.f) * kDegToRad;
        m_aimArrowNode->setPosition(irr::core::vector3df(angler.X + static_cast<float>(kMarkerDistance * std::cos(b)),
                                                         0.f,
                                                         angler.Z + static_cast<float>(kMarkerDistance * std::sin(b))));
        // Refreshed first so the distance read below reflects the new place. That distance is
        // measured from the base, not from the angler.
        m_aimArrowNode->updateAbsolutePosition();
        const double distance = m_basePos.getDistanceFrom(m_aimArrowNode->getAbsolutePosition());
        const float scale =
            static_cast<float>(1.0 + std::fabs((distance - kMarkerScaleStart) * kMarkerScaleRate) * 1.5);
        m_aimArrowNode->setScale(irr::core::vector3df(scale, scale, scale));
    }

    // Children are refreshed so that the Door node's absolute position follows the boat just
    // placed; a missing Door keeps the previous m_doorPos.
    if (m_boatNode)
        m_boatNode->updateAbsolutePosition(true);
    m_doorPos = NodePosition(m_boatNode, "Door", m_doorPos);
}

// Without a play state or spot the angle is 45; three named spots have their own angles.
float CPlayer::GetInitialTurnAngle() const
{
    const GSGame* play = CSingletonFast<GSGame>::s_instance;
    const SpotInfo* spot = play ? play->GetSpot() : nullptr;
    if (!spot)
        return 45.f;
    if (play->m_location == 1 && spot->name == 328)
        return -7.f;
    if (play->m_location == 2 && spot->name == 332)
        return -9.f;
    if (play->m_location == 3 && spot->name == 336)
        return 55.f;
    return 45.f;
}

// The rod copies the angler's rotation and absolute position before the line is updated, so the
// line's top follows this frame's rod tip.
void CPlayer::UpdateRod(unsigned int dt)
{
    if (m_anglerNode)
    {
        m_anglerNode->updateAbsolutePosition();
        if (m_rodNode)
        {
            m_rodNode->setRotation(m_anglerNode->getRotation());
            m_rodNode->setPosition(m_anglerNode->getAbsolutePosition());
            m_rodNode->updateAbsolutePosition(true);
        }
    }
    // The tip is searched for each frame until found. A missing node is logged only once, so the
    // repeated search adds no further log lines.
    if (!m_lineTipNode)
        m_lineTipNode = FindNode(m_rodNode, "line_tip");
    if (!m_fishingLine)
        return;
    if (m_lineTipNode)
        m_fishingLine->SetTopVertex(m_lineTipNode->getAbsolutePosition());
    m_fishingLine->Update(dt);
}

void CPlayer::UpdateReel(unsigned int /*dt*/)
{
    if (!m_rodNode || !m_reelNode)
        return;
    irr::scene::ISceneNode* grip = FindNode(m_rodNode, "D_Grip");
    irr::scene::ISceneNode* seat = FindNode(m_rodNode, "D_Reel");
    if (!grip || !seat)
        return;
    // The offset is computed once, on the first call. The reel's turn is offset ⊗ (grip ⊗ rod),
    // and its components are reordered, with Y negated, before being set.
    static const irr::core::quaternion s_offset = ReelOffset();
    const irr::core::quaternion p = Hamilton(s_offset, Hamilton(grip->getRotation(), m_rodNode->getRotation()));
    m_reelNode->setRotation(irr::core::quaternion(p.Z, p.W, p.X, -p.Y));
    // The seat's absolute position is only current if the rod's children were refreshed first, as
    // UpdateRod does.
    m_reelNode->setPosition(seat->getAbsolutePosition());
    m_reelNode->updateAbsolutePosition();
}

// The lure sits at the line's last point and faces its first point. The vertical part is dropped
// outside PSTurning, and the direction is reversed while the line is being thrown.
void CPlayer::UpdateLure(unsigned int /*dt*/)
{
    if (!m_fishingLine || !m_lure)
        return;
    const irr::core::vector3df& t = m_fishingLine->m_points[0];
    const irr::core::vector3df& e = m_fishingLine->m_points[FishingLine::kPointCount - 1];
    if (m_lure->m_node)
        m_lure->m_node->setPosition(e);
    irr::core::vector3df direction(t.X - e.X, t.Y - e.Y, t.Z - e.Z);
    if (!CurrentStateIs(this, "PSTurning"))
        direction.Y = 0.f;
    if (m_fishingLine->m_throwing)
        direction = -direction;
    m_lure->SetDirection(direction);
}

void CPlayer::UpdateBoatMovement()
{
    if (!m_boatNode)
        return;
    // Refreshed first so the standing node's absolute position read below follows the boat.
    m_boatNode->updateAbsolutePosition(true);
    // With a huge fish the angler stands at the boat's second place from the close-up until the
    // catch scene ends.
    const PSTakeFish* scene = dynamic_cast<const PSTakeFish*>(GetCurrentState());
    // scene is null unless the current state is a PSTakeFish, and then only m_showHugeCatch can
    // select Dummy02.
    const bool hugeCatch = m_hookedFish && m_hookedFish->m_info && m_hookedFish->m_info->sizeClass == 2 &&
                           CurrentStateIs(this, "PSTakeFish") && (m_showHugeCatch || (scene && scene->m_choiceMade));
    irr::scene::ISceneNode* stand = FindNode(m_boatNode, hugeCatch ? "Dummy02" : "Dummy01");
    if (stand && m_anglerNode)
        m_anglerNode->setPosition(stand->getAbsolutePosition());
}

void CPlayer::GetReelCentre(float& x, float& y)
{
    const AnglecrestGame* game = CSingletonFast<AnglecrestGame>::s_instance;
    // Without a game instance the reel is on the left.
    x = game && game->m_settings.m_reelSide ? kReelRightX : kReelLeftX;
    y = kReelY;
}

float CPlayer::UpdateReelingFactor()
{
    // The first touch within kReelReach of the centre is the grip. With none, the reel is released
    // and 0 returned.
    float cx = 0.f, cy = 0.f;
    GetReelCentre(cx, cy);
    const CTouch* grip = nullptr;
    for (const CTouch* touch : CControlManager::GetInstance()->GetTouches())
    {
        const float dx = static_cast<float>(touch->m_pos.X) - cx;
        const float dy = static_cast<float>(touch->m_pos.Y) - cy;
        if (std::sqrt(dx * dx + dy * dy) <= kReelReach)
        {
            grip = touch;
            break;
        }
    }
    if (!grip)
    {
        m_reelGrabbed = false;
        return 0.f;
    }
    // A touch outside the window keeps a grabbed reel grabbed but cannot grab a released one.
    // Worked: with the last angle at 100, a touch at 115 grabs, returns 15 and becomes the new
    // last angle.
    const float a = ScreenAngle(static_cast<float>(grip->m_pos.X) - cx, static_cast<float>(grip->m_pos.Y) - cy);
    // The window does not wrap around 0 and 360.
    if (m_reelAngle - kGrabWindow < a && a < m_reelAngle + kGrabWindow)
        m_reelGrabbed = true;
    if (!m_reelGrabbed)
        return 0.f;
    float r = std::fabs(a - m_reelAngle);
    // Reduced by 180, not turned into 360 - r: 350 to 10 degrees counts as 160.
    if (r > 180.f)
        r -= 180.f;
    m_reelAngle = a;
    return r;
}

bool CPlayer::IsLineNear()
{
    if (!m_fishingLine)
        return false;
    const irr::core::vector3df& t = m_fishingLine->m_points[0];
    const irr::core::vector3df& e = m_fishingLine->m_points[FishingLine::kPointCount - 1];
    const double dx = static_cast<double>(e.X) - t.X;
    const double dz = static_cast<double>(e.Z) - t.Z;
    const double d = std::sqrt(dx * dx + dz * dz);
    // The horizontal distance is stored truncated for GetLineDistance. The test is strict, so dx
    // 180 and dz 240 give 300, which is not near.
    m_lineTipDistance = static_cast<int>(d);
    return d < 300.0;
}
