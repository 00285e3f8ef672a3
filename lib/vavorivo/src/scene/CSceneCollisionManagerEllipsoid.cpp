// Ellipsoid collision and sliding: the ellipsoid is scaled into a unit sphere, swept along its
// motion against the selector's triangles, and slid along what it hits, then moved by gravity.
#include "ITriangleSelector.h"
#include "scene/CSceneCollisionManager.h"

#include <cfloat>
#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
// collideWithWorld returns its position unchanged once recursionDepth exceeds this value, so one
// call from depth 0 runs at most six sweep-and-slide levels (depths 0 to 5). Any motion still left
// after that is dropped.
const s32 MAX_RECURSION_DEPTH = 5;

//! The smaller root of a·r² + b·r + c = 0 inside (0, limit), else the greater one inside it.
bool getLowestRoot(f32 a, f32 b, f32 c, f32 limit, f32& root)
{
    // A negative discriminant means there is no real root, and a zero leading coefficient is
    // refused rather than solved as a linear equation. Example: a=1, b=-3, c=2 gives det=1 and
    // roots 1 and 2. With limit 1.5 the root is 1; with limit 1 neither root lies strictly inside,
    // so the result is false.
    const f32 det = b * b - 4.f * a * c;
    if (det < 0.f || a == 0.f)
        return false;
    const f32 sqrtD = std::sqrt(det);
    f32 r1 = (-b - sqrtD) / (2.f * a);
    f32 r2 = (sqrtD - b) / (2.f * a);
    // When a is negative, the minus-root is the larger of the two, so the pair is ordered before
    // testing. The edge test below always passes a non-positive a.
    if (r1 > r2)
    {
        const f32 tmp = r2;
        r2 = r1;
        r1 = tmp;
    }
    // Both bounds are strict, so a root at exactly 0 or at the limit is refused. Callers pass
    // their current earliest time as the limit, so only a strictly earlier contact replaces it.
    if (r1 > 0.f && r1 < limit)
    {
        root = r1;
        return true;
    }
    if (r2 > 0.f && r2 < limit)
    {
        root = r2;
        return true;
    }
    return false;
}

bool signBit(f32 f)
{
    return std::signbit(f);
}

//! Whether p, taken to lie in the triangle's plane, is inside it (barycentric sign test; -0 counts
//! as negative).
bool isPointInsideSweptFace(const core::vector3df& p, const core::triangle3df& t)
{
    // x and y are the barycentric weights of B and C, scaled by acbb. The point is inside when
    // both are non-negative and their sum is below acbb. Example: A=(0,0,0), B=(1,0,0), C=(0,1,0)
    // and p=(0.25,0.25,0) give acbb=1, x=y=0.25, z=-0.5, so p is inside. p=(1,1,0) gives x=y=1 and
    // z=1, so p is outside.
    const core::vector3df e10 = t.pointB - t.pointA;
    const core::vector3df e20 = t.pointC - t.pointA;
    const f32 a = e10.dotProduct(e10);
    const f32 b = e10.dotProduct(e20);
    const f32 c = e20.dotProduct(e20);
    const f32 acbb = (a * c) - (b * b);
    const core::vector3df vp = p - t.pointA;
    const f32 d = vp.dotProduct(e10);
    const f32 e = vp.dotProduct(e20);
    const f32 x = (d * c) - (e * b);
    const f32 y = (e * a) - (d * b);
    const f32 z = x + y - acbb;
    return signBit(z) && !signBit(x) && !signBit(y);
}

bool isZeroMotion(const core::vector3df& v)
{
    return core::iszero(v.X) && core::iszero(v.Y) && core::iszero(v.Z);
}
} // namespace

void CSceneCollisionManager::testTriangleIntersection(SCollisionData& colData, const core::triangle3df& triangle)
{
    // Everything here is in the ellipsoid's scaled space, where the ellipsoid is a unit sphere, so
    // distances are compared with 1, its radius.
    const core::vector3df normal = facingNormal(triangle);
    // Only triangles that face against the motion.
    if (normal.dotProduct(colData.normalizedVelocity) > 0.f)
        return;

    const core::vector3df& base = colData.basePoint;
    const core::vector3df& velocity = colData.velocity;
    // The signed distance from the sphere centre to the triangle's plane, measured along normal.
    const f32 signedDistToPlane = normal.dotProduct(base) - normal.dotProduct(triangle.pointA);
    const f32 normalDotVelocity = normal.dotProduct(velocity);

    bool embeddedInPlane = false;
    f32 t0, t1;
    // When the velocity is nearly parallel to the plane, no crossing time can be found. Contact
    // then depends only on whether the centre lies within one radius of the plane.
    if (std::fabs(normalDotVelocity) <= core::ROUNDING_ERROR_32)
    {
        // Moving parallel to the plane: either always touching it or never.
        if (std::fabs(signedDistToPlane) >= 1.0f)
            return;
        // Embedded: the face test is skipped, and only corners and edges can give a contact, over
        // the whole motion.
        embeddedInPlane = true;
        t0 = 0.0f;
        t1 = 1.0f;
    }
    else
    {
        // At time t the distance is signedDistToPlane + normalDotVelocity*t, so t0 is when it
        // reaches -1 and t1 when it reaches +1. Example: distance 3 and normalDotVelocity -4 give
        // t0=1 and t1=0.5; after the swap they are 0.5 and 1, so the sphere's front touches
        // halfway through the move.
        t0 = (-1.f - signedDistToPlane) / normalDotVelocity;
        t1 = (1.f - signedDistToPlane) / normalDotVelocity;
        if (t0 > t1)
        {
            const f32 tmp = t1;
            t1 = t0;
            t0 = tmp;
        }
        // The sphere is within one radius of the plane only outside the [0,1] span of this motion,
        // so this triangle cannot be hit.
        if (t0 > 1.0f || t1 < 0.0f)
            return;
        t0 = core::clamp(t0, 0.f, 1.f);
        t1 = core::clamp(t1, 0.f, 1.f);
    }

    core::vector3df collisionPoint;
    bool foundCollision = false;
    f32 t = 1.0f;

    if (!embeddedInPlane)
    {
        // At t0 the centre has moved by velocity*t0. The point of the sphere lying on the plane is
        // one radius against the normal from that centre.
        const core::vector3df planeIntersectionPoint = (base - normal) + (velocity * t0);
        if (isPointInsideSweptFace(planeIntersectionPoint, triangle))
        {
            foundCollision = true;
            t = t0;
            collisionPoint = planeIntersectionPoint;
        }
    }

    // When the face is not hit, or the sphere moves parallel within the plane, it can still strike
    // a corner or an edge first. t starts at 1, so only contacts within this move count.
    if (!foundCollision)
    {
        const f32 velocitySqaredLength = velocity.getLengthSQ();
        f32 newT;

        // The corners: where the sphere's surface first touches each.
        const core::vector3df* corners[3] = {&triangle.pointA, &triangle.pointB, &triangle.pointC};
        for (const core::vector3df* corner : corners)
        {
            if (foundCollision)
                break;
            // Solves |base + velocity*t - corner|² = 1 for t. The current t is passed as the
            // limit, so each corner can only move the time earlier.
            const f32 b = 2.0f * (velocity.dotProduct(base - *corner));
            const f32 c = corner->getDistanceFromSQ(base) - 1.f;
            if (getLowestRoot(velocitySqaredLength, b, c, t, newT))
            {
                t = newT;
                foundCollision = true;
                collisionPoint = *corner;
            }
        }

        // The edges, each against the nearest time found so far.
        const core::vector3df* edges[3][2] = {{&triangle.pointA, &triangle.pointB},
                                              {&triangle.pointB, &triangle.pointC},
                                              {&triangle.pointC, &triangle.pointA}};
        for (const auto& edgeEnds : edges)
        {
            const core::vector3df& start = *edgeEnds[0];
            const core::vector3df edge = *edgeEnds[1] - start;
            const core::vector3df baseToVertex = start - base;
            const f32 edgeSqaredLength = edge.getLengthSQ();
            const f32 edgeDotVelocity = edge.dotProduct(velocity);
            const f32 edgeDotBaseToVertex = edge.dotProduct(baseToVertex);

            // These are the coefficients for the time when the centre is one radius from the
            // infinite line through the edge. By Cauchy–Schwarz, a is never positive. It is zero
            // when the velocity runs along the edge, and getLowestRoot then refuses the equation.
            const f32 a = (edgeSqaredLength * -velocitySqaredLength) + (edgeDotVelocity * edgeDotVelocity);
            const f32 b = (edgeSqaredLength * (2.f * velocity.dotProduct(baseToVertex))) -
                          (2.0f * edgeDotVelocity * edgeDotBaseToVertex);
            const f32 c =
                (edgeSqaredLength * (1.f - baseToVertex.getLengthSQ())) + (edgeDotBaseToVertex * edgeDotBaseToVertex);
            if (getLowestRoot(a, b, c, t, newT))
            {
                // f is the position of the nearest point at newT, as a fraction of the edge
                // measured from start. Outside 0..1 the contact would lie on the line beyond the
                // edge's ends.
                const f32 f = (edgeDotVelocity * newT - edgeDotBaseToVertex) / edgeSqaredLength;
                if (f >= 0.0f && f <= 1.0f)
                {
                    t = newT;
                    foundCollision = true;
                    collisionPoint = start + (edge * f);
                }
            }
        }
    }

    if (!foundCollision)
        return;
    // The contact time multiplied by the motion's length gives the distance travelled in scaled
    // space. That distance is what gets compared across triangles.
    const f32 distToCollision = t * velocity.getLength();
    // Only the nearest contact over all triangles of one level is kept. triangleHits counts each
    // time a nearer contact is recorded, and it is not reset between levels.
    if (!colData.foundCollision || distToCollision < colData.nearestDistance)
    {
        colData.nearestDistance = distToCollision;
        colData.intersectionPoint = collisionPoint;
        colData.foundCollision = true;
        colData.intersectionTriangle = triangle;
        ++colData.triangleHits;
    }
}

core::vector3df CSceneCollisionManager::getCollisionResultPosition(ITriangleSelector* selector,
                                                                   const core::vector3df& position,
                                                                   const core::vector3df& radius,
                                                                   const core::vector3df& velocity,
                                                                   core::triangle3df& triout, bool& outFalling,
                                                                   f32 slidingSpeed, const core::vector3df& gravity)
{
    // A null selector or a zero radius on any axis returns the start position unchanged and leaves
    // triout and outFalling untouched. A zero axis would also divide by zero below.
    if (!selector || radius.X == 0.0f || radius.Y == 0.0f || radius.Z == 0.0f)
        return position;

    SCollisionData colData;
    colData.R3Position = position;
    colData.R3Velocity = velocity;
    colData.eRadius = radius;
    colData.nearestDistance = FLT_MAX;
    colData.selector = selector;
    colData.slidingSpeed = slidingSpeed;
    colData.triangleHits = 0;

    // Dividing componentwise by radius turns the ellipsoid into a unit sphere. For example, radius
    // (1,2,1) maps position (4,6,0) to (4,3,0). The result stays in scaled space until the final
    // multiply.
    core::vector3df finalPos = collideWithWorld(0, colData, position / radius, velocity / radius);

    outFalling = false;
    if (!isZeroMotion(gravity))
    {
        // The world-space position and motion must be refreshed before the second pass, because
        // collideWithWorld builds its triangle query box from them.
        colData.R3Position = finalPos * radius;
        colData.R3Velocity = gravity;
        colData.triangleHits = 0;
        finalPos = collideWithWorld(0, colData, finalPos, gravity / radius);
        // Falling means the gravity pass recorded no contact. With zero gravity the flag stays
        // false.
        outFalling = (colData.triangleHits == 0);
    }

    // triout is written only when the pass run last recorded a hit, scaled back to world space by
    // the radius. Otherwise the caller's triangle is left as it was.
    if (colData.triangleHits)
    {
        triout = colData.intersectionTriangle;
        triout.pointA *= radius;
        triout.pointB *= radius;
        triout.pointC *= radius;
    }
    return finalPos * radius;
}

core::vector3df CSceneCollisionManager::collideWithWorld(s32 recursionDepth, SCollisionData& colData,
                                                         core::vector3df pos, core::vector3df vel)
{
    // slidingSpeed serves as the margin, in scaled units, kept between the sphere and what it
    // touches. It is also the shortest remaining motion that is still followed.
    const f32 veryCloseDistance = colData.slidingSpeed;
    if (recursionDepth > MAX_RECURSION_DEPTH)
        return pos;

    // The per-level sweep state is reset here. testTriangleIntersection then reads and updates it
    // for each triangle.
    colData.velocity = vel;
    colData.normalizedVelocity = vel;
    colData.normalizedVelocity.normalize();
    colData.basePoint = pos;
    colData.foundCollision = false;
    colData.nearestDistance = FLT_MAX;

    // The world-space box of the whole motion, the same on every level.
    core::aabbox3df box(colData.R3Position);
    // R3Position and R3Velocity do not change during recursion, so every level queries the same
    // world-space box: the span of the whole motion, grown by the radius on every side.
    box.addInternalPoint(colData.R3Position + colData.R3Velocity);
    box.MinEdge -= colData.eRadius;
    box.MaxEdge += colData.eRadius;

    // m_triangles is reused between calls and grown to the selector's full count, so getTriangles
    // can write up to total entries. getTriangles reports in triangleCnt how many it wrote.
    const s32 total = colData.selector->getTriangleCount();
    if (total > 0)
        m_triangles.set_used(static_cast<u32>(total));

    core::matrix4 scaleMatrix;
    // The selector applies this matrix, so the triangles arrive in the same scaled space as pos
    // and vel.
    scaleMatrix.setScale(core::vector3df(1.0f / colData.eRadius.X, 1.0f / colData.eRadius.Y, 1.0f / colData.eRadius.Z));
    s32 triangleCnt = 0;
    colData.selector->getTriangles(m_triangles.pointer(), total, triangleCnt, box, &scaleMatrix);
    for (s32 i = 0; i < triangleCnt; ++i)
        testTriangleIntersection(colData, m_triangles[i]);

    if (!colData.foundCollision)
        return pos + vel;

    const core::vector3df destinationPoint = pos + vel;
    core::vector3df newBasePoint = pos;
    // Below the margin the sphere is not moved forward at all; it only slides from where it is.
    if (colData.nearestDistance >= veryCloseDistance)
    {
        // Stop just short of the contact, and move the contact back by the same margin.
        core::vector3df v = colData.normalizedVelocity * (colData.nearestDistance - veryCloseDistance);
        // Example: a nearestDistance of 1.0 and a margin of 0.1 advance the centre 0.9 along the
        // motion. The contact point is then shifted 0.1 back along that direction.
        newBasePoint = colData.basePoint + v;
        v.normalize();
        colData.intersectionPoint -= (v * veryCloseDistance);
    }

    // Slide along the plane through the contact that faces the sphere's centre.
    const core::vector3df slidePlaneOrigin = colData.intersectionPoint;
    // The slide plane's normal points from the contact to the new centre, making it the sphere's
    // tangent plane at the contact.
    core::vector3df slidePlaneNormal = newBasePoint - colData.intersectionPoint;
    slidePlaneNormal.normalize();
    // Projects the intended destination onto the slide plane, removing the part of the motion that
    // goes into the obstacle.
    const core::vector3df newDestinationPoint =
        destinationPoint - (slidePlaneNormal * (slidePlaneNormal.dotProduct(destinationPoint) -
                                                slidePlaneNormal.dotProduct(slidePlaneOrigin)));
    const core::vector3df newVelocityVector = newDestinationPoint - colData.intersectionPoint;

    // The motion left after sliding is shorter than the margin, so recursion stops here.
    if (newVelocityVector.getLength() < veryCloseDistance)
        return newBasePoint;
    return collideWithWorld(recursionDepth + 1, colData, newBasePoint, newVelocityVector);
}
} // namespace scene
} // namespace irr
