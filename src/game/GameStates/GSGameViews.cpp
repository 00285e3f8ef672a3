// The two views of the spot: above the water while the angler aims and casts, below it while the
// lure comes in and a fish fights. Switching sides swaps what the scene shows, the camera, the
// fish that swim and the ambient loop; each side then has its own per-frame work.
#include "GameStates/GSGame.h"

#include "Actors/CPlayer.h" // the angler's boat, line and splash nodes each side shows
#include "Actors/Fish.h" // the fish that swim under water
#include "Actors/FishingLine.h" // the rod tip and lure that pick the fish areas in view
#include "AnglecrestGame.h"
#include "CVavorivo.h"
#include "Levels/CLevel.h"
#include "SpecialFX/ParticleManager.h"
#include "TouchScreen/CControlManager.h"
#include "Levels/WaterPatch.h"
#include "data/WorldTables.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"

#include <algorithm>

namespace
{
const float kNearAbove = 10.f;
const float kFarAbove = 28000.f;
const float kNearUnder = 2.f;
// Bubbles the line gives off after it dives.
const int kDiveSplashMs = 150;
// Fish areas of the tutorial have ids from this one up; the others lie below it.
const unsigned int kFirstTutorialArea = 70;
// An area counts as in view when it comes this close to the line, beyond its radius.
const float kAreaViewMargin = 100.f;

void Show(irr::scene::ISceneNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void ShowButton(HUD::Button* button, bool on)
{
    if (!button)
        return;
    button->m_visible = on;
    button->m_enabled = on;
}
} // namespace

bool GSGame::IsAreaInView(const FishesArea& area, const irr::core::vector3df& tip, const irr::core::vector3df& lure,
                          bool tutorial)
{
    if ((area.GetID() >= kFirstTutorialArea) != tutorial)
        return false;
    irr::core::vector2df direction(lure.X - tip.X, lure.Z - tip.Z);
    if (direction.X != 0.f || direction.Y != 0.f)
        direction.normalize();
    const irr::core::vector3df& centre = area.GetCenter();
    const float dx = centre.X - tip.X;
    const float dz = centre.Z - tip.Z;
    // Only the distance from the line counts: an area behind the rod tip is in view too.
    const float along = direction.X * dx + direction.Y * dz;
    const float distance2 = dx * dx + centre.Y * centre.Y + dz * dz;
    const float reach = area.GetRadius() + kAreaViewMargin;
    return reach * reach + along * along - distance2 >= 0.f;
}

void GSGame::SetUnderwater(bool under)
{
    if (under == m_underWater)
        return;
    CLevel* level = CLevel::GetInstance();

    SetBloomSide(under);
    if (under && m_player)
    {
        Show(m_player->m_waveNode, false);
        Show(m_player->m_splashNode, false);
    }

    if (level->m_waterPatch)
    {
        level->m_waterPatch->SetUnderWater(under);
        level->m_waterPatch->SetVisible(true);
    }
    for (irr::u32 i = 0; i < level->m_textureAnimations.size(); ++i)
        if (level->m_textureAnimations[i])
            Show(level->m_textureAnimations[i]->meshNode, !under);
    if (irr::scene::ISceneNode* specular = level->m_specularWaterNode)
    {
        specular->setVisible(true);
        specular->setMaterialFlag(irr::video::EMF_FOG_ENABLE, under);
        specular->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, !under);
        specular->setMaterialFlag(irr::video::EMF_FRONT_FACE_CULLING, under);
    }
    Show(level->m_upWaterNode, !under);
    Show(level->m_underWaterNode, under);
    level->HideNodesToReflect(under);

    if (irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene ? CVavorivo::s_scene->getActiveCamera() : nullptr)
    {
        const int fov = under ? m_fovUnder : m_fovAbove;
        camera->setFOV(static_cast<float>(fov) * irr::core::PI / 180.f);
        camera->setNearValue(under ? kNearUnder : kNearAbove);
        camera->setFarValue(under ? (m_locationInfo ? m_locationInfo->fogEnd : kFarAbove) : kFarAbove);
    }

    CControlManager::GetInstance()->ReleaseAllTouchs();

    // The fish areas seen from the rod tip along the cast; none going up.
    std::vector<const FishesArea*> inView;
    if (under && m_player && m_player->m_fishingLine)
    {
        const irr::core::vector3df& tip = m_player->m_fishingLine->m_points[0];
        const irr::core::vector3df& lure = m_player->m_fishingLine->m_points[FishingLine::kLure];
        for (irr::u32 i = 0; i < level->m_fishesAreas.size(); ++i)
        {
            const FishesArea* area = level->m_fishesAreas[i];
            if (area && IsAreaInView(*area, tip, lure, m_tutorial != nullptr))
                inView.push_back(area);
        }
    }

    const int fishCount = std::min<int>(m_fishCount, static_cast<int>(m_fishes.size()));
    for (int i = 0; i < fishCount; ++i)
    {
        Fish* fish = m_fishes[static_cast<size_t>(i)];
        if (!fish)
            continue;
        if (!under)
        {
            // The catch scene keeps its fish, unlit with its painted colours as the angler holding it
            // (the scenes carry no lights); the others wait hidden until the view goes under.
            if (fish->m_inCatchScene)
                continue;
            fish->Reset();
            fish->SetVisible(false);
            fish->SetActive(false);
            continue;
        }
        if (fish->m_inCatchScene)
            fish->Reset();
        else if (!fish->m_taken && std::find(inView.begin(), inView.end(), fish->m_area) != inView.end())
        {
            fish->SetRandomPosition();
            fish->SetActive(true);
            fish->SetVisible(true);
        }
    }

    ParticleManager* particles = ParticleManager::GetInstance();
    particles->SetVisible(under);
    if (under)
    {
        particles->KillAll();
        if (m_player && m_player->m_fishingLine)
            m_player->m_fishingLine->m_splashTime = kDiveSplashMs;
    }

    if (m_player)
    {
        ShowButton(m_player->m_resetButton, under);
        if (irr::scene::ISceneNode* below = m_player->m_boatUnderNode)
        {
            below->setVisible(under);
            if (m_player->m_boatNode)
            {
                below->setPosition(m_player->m_boatNode->getAbsolutePosition());
                below->setRotation(m_player->m_boatNode->getRotation());
            }
        }
        Show(m_player->m_boatNode, !under);
    }

    // The new side's loop starts silent and fades in over the next frames.
    const int loop = under ? m_ambientUnderId : m_ambientUpId;
    if (IGame* game = CSingletonFast<AnglecrestGame>::s_instance)
        if (loop >= 0)
        {
            game->PlaySound(static_cast<unsigned int>(loop), true);
            game->SetSoundVolume(static_cast<unsigned int>(loop), 0.f);
        }
    m_ambientFadeTime = 0;

    m_underWater = under;
}

void GSGame::UpdateUpWater(IGame* game, unsigned int dt)
{
    UpdateAmbientFade(game, false, dt);
    m_sunFlare.Update();
    ParticleManager::GetInstance()->Update(dt);
    UpdateSpotSounds(game, dt);
}

void GSGame::UpdateUnderWater(IGame* game, unsigned int dt)
{
    UpdateAmbientFade(game, true, dt);
    ParticleManager::GetInstance()->Update(dt);
    m_underwaterTime += dt;
    UpdateCheats();
}
