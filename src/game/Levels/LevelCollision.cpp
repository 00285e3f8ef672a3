// The level's collision questions: hits against the bottom pieces and walls, the bottom under a
// point, the aim point on the water and the height limits of a swimming fish.
#include "Levels/CLevel.h"

#include "CVavorivo.h"
#include "Levels/WaterPatch.h"

#include "ICameraSceneNode.h"
#include "ISceneCollisionManager.h"
#include "ISceneManager.h"

#include <cmath>

namespace
{
//! How far below height 0 the bottom is looked for.
const float kBottomDepth = -10000.f;
//! The gentle descent an upward view ray is bent into.
const float kBentSlope = -0.02f;

irr::scene::ISceneCollisionManager* Collision()
{
    // With no scene there is no collision manager, and every query below then reports no hit or
    // the origin.
    return CVavorivo::s_scene ? CVavorivo::s_scene->getSceneCollisionManager() : nullptr;
}

//! The segment's direction, normalised unless it has no length.
irr::core::vector3df Direction(const irr::core::line3df& ray)
{
    // A zero-length segment keeps a zero direction rather than dividing by zero.
    irr::core::vector3df d = ray.end - ray.start;
    if (d.getLengthSQ() != 0.f)
        d.normalize();
    return d;
}

bool BoxHolds(const irr::core::aabbox3df& box, const irr::core::vector3df& p)
{
    // The bounds are inclusive, so a point exactly on a face counts as inside.
    return box.MinEdge.X <= p.X && p.X <= box.MaxEdge.X && box.MinEdge.Y <= p.Y && p.Y <= box.MaxEdge.Y &&
           box.MinEdge.Z <= p.Z && p.Z <= box.MaxEdge.Z;
}
} // namespace

bool CLevel::CollidesWithBottomMesh(const irr::core::line3df& segment, irr::core::vector3df& hit,
                                    irr::core::triangle3df& triangle)
{
    irr::scene::ISceneCollisionManager* collision = Collision();
    if (!collision)
        return false;
    // Without per-piece selectors, only the fallback "Lecho" selector is tried, and walls are not
    // tested on this path.
    if (m_bottomSelectors.empty())
        return m_bottomSelector && collision->getCollisionPoint(segment, m_bottomSelector, hit, triangle);
    // m_bottomBoxes and m_bottomSelectors are filled together, so index i names the same piece in
    // both. A piece is tried only when the segment's end lies inside its box, so a segment that
    // crosses a piece but ends outside it misses that piece. The first hit in list order wins, not
    // the nearest.
    for (irr::u32 i = 0; i < m_bottomSelectors.size(); ++i)
        if (BoxHolds(m_bottomBoxes[i], segment.end) &&
            collision->getCollisionPoint(segment, m_bottomSelectors[i], hit, triangle))
            return true;
    return HitsWall(segment, hit, triangle);
}

bool CLevel::HitsWall(const irr::core::line3df& segment, irr::core::vector3df& hit, irr::core::triangle3df& triangle)
{
    irr::scene::ISceneCollisionManager* collision = Collision();
    // The first wall in list order that the segment hits is returned, not necessarily the nearest
    // one.
    for (irr::u32 i = 0; collision && i < m_wallSelectors.size(); ++i)
        if (collision->getCollisionPoint(segment, m_wallSelectors[i], hit, triangle))
            return true;
    return false;
}

bool CLevel::CollidesWithBottomMesh(const irr::core::line3df& segment, irr::core::vector3df& hit)
{
    irr::core::triangle3df scratch;
    return CollidesWithBottomMesh(segment, hit, scratch);
}

bool CLevel::CollidesWithWall(const irr::core::line3df& segment, irr::core::vector3df& hit)
{
    irr::core::triangle3df scratch;
    return HitsWall(segment, hit, scratch);
}

irr::core::vector3df CLevel::GetCollisionWithBottom(const irr::core::vector3df& position)
{
    irr::core::vector3df result(0.f, 0.f, 0.f);
    irr::scene::ISceneCollisionManager* collision = Collision();
    if (!collision)
        return result;
    // The probe runs straight down from height 0, whatever position.Y is, to -10000. Pieces are
    // chosen by whether the probe crosses their box. The fallback selector is never consulted
    // here.
    const irr::core::line3df segment(position.X, 0.f, position.Z, position.X, kBottomDepth, position.Z);
    irr::core::triangle3df scratch;
    for (irr::u32 i = 0; i < m_bottomSelectors.size(); ++i)
        if (m_bottomBoxes[i].intersectsWithLine(segment) &&
            collision->getCollisionPoint(segment, m_bottomSelectors[i], result, scratch))
            return result;
    // When no bottom piece is hit, a wall hit supplies the point instead. If that also fails, the
    // result is not a bottom point.
    HitsWall(segment, result, scratch);
    return result;
}

irr::core::vector3df CLevel::GetCollisionWithWaterPlane(irr::core::line3df ray)
{
    const irr::core::vector3df d = Direction(ray);
    float dy = d.Y;
    // Upward rays, and an exactly horizontal one, descend very gently instead of never meeting the
    // plane.
    if (dy >= 0.f)
    {
        const float spread = d.X * d.X + d.Z * d.Z + kBentSlope * kBentSlope;
        // The bent slope keeps the ray's horizontal heading. For d = (1, 0, 0), spread = 1.0004
        // and dy ≈ -0.019996.
        dy = spread != 0.f ? kBentSlope / std::sqrt(spread) : kBentSlope;
    }
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr;
    const irr::core::vector3df eye = camera ? camera->getPosition() : irr::core::vector3df(0.f, 0.f, 0.f);
    // The ray's start is ignored: the line is cast from the camera's eye along the ray's
    // direction. With eye.Y = 10 and the bent dy above, t ≈ 500.1.
    const float t = -eye.Y / dy;
    // The original d is used here, so an upward ray still moves by t along its own direction. Its
    // height is replaced just below anyway.
    irr::core::vector3df point = eye + d * t;
    if (m_waterPatch)
        m_waterPatch->GetYPosition(point);
    else
        point.Y = 0.f;
    return point;
}

void CLevel::RestrainPosition(irr::core::vector3df& position, float bottomMargin, float topMargin)
{
    irr::core::vector3df surface = position;
    if (m_waterPatch)
        m_waterPatch->GetYPosition(surface);
    else
        surface.Y = 0.f;
    // The surface is taken straight above or below the position, from the water patch if there is
    // one, otherwise from the plane y = 0.
    const float top = surface.Y - topMargin;
    // The top limit is checked first, so it wins when the limits cross. With surface 0 and
    // topMargin 5, a Y of -3 becomes -5, and the bottom is then never looked at.
    if (position.Y >= top)
    {
        position.Y = top;
        return;
    }
    // The bottom comes from the downward probe of GetCollisionWithBottom.
    const float low = GetCollisionWithBottom(position).Y - bottomMargin;
    if (position.Y <= low)
        position.Y = low;
}
