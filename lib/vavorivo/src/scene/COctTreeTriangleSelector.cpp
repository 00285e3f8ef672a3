// The octree triangle selector.
#include "scene/COctTreeTriangleSelector.h"

#include "ISceneNode.h"
#include "Line3d.h"
#include "MemHint.h"
#include "OsServices.h"

#include <cstdio>

namespace irr
{
namespace scene
{
// Child{} nulls all eight slots, which the destructor, visit and constructOctTree rely on to tell
// empty octants. The unit cube is only a placeholder until constructOctTree sets the real bounds.
COctTreeTriangleSelector::SOctTreeNode::SOctTreeNode() : Child{}, Box(-1, -1, -1, 1, 1, 1) {}

COctTreeTriangleSelector::SOctTreeNode::~SOctTreeNode()
{
    // Deleting each child frees the whole subtree recursively. Empty slots are null, and deleting
    // null does nothing.
    for (SOctTreeNode* child : Child)
        delete child;
}

COctTreeTriangleSelector::COctTreeTriangleSelector(const IMesh* mesh, const ISceneNode* node, s32 minimalPolysPerNode)
    : CTriangleSelector(mesh, node), m_root(nullptr), m_nodeCount(0), m_minimalPolysPerNode(minimalPolysPerNode)
{
    // An empty mesh leaves m_root null, and both queries then report 0 triangles. constructOctTree
    // must not run here because it reads own[0].
    if (m_triangles.empty())
        return;
    const u32 start = os::Timer::getRealTime();
    m_root = new (MemHint(0)) SOctTreeNode();
    // The root gets a copy of all triangles, so m_triangles stays whole for the overloads
    // inherited from CTriangleSelector.
    m_root->Triangles = m_triangles;
    constructOctTree(m_root);
    const u32 end = os::Timer::getRealTime();

    c8 text[128];
    std::snprintf(text, sizeof(text), "Needed %ums to create OctTreeTriangleSelector.(%d nodes, %u polys)", end - start,
                  m_nodeCount, m_triangles.size());
    os::Printer::log(text, ELL_INFORMATION);
}

COctTreeTriangleSelector::~COctTreeTriangleSelector()
{
    delete m_root;
}

void COctTreeTriangleSelector::constructOctTree(SOctTreeNode* node)
{
    ++m_nodeCount;
    core::array<core::triangle3df>& own = node->Triangles;
    // The box is reset to a real point so it becomes the tight bounds of the triangles, not grown
    // from the placeholder cube. The list is never empty here: the constructor checks the root,
    // and empty children are deleted before recursion.
    node->Box.reset(own[0].pointA);
    for (u32 i = 0; i < own.size(); ++i)
    {
        node->Box.addInternalPoint(own[i].pointA);
        node->Box.addInternalPoint(own[i].pointB);
        node->Box.addInternalPoint(own[i].pointC);
    }
    const core::vector3df& mn = node->Box.MinEdge;
    const core::vector3df& mx = node->Box.MaxEdge;
    // empty means the box has collapsed to one point within 1e-6 on every axis. Such a cell, or
    // one with at most m_minimalPolysPerNode triangles, stays a leaf.
    const bool empty = mx.X <= mn.X + 1e-6f && mn.X - 1e-6f <= mx.X && mx.Y <= mn.Y + 1e-6f && mn.Y - 1e-6f <= mx.Y &&
                       mx.Z <= mn.Z + 1e-6f && mn.Z - 1e-6f <= mx.Z;
    if (empty || static_cast<s32>(own.size()) <= m_minimalPolysPerNode)
        return;

    const core::vector3df middle = (mn + mx) * 0.5f;
    // low works out to the minimum edge and high to the maximum. For a box from 0 to 4 on an axis:
    // middle is 2, low is 2 + (2 - 4) = 0, and high is 2 - (2 - 4) = 4.
    const core::vector3df low = middle + (middle - mx);
    const core::vector3df high = middle - (middle - mx);
    for (u32 k = 0; k < 8; ++k)
    {
        // Bit 4 picks X, bit 1 picks Y and bit 2 picks Z. For example, k = 5 is the octant that is
        // high in X and Y and low in Z.
        const core::vector3df corner((k & 4) ? high.X : low.X, (k & 1) ? high.Y : low.Y, (k & 2) ? high.Z : low.Z);
        core::aabbox3df box(middle);
        // The box spans from the centre to one corner, which is exactly one octant.
        box.addInternalPoint(corner);

        SOctTreeNode* child = new (MemHint(0)) SOctTreeNode();
        core::array<core::triangle3df> rest;
        for (u32 i = 0; i < own.size(); ++i)
        {
            const core::triangle3df& t = own[i];
            // A triangle moves down only when all three corners lie in the octant. Triangles
            // crossing a middle plane stay in this node.
            if (box.isPointInside(t.pointA) && box.isPointInside(t.pointB) && box.isPointInside(t.pointC))
                child->Triangles.push_back(t);
            else
                rest.push_back(t);
        }
        // After the swap, own holds only the triangles not yet taken. Later octants therefore test
        // fewer triangles, and a triangle that fits two octants goes to the first in k order.
        own.swap(rest);
        // Empty octants leave their slot null, which also keeps constructOctTree from ever
        // receiving an empty list.
        if (child->Triangles.empty())
        {
            delete child;
            continue;
        }
        node->Child[k] = child;
        constructOctTree(child);
    }
}

core::matrix4 COctTreeTriangleSelector::toLocal() const
{
    core::matrix4 inverse;
    // Without a scene node the identity is returned, so queries are taken as already being in mesh
    // space.
    if (m_sceneNode)
    {
        const core::matrix4& absolute = m_sceneNode->getAbsoluteTransformation();
        if (!absolute.getInverse(inverse))
            inverse = absolute;
    }
    return inverse;
}

core::matrix4 COctTreeTriangleSelector::toOutput(const core::matrix4* transform) const
{
    core::matrix4 m;
    if (transform)
        m = *transform;
    if (m_sceneNode)
        m *= m_sceneNode->getAbsoluteTransformation();
    return m;
}

//! One running query: where to write, what is written so far, and what the cells are tested with.
struct COctTreeTriangleSelector::SQuery
{
    core::triangle3df* Out;
    // getTriangles clamps this to at least 0.
    s32 Capacity;
    s32 Written;
    core::matrix4 Output;
    // Held in mesh space. For a line query it is the bounding box of the local segment.
    core::aabbox3df Box;
    //! Null for a box query.
    const core::line3df* Line;
};

namespace
{
//! Whether all three points lie strictly below the box's minimum, or strictly above its maximum, on
//! one axis.
bool besideBox(const core::triangle3df& t, const core::aabbox3df& box)
{
    // Packing the coordinates into arrays lets one loop test all three axes.
    const f32 a[3] = {t.pointA.X, t.pointA.Y, t.pointA.Z};
    const f32 b[3] = {t.pointB.X, t.pointB.Y, t.pointB.Z};
    const f32 c[3] = {t.pointC.X, t.pointC.Y, t.pointC.Z};
    const f32 lo[3] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z};
    const f32 hi[3] = {box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
    for (u32 i = 0; i < 3; ++i)
    {
        // The comparisons are strict, so a triangle touching a face of the box counts as not
        // beside it.
        if (a[i] < lo[i] && b[i] < lo[i] && c[i] < lo[i])
            return true;
        if (a[i] > hi[i] && b[i] > hi[i] && c[i] > hi[i])
            return true;
    }
    return false;
}
} // namespace

void COctTreeTriangleSelector::visit(const SOctTreeNode* node, SQuery& query) const
{
    // Skipping a cell also skips its subtree. This is sound because each child's box bounds a
    // subset of the parent's triangles and so lies inside the parent's box.
    if (!node->Box.intersectsWithBox(query.Box))
        return;
    if (query.Line && !node->Box.intersectsWithLine(*query.Line))
        return;

    s32 n = static_cast<s32>(node->Triangles.size());
    // n is capped by the room left. For example, with Capacity 10 and Written 8, a cell of 5
    // triangles gives n = 2, and only its first two triangles are considered.
    if (n > query.Capacity - query.Written)
        n = query.Capacity - query.Written;
    for (s32 i = 0; i < n; ++i)
    {
        const core::triangle3df& t = node->Triangles[static_cast<u32>(i)];
        // Skipped triangles still use up their place in n.
        if (query.Line && besideBox(t, query.Box))
            continue;
        // Written only advances for output triangles and never passes Capacity, because n was
        // capped.
        core::triangle3df& out = query.Out[query.Written++];
        query.Output.transformVect(out.pointA, t.pointA);
        query.Output.transformVect(out.pointB, t.pointB);
        query.Output.transformVect(out.pointC, t.pointC);
    }
    // Children are visited in k order after this cell's own triangles. Once the array is full, n
    // becomes 0 but the walk still continues.
    for (const SOctTreeNode* child : node->Child)
        if (child)
            visit(child, query);
}

void COctTreeTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::aabbox3df& box, const core::matrix4* transform) const
{
    // A negative arraySize is treated as 0. The world-space box is then taken into mesh space by
    // toLocal, and transformBoxEx widens it to enclose the transformed box.
    SQuery query{triangles, arraySize < 0 ? 0 : arraySize, 0, toOutput(transform), box, nullptr};
    toLocal().transformBoxEx(query.Box);
    if (m_root)
        visit(m_root, query);
    outTriangleCount = query.Written;
}

void COctTreeTriangleSelector::getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                                            const core::line3df& line, const core::matrix4* transform) const
{
    const core::matrix4 local = toLocal();
    core::line3df localLine;
    local.transformVect(localLine.start, line.start);
    local.transformVect(localLine.end, line.end);
    core::aabbox3df lineBox(localLine.start);
    // Only the endpoints are transformed. Their box gives visit its first cell test and the bound
    // that besideBox uses to drop triangles.
    lineBox.addInternalPoint(localLine.end);

    SQuery query{triangles, arraySize < 0 ? 0 : arraySize, 0, toOutput(transform), lineBox, &localLine};
    if (m_root)
        visit(m_root, query);
    outTriangleCount = query.Written;
}
} // namespace scene
} // namespace irr
