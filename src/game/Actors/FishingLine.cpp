/*
 * Simulates the line as 50 points and draws it, with the rod tip at index 0 and the lure at 49.
 * Update clamps each step to 0–50 ms and runs one mode: cast flight, hanging, resting, or the
 * three-second blend from a landed cast to rest. It then counts down the twitch timer. The owner
 * moves the ends with SetTopVertex and SetBottomVertex and feeds input through Throw,
 * AddReelingForce, Shake and SetTilt. In the rest mode the angler's hooked fish and lure are read
 * on every step. While a fish is hooked, the lure neither drifts nor is moved by the reel.
 */
#include "FishingLine.h"

#include "Fish.h"
#include "CPlayer.h"
#include "FishPlayLinks.h"
#include "HUD/HUDSupport.h"
#include "Levels/CLevel.h"
#include "SpecialFX/ParticleManager.h"

#include "GlobalServices.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "Line3d.h"

#include <cmath>
#include <cstdlib>

namespace
{
//! The upper bound of the resting lure's vertical speed, units per ms.
const float g_kTerminalVelocity = 0.1f;
//! Half the downward acceleration of a cast, units per ms².
const float kHalfGravity = 0.00015f;
//! Below this a length, a distance or the tip-to-lure x offset counts as none.
const float kTiny = 1e-3f;
//! The water line a free lure keeps under.
const float kWaterLine = -68.f;
// BlendStep ends the throw-to-rest blend once its summed step times reach this.
const unsigned int kBlendDuration = 3000;
// For this many ms after a twitch, further twitches are ignored. During the first 150 ms
// (m_shakeTime above 850), Update also adds bubbles.
const int kShakeCoolDown = 1000;

// A zero vector stays zero instead of dividing by zero, so a tip and lure at one point give no
// direction.
irr::core::vector3df Unit(const irr::core::vector3df& v)
{
    const float length = v.getLength();
    return length > 0.f ? v * (1.f / length) : irr::core::vector3df(0, 0, 0);
}
} // namespace

// Read on every call, so a fish hooked or lost between steps counts at once.
Fish* FishingLine::HookedFish()
{
    const CPlayer* player = CSingletonFast<CPlayer>::s_instance;
    return player ? player->m_hookedFish : nullptr;
}

// No mode flag is set and the buffers and texture are null until Init. The bounding box stays this
// fixed cube.
FishingLine::FishingLine()
    : irr::scene::ISceneNode(-1), m_hanging(false), m_throwing(false), m_resting(false), m_blending(false),
      m_reeling(false), m_shaking(false), m_paused(false), m_initialLength(0.f), m_length(0.f), m_verticalSpeed(0.f),
      m_target(0, 0, 0), m_throwVelocity(0, 0, 0), m_flightTime(0), m_flightElapsed(0), m_throwOrigin(0, 0, 0),
      m_reelForce(0, 0, 0), m_splashTime(0), m_reelBubbleDelay(0), m_shakeTime(0), m_shakeVelocity(0, 0, 0),
      m_tilt(0.f), m_blendTime(0), m_blendFrom(nullptr), m_blendTo(nullptr), m_vertices(nullptr),
      m_box(-1, -1, -1, 1, 1, 1), m_texture(nullptr)
{
    for (irr::core::vector3df& p : m_points)
        p.set(0, 0, 0);
}

FishingLine::~FishingLine()
{
    // delete[] on null does nothing, so this holds whether or not a blend was running.
    FreeBlend();
    delete[] m_vertices;
    // The texture is shared (the bloom uses it too): only this line's reference goes.
    if (m_texture)
        m_texture->drop();
}

// Nulling after the free lets the destructor and BlendStep's null check see that no buffers exist.
void FishingLine::FreeBlend()
{
    delete[] m_blendFrom;
    delete[] m_blendTo;
    m_blendFrom = nullptr;
    m_blendTo = nullptr;
}

void FishingLine::Init(const irr::core::vector3df& position, float length)
{
    // Every point starts at one place; the first Update in the hanging mode pulls them down into
    // the hanging shape.
    for (irr::core::vector3df& p : m_points)
        p = position;
    m_initialLength = length;
    Reset();

    // The buffer is allocated once and reused by later Init calls.
    if (!m_vertices)
        m_vertices = new irr::video::S3DVertex[kPointCount];
    for (int i = 0; i < kPointCount; ++i)
        m_vertices[i] = irr::video::S3DVertex(0, 0, 0, 0, 0, 0, irr::video::SColor(0), 0, 0);

    irr::scene::ISceneManager* smgr = getSceneManager();
    irr::video::ITexture* texture = smgr ? smgr->getVideoDriver()->getTexture("white.png") : nullptr;
    // The new texture is grabbed before the old one is dropped, so re-initialising with the same
    // texture never frees it in between.
    if (texture)
        texture->grab();
    if (m_texture)
        m_texture->drop();
    m_texture = texture;
    m_material.setTexture(0, m_texture);
    m_material.setMaterialType(irr::video::E_MATERIAL_TYPE(25));
    m_material.setFlag(irr::video::EMF_LIGHTING, false);
    m_material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
}

void FishingLine::Reset()
{
    m_hanging = true;
    m_throwing = m_resting = m_blending = m_reeling = m_shaking = m_paused = false;
    // The line returns to the length given to Init, dropping what a cast paid out.
    m_length = m_initialLength;
    m_verticalSpeed = 0.f;
    m_reelForce.set(0, 0, 0);
    m_throwVelocity.set(0, 0, 0);
    m_throwOrigin.set(0, 0, 0);
    m_target.set(0, 0, 0);
    m_flightTime = 0;
    m_flightElapsed = 0;
    m_tilt = 0.f;
    m_reelBubbleDelay = 0;
    m_splashTime = 0;
}

void FishingLine::SetTopVertex(const irr::core::vector3df& p)
{
    // Re-solves the cast from the new tip with the full m_flightTime, so the arc tip + v·t − g·t²
    // still ends at m_target. Throw made m_flightTime at least 1500, so the division is by a
    // positive time.
    m_points[kTip] = p;
    if (!m_throwing)
        return;
    const float t = static_cast<float>(m_flightTime);
    m_throwVelocity.set((m_target.X - p.X) / t, (kHalfGravity * t * t - p.Y + m_target.Y) / t, (m_target.Z - p.Z) / t);
}

void FishingLine::SetBottomVertex(const irr::core::vector3df& p)
{
    // The length only grows here: moving the lure closer leaves slack.
    m_points[kLure] = p;
    const float d = m_points[kTip].getDistanceFrom(p);
    if (d > m_length)
        m_length = d;
}

void FishingLine::Throw(const irr::core::vector3df& target, unsigned int base)
{
    // A second cast during a flight keeps the first one's target and timing.
    if (m_throwing)
        return;
    m_hanging = false;
    m_throwing = true;
    m_target = target;
    const irr::core::vector3df lure = m_points[kLure];
    m_throwOrigin = lure;

    const float d = lure.getDistanceFrom(target);
    // Example: a 1000-unit cast with base 2 gives t1 = 800 ms. With the aim point more than 1200
    // from the base, the flight lasts 3300 ms.
    const unsigned int t1 = static_cast<unsigned int>(d * 0.0004f * static_cast<float>(base));
    // Casts far from the boat fly a second longer.
    const CPlayer* player = CSingletonFast<CPlayer>::s_instance;
    const float aim = player ? player->m_basePos.getDistanceFrom(player->m_aimPoint) : 0.f;
    m_flightTime = t1 + (aim > 1200.f ? 2500u : 1500u);
    const float t = static_cast<float>(m_flightTime);
    // For a 500-unit level cast along X with t = 2000: vX = 0.25 and vY = 0.00015·2000 = 0.3. The
    // arc peaks at t = 1000 ms.
    m_throwVelocity.set((target.X - lure.X) / t, (target.Y - lure.Y + kHalfGravity * t * t) / t,
                        (target.Z - lure.Z) / t);
}

void FishingLine::Update(unsigned int dt)
{
    // After an escape or a broken line nothing moves, the twitch timer included.
    if (const CPlayer* player = CSingletonFast<CPlayer>::s_instance)
        if (player->m_fishEscaped || player->m_lineBroken)
            return;
    // Clamps the step to 0–50 ms: 49 stays 49 and anything above becomes 50. An unsigned step too
    // large for int turns negative and becomes 0.
    int s = static_cast<int>(dt);
    if (s < 0)
        s = 0;
    else if (s > 49)
        s = 50;
    // Paused, neither the mode nor the twitch timer advances.
    if (m_paused)
        return;

    // One mode runs per step, in this priority. With no flag set, the points stay where they are.
    if (m_throwing)
        OnThrow(s);
    else if (m_hanging)
        Hang();
    else if (m_resting)
        RestStep(s);
    else if (m_blending)
        BlendStep(s);

    if (m_shakeTime > 0)
    {
        // Each step adds three bubbles here, but only while no fish is hooked.
        m_shakeTime -= s;
        if (m_shakeTime > 850 && !HookedFish())
            MakeBubbles(true);
        if (m_shakeTime > 0)
            return;
    }
    // Reached when the timer runs out or none was running, so m_shaking never outlives
    // m_shakeTime.
    m_shaking = false;
    m_shakeTime = 0;
}

void FishingLine::Hang()
{
    // First drops each point i by i·length/49 below the tip. Each point is shifted sideways by
    // i·0.02 of the tip-to-lure offset, which is 0.98 at the lure.
    const float seg = m_length * (1.f / 49.f);
    const irr::core::vector3df tip = m_points[kTip];
    const irr::core::vector3df lure = m_points[kLure];
    for (int i = 1; i < kPointCount; ++i)
    {
        const float f = static_cast<float>(i) * 0.02f;
        m_points[i].set(tip.X + f * (lure.X - tip.X), tip.Y - static_cast<float>(i) * seg,
                        tip.Z + f * (lure.Z - tip.Z));
    }
    // Re-spaces each point to exactly one segment from its predecessor, so the hanging line is
    // m_length long. This pass also rewrites the lure point.
    for (int i = 1; i < kPointCount; ++i)
    {
        const irr::core::vector3df step = m_points[i] - m_points[i - 1];
        m_points[i] = step == irr::core::vector3df(0, 0, 0) ? m_points[i - 1] : m_points[i - 1] + Unit(step) * seg;
    }
}

void FishingLine::OnThrow(int dt)
{
    m_flightElapsed += static_cast<unsigned int>(dt);
    const float t = static_cast<float>(m_flightElapsed);
    const irr::core::vector3df v = m_throwVelocity;
    const auto arc = [&v](float time)
    { return irr::core::vector3df(v.X * time, v.Y * time - kHalfGravity * time * time, v.Z * time); };
    const irr::core::vector3df tip = m_points[kTip];
    // m_length follows the distance from the tip to where the arc from the throw origin has the
    // lure now.
    m_length = tip.getDistanceFrom(m_throwOrigin + arc(t));
    // Point i is the arc at time t·i/49, so the line traces the path so far, and point 49 sits at
    // arc(t).
    for (int i = 1; i < kPointCount; ++i)
        m_points[i] = tip + arc(t * (1.f / 49.f) * static_cast<float>(i));

    // The flight ends only when the lure drops below Y 0, not when m_flightTime passes.
    if (m_points[kLure].Y < 0.f)
    {
        m_throwing = false;
        // The blend is taken before the lure is lifted to 0, so it starts from the lure's point
        // just under the surface.
        BlendFromThrowToRest();
        m_target.set(m_points[kLure].X, 0.f, m_points[kLure].Z);
        m_points[kLure].Y = 0.f;
    }
}

void FishingLine::LayRestShape(irr::core::vector3df* out, int first)
{
    const irr::core::vector3df tip = m_points[kTip];
    const irr::core::vector3df lure = m_points[kLure];
    const float d = tip.getDistanceFrom(lure);
    if (m_length < d)
        m_length = d;
    // A line of no length, or with the lure at the tip, counts as taut.
    const float f = (m_length < kTiny || d < kTiny) ? 1.f : (d / m_length) * (d / m_length);
    // Heights blend a sagging parabola (weight 1 − f) and a straight V from the lure (weight f).
    // Example: tip (0,100), lure (100,0) and length 200 give d ≈ 141 and f = 0.5. A point at xo =
    // 50 then gets 0.5·25 + 0.5·50 = 37.5.
    const float h = std::fabs(tip.Y - lure.Y);
    const float w = tip.X - lure.X;
    // With no X offset the curve would divide by w, so heights fall back to a straight ramp.
    const bool straight = std::fabs(w) < kTiny;
    const irr::core::vector3df step = (lure - tip) * (1.f / 49.f);

    // X and Z advance in equal steps, even across skipped points, so point i lies i/49 of the way
    // from the tip.
    irr::core::vector3df at = tip;
    for (int i = 0; i < kPointCount; ++i)
    {
        if (i > 0)
            at += step;
        if (i < first)
            continue;
        // Point i's X is read before out[i] is written, which lets out be m_points itself.
        const float xo = m_points[i].X - lure.X;
        float y;
        if (straight)
            y = tip.Y + static_cast<float>(i) * (lure.Y - tip.Y) * (1.f / 49.f);
        else
            y = (lure.Y + (xo * xo / (w * w)) * h) * (1.f - f) + (lure.Y + (h / std::fabs(w)) * std::fabs(xo)) * f;
        // The lure keeps its own place: the sum of steps may round away from it.
        if (i == kLure)
            out[i].set(lure.X, y, lure.Z);
        else
            out[i].set(at.X, y, at.Z);
    }
}

void FishingLine::BlendFromThrowToRest()
{
    // Frees any earlier buffers, so a new landing does not leak them.
    FreeBlend();
    m_blendFrom = new irr::core::vector3df[kPointCount];
    m_blendTo = new irr::core::vector3df[kPointCount];
    for (int i = 0; i < kPointCount; ++i)
        m_blendFrom[i] = m_points[i];
    m_blending = true;
    m_blendTime = 0;
    // The target shape covers all 50 points, tip included, and may lengthen the line to the landed
    // distance.
    LayRestShape(m_blendTo, 0);
}

void FishingLine::BlendStep(int dt)
{
    if (!m_blendFrom || !m_blendTo)
        return;
    // Progress is taken before dt is added, so with 50-ms steps it ends at 2950/3000, just short
    // of the full rest shape. Only heights blend; X and Z keep the thrown layout.
    const float progress = static_cast<float>(m_blendTime) / static_cast<float>(kBlendDuration);
    for (int i = 0; i < kPointCount; ++i)
        m_points[i].Y = m_blendFrom[i].Y + progress * (m_blendTo[i].Y - m_blendFrom[i].Y);
    m_blendTime += static_cast<unsigned int>(dt);
    // Ends once m_blendTime reaches 3000; the next rest step lays the full rest shape.
    if (m_blendTime > kBlendDuration - 1)
    {
        m_blendTime = 0;
        m_blending = false;
        m_resting = true;
        FreeBlend();
    }
}

void FishingLine::RestStep(int dt)
{
    if (m_shaking)
    {
        irr::core::vector3df& lure = m_points[kLure];
        // A 40-unit probe toward the candidate point tests the bottom mesh first; a hit leaves the
        // lure in place.
        const irr::core::vector3df candidate = lure + m_shakeVelocity * (0.1f * static_cast<float>(dt));
        const irr::core::line3df probe(lure, lure + Unit(candidate - lure) * 40.f);
        irr::core::vector3df hit;
        if (!CLevel::GetInstance()->CollidesWithBottomMesh(probe, hit))
        {
            lure = candidate;
            FishPlayLinks::LureSetBottomTime(0);
        }
        // Decays per step, not per ms: after 10 steps about 35% remains.
        m_shakeVelocity *= 0.9f;
    }
    OnRest(dt);
    // While m_splashTime is positive, each rest step adds three bubbles and counts it down by dt.
    if (m_splashTime > 0)
    {
        m_splashTime -= dt;
        MakeBubbles(true);
    }
}

void FishingLine::OnRest(int dt)
{
    // The reel acts first, so the drift works on the lure and length it left.
    Reel(dt);
    const bool hooked = HookedFish() != nullptr;
    if (!hooked)
    {
        const int type = FishPlayLinks::LureType();
        // With drift factor 1 and 50-ms steps, the speed changes by 0.00015 a step and reaches the
        // 0.1 limit after about 667 steps.
        const float drift = FishPlayLinks::LureDriftFactor() * 0.000003f * static_cast<float>(dt);
        // Types 1, 3 and 4 sink, types 0 and 2 rise, and any other type keeps its speed.
        if (type == 1 || type == 3 || type == 4)
            m_verticalSpeed -= drift;
        else if (type == 0 || type == 2)
            m_verticalSpeed += drift;
        if (m_verticalSpeed < -0.1f)
            m_verticalSpeed = -0.1f;
        if (m_verticalSpeed > g_kTerminalVelocity)
            m_verticalSpeed = g_kTerminalVelocity;
    }
    // While a fish is hooked the speed is not drifted but still moves the lure; AddReelingForce
    // resets it to 0.
    m_points[kLure].Y += static_cast<float>(dt) * m_verticalSpeed;
    if (!hooked)
        RestrainLurePosition(dt);
    // Point 0 stays where SetTopVertex put it; the others follow the moved lure.
    LayRestShape(m_points, 1);
}

void FishingLine::Reel(int dt)
{
    const bool hooked = HookedFish() != nullptr;
    if (hooked)
    {
        m_reeling = true;
    }
    else
    {
        m_reeling = false;
        const float d = m_points[kTip].getDistanceFrom(m_points[kLure]);
        // The length shrinks with the square of the force: a force of 0.1 over 50 ms takes in
        // 50·0.01·50 = 25 units.
        m_length -= 50.f * m_reelForce.getLengthSQ() * static_cast<float>(dt);
        // Only a line drawn tighter than the lure's distance drags the lure, never above Y 0. The
        // length is then reset to the distance measured before the move.
        if (d > m_length)
        {
            m_points[kLure] += m_reelForce * static_cast<float>(dt);
            if (m_points[kLure].Y > 0.f)
                m_points[kLure].Y = 0.f;
            m_reeling = true;
            m_length = d;
        }
    }

    // Decays 5% per step; components under 0.001 snap to zero, so the force comes fully to rest.
    m_reelForce *= 0.95f;
    for (float* c : {&m_reelForce.X, &m_reelForce.Y, &m_reelForce.Z})
        if (std::fabs(*c) < 0.001f)
            *c = 0.f;

    if (hooked)
        return;
    // Bubbles and a reel sound come at most once per random delay, and only while the decayed
    // force exceeds 0.06.
    if (m_reelBubbleDelay >= 1)
    {
        m_reelBubbleDelay -= dt;
    }
    else if (m_reelForce.getLength() > 0.06f)
    {
        MakeBubbles(false);
        m_reelBubbleDelay = getRand(50, 500);
        HUDSupport::PlaySound(6 + getRand(0, 2));
    }
}

void FishingLine::MakeBubbles(bool three)
{
    ParticleManager* particles = ParticleManager::GetInstance();
    const irr::core::vector3df p = m_points[kLure];
    particles->AddParticle(p, true, PARTICLE_BUBBLE);
    // An offset moves a bubble equally on all three axes, so the extra bubbles lie on one diagonal
    // through the lure.
    const float r = static_cast<float>(three ? getRand(-1, 2) : getRand(-1, 1));
    particles->AddParticle(p + irr::core::vector3df(r, r, r), true, PARTICLE_BUBBLE);
    if (!three)
        return;
    const float q = static_cast<float>(getRand(-2, 1));
    particles->AddParticle(p + irr::core::vector3df(q, q, q), true, PARTICLE_BUBBLE);
}

void FishingLine::AddReelingForce(float f)
{
    const bool hooked = HookedFish() != nullptr;
    const int type = FishPlayLinks::LureType();
    const irr::core::vector3df tip = m_points[kTip];
    const irr::core::vector3df lure = m_points[kLure];
    irr::core::vector3df pull = m_reelForce;
    // With a fish, or for types 1 and 4, the pull goes straight at the tip. It is flat while the
    // lure is above −10.
    if (hooked || type == 1 || type == 4)
    {
        pull = tip - lure;
        if (lure.Y > -10.f)
            pull.Y = 0.f;
    }
    else if (type == 0 || type == 3)
    {
        pull.set(tip.X - lure.X, 0.f, tip.Z - lure.Z);
    }
    else if (type == 2)
    {
        // Type 2 heads for the tip with a fixed downward part. Any type not named keeps the
        // current force's direction.
        pull = Unit(tip - lure);
        pull.Y = -0.5f;
    }
    if (hooked && lure.Y > -100.f)
        pull.Y = 0.f;
    // The force has magnitude f unless the pull is zero, in which case it is zero.
    m_reelForce = Unit(pull) * f;
    // After each reel input, the drift speed starts again from 0.
    m_verticalSpeed = 0.f;
}

void FishingLine::RestrainLurePosition(int dt)
{
    Fish* hooked = HookedFish();
    irr::core::vector3df& lure = m_points[kLure];
    // Unhooked, a margin of 0 clamps the lure to the bottom itself. With a fish, the lure stays
    // 19.5 plus half the fish's height above the bottom, for example 40 for a fish 41 tall.
    float margin = 0.f;
    float reference = kWaterLine;
    if (!hooked)
    {
        if (lure.Y > kWaterLine)
        {
            lure.Y = kWaterLine;
            FishPlayLinks::LureOnCollisionWithWater(dt);
        }
    }
    else
    {
        float height = 0.f;
        // Without geometry the height counts as 0, giving a margin of −19.5.
        if (hooked->m_geometry)
        {
            const irr::core::aabbox3df& box = hooked->m_geometry->getBoundingBox();
            height = box.MaxEdge.Y - box.MinEdge.Y;
        }
        margin = -20.f - (height - 1.f) * 0.5f;
        reference = lure.Y;
    }

    const float bottom = CLevel::GetInstance()->GetCollisionWithBottom(lure).Y;
    if (lure.Y <= bottom - margin)
    {
        lure.Y = bottom - margin;
        FishPlayLinks::LureOnCollisionWithBottom(dt);
    }
    else
    {
        // Any step off the bottom restarts the lure's bottom timer.
        FishPlayLinks::LureSetBottomTime(0);
    }
    // The bottom lure may sink no deeper than 300 units under the water line.
    if (!hooked && FishPlayLinks::LureType() == 4 && lure.Y < reference - 300.f)
        lure.Y = reference - 300.f;
}

void FishingLine::Shake(const irr::core::vector3df& v)
{
    // The cooldown starts even when the slack below then cancels the twitch.
    if (m_shakeTime > 0)
        return;
    m_shakeTime = kShakeCoolDown;
    const float d = m_points[kTip].getDistanceFrom(m_points[kLure]);
    // Slack is sqrt(|length² − distance²|), truncated through int. Length 1000 and distance 800
    // give slack 600, so k = 0.5 and the velocity becomes v·0.05. Slack of 1200 or more gives no
    // twitch.
    const int difference = static_cast<int>(m_length * m_length - d * d);
    const float slack = std::sqrt(static_cast<float>(std::abs(difference)));
    const float k = (1200.f - slack) / 1200.f;
    if (k <= 0.f)
        return;
    m_shaking = true;
    m_shakeVelocity = v * (0.1f * k);
    HUDSupport::PlaySound(getRand(6, 8));
}

void FishingLine::Shake(float s)
{
    // With tip and lure at one point the direction is zero, so the twitch moves nothing.
    Shake(Unit(m_points[kLure] - m_points[kTip]) * s);
}

void FishingLine::SetTilt(float t)
{
    const irr::core::vector3df lure = m_points[kLure];
    const CPlayer* player = CSingletonFast<CPlayer>::s_instance;
    const irr::core::vector3df angler =
        player && player->m_anglerNode ? player->m_anglerNode->getPosition() : irr::core::vector3df(0, 0, 0);
    const float baseYaw = player ? player->m_baseYaw : 0.f;
    // The lure's bearing from the angler node, in degrees from atan2 of X over Z, wrapped into [0,
    // 360).
    float a = std::atan2(lure.X - angler.X, lure.Z - angler.Z) * irr::core::RADTODEG;
    while (a < 0.f)
        a += 360.f;
    while (a >= 360.f)
        a -= 360.f;
    // The lure's bearing in the angler's aiming frame, within half a turn of the aim.
    float r = static_cast<float>((450 - static_cast<int>(a) - static_cast<int>(baseYaw)) % 360);
    const float turn = player ? player->m_turnAngle : 0.f;
    // A non-finite turn angle leaves r as the modulo gave it, within (−360, 360).
    if (std::isfinite(turn))
    {
        while (r > turn + 180.f)
            r -= 360.f;
        while (r < turn - 180.f)
            r += 360.f;
    }

    // A lure more than 60° to one side ignores tilt further that way, and m_tilt keeps its old
    // value.
    if ((r > 60.f && t > 0.f) || (r < -60.f && t < 0.f))
        return;
    t = t < -60.f ? -60.f : (t > 60.f ? 60.f : t);
    const float previous = m_tilt;
    m_tilt = t;
    // Only a jump of more than 40° between tilts twitches the lure; 0 to 50 gives a change clamped
    // to 30.
    if (t == 0.f || m_shaking || std::fabs(t - previous) <= 40.f)
        return;
    float c = t - previous;
    c = c < -30.f ? -30.f : (c > 30.f ? 30.f : c);
    const irr::core::vector3df& p0 = m_points[kTip];
    const irr::core::vector3df& p1 = m_points[1];
    // The first segment's horizontal normal is built in X and Y so Unit normalises it in 2D. It is
    // then mapped back to X and Z for the twitch.
    const irr::core::vector3df normal = Unit(irr::core::vector3df(p0.Z - p1.Z, p1.X - p0.X, 0.f));
    Shake(irr::core::vector3df(normal.X * c, 0.f, normal.Y * c));
}

void FishingLine::OnRegisterSceneNode()
{
    // Registers on the line's own layer only while visible; the base call then registers the
    // children.
    if (isVisible())
        getSceneManager()->registerNodeForRendering(this, &m_material, nullptr, irr::scene::ESNRP_AUTOMATIC, nullptr,
                                                    irr::scene::SCENE_NODE_OWN_LAYER);
    irr::scene::ISceneNode::OnRegisterSceneNode();
}
