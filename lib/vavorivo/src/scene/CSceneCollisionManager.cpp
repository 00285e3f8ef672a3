// The collision and picking service: segment hits, screen rays and positions, and box picking. The
// ellipsoid sliding is in CSceneCollisionManagerEllipsoid.cpp.
#include "scene/CSceneCollisionManager.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNode.h"
#include "ITriangleSelector.h"
#include "IVideoDriver.h"
#include "SViewFrustum.h"

#include <cfloat>
#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
typedef core::vector3d<f64> vector3dd;

// Widening to double lets edgeSide and the hit point computation avoid float rounding in their
// cross and dot products.
vector3dd wide(const core::vector3df& v)
{
    return vector3dd(v.X, v.Y, v.Z);
}

//! On which side of the edge from u to v the line from start along dir passes: the sign of the
//! volume spanned by dir and the two corners seen from start. The corners are always taken in one
//! fixed order (the value negated when that order is the other one), so that two triangles sharing
//! an edge get exactly opposite values for it and a line through the edge is inside at least one.
f64 edgeSide(const vector3dd& start, const vector3dd& dir, const core::vector3df& u, const core::vector3df& v)
{
    // A lexicographic order on X, then Y, then Z. For example, u = (1,0,0) and v = (0,5,0) gives
    // swapped, so first is v.
    const bool swapped = v.X < u.X || (v.X == u.X && (v.Y < u.Y || (v.Y == u.Y && v.Z < u.Z)));
    const vector3dd first = wide(swapped ? v : u) - start;
    const vector3dd second = wide(swapped ? u : v) - start;
    // This is the triple product dir · (first × second); its sign tells which side of the edge the
    // line passes.
    const f64 side = dir.dotProduct(first.crossProduct(second));
    return swapped ? -side : side;
}

//! Whether the line from start along dir passes through the triangle, edges and corners included.
//! Tested on the line itself in double precision rather than on a rounded hit point.
bool lineCrossesTriangle(const vector3dd& start, const vector3dd& dir, const core::triangle3df& t)
{
    const f64 ab = edgeSide(start, dir, t.pointA, t.pointB);
    const f64 bc = edgeSide(start, dir, t.pointB, t.pointC);
    const f64 ca = edgeSide(start, dir, t.pointC, t.pointA);
    // Accepting both all-nonnegative and all-nonpositive makes the test independent of the
    // triangle's winding. A zero value means the line goes through that edge.
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

//! Whether all three values lie strictly below lo or all strictly above hi.
bool allOutside(f32 a, f32 b, f32 c, f32 lo, f32 hi)
{
    // The comparisons are strict, so a value equal to lo or hi does not count as outside.
    return (a < lo && b < lo && c < lo) || (a > hi && b > hi && c > hi);
}

// The first value is returned when there is no manager, driver or camera. The second is returned
// for a point behind the camera.
const core::position2di NO_SCREEN_POSITION(-1000, -1000);
const core::position2di BEHIND_CAMERA(-10000, -10000);
} // namespace

CSceneCollisionManager::CSceneCollisionManager(ISceneManager* smanager, video::IVideoDriver* driver)
    : m_sceneManager(smanager), m_driver(driver)
{
    // The driver may be null. This grab pairs with the drop in the destructor.
    if (m_driver)
        m_driver->grab();
}

CSceneCollisionManager::~CSceneCollisionManager()
{
    if (m_driver)
        m_driver->drop();
}

core::vector3df CSceneCollisionManager::facingNormal(const core::triangle3df& triangle)
{
    core::vector3df n = (triangle.pointC - triangle.pointA).crossProduct(triangle.pointB - triangle.pointA);
    return n.normalize();
}

bool CSceneCollisionManager::getCollisionPoint(const core::line3df& ray, ITriangleSelector* selector,
                                               core::vector3df& outCollisionPoint, core::triangle3df& outTriangle)
{
    if (!selector)
        return false;

    // The array is resized only for a positive total. With a total of 0, the selector is given no
    // room.
    const s32 total = selector->getTriangleCount();
    if (total > 0)
        m_triangles.set_used(static_cast<u32>(total));
    s32 count = 0;
    selector->getTriangles(m_triangles.pointer(), total, count, ray, nullptr);

    core::vector3df dir = ray.getVector();
    dir.normalize();
    const vector3dd start = wide(ray.start);
    const vector3dd segment = wide(ray.end) - start;
    // Used to reject hit points lying farther than the segment's length from either end.
    const f32 lineLengthSQ = ray.getLengthSQ();
    core::aabbox3df rayBox(ray.start);
    rayBox.addInternalPoint(ray.end);
    const core::vector3df& lo = rayBox.MinEdge;
    const core::vector3df& hi = rayBox.MaxEdge;

    f32 nearest = FLT_MAX;
    bool found = false;
    for (s32 i = 0; i < count; ++i)
    {
        const core::triangle3df& t = m_triangles[i];
        // Cheap rejection: a triangle wholly on one side of the segment's bounding box on any axis
        // cannot meet the segment.
        if (allOutside(t.pointA.X, t.pointB.X, t.pointC.X, lo.X, hi.X) ||
            allOutside(t.pointA.Y, t.pointB.Y, t.pointC.Y, lo.Y, hi.Y) ||
            allOutside(t.pointA.Z, t.pointB.Z, t.pointC.Z, lo.Z, hi.Z))
            continue;
        if (ray.start.getDistanceFromSQ(t.pointA) >= nearest && ray.start.getDistanceFromSQ(t.pointB) >= nearest &&
            ray.start.getDistanceFromSQ(t.pointC) >= nearest)
            continue;

        const core::vector3df n = facingNormal(t);
        const f32 t2 = n.dotProduct(dir);
        // Both vectors are normalised, so t2 is a cosine. Nearly parallel or zero-area triangles
        // are skipped, which also keeps the division below from being by zero.
        if (std::fabs(t2) <= core::ROUNDING_ERROR_32)
            continue;
        // This tests the infinite line through the segment; the distance checks below restrict the
        // result to the segment.
        if (!lineCrossesTriangle(start, segment, t))
            continue;
        const vector3dd normal = (wide(t.pointB) - wide(t.pointA)).crossProduct(wide(t.pointC) - wide(t.pointA));
        // along is the fraction of the segment at which the triangle's plane is reached. For
        // example, from (0,0,0) to (0,0,10) against the plane z = 4, along is 0.4 and the hit is
        // (0,0,4).
        const f64 along = normal.dotProduct(wide(t.pointA) - start) / normal.dotProduct(segment);
        const vector3dd wideHit = start + segment * along;
        const core::vector3df p(static_cast<f32>(wideHit.X), static_cast<f32>(wideHit.Y), static_cast<f32>(wideHit.Z));

        const f32 toStart = p.getDistanceFromSQ(ray.start);
        const f32 toEnd = p.getDistanceFromSQ(ray.end);
        // Both distances must be under the segment length, so a hit exactly at either end is
        // excluded. The strict comparison with nearest keeps the first of equally near hits.
        if (toStart < lineLengthSQ && toEnd < lineLengthSQ && toStart < nearest)
        {
            nearest = toStart;
            outTriangle = t;
            outCollisionPoint = p;
            found = true;
        }
    }
    return found;
}

core::line3df CSceneCollisionManager::getRayFromScreenCoordinates(core::position2di pos, ICameraSceneNode* camera)
{
    core::line3df ln(0, 0, 0, 0, 0, 0);
    if (!m_sceneManager || !m_driver)
        return ln;
    // pos is a copy. The driver converts it in place to its internal orientation before it is
    // divided by the viewport size.
    m_driver->Orientation3D_ScreenPos2Internal(pos.X, pos.Y);
    if (!camera)
        camera = m_sceneManager->getActiveCamera();
    if (!camera)
        return ln;

    const core::rect<s32>& viewPort = m_driver->getViewPort();
    const s32 w = viewPort.LowerRightCorner.X - viewPort.UpperLeftCorner.X;
    const s32 h = viewPort.LowerRightCorner.Y - viewPort.UpperLeftCorner.Y;
    // An empty viewport has no screen position to shoot a ray through.
    if (w <= 0 || h <= 0)
        return ln;

    const SViewFrustum* f = camera->getViewFrustum();
    const core::vector3df farLeftUp = f->getFarLeftUp();
    const core::vector3df leftToRight = f->getFarRightUp() - farLeftUp;
    const core::vector3df upToDown = f->getFarLeftDown() - farLeftUp;
    const f32 dx = pos.X / static_cast<f32>(w);
    // These are fractions across the viewport, taken without subtracting UpperLeftCorner. For
    // example, (400,300) in an 800×600 viewport gives 0.5 and 0.5, which is the centre of the far
    // plane.
    const f32 dy = pos.Y / static_cast<f32>(h);

    if (camera->isOrthogonal())
        ln.start = f->CameraPosition + leftToRight * (dx - 0.5f) + upToDown * (dy - 0.5f);
    else
        ln.start = f->CameraPosition;
    // The end always lies on the far plane, at the same fractions across it.
    ln.end = farLeftUp + leftToRight * dx + upToDown * dy;
    return ln;
}

core::position2di CSceneCollisionManager::getScreenCoordinatesFrom3DPosition(core::vector3df pos,
                                                                             ICameraSceneNode* camera)
{
    if (!m_sceneManager || !m_driver)
        return NO_SCREEN_POSITION;
    if (!camera)
        camera = m_sceneManager->getActiveCamera();
    if (!camera)
        return NO_SCREEN_POSITION;

    const core::rect<s32>& viewPort = m_driver->getViewPort();
    // Integer division; an odd width loses half a pixel.
    const s32 halfW = (viewPort.LowerRightCorner.X - viewPort.UpperLeftCorner.X) / 2;
    const s32 halfH = (viewPort.LowerRightCorner.Y - viewPort.UpperLeftCorner.Y) / 2;

    core::matrix4 trans = camera->getProjectionMatrix();
    // Projection times view, so the view matrix is applied first.
    trans *= camera->getViewMatrix();
    f32 transformed[4];
    trans.transformVect(transformed, pos);
    // A negative w means the point is behind the camera.
    if (transformed[3] < 0)
        return BEHIND_CAMERA;

    // A w of exactly 0 skips the perspective divide instead of dividing by zero.
    const f32 zDiv = transformed[3] == 0.0f ? 1.0f : 1.0f / transformed[3];
    // Normalised x from -1 to 1 maps to 0 through 2·halfW. For example, halfW 400 and x 0.5 gives
    // 400 + floor(200.5) = 600.
    s32 x = halfW + static_cast<s32>(std::floor(0.5f + (transformed[0] * halfW) * zDiv));
    // y is subtracted because screen y grows downward.
    s32 y = halfH - static_cast<s32>(std::floor(0.5f + halfH * (zDiv * transformed[1])));
    m_driver->Orientation3D_Internal2ScreenPos(x, y);
    return core::position2di(x, y);
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromScreenCoordinatesBB(core::position2di pos, s32 idBitMask,
                                                                        bool noDebugObjects)
{
    const core::line3df ln = getRayFromScreenCoordinates(pos, nullptr);
    // A zero-length ray comes back when there is no manager, driver or camera, or when the
    // viewport is empty, so nothing can be picked.
    if (ln.start.equals(ln.end))
        return nullptr;
    return getSceneNodeFromRayBB(ln, idBitMask, noDebugObjects, nullptr);
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromRayBB(core::line3df ray, s32 idBitMask, bool noDebugObjects,
                                                          ISceneNode* start)
{
    // The search defaults to the whole scene from the root node.
    if (!start && m_sceneManager)
        start = m_sceneManager->getRootSceneNode();
    ISceneNode* best = nullptr;
    // Starting at FLT_MAX lets the first box hit always win.
    f32 bestDistance = FLT_MAX;
    if (start)
        getPickedNodeBB(start, ray, idBitMask, noDebugObjects, bestDistance, best);
    return best;
}

ISceneNode* CSceneCollisionManager::getSceneNodeFromCameraBB(ICameraSceneNode* camera, s32 idBitMask,
                                                             bool noDebugObjects)
{
    if (!camera)
        return nullptr;
    const core::vector3df start = camera->getAbsolutePosition();
    core::vector3df dir = camera->getTarget() - start;
    dir.normalize();
    // The ray runs from the camera toward its target, with length equal to the far value.
    const core::vector3df end = start + dir * camera->getFarValue();
    return getSceneNodeFromRayBB(core::line3df(start, end), idBitMask, noDebugObjects, nullptr);
}

void CSceneCollisionManager::getPickedNodeBB(ISceneNode* root, const core::line3df& ray, s32 bits, bool noDebugObjects,
                                             f32& outBestDistance, ISceneNode*& outBestNode)
{
    const ISceneNodeList& children = root->getChildren();
    for (ISceneNodeList::ConstIterator it = children.begin(); it != children.end(); ++it)
    {
        ISceneNode* current = *it;
        // continue also skips the recursion below, so an invisible node hides its whole subtree.
        if (!current->isVisible())
            continue;

        // A mask of 0 accepts every ID; otherwise the node needs at least one shared bit.
        if ((!noDebugObjects || !current->isDebugObject()) && (bits == 0 || (bits & current->getID()) != 0))
        {
            core::matrix4 mat;
            const core::matrix4& absolute = current->getAbsoluteTransformation();
            // An identity transformation is used as is, with no inversion needed.
            if (absolute.getDefinitelyIdentityMatrix())
                mat = absolute;
            else if (!absolute.getInverse(mat))
                continue; // A collapsed node (zero scale) and its subtree cannot be hit.

            core::line3df local = ray;
            mat.transformVect(local.start);
            // The ray is taken into the node's local space, where its bounding box is expressed.
            mat.transformVect(local.end);
            const core::aabbox3df& box = current->getBoundingBox();
            if (box.intersectsWithLine(local))
            {
                core::vector3df edges[8];
                box.getEdges(edges);
                f32 distance = 0.0f;
                for (const core::vector3df& e : edges)
                {
                    const f32 d = e.getDistanceFromSQ(local.start);
                    if (d > distance)
                        distance = d;
                }
                // The score is the squared distance from the local ray start to the farthest box
                // corner. The smallest score wins, and ties keep the node found first.
                if (distance < outBestDistance)
                {
                    outBestNode = current;
                    outBestDistance = distance;
                }
            }
        }
        // Children are searched even when their parent fails the mask or is missed, so a child can
        // be picked under a parent that is not.
        getPickedNodeBB(current, ray, bits, noDebugObjects, outBestDistance, outBestNode);
    }
}
} // namespace scene
} // namespace irr
