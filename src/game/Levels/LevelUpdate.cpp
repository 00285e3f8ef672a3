// The level's work in every frame of play: freezing fish and plants out of view, the frame-animated
// textures, the water scroll, the reflection grid's wobble and the mission trigger; and the lists
// the play state switches as the view moves (reflected scenery, transparent objects).
#include "Levels/CLevel.h"

#include "CVavorivo.h"
#include "Levels/IWorldPlayState.h"
#include "Levels/LevelServices.h"
#include "Progress/ProgressData.h"
#include "Rendering/VertexPatch.h"
#include "Levels/WaterPatch.h"

#include "ISceneManager.h"
#include "ITexture.h"

namespace
{

//! Water texture scroll speed per spot, index location × 3 + spot.
const float WATER_MESH_UV[15] = {5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f, 5.f};

//! Below this depth under water the reflection grid is left still.
const float kStillGridDepth = 320.f;

void AdvanceTextureAnimation(TextureAnimatedMeshEntry& entry, unsigned int dt)
{
    entry.animation.Update(dt);
    // An entry whose model has no mesh node has nothing to show its frames on.
    if (!entry.meshNode || entry.meshNode->getMaterialCount() == 0)
        return;
    irr::video::SMaterial& material = entry.meshNode->getMaterial(0);
    irr::video::ITexture* frame = entry.animation.GetCurrentFrame();
    // The material's layer takes a reference on the new frame and gives up the one on the old.
    material.setTexture(0, frame);
}

} // namespace

namespace level
{

bool IsUnderWater()
{
    const IWorldPlayState* play = IWorldPlayState::Get();
    return play && play->IsUnderWater();
}

} // namespace level

void CLevel::Update(unsigned int dt)
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    if (scene)
        for (irr::u32 i = 0; i < m_culledObjects.size(); ++i)
        {
            const CulledObject& record = m_culledObjects[i];
            CVavorivo::SetSceneNodeOption(record.node, irr::scene::ESNO_FREEZE,
                                          scene->isCulled(record.box, irr::scene::EAC_FRUSTUM_BOX));
        }

    for (irr::u32 i = 0; i < m_textureAnimations.size(); ++i)
    {
        TextureAnimatedMeshEntry* entry = m_textureAnimations[i];
        if (entry)
            AdvanceTextureAnimation(*entry, dt);
    }

    const IWorldPlayState* play = IWorldPlayState::Get();
    if (m_waterPatch)
    {
        m_waterPatch->Update(dt);
        int index = play ? play->GetLocationIndex() * 3 + play->GetSpotIndex() : 0;
        if (index < 0 || index >= 15)
            index = 0;
        const float product = static_cast<float>(dt) * WATER_MESH_UV[index];
        m_waterPatch->SetWaterUV(0.f, static_cast<float>(static_cast<double>(product) * -0.00001));
    }

    const bool stillGrid = play && play->IsUnderWater() && play->GetCurrentDepth() >= kStillGridDepth;
    if (!stillGrid && m_reflectionPatch)
        m_reflectionPatch->Update(dt);

    ProgressData* progress = ProgressData::GetInstance();
    if (!progress->m_missionActive && !(play && play->IsTutorialRunning()))
        progress->CheckMissionTrigger();
}

void CLevel::HideNodesToReflect(bool hide)
{
    for (irr::u32 i = 0; i < m_nodesToReflect.size(); ++i)
    {
        irr::scene::ISceneNode* node = m_nodesToReflect[i];
        if (node && node->getID() != level::kAnglerModelId)
            node->setVisible(!hide);
    }
}

void CLevel::UpdateTransparentObjects(bool visible)
{
    if (!level::IsFeatureAvailable(level::kFeatureReflection) || level::IsUnderWater())
        return;
    for (irr::u32 i = 0; i < m_transparentObjects.size(); ++i)
    {
        irr::scene::ISceneNode* node = m_transparentObjects[i];
        if (node)
            node->setVisible(visible);
    }
}

void CLevel::RemoveReflection(irr::scene::ISceneNode* node)
{
    level::RemoveListedSubtree(m_nodesToReflect, node);
}
