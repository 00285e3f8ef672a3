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
    const scene::ISceneNode* getTargetNode() const override { return m_targetNode; }
    scene::ISceneNode* getTargetNode() override { return m_targetNode; }
    //! The new target is grabbed, the previous one dropped; null for none.
    void setTargetNode(scene::ISceneNode* node);
    //! While visible: look at the target node, or along the camera's own -Z without one.
    void OnRegisterSceneNode() override;

    SCamera& getRecord() const { return m_camera; }

private:
    SCamera& m_camera;
    scene::ISceneNode* m_targetNode;
};

} // namespace collada
} // namespace irr
