/*
 * Builds a camera node from a camera record. It takes the record's identifier, sets the up vector
 * from the root record's up axis, and sets either an orthographic magnification or a perspective
 * field of view. Targets are held by reference count unless that would form a cycle. setTargetNode
 * uses keepsAlive to detect a cycle and isAncestor to decide whether an unreferenced ancestor may
 * still be followed. currentTarget hides an unreferenced target once it is no longer an ancestor.
 * On each registration while visible, OnRegisterSceneNode aims the camera before the engine camera
 * registers.
 */
#include "collada/CCameraSceneNode.h"

#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"

#include "OsServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace irr
{
namespace collada
{

CCameraSceneNode::CCameraSceneNode(const CColladaDatabase& database, SCamera& camera)
    : scene::CCameraSceneNode(-1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100)), IObject(database),
      m_camera(camera), m_targetNode(nullptr), m_targetHeld(false)
{
    const CResFile* file = m_database.getResFile();
    const c8* id = file ? file->getFile().get(camera.Id) : nullptr;
    IObject::m_id = id ? id : "";

    SCollada* records = m_database.getRoot();
    // Up axes 0, 1 and 2 select X, Y and Z; any other value keeps the engine camera's default up
    // vector.
    if (records && records->UpAxis <= 2)
    {
        core::vector3df up(0, 0, 0);
        (records->UpAxis == 0 ? up.X : records->UpAxis == 1 ? up.Y : up.Z) = 1.f;
        setUpVector(up);
    }
    // Without an aspect ratio the camera keeps the engine's field of view and magnification.
    if (camera.AspectRatio == 0.f)
        return;
    if (camera.IsOrthographic)
    {
        m_isOrthogonal = true;
        setAspectRatio(camera.AspectRatio);
        // The magnification is XFov divided by the aspect ratio: XFov 20 with aspect 2 gives 10.
        setMAG(camera.XFov / camera.AspectRatio);
        return;
    }
    // The horizontal field of view is converted from degrees to radians and turned into the
    // vertical one with 2·atan(tan(h/2)/aspect). XFov 90 with aspect 1 gives half = 1 and a field
    // of view of 2·atan(1) = π/2.
    const double half = std::tan(double(camera.XFov) * 0.017453292 * 0.5);
    setFOV(f32(2.0 * std::atan(half / double(camera.AspectRatio))));
}

CCameraSceneNode::~CCameraSceneNode()
{
    // Only a target the camera grabbed is dropped; an unheld ancestor target was never grabbed.
    if (m_targetNode && m_targetHeld)
        m_targetNode->drop();
}

namespace
{
//! Whether `from` keeps `to` alive through the references it holds: its children and, for the
//! cameras among them, their targets. Each node is visited once, so forged loops end.
bool keepsAlive(scene::ISceneNode* from, const scene::ISceneNode* to, std::vector<scene::ISceneNode*>& seen)
{
    if (from == to)
        return true;
    // seen is searched linearly, so a long chain costs time quadratic in the number of nodes
    // visited.
    if (std::find(seen.begin(), seen.end(), from) != seen.end())
        return false;
    seen.push_back(from);
    for (scene::ISceneNode* child : from->getChildren())
        if (keepsAlive(child, to, seen))
            return true;
    // A camera holds its target, so the walk follows that reference as if it were another child.
    auto* camera = dynamic_cast<CCameraSceneNode*>(from);
    scene::ISceneNode* target = camera ? camera->getTargetNode() : nullptr;
    return target && keepsAlive(target, to, seen);
}

bool isAncestor(const scene::ISceneNode* node, const scene::ISceneNode* of)
{
    // The walk starts at the parent of of, so a node is never its own ancestor.
    for (const scene::ISceneNode* up = of->getParent(); up; up = up->getParent())
        if (up == node)
            return true;
    return false;
}
} // namespace

void CCameraSceneNode::setTargetNode(scene::ISceneNode* node)
{
    bool held = node != nullptr;
    if (node)
    {
        std::vector<scene::ISceneNode*> seen;
        if (keepsAlive(node, this, seen))
        {
            // A target that would keep this camera alive is never grabbed. If it is an ancestor it
            // is followed without a reference; otherwise it is refused. The camera itself is
            // refused this way: keepsAlive succeeds at once, but isAncestor is false.
            held = false;
            if (!isAncestor(node, this))
            {
                os::Printer::log("Camera target would hold the camera itself; ignored", node->getName(), ELL_WARNING);
                node = nullptr;
            }
        }
    }
    // The new target is grabbed before the old one is dropped, so setting the same held node again
    // never lets its count reach zero in between.
    if (node && held)
        node->grab();
    if (m_targetNode && m_targetHeld)
        m_targetNode->drop();
    m_targetNode = node;
    m_targetHeld = held;
}

scene::ISceneNode* CCameraSceneNode::currentTarget() const
{
    // A held target is always returned; an unheld one only while it is still an ancestor of the
    // camera.
    return m_targetHeld || (m_targetNode && isAncestor(m_targetNode, this)) ? m_targetNode : nullptr;
}

void CCameraSceneNode::OnRegisterSceneNode()
{
    if (isVisible())
    {
        if (scene::ISceneNode* target = currentTarget())
        {
            setTarget(target->getAbsolutePosition());
            // Updating the camera's absolute position first means the direction below is measured
            // from this frame's position.
            updateAbsolutePosition(false);
            core::vector3df direction = getTarget() - getAbsolutePosition();
            // A vector that is already unit length is not normalised again.
            if (direction.getLength() != 1.f)
                direction.normalize();
            // The direction's components are taken as Euler angles.
            setRotation(core::quaternion(direction.X, direction.Y, direction.Z));
        }
        else
        {
            // A point 100 units along the camera's local -Z is moved into world space and becomes
            // the look-at point.
            core::vector3df ahead(0, 0, -100);
            getAbsoluteTransformation().transformVect(ahead);
            setTarget(ahead);
        }
    }
    scene::CCameraSceneNode::OnRegisterSceneNode();
}

} // namespace collada
} // namespace irr
