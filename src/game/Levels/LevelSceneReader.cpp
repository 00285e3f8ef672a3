// How the level reads the user data of its scene file: placeholders become their models, the
// scenery groups get their collision pieces, and marked nodes become fish areas, water and
// texture-animated objects.
#include "Levels/CLevel.h"

#include "CVavorivo.h"
#include "Device.h"
#include "Levels/GameTypes.h"
#include "Levels/IWorldPlayState.h"
#include "Levels/LevelServices.h"
#include "Progress/ProgressData.h"
#include "Levels/WaterPatch.h"
#include "data/WorldTables.h"

#include "IAttributes.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "ITriangleSelector.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "S3DVertexComponentArrays.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace
{
// Nodes of this four-letter type are placeholders. ReplacePlaceholder swaps each one for the model
// named in its "!ColladaFile" attribute.
const irr::scene::ESCENE_NODE_TYPE kPlaceholderNode =
    irr::scene::ESCENE_NODE_TYPE(irr::MAKE_IRR_ID('c', 'd', 's', 'n'));
//! Areas from this number on serve the tutorial only.
const unsigned int kFirstTutorialArea = 70;
// At most this many attributes, counted from "Species1" onwards, are read as species entries.
const int kSpeciesEntries = 6;
//! Animations longer than this are cut: the count comes from the file and sizes an allocation.
const int kMaxFrames = 1000;

void Warn(const char* text, const char* hint)
{
    irr::os::Printer::log(text, hint ? hint : "", irr::ELL_WARNING);
}

//! The mesh of a mesh node, or null for a node of another kind.
irr::scene::IMesh* MeshOf(irr::scene::ISceneNode* node)
{
    // Null is returned for nodes that are not mesh nodes, and for a null node.
    irr::scene::IMeshSceneNode* meshNode = dynamic_cast<irr::scene::IMeshSceneNode*>(node);
    return meshNode ? meshNode->getMesh() : nullptr;
}

//! The smallest axis-aligned box holding the box under the transformation.
irr::core::aabbox3d<float> WorldBox(const irr::core::aabbox3d<float>& box, const irr::core::matrix4& m)
{
    const float min[3] = {box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z};
    const float max[3] = {box.MaxEdge.X, box.MaxEdge.Y, box.MaxEdge.Z};
    float outMin[3], outMax[3];
    for (int i = 0; i < 3; ++i)
    {
        // Each output axis starts from the translation and adds, per input axis, the smaller or
        // larger product of that axis's coefficient with the box's two edges. For a scale of -2 on
        // X and a box X of [1, 3], the products are -2 and -6, giving [-6, -2].
        outMin[i] = outMax[i] = m[12 + i];
        for (int j = 0; j < 3; ++j)
        {
            const float a = m[j * 4 + i] * min[j];
            const float b = m[j * 4 + i] * max[j];
            outMin[i] += std::min(a, b);
            outMax[i] += std::max(a, b);
        }
    }
    return irr::core::aabbox3d<float>(outMin[0], outMin[1], outMin[2], outMax[0], outMax[1], outMax[2]);
}

//! The absolute transformations of the node's ancestors and the node, brought up to date.
void UpdateChain(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    // Ancestors are updated before the node, so each absolute transformation builds on its
    // parent's fresh one.
    UpdateChain(node->getParent());
    node->updateAbsolutePosition(false);
}

} // namespace

irr::core::array<unsigned int> level::ReadFrameDurations(const char* text, int frames, const char* name)
{
    // Out-of-range counts are clamped and reported under the animation's name.
    if (frames < 0)
    {
        Warn("Negative frame count read as none", name);
        frames = 0;
    }
    else if (frames > kMaxFrames)
    {
        Warn("Frame count cut to 1000", name);
        frames = kMaxFrames;
    }
    irr::core::array<unsigned int> durations;
    durations.reallocate(static_cast<irr::u32>(frames));
    const std::string all(text ? text : "");
    size_t position = 0;
    for (int i = 0; i < frames; ++i)
    {
        // Fields are split at commas, and a missing or non-numeric field reads as 0.
        const size_t comma = position < all.size() ? all.find(',', position) : std::string::npos;
        std::string field;
        if (position < all.size())
            field = all.substr(position, comma == std::string::npos ? std::string::npos : comma - position);
        durations.push_back(static_cast<unsigned int>(std::atoi(field.c_str())));
        // When the text runs out, reading starts over from its first field, so short lists repeat.
        // For "100,200" with 3 frames the result is 100, 200, 100. Empty text gives all zeros.
        position = comma == std::string::npos ? 0 : comma + 1;
    }
    return durations;
}

// No work is needed when a node is created; everything happens once its user data is read.
void CLevel::OnCreateNode(irr::scene::ISceneNode* /*node*/) {}

// This class only reads user data, so it supplies none when a scene is written.
irr::io::IAttributes* CLevel::createUserData(irr::scene::ISceneNode* /*node*/)
{
    return nullptr;
}

void CLevel::OnReadUserData(irr::scene::ISceneNode* node, irr::io::IAttributes* userData)
{
    if (!node || !userData)
        return;
    // A placeholder is swapped for its model first, so the game-type handling below works on the
    // loaded model.
    if (node->getType() == kPlaceholderNode)
        node = ReplacePlaceholder(node, userData);

    switch (getGameTypeFromString(userData->getAttributeAsStringW("!GameType")))
    {
    case GAME_TYPE_FISHES_AREA:
        ReadFishesArea(node, userData);
        break;
    case GAME_TYPE_WATER_PATCH:
        // Water-patch nodes are only queued for removal. The water itself comes from the
        // "WaterMesh" entry in ReadTextureAnimatedMesh.
        m_nodesToRemove.push_back(node);
        break;
    case GAME_TYPE_TEXTURE_ANIMATED_MESH:
        ReadTextureAnimatedMesh(userData);
        break;
    default:
        break;
    }
}

irr::scene::ISceneNode* CLevel::ReplacePlaceholder(irr::scene::ISceneNode* placeholder, irr::io::IAttributes* userData)
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    // The placeholder is not removed now; Init removes every queued node once loading ends.
    m_nodesToRemove.push_back(placeholder);
    // Mip-mapping is switched on before the load, so textures loaded with the model get mip maps.
    // The option is left on afterwards.
    CVavorivo::s_driver->setOption(irr::video::EDO_CREATE_MIP_MAPS, true);

    const irr::core::stringc file = userData->getAttributeAsString("!ColladaFile");
    irr::scene::ISceneNode* model = scene->loadColladaScene(file.c_str());
    if (!model)
    {
        // A visible stand-in for a missing model; it gets the reference a load would have given.
        model = scene->addCubeSceneNode(10.f, nullptr, -1);
        model->grab();
        model->remove();
    }
    CVavorivo::SetTextureMinFiltering(model, irr::video::ETF_NEAREST);
    // After this, the root holds one reference and m_loadedNodes holds the one taken by the load,
    // which ReleaseSpot drops.
    scene->getRootSceneNode()->addChild(model);
    m_loadedNodes.push_back(model);

    model->setPosition(placeholder->getPosition());
    model->setRotation(placeholder->getRotation());
    model->setScale(placeholder->getScale());
    model->setVisible(placeholder->isVisible());
    model->setID(placeholder->getID());
    // The classifiers below read world boxes, so both the placeholder's chain and the model must
    // be current first.
    UpdateChain(placeholder);
    model->updateAbsolutePosition(true);

    const irr::core::stringc name = userData->getAttributeAsString("Name");
    // Names are matched case-insensitively. A later placeholder with the same name replaces the
    // stored node, while its collision selectors add to the earlier ones.
    if (name.equals_ignore_case("underwater"))
    {
        m_underWaterNode = model;
        BuildUnderWaterCollision(model);
    }
    else if (name.equals_ignore_case("upwater"))
    {
        m_upWaterNode = model;
        BuildUpWaterCollision(model);
    }
    else if (name.equals_ignore_case("skybox"))
    {
        // The skybox is shown even when its placeholder was hidden.
        model->setVisible(true);
    }

    // Every light and camera node inside the loaded model is taken out of the scene.
    const irr::scene::ESCENE_NODE_TYPE removed[2] = {irr::scene::ESNT_LIGHT, level::kCameraNode};
    for (irr::scene::ESCENE_NODE_TYPE type : removed)
    {
        irr::core::array<irr::scene::ISceneNode*> nodes;
        scene->getSceneNodesFromType(type, nodes, model);
        for (irr::u32 i = 0; i < nodes.size(); ++i)
            nodes[i]->remove();
    }
    for (irr::scene::ISceneNodeAnimator* animator : model->getAnimators())
        if (irr::scene::ITimelineController* timeline = animator->getTimelineCtrl())
            timeline->setLoop(true);

    // Pivots are pruned before classification, so the classifiers do not walk empty pivots. Alpha
    // type 1 is applied before type 2 is collected.
    cleanNode(model);
    RemoveLighting(model, false);
    CheckReflection(model, false, false);
    CheckAlpha(model, 1, false);
    CheckAlpha(model, 2, false);
    CheckAdditive(model);
    CheckReRend(model);
    CheckAFish(model);
    CheckAPlants(model);

    // The loop covers the whole list, so nodes collected for earlier placeholders get their
    // material and alpha set again.
    for (irr::u32 i = 0; i < m_fadingNodes.size(); ++i)
    {
        m_fadingNodes[i]->setMaterialType(irr::video::EMT_TRANSPARENT_TEXTURE_VERTEX_ALPHA);
        if (!level::SetVertexAlpha(m_fadingNodes[i], 255))
            Warn("Fading node without vertex colours, its alpha is left", m_fadingNodes[i]->getName());
    }
    SetAutomaticCulling(model, irr::scene::EAC_FRUSTUM_BOX);
    return model;
}

irr::scene::ITriangleSelector* CLevel::PieceSelector(irr::scene::ISceneNode* piece, const char* what)
{
    // The collision mesh is the piece's first child. That child is hidden and only used for
    // collision, and the selector takes the piece as its node.
    irr::scene::ISceneNode* child = level::FirstChild(piece);
    irr::scene::IMesh* mesh = MeshOf(child);
    if (!mesh)
    {
        Warn(what, piece->getName());
        return nullptr;
    }
    child->setVisible(false);
    return CVavorivo::s_scene->createTriangleSelector(mesh, piece);
}

void CLevel::BuildUnderWaterCollision(irr::scene::ISceneNode* model)
{
    irr::core::array<irr::scene::ISceneNode*> pieces;
    GetNodesWithProperty(model, "col", pieces);
    for (irr::u32 i = 0; i < pieces.size(); ++i)
    {
        irr::scene::ISceneNode* piece = pieces[i];
        irr::scene::ITriangleSelector* selector = PieceSelector(piece, "Bottom piece without a mesh child is skipped");
        if (!selector)
            continue;
        // The selector and its box are pushed together, keeping the two lists index-aligned for
        // CollidesWithBottomMesh.
        m_bottomSelectors.push_back(selector);
        // The box comes from the first skinned mesh node, else the first mesh node, else the first
        // child.
        irr::scene::ISceneNode* boxNode = level::FirstNodeOfType(piece, level::kSkinnedMeshNode);
        if (!boxNode)
            boxNode = level::FirstNodeOfType(piece, level::kMeshNode);
        if (!boxNode)
            boxNode = level::FirstChild(piece);
        // The node's local box is carried into world space by the piece's absolute transformation,
        // which ReplacePlaceholder has just updated.
        m_bottomBoxes.push_back(WorldBox(boxNode->getBoundingBox(), piece->getAbsoluteTransformation()));
    }

    // The "Lecho" fallback is used only when no bottom piece gave a selector. An earlier fallback
    // selector is dropped before it is replaced.
    if (m_bottomSelectors.empty())
    {
        irr::scene::ISceneNode* lecho = CVavorivo::s_scene->getSceneNodeFromName("Lecho", model);
        irr::scene::ISceneNode* child = level::FirstChild(lecho);
        irr::scene::IMesh* mesh = MeshOf(child);
        if (mesh)
        {
            if (m_bottomSelector)
                m_bottomSelector->drop();
            m_bottomSelector = CVavorivo::s_scene->createTriangleSelector(mesh, child);
        }
        else
        {
            Warn("Underwater scenery without bottom pieces nor a \"Lecho\" mesh has no bottom", model->getName());
        }
    }

    irr::core::array<irr::scene::ISceneNode*> walls;
    GetNodesWithProperty(model, "wall", walls);
    for (irr::u32 i = 0; i < walls.size(); ++i)
        if (irr::scene::ITriangleSelector* selector = PieceSelector(walls[i], "Wall without a mesh child is skipped"))
            m_wallSelectors.push_back(selector);
    // Sorting orders the selectors by pointer value; HitsWall stops at the first hit in this
    // order.
    m_wallSelectors.sort();
}

void CLevel::BuildUpWaterCollision(irr::scene::ISceneNode* model)
{
    irr::core::array<irr::scene::ISceneNode*> pieces;
    GetNodesWithProperty(model, "col", pieces);
    for (irr::u32 i = 0; i < pieces.size(); ++i)
        if (irr::scene::ITriangleSelector* selector =
                PieceSelector(pieces[i], "Collision piece without a mesh child is skipped"))
            m_upWaterSelectors.push_back(selector);
    m_upWaterSelectors.sort();
}

void CLevel::ReadFishesArea(irr::scene::ISceneNode* node, irr::io::IAttributes* userData)
{
    // Non-sphere nodes are ignored and are not queued for removal.
    if (node->getType() != irr::scene::ESNT_SPHERE)
        return;
    // The area's radius is the X scale times 1000; a scale of 0.05 gives 50.
    const float radius = node->getScale().X * 1000.f;
    const unsigned int id = static_cast<unsigned int>(userData->getAttributeAsInt("AreaID"));
    // Once the tutorial is complete, areas numbered 70 and up are skipped, though their nodes are
    // still removed.
    if (!ProgressData::GetInstance()->IsTutorialComplete() || id < kFirstTutorialArea)
    {
        const IWorldPlayState* play = IWorldPlayState::Get();
        const std::string scene = play && play->GetSpot() ? play->GetSpot()->scene : "";
        // The waypoint file name joins the spot's scene, the area number and ".wp", so a scene
        // "lake" with area 3 gives "lake_3.wp".
        const std::string waypoints = scene + "_" + std::to_string(id) + ".wp";
        UpdateChain(node);
        FishesArea* area = new FishesArea(id, node->getAbsolutePosition(), radius, waypoints.c_str());
        m_fishesAreas.push_back(area);

        // Species are read by position: up to six attributes from "Species1" on, in file order,
        // stopping at the last attribute.
        const irr::s32 first = userData->findAttribute("Species1");
        if (m_fishNameMap.empty())
            InitFishNameMap();
        for (int j = 0; first >= 0 && j < kSpeciesEntries; ++j)
        {
            const irr::s32 index = first + j;
            if (index >= static_cast<irr::s32>(userData->getAttributeCount()))
                break;
            const std::string entry = userData->getAttributeAsString(index).c_str();
            if (entry.empty())
                continue;
            const size_t comma = entry.find(',');
            const std::string name = comma == std::string::npos ? "" : entry.substr(0, comma);
            // An entry "Perch,3" adds the species three times. An entry without a comma has an
            // empty name and is skipped as unknown.
            const int count = std::atoi(comma == std::string::npos ? entry.c_str() : entry.c_str() + comma + 1);
            irr::core::map<irr::core::stringc, const FishInfo*>::Node* record =
                m_fishNameMap.find(irr::core::stringc(name.c_str()));
            if (!record)
            {
                Warn("Unknown species in a fish area is skipped", name.c_str());
                continue;
            }
            for (int k = 0; k < count; ++k)
                area->AddFishInfo(record->getValue());
        }
    }
    m_nodesToRemove.push_back(node);
}

void CLevel::ReadTextureAnimatedMesh(irr::io::IAttributes* userData)
{
    const irr::core::stringc name = userData->getAttributeAsString("Name");
    const irr::core::stringc modelFile = userData->getAttributeAsString("ColladaFilename");
    const irr::core::stringc pattern = userData->getAttributeAsString("TextureFilename");
    // Specular water needs additive blending, so without that feature it is skipped entirely.
    if (name == "SpecularWater" && !level::IsFeatureAvailable(level::kFeatureAdditive))
        return;
    const irr::core::array<unsigned int> durations =
        level::ReadFrameDurations(userData->getAttributeAsString("FrameDurations").c_str(),
                                  userData->getAttributeAsInt("NumberOfFrames"), name.c_str());

    // A new water mesh replaces any earlier water patch.
    if (name == "WaterMesh")
    {
        delete m_waterPatch;
        m_waterPatch = new WaterPatch();
        m_waterPatch->Init(modelFile.c_str());
        m_waterPatch->SetTextureAnimation(pattern.c_str(), durations);
        return;
    }

    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    irr::scene::ISceneNode* model = scene->loadColladaScene(modelFile.c_str());
    irr::scene::ISceneNode* meshNode = level::FirstNodeOfType(model, level::kMeshNode);
    if (!meshNode)
    {
        Warn("Animated object without a loadable mesh model is skipped", modelFile.c_str());
        // A model without a mesh node is dropped, so it is not kept.
        if (model)
            model->drop();
        return;
    }
    scene->getRootSceneNode()->addChild(model);
    m_loadedNodes.push_back(model);
    if (name == "SpecularWater")
        m_specularWaterNode = meshNode;
    // The whole model is also drawn in the transparent pass.
    m_transparentObjects.push_back(model);

    TextureAnimatedMeshEntry* entry = new TextureAnimatedMeshEntry();
    entry->meshNode = meshNode;
    entry->animation.Init(pattern.c_str(), durations, model);
    m_textureAnimations.push_back(entry);

    irr::core::array<irr::scene::ISceneNode*> additive;
    GetNodesWithProperty(model, "add", additive);
    // If any node in the model carries "add" = 1, the mesh blends additively; otherwise it blends
    // by its alpha channel.
    meshNode->setMaterialType(additive.empty() ? irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL
                                               : irr::video::EMT_TRANSPARENT_ADD_COLOR);
}
