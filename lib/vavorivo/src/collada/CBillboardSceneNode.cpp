/*
 * Rebuilds a scene node's absolute transformation from the active camera on every update, so the
 * node turns to face it. updateAbsolutePosition splits the parent's absolute transformation into a
 * rotation and a position. It asks facing for a turning rotation and composes the result as parent
 * position, then facing, then parent rotation, then the node's own relative transformation. facing
 * reads the axis, up vector, direction source and mode from the node's billboard record. Mode 2
 * turns only about the up axis; any other mode maps the whole rest frame onto a frame built from
 * the camera. Without a billboard record the node updates like any CSceneNode.
 */
#include "collada/CBillboardSceneNode.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CResFile.h"

#include <algorithm>
#include <cmath>

namespace irr
{
namespace collada
{

namespace
{
//! The unit vector along v; a zero vector stays zero.
core::vector3df unit(core::vector3df v)
{
    // v is a copy, so the caller's vector is unchanged; normalize works in place and returns a
    // reference to the copy.
    return v.normalize();
}

//! An identity matrix whose first three columns' upper parts are x, y and z.
core::matrix4 frame(const core::vector3df& x, const core::vector3df& y, const core::vector3df& z)
{
    // Each axis fills elements 4c to 4c+2, so x lands in elements 0 to 2, y in 4 to 6 and z in 8
    // to 10; the fourth row and column keep their identity values.
    core::matrix4 m;
    const core::vector3df* axes[3] = {&x, &y, &z};
    for (u32 c = 0; c < 3; ++c)
    {
        m[4 * c] = axes[c]->X;
        m[4 * c + 1] = axes[c]->Y;
        m[4 * c + 2] = axes[c]->Z;
    }
    // The elements were written directly, so the matrix must stop claiming to be the identity, or
    // later products could treat it as one and skip the arithmetic.
    m.setDefinitelyIdentityMatrix(false);
    return m;
}
} // namespace

CBillboardSceneNode::CBillboardSceneNode(const CColladaDatabase& database, SNode* node)
    : CSceneNode(database, node), m_billboard(nullptr)
{
    const CResFile* file = m_database.getResFile();
    if (node && file)
        m_billboard = file->getFile().get(node->Billboard);
}

core::matrix4 CBillboardSceneNode::facing(const core::matrix4& pr, const core::vector3df& pp,
                                          const scene::ICameraSceneNode& camera) const
{
    const core::matrix4& view = camera.getViewMatrix();
    // Elements 0, 4 and 8 are the view matrix's first row, 1, 5 and 9 its second and 2, 6 and 10
    // its third; these are the camera's right, up and forward axes in world space.
    const core::vector3df right(view[0], view[4], view[8]);
    const core::vector3df up(view[1], view[5], view[9]);
    const core::vector3df forward(view[2], view[6], view[10]);

    // The rest frame: the facing axis a and the up axis u as the parent turns them.
    core::vector3df a(m_billboard->Axis[0], m_billboard->Axis[1], m_billboard->Axis[2]);
    core::vector3df u(m_billboard->Up[0], m_billboard->Up[1], m_billboard->Up[2]);
    pr.rotateVect(a);
    pr.rotateVect(u);
    a = unit(a);
    u = unit(u);
    // Crossing u with a and then a with s builds an orthonormal frame (s, t, a) even when the
    // record's up vector is not perpendicular to its axis; t is u with its component along a
    // removed.
    const core::vector3df s = unit(u.crossProduct(a));
    const core::vector3df t = unit(a.crossProduct(s));

    // With direction source 2 every billboard uses the opposite of the camera's forward axis, so
    // all of them face the same way. Otherwise each node looks at the camera's position, so nodes
    // at different places turn by different amounts.
    const core::vector3df d = m_billboard->DirectionSource == 2 ? -forward : unit(camera.getAbsolutePosition() - pp);

    if (m_billboard->Mode == 2)
    {
        // Turn about u: from the rest facing axis to the direction, both projected across u.
        const core::vector3df p = unit(u.crossProduct(d).crossProduct(u));
        const core::vector3df g = unit(s.crossProduct(u));
        // Rounding may take the dot product of unit vectors just outside acos's domain.
        f32 theta = std::acos(std::clamp(g.dotProduct(p), -1.f, 1.f));
        // The sign of (g × p) · u tells on which side of g the projected direction lies, and so
        // which way to turn about u.
        if (g.crossProduct(p).dotProduct(u) >= 0.f)
            theta = -theta;
        const f32 sine = std::sin(theta / 2);
        // These are the components of the unit quaternion for a turn of theta about the unit axis
        // u, using half angles. With theta = 0 the sine is 0 and W is 1, so the diagonal below is
        // 1 and every other element is 0: no turn.
        const f32 X = u.X * sine, Y = u.Y * sine, Z = u.Z * sine, W = std::cos(theta / 2);
        core::matrix4 r;
        // The upper 3×3 block of the rotation matrix is written from the quaternion; the
        // translation row and column keep the identity values of the default matrix.
        r[0] = 1 - 2 * (Y * Y + Z * Z);
        r[1] = 2 * (X * Y - W * Z);
        r[2] = 2 * (X * Z + W * Y);
        r[4] = 2 * (X * Y + W * Z);
        r[5] = 1 - 2 * (X * X + Z * Z);
        r[6] = 2 * (Y * Z - W * X);
        r[8] = 2 * (X * Z - W * Y);
        r[9] = 2 * (Y * Z + W * X);
        r[10] = 1 - 2 * (X * X + Y * Y);
        r.setDefinitelyIdentityMatrix(false);
        return r;
    }

    core::matrix4 target;
    if (m_billboard->DirectionSource == 2)
        target = frame(right, up, d);
    else
    {
        // Crossing d with the camera's up axis gives a sideways axis, and -c is used as the first
        // column. Crossing c with d then gives an up axis perpendicular to d.
        const core::vector3df c = unit(d.crossProduct(up));
        target = frame(-c, unit(c.crossProduct(d)), d);
    }
    core::matrix4 rest = frame(s, t, a);
    // The inverse of the rest frame takes s, t and a to the coordinate axes, and target then takes
    // those axes to its own columns. The product therefore sends the rest facing axis a onto d.
    rest.makeInverse();
    return target * rest;
}

void CBillboardSceneNode::updateAbsolutePosition(bool recursive)
{
    if (!m_billboard)
    {
        CSceneNode::updateAbsolutePosition(recursive);
        return;
    }
    scene::ICameraSceneNode* camera = m_sceneManager ? m_sceneManager->getActiveCamera() : nullptr;
    if (camera)
    {
        // A node with no parent uses the default matrix, which is the identity here, so pp is the
        // origin.
        core::matrix4 pr = m_parent ? m_parent->getAbsoluteTransformation() : core::matrix4();
        const core::vector3df pp = pr.getTranslation();
        // Clearing the translation leaves pr a pure rotation and scale. The parent's position is
        // then applied once, last, by the translation matrix.
        pr.setTranslation(core::vector3df(0, 0, 0));
        core::matrix4 translation;
        translation.setTranslation(pp);
        // Both flags are raised before the transformation is replaced, so dependent state such as
        // the transformed bounding box is rebuilt from the new value.
        m_flags |= scene::ESNF_ABSOLUTE_CHANGED | scene::ESNF_TRANSFORMED_BOX_STALE;
        // Read right to left: the relative transformation is applied first, then the parent's
        // rotation, then the facing turn, then the parent's position. The facing therefore turns
        // the node about the parent's origin and never moves that origin.
        m_absoluteTransformation = translation * facing(pr, pp, *camera) * pr * getRelativeTransformation();
    }
    // Children are updated even when there is no camera and the node's own transformation was left
    // unchanged.
    if (recursive)
        for (scene::ISceneNode* child : m_children)
            child->updateAbsolutePosition(true);
}

} // namespace collada
} // namespace irr
