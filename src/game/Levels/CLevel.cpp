/*
 * Holds tree helpers used while a level is read, and the CLevel pieces that need no loaded spot.
 * The constructor hooks the placeholder factory into the scene manager, and the destructor tears
 * the spot down through DeInit before emptying the species name map. Four methods walk a subtree
 * recursively to set culling, fog or unlit materials on every node. The helpers search a tree,
 * prune a node list or recolour vertices, and each returns quietly on a null node.
 */
#include "Levels/CLevel.h"

#include "data/FishTables.h"
#include "CVavorivo.h"
#include "Device.h"
#include "Levels/CColladaDummySceneNodeFactory.h"
#include "Levels/LevelServices.h"

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "S3DVertexComponentArrays.h"
#include "SMaterial.h"

namespace level
{

bool IsFeatureAvailable(int feature)
{
    // False while no device instance exists.
    return Device::s_instance && Device::s_instance->IsFeatureSupported(feature);
}

// Pre-order depth-first search: the node itself is tested before its children, and children in
// list order, so the first match in that order wins.
irr::scene::ISceneNode* FirstNodeOfType(irr::scene::ISceneNode* root, irr::scene::ESCENE_NODE_TYPE type)
{
    if (!root)
        return nullptr;
    if (root->getType() == type)
        return root;
    for (irr::scene::ISceneNode* child : root->getChildren())
        if (irr::scene::ISceneNode* found = FirstNodeOfType(child, type))
            return found;
    return nullptr;
}

irr::scene::ISceneNode* FirstChild(irr::scene::ISceneNode* node)
{
    if (!node || node->getChildren().empty())
        return nullptr;
    return *node->getChildren().begin();
}

// Erases only the first occurrence of each node of the subtree; a node listed twice keeps one
// entry.
void RemoveListedSubtree(irr::core::array<irr::scene::ISceneNode*>& list, irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    for (irr::u32 i = 0; i < list.size(); ++i)
        if (list[i] == node)
        {
            list.erase(i);
            break;
        }
    for (irr::scene::ISceneNode* child : node->getChildren())
        RemoveListedSubtree(list, child);
}

// Only the first mesh buffer of a mesh node is touched. Component-array buffers are edited through
// their own arrays; other vertex layouts are assigned into a local component view first.
bool SetVertexAlpha(irr::scene::ISceneNode* node, irr::u8 alpha)
{
    irr::scene::IMeshSceneNode* meshNode = dynamic_cast<irr::scene::IMeshSceneNode*>(node);
    irr::scene::IMesh* mesh = meshNode ? meshNode->getMesh() : nullptr;
    irr::scene::IMeshBuffer* buffer = mesh && mesh->getMeshBufferCount() > 0 ? mesh->getMeshBuffer(0) : nullptr;
    if (!buffer)
        return false;
    irr::video::S3DVertexComponentArrays interleaved;
    irr::video::S3DVertexComponentArrays* arrays = &interleaved;
    if (buffer->getVertexType() == irr::video::EVT_COMPONENT_ARRAYS)
        arrays = static_cast<irr::video::S3DVertexComponentArrays*>(buffer->getVertices());
    else
        interleaved.assign(buffer->getVertices(), buffer->getVertexType());
    irr::video::S3DVertexComponentArrays::SAccessor<irr::video::SColor> colors;
    // A non-zero accessor result or missing colour data means there is no colour channel to
    // change.
    if (arrays->getColor0Accessor(colors) != 0 || !colors.Data)
        return false;
    for (irr::u32 i = 0; i < buffer->getVertexCount(); ++i)
        colors[i].setAlpha(alpha);
    return true;
}

} // namespace level

CLevel::CLevel()
    : m_waterPatch(nullptr), m_reflectionPatch(nullptr), m_sunPosition(0.f, 0.f, 0.f), m_sunray(nullptr),
      m_upWaterNode(nullptr), m_underWaterNode(nullptr), m_reflectionTexture(nullptr), m_specularWaterNode(nullptr),
      m_dummyNodeFactory(nullptr), m_bottomSelector(nullptr)
{
    // The factory is made even without a scene manager, but registered only with one.
    m_dummyNodeFactory = new CColladaDummySceneNodeFactory(CVavorivo::s_scene);
    if (CVavorivo::s_scene)
        CVavorivo::s_scene->registerSceneNodeFactory(m_dummyNodeFactory);
}

CLevel::~CLevel()
{
    DeInit();
    m_fishNameMap.clear();
}

void CLevel::InitFishNameMap()
{
    const FishInfo* species = FishSpeciesTable();
    // One entry per species record, keyed by its name as a narrow string; the map points into the
    // table rather than holding copies.
    for (int i = 0; i < FISH_SPECIES_COUNT; ++i)
        m_fishNameMap.set(irr::core::stringc(species[i].name), &species[i]);
}

void CLevel::SetAutomaticCulling(irr::scene::ISceneNode* node, irr::scene::E_CULLING_TYPE type)
{
    if (!node)
        return;
    node->setAutomaticCulling(type);
    for (irr::scene::ISceneNode* child : node->getChildren())
        SetAutomaticCulling(child, type);
}

void CLevel::EnableFog(irr::scene::ISceneNode* node, bool on)
{
    if (!node)
        return;
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        node->getMaterial(i).setFlag(irr::video::EMF_FOG_ENABLE, on);
    for (irr::scene::ISceneNode* child : node->getChildren())
        EnableFog(child, on);
}

void CLevel::RemoveLighting(irr::scene::ISceneNode* node, bool flag)
{
    if (!node)
        return;
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
    {
        irr::video::SMaterial& material = node->getMaterial(i);
        // Every material becomes alpha-tested and unlit, and with both face-culling flags off each
        // face draws from either side.
        material.setMaterialType(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
        material.setFlag(irr::video::EMF_FRONT_FACE_CULLING, false);
        material.setFlag(irr::video::EMF_BACK_FACE_CULLING, false);
        material.setFlag(irr::video::EMF_LIGHTING, false);
    }
    for (irr::scene::ISceneNode* child : node->getChildren())
        RemoveLighting(child, flag);
}
