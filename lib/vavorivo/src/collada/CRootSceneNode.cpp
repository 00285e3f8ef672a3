/*
 * Roots a binary scene: it holds references to the scene's shared materials and images, attaches
 * skinned meshes once marked constructed, and reports the resource file's path as its identifier
 * and "Source" attribute. Mode 0 defers animation to registration and skips both when the scene
 * box is culled.
 */
#include "collada/CRootSceneNode.h"

#include "IAttributes.h"
#include "ISceneManager.h"
#include "collada/CImage.h"
#include "collada/CResFile.h"
#include "collada/ColladaRegistry.h"

namespace irr
{
namespace collada
{

// Starts unconstructed in mode 1, with a box from -1 to 1 on each axis until getSceneBoundingBox
// is written.
CRootSceneNode::CRootSceneNode(const CColladaDatabase& database)
    : IRootSceneNode(database), CSceneNode(database, nullptr), m_constructed(false), m_animationMode(1),
      m_lastAnimationTime(0), m_sceneBox(-1, -1, -1, 1, 1, 1)
{
}

CRootSceneNode::~CRootSceneNode()
{
    // The nodes go first: they may still use the shared materials and images.
    removeAll();
    for (IReferenceCounted* material : m_materials)
        material->drop();
    for (CImage* image : m_images)
        image->drop();
    m_materials.clear();
    m_images.clear();
}

void CRootSceneNode::addSkinnedMesh(scene::IColladaMesh* mesh)
{
    IRootSceneNode::addSkinnedMesh(mesh);
    if (m_constructed)
        registry::attachSkinnedMesh(mesh, this);
}

const c8* CRootSceneNode::getUID() const
{
    const CResFile* file = IRootSceneNode::m_database.getResFile();
    return file ? file->getPath().c_str() : nullptr;
}

void CRootSceneNode::OnAnimate(u32 timeMs)
{
    if (m_animationMode == 1)
        CSceneNode::OnAnimate(timeMs);
    else
        updateAbsolutePosition(false);
    // Kept for mode 0, where registration replays the animation with this time.
    m_lastAnimationTime = timeMs;
}

void CRootSceneNode::OnRegisterSceneNode()
{
    if (m_animationMode != 0)
    {
        CSceneNode::OnRegisterSceneNode();
        return;
    }
    core::aabbox3df box = m_sceneBox;
    // The box is local to the root; the frustum test needs it in world space.
    getAbsoluteTransformation().transformBoxEx(box);
    if (m_sceneManager && m_sceneManager->isCulled(box, scene::EAC_FRUSTUM_BOX))
        return;
    // In mode 0 OnAnimate did not animate the children, so this catch-up runs only for a visible
    // scene.
    CSceneNode::OnAnimate(m_lastAnimationTime);
    CSceneNode::OnRegisterSceneNode();
}

void CRootSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    CSceneNode::serializeAttributes(out, options);
    out->addString("Source", getUID());
}

void CRootSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    CSceneNode::deserializeAttributes(in, options);
}

} // namespace collada
} // namespace irr
