/*
 * Stands in a scene for a Collada root node. It holds a reference to the root and copies its
 * transform, visibility, id and name when the root is set. It reports a fixed box as its bounds
 * and, when visible, registers itself for rendering on its own layer.
 */
#include "Levels/CColladaDummySceneNode.h"

#include "ISceneManager.h"

const char* const colladaDummySceneNodeTypeName = "colladaDummyRoot";

// The node type is the four characters packed into one id by MAKE_IRR_ID.
const irr::scene::ESCENE_NODE_TYPE CColladaDummySceneNode::kType =
    static_cast<irr::scene::ESCENE_NODE_TYPE>(irr::MAKE_IRR_ID('c', 'd', 's', 'n'));

namespace
{
const irr::core::aabbox3df kPlaceholderBox(-1.f, -1.f, -1.f, 1.f, 1.f, 1.f);
} // namespace

CColladaDummySceneNode::CColladaDummySceneNode() : irr::scene::ISceneNode(-1), m_colladaRoot(nullptr) {}

CColladaDummySceneNode::~CColladaDummySceneNode()
{
    // Drops the reference held on the current root, if any.
    setColladaRoot(nullptr);
}

// Only the base node's attributes are written; the root pointer is not.
void CColladaDummySceneNode::serializeAttributes(irr::io::IAttributes* out,
                                                 irr::io::SAttributeReadWriteOptions* options) const
{
    irr::scene::ISceneNode::serializeAttributes(out, options);
}

void CColladaDummySceneNode::deserializeAttributes(irr::io::IAttributes* in,
                                                   irr::io::SAttributeReadWriteOptions* options)
{
    irr::scene::ISceneNode::deserializeAttributes(in, options);
}

void CColladaDummySceneNode::OnRegisterSceneNode()
{
    // Registers itself, then the base call handles the children.
    if (isVisible() && getSceneManager())
        getSceneManager()->registerNodeForRendering(this, nullptr, nullptr, irr::scene::ESNRP_AUTOMATIC, nullptr,
                                                    irr::scene::SCENE_NODE_OWN_LAYER);
    irr::scene::ISceneNode::OnRegisterSceneNode();
}

const irr::core::aabbox3df& CColladaDummySceneNode::getBoundingBox() const
{
    // The bounds are always the box from -1 to 1 on each axis, whatever the root's size.
    return kPlaceholderBox;
}

void CColladaDummySceneNode::setColladaRoot(irr::scene::ISceneNode* root)
{
    // The new root is held before the old one is let go: the same root given again stays alive.
    if (root)
        root->grab();
    if (m_colladaRoot)
        m_colladaRoot->drop();
    m_colladaRoot = root;
    // A null root only releases the old one; the transform copied from it stays.
    if (!root)
        return;
    // Copied once here; later changes to the root are not followed by this method.
    setPosition(root->getPosition());
    setRotation(root->getRotation());
    setScale(root->getScale());
    setVisible(root->isVisible());
    setID(root->getID());
    setName(root->getName());
}
