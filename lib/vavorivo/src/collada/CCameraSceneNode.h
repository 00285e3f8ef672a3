// A camera of a binary scene: the engine camera with its settings from the camera record, following
// a target node named in the file once the scene exists.
#pragma once

#include "collada/IObject.h"
#include "scene/nodes/CCameraSceneNode.h"

namespace irr
{
namespace collada
{
struct SCamera;

constexpr scene::ESCENE_NODE_TYPE ESNT_COLLADA_CAMERA = scene::ESCENE_NODE_TYPE(MAKE_IRR_ID('d', 'a', 'e', 'c'));

class CCameraSceneNode : public scene::CCameraSceneNode, public IObject
{
public:
    CCameraSceneNode(const CColladaDatabase& database, SCamera& camera);
    ~CCameraSceneNode() override;

    const c8* getUID() const override { return IObject::m_id; }
    scene::ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_CAMERA; }
    const scene::ISceneNode* getTargetNode() const override { return currentTarget(); }
    scene::ISceneNode* getTargetNode() override { return currentTarget(); }
    //! The new target is grabbed, the previous one dropped; null for none. A target that would keep
    //! the camera itself alive makes no reference cycle: one of the camera's ancestors is followed
    //! without a reference, while it stays an ancestor; the camera itself, or a target whose
    //! cameras lead back to this one, is refused (no target).
    void setTargetNode(scene::ISceneNode* node);
    //! While visible: look at the target node, or along the camera's own -Z without one.
    void OnRegisterSceneNode() override;

    SCamera& getRecord() const { return m_camera; }

private:
    //! The target, or null for an unreferenced one that is no longer an ancestor.
    scene::ISceneNode* currentTarget() const;

    SCamera& m_camera;
    scene::ISceneNode* m_targetNode;
    //! Whether the camera holds a reference to its target.
    bool m_targetHeld;
};

} // namespace collada
} // namespace irr
