#include "collada/CCameraSceneNode.h"

#include "ResFile.h"
#include "SColladaRecords.h"
#include "collada/CColladaDatabase.h"
#include "collada/CResFile.h"

#include <cmath>

namespace irr
{
namespace collada
{

CCameraSceneNode::CCameraSceneNode(const CColladaDatabase& database, SCamera& camera)
    : scene::CCameraSceneNode(-1, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100)), IObject(database),
      m_camera(camera), m_targetNode(nullptr)
{
    const CResFile* file = m_database.getResFile();
    const c8* id = file ? file->getFile().get(camera.Id) : nullptr;
    IObject::m_id = id ? id : "";

    SCollada* records = m_database.getRoot();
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
        setMAG(camera.XFov / camera.AspectRatio);
        return;
    }
    const double half = std::tan(double(camera.XFov) * 0.017453292 * 0.5);
    setFOV(f32(2.0 * std::atan(half / double(camera.AspectRatio))));
}

CCameraSceneNode::~CCameraSceneNode()
{
    if (m_targetNode)
        m_targetNode->drop();
}

void CCameraSceneNode::setTargetNode(scene::ISceneNode* node)
{
    if (node)
        node->grab();
    if (m_targetNode)
        m_targetNode->drop();
    m_targetNode = node;
}

void CCameraSceneNode::OnRegisterSceneNode()
{
    if (isVisible())
    {
        if (m_targetNode)
        {
            setTarget(m_targetNode->getAbsolutePosition());
            updateAbsolutePosition(false);
            core::vector3df direction = getTarget() - getAbsolutePosition();
            if (direction.getLength() != 1.f)
                direction.normalize();
            // The direction's components are taken as Euler angles.
            setRotation(core::quaternion(direction.X, direction.Y, direction.Z));
        }
        else
        {
            core::vector3df ahead(0, 0, -100);
            getAbsoluteTransformation().transformVect(ahead);
            setTarget(ahead);
        }
    }
    scene::CCameraSceneNode::OnRegisterSceneNode();
}

} // namespace collada
} // namespace irr
