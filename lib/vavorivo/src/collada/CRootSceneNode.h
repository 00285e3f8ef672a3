// The node under which a binary scene hangs. In mode 1 it animates every frame; in mode 0 it
// animates and registers its scene only while its box is in view.
#pragma once

#include "collada/CSceneNode.h"
#include "collada/IRootSceneNode.h"

namespace irr
{
namespace collada
{

class CRootSceneNode : public IRootSceneNode, public CSceneNode
{
public:
    explicit CRootSceneNode(const CColladaDatabase& database);
    //! Releases the children, then the material and image references.
    ~CRootSceneNode() override;

    //! Appends; once the scene is constructed the mesh is also attached at once.
    void addSkinnedMesh(scene::IColladaMesh* mesh) override;
    //! The resource file's path, or null without a file.
    const c8* getUID() const override;
    //! Mode 1: the ordinary animation; otherwise only the absolute position. The time is kept.
    void OnAnimate(u32 timeMs) override;
    //! Mode 0: nothing while the scene's box is outside the view, else animated with the kept time
    //! and registered; other modes: the ordinary registration.
    void OnRegisterSceneNode() override;
    //! The node's attributes, then "Source" with the resource file's path.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
    scene::ESCENE_NODE_TYPE getType() const override { return ESNT_COLLADA_ROOT; }

    bool isConstructed() const { return m_constructed; }
    //! Set once, at the end of construction.
    void setConstructed() { m_constructed = true; }
    s32 getAnimationMode() const { return m_animationMode; }
    void setAnimationMode(s32 mode) { m_animationMode = mode; }
    u32 getLastAnimationTime() const { return m_lastAnimationTime; }
    core::aabbox3df& getSceneBoundingBox() { return m_sceneBox; }

private:
    bool m_constructed;
    s32 m_animationMode;
    u32 m_lastAnimationTime;
    core::aabbox3df m_sceneBox;
};

} // namespace collada
} // namespace irr
