// The menu background's build steps and its release.
#include "Menus/MenuServices.h"

#include "Actors/CPlayer.h"
#include "Actors/Fish.h"
#include "AnglecrestGame.h"
#include "BundleFault.h"
#include "CVavorivo.h"
#include "GameStates/GSGame.h"
#include "GlobalServices.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "ISceneNodeAnimator.h"
#include "ITimelineController.h"
#include "IVideoDriver.h"
#include "Levels/CLevel.h"
#include "Levels/FishesArea.h"
#include "Levels/LevelServices.h"
#include "Menus/LocationMenu.h"
#include "Rendering/TextureAnimation.h"
#include "Rendering/VertexPatch.h"
#include "Levels/WaterPatch.h"
#include "data/WorldTables.h"

#include <cstdio>
#include <string>

bool MenuServices::m_init = false;
irr::scene::ISceneNode* MenuServices::m_pMenuNode[2] = {nullptr, nullptr};
irr::core::array<irr::scene::ISceneNode*> MenuServices::m_nodesToReflect;
Fish* MenuServices::m_fishes[kFishCount] = {};
FishesArea* MenuServices::m_fishesAreas[kFishCount] = {};
LocationMenu* MenuServices::m_locationMenu[kMapCount] = {};
irr::scene::ISceneNode* MenuServices::m_characterNode[kCharacterCount] = {};
irr::scene::ISceneNode* MenuServices::m_cameraTarget = nullptr;
irr::scene::ISceneNode* MenuServices::m_cameraPosition = nullptr;
irr::scene::ISceneNode* MenuServices::m_textureAnimNode = nullptr;
TextureAnimatedMeshEntry* MenuServices::m_textureAnimation = nullptr;
WaterPatch* MenuServices::m_waterPatch = nullptr;
VertexPatch* MenuServices::m_reflectionPatch = nullptr;
irr::video::ITexture* MenuServices::m_offscreen = nullptr;
// Reflection drawing starts on here, but LoadScenes switches it off once the dock's nodes are
// listed.
bool MenuServices::m_renderReflection = true;

namespace
{
const char* const kMenuScene = "mainMenu_01.bdae";
const char* const kDockScene = "MainMenu_Dock.bdae";
const char* const kWaterPlaneScene = "MainMenu_Water.bdae";
const char* const kWorldMapScene = "worldmap.bdae";
const char* const kMenuWaypoints = "MainMenu.irr_0.wp";
const char* const kCameraDummy = "D_cam1";
const char* const kTargetDummy = "D_target1";
const char* const kWaterFrames = "Water_0";
const int kWaterFrameCount = 30;
const float kFishAreaRadius = 800.0f;
//! The first menu fish is always this species; the others come from kMenuSpecies.
const int kFirstFishSpecies = 4;
const int kMenuSpecies[5] = {0, 5, 3, 21, 20};
//! The menu fish swim sixteen metres out under a narrow lens: drawn larger than life, so that
//! they read as fish through the murk behind the menus rather than as specks.
const float kMenuFishScale = 2.5f;
const int kReflectionTargetSize = 512;
const int kLocationMapSprite = 132;
const int kWorldMapSprite = 150;
const float kCameraFar = 35000.0f;
const float kCameraFov = 0.5235988f;
//! The lake's water seen from under its surface: a deep blue-green that swallows the far shelf
//! and the lake bed, and the background wherever nothing is drawn. The fog starts a little way out
//! so that the shelf's near sand and the fish keep their colours, and ends where the scenery's far
//! pieces begin.
const irr::video::SColor kWaterColour(0, 22, 86, 104);
const float kWaterFogStart = 300.0f;
const float kWaterFogEnd = 2800.0f;
//! The sky over the dock: a clear morning blue, the far shore fading into its haze while the
//! dock, its anglers and the near water keep their colours.
const irr::video::SColor kSkyColour(0, 150, 200, 232);
const float kSkyFogStart = 2500.0f;
const float kSkyFogEnd = 12000.0f;

// The sprite ids each build step marks as needed. AddMaps in step 9 uses 132 to 136 and 150, which
// step 7 marks, after step 8 has refreshed the sprites.
const int kStep6Sprites[] = {137, 144, 110, 127, 128, 129, 130, 131};
const int kStep7Sprites[] = {132, 133, 134, 135, 136, 150, 88, 148, 82, 147};
const int kStep8Sprites[] = {138, 84, 142, 89, 111, 51, 83, 149};
const int kMenuFonts[] = {0, 2, 3, 5, 6, 7, 1, 4};

AnglecrestGame* Game()
{
    return CSingletonFast<AnglecrestGame>::s_instance;
}

//! Something the bundle's archive "data" must hold: its absence is a fault of the bundle, so the
//! program ends naming it rather than running on without it.
template <class T> T* Required(T* found, const char* what)
{
    if (!found)
        BundleFault("data", std::string("does not hold ") + what);
    return found;
}

// Only the first animator's timeline is set to loop. A node without animators, or whose first
// animator has no timeline, is left as it is.
void LoopFirstAnimator(irr::scene::ISceneNode* node)
{
    if (!node || node->getAnimators().empty())
        return;
    if (irr::scene::ITimelineController* timeline = (*node->getAnimators().begin())->getTimelineCtrl())
        timeline->setLoop(true);
}

//! A scene loaded, made unlit, alpha-tested and two-sided, its animation looping, hidden and
//! attached under the scene root. The caller keeps the loading's reference.
irr::scene::ISceneNode* LoadPrepared(const char* file)
{
    irr::scene::ISceneNode* node = Required(CVavorivo::s_scene->loadColladaScene(file), file);
    CVavorivo::SetNodeMaterialType(node, irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF, false);
    CVavorivo::SetNodeMaterialFlag(node, irr::video::EMF_BACK_FACE_CULLING, false);
    LoopFirstAnimator(node);
    node->setVisible(false);
    CVavorivo::s_scene->getRootSceneNode()->addChild(node);
    return node;
}

irr::scene::ISceneNode* LoadRequired(const char* file)
{
    return Required(CVavorivo::s_scene->loadColladaScene(file), file);
}

//! Detaches a node from its parent, drops the caller's reference and forgets it.
void RemoveAndDrop(irr::scene::ISceneNode*& node)
{
    // Null is skipped, so DeInit can run on a background that was built only in part, for example
    // one whose anglers were never loaded.
    if (!node)
        return;
    node->remove();
    node->drop();
    node = nullptr;
}

irr::core::array<unsigned int> WaterFrameDurations()
{
    // One entry for each of the 30 water frames, each with duration 1.
    irr::core::array<unsigned int> durations;
    for (int i = 0; i < kWaterFrameCount; ++i)
        durations.push_back(1);
    return durations;
}

template <class T> void DeleteAndClear(T*& object)
{
    // Deleting null does nothing, so slots that a partial build left empty are just cleared again.
    delete object;
    object = nullptr;
}

void MarkSpritesNeeded(const int* ids, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        Game()->SetSpriteNeeded(ids[i], true);
}
} // namespace

void MenuServices::Init(int& step)
{
    if (m_init)
        return;
    // Steps 0 and 5, and any value outside 1 to 10, build nothing and only count on. Steps 3 and 4
    // read the menu scene that step 1 loads, and step 9 uses the map sprites that step 7 marks, so
    // the steps have to run in increasing order.
    switch (step)
    {
    case 1:
        LoadScenes();
        break;
    case 2:
        AddReflectionTarget();
        break;
    case 3:
        AddCamera();
        break;
    case 4:
        AddFish();
        break;
    case 6:
        MarkSpritesNeeded(kStep6Sprites, sizeof(kStep6Sprites) / sizeof(kStep6Sprites[0]));
        break;
    case 7:
        MarkSpritesNeeded(kStep7Sprites, sizeof(kStep7Sprites) / sizeof(kStep7Sprites[0]));
        break;
    case 8:
        MarkSpritesNeeded(kStep8Sprites, sizeof(kStep8Sprites) / sizeof(kStep8Sprites[0]));
        Game()->RefreshSprites();
        LoadMenuFonts(true);
        break;
    case 9:
        AddMaps();
        break;
    case 10:
        AddAnglers();
        break;
    default:
        break;
    }
    // m_init is set only when the increment lands exactly on kSteps. A caller that starts at 0
    // sets it after step 10.
    if (++step == kSteps)
        m_init = true;
}

void MenuServices::LoadScenes()
{
    irr::scene::ISceneNode* menu = LoadPrepared(kMenuScene);
    m_pMenuNode[0] = menu;
    // The collision meshes of the scenery are not drawn.
    irr::core::array<irr::scene::ISceneNode*> colliders;
    // Only the first child of each node carrying "col" is hidden.
    CLevel::GetInstance()->GetNodesWithProperty(menu, "col", colliders);
    for (irr::u32 i = 0; i < colliders.size(); ++i)
        if (irr::scene::ISceneNode* mesh = level::FirstChild(colliders[i]))
            mesh->setVisible(false);

    irr::scene::ISceneNode* dock = LoadPrepared(kDockScene);
    m_pMenuNode[1] = dock;
    // The dock's "alpha" subtrees get transparency and its "ref" mesh nodes are listed for
    // reflection, with no ids changed. Reflection drawing still starts switched off.
    CheckNodeAlpha(dock, false);
    CheckReflection(dock, false, false);
    m_renderReflection = false;
}

void MenuServices::AddReflectionTarget()
{
    // Without the feature, m_offscreen stays null, and RenderReflection then draws the mirrored
    // nodes straight into the frame.
    if (!level::IsFeatureAvailable(level::kFeatureRenderTargetReflection))
        return;
    m_offscreen = CVavorivo::s_driver->addRenderTargetTexture(
        irr::core::dimension2d<irr::s32>(kReflectionTargetSize, kReflectionTargetSize), nullptr,
        irr::video::ECF_A8R8G8B8);
    level::RebindViewBuffers();
}

void MenuServices::AddCamera()
{
    irr::scene::ISceneNode* menu = m_pMenuNode[0];
    m_cameraTarget = Required(menu->getSceneNodeFromName(kTargetDummy), kTargetDummy);
    m_cameraPosition = Required(menu->getSceneNodeFromName(kCameraDummy), kCameraDummy);
    // A camera is added at the origin looking along +z. SetCamera then moves the active camera
    // onto the dummies and sets its far plane and lens.
    CVavorivo::s_scene->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 100), -1);
    SetCamera(menu);
}

void MenuServices::AddFish()
{
    irr::scene::ISceneNode* menu = m_pMenuNode[0];
    const irr::core::vector3df p =
        Required(menu->getSceneNodeFromName(kCameraDummy), kCameraDummy)->getAbsolutePosition();
    const irr::core::vector3df t =
        Required(menu->getSceneNodeFromName(kTargetDummy), kTargetDummy)->getAbsolutePosition();
    // The fish swim around a point a fifth of the way from the camera dummy to the target dummy. A
    // camera at (0, 0, 0) and a target at (0, 0, 1000) put it at (0, 0, 200).
    const irr::core::vector3df centre = p + (t - p) * 0.2f;
    for (int i = 0; i < kFishCount; ++i)
    {
        // Each fish gets its own area, with the same centre, radius 800 and waypoint file, and is
        // initialised with it.
        m_fishesAreas[i] = new FishesArea(0, centre, kFishAreaRadius, kMenuWaypoints);
        // The other seven fish draw their species from kMenuSpecies through getRand(0, 4), so
        // species can repeat among them.
        const int species = i == 0 ? kFirstFishSpecies : kMenuSpecies[getRand(0, 4)];
        m_fishes[i] = new Fish(&Fish::FishSpecies[species]);
        m_fishes[i]->Init(m_fishesAreas[i]);
        if (irr::scene::ISceneNode* node = m_fishes[i]->m_node)
            node->setScale(node->getScale() * kMenuFishScale);
    }
}

void MenuServices::AddMaps()
{
    LoadWaterPatch();
    // The grid that the reflection target is laid through spans 480 x 320 from the origin.
    m_reflectionPatch = new VertexPatch(irr::core::vector3df(0, 0, 0), irr::core::vector3df(480, 320, 0), 30, 4);
    AnglecrestGame* game = Game();
    for (int i = 0; i < kWorldMap; ++i)
    {
        LocationMenu* map = new LocationMenu();
        m_locationMenu[i] = map;
        // Location layer i uses sprite 132 + i for both maps and loads water_map_0i.bdae. Layer 2,
        // for example, takes sprite 134 and "water_map_02.bdae".
        map->SetUnderMap(game->GetSprite(kLocationMapSprite + i), 1);
        map->SetMainMap(game->GetSprite(kLocationMapSprite + i), 0);
        char file[32];
        std::snprintf(file, sizeof(file), "water_map_0%d.bdae", i);
        map->SetWaterMapNode(LoadRequired(file));
        map->AddClouds();
    }
    LocationMenu* world = new LocationMenu();
    m_locationMenu[kWorldMap] = world;
    world->SetUnderMap(game->GetSprite(kWorldMapSprite), 1);
    world->SetMainMap(game->GetSprite(kWorldMapSprite), 0);
    world->SetWaterMapNode(LoadRequired(kWorldMapScene));
    world->AddClouds();
    // Only the world layer gets a texture animation on its water map, using the same 30 frames as
    // the water plane. DeInit deletes it before it deletes the layer.
    world->m_waterAnimation = new TextureAnimation();
    world->m_waterAnimation->Init(kWaterFrames, WaterFrameDurations(), world->m_waterMapNode);

    AddWaterPlane();
    AddMapAnimations();
}

void MenuServices::AddWaterPlane()
{
    // The loading reference is kept in m_textureAnimNode and the root takes its own reference on
    // addChild. That is why DeInit drops only the former.
    m_textureAnimNode = LoadRequired(kWaterPlaneScene);
    m_textureAnimNode->setVisible(false);
    CVavorivo::s_scene->getRootSceneNode()->addChild(m_textureAnimNode);
    m_textureAnimation = new TextureAnimatedMeshEntry();
    m_textureAnimation->animation.Init(kWaterFrames, WaterFrameDurations(), m_textureAnimNode);
    // The animation's mesh is the first node of type level::kMeshNode under the plane, and the
    // water-add material goes on that mesh alone.
    m_textureAnimation->meshNode =
        Required(CVavorivo::s_scene->getSceneNodeFromType(level::kMeshNode, m_textureAnimNode),
                 "a mesh node in MainMenu_Water.bdae");
    m_textureAnimation->meshNode->setMaterialType(
        static_cast<irr::video::E_MATERIAL_TYPE>(AnglecrestGame::m_customMaterialType_WaterAdd));
}

void MenuServices::AddAnglers()
{
    for (int i = 0; i < kCharacterCount; ++i)
    {
        // Each of the three angler models from Characters is prepared like the menu scene and the
        // dock, hidden under the root until a screen shows it.
        m_characterNode[i] = LoadPrepared(Characters[i].model);
        CVavorivo::SetTextureMinFiltering(m_characterNode[i], static_cast<irr::video::E_TEXTURE_FILTER_TYPE>(0));
    }
}

void MenuServices::DeInit()
{
    for (int i = 0; i < kFishCount; ++i)
    {
        // Each fish is deleted before the area it was initialised with.
        DeleteAndClear(m_fishes[i]);
        DeleteAndClear(m_fishesAreas[i]);
    }
    RemoveAndDrop(m_pMenuNode[0]);
    RemoveAndDrop(m_pMenuNode[1]);
    DeleteAndClear(m_reflectionPatch);
    // The scene root keeps the water plane until the scene manager is cleared.
    if (m_textureAnimNode)
    {
        m_textureAnimNode->drop();
        m_textureAnimNode = nullptr;
    }
    DeleteAndClear(m_textureAnimation);
    // Every layer's water map node is removed first, while all the layers and the world's
    // animation still exist.
    for (LocationMenu* map : m_locationMenu)
        if (map)
            map->RemoveWaterMapNode();
    if (LocationMenu* world = m_locationMenu[kWorldMap])
        DeleteAndClear(world->m_waterAnimation);
    for (int i = 0; i < kWorldMap; ++i)
        DeleteAndClear(m_locationMenu[i]);
    DeleteAndClear(m_waterPatch);
    DeleteAndClear(m_locationMenu[kWorldMap]);
    for (irr::scene::ISceneNode*& angler : m_characterNode)
        RemoveAndDrop(angler);
    m_init = false;
    // The level and player singletons are deleted and their pointers cleared, so a later check
    // such as ShowPlayScene's finds no player.
    delete CSingleton<CLevel>::s_instance;
    CSingleton<CLevel>::s_instance = nullptr;
    delete CSingletonFast<CPlayer>::s_instance;
    CSingletonFast<CPlayer>::s_instance = nullptr;
    // The render target goes back to the driver. Step 2 of a later build makes a new one where the
    // feature exists.
    if (m_offscreen)
    {
        CVavorivo::s_driver->removeTexture(m_offscreen);
        m_offscreen = nullptr;
    }
    // The listing is emptied because it can still hold nodes of the scenes released above.
    m_nodesToReflect.clear();
}

void MenuServices::SetCamera(irr::scene::ISceneNode* scene)
{
    // The dummies are looked up again in the given scene, so a screen can put the camera on the
    // path of a different scene.
    m_cameraTarget = Required(scene->getSceneNodeFromName(kTargetDummy), kTargetDummy);
    m_cameraPosition = Required(scene->getSceneNodeFromName(kCameraDummy), kCameraDummy);
    if (irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera())
    {
        camera->setPosition(m_cameraPosition->getAbsolutePosition());
        camera->setTarget(m_cameraTarget->getAbsolutePosition());
        // kCameraFov is in radians, about 30 degrees. The far plane of 35000 reaches well past the
        // sky fog's end at 12000.
        camera->setFarValue(kCameraFar);
        camera->setFOV(kCameraFov);
    }
    // The dummies' own first animators are looped so the path keeps playing, and
    // UpdateCameraAnimation copies their positions to the camera.
    LoopFirstAnimator(m_cameraTarget);
    LoopFirstAnimator(m_cameraPosition);
}

void MenuServices::UpdateCameraAnimation()
{
    irr::scene::ICameraSceneNode* camera = CVavorivo::s_scene->getActiveCamera();
    // Nothing moves without an active camera, or before SetCamera has bound the dummies.
    if (!camera || !m_cameraPosition || !m_cameraTarget)
        return;
    camera->setPosition(m_cameraPosition->getAbsolutePosition());
    camera->setTarget(m_cameraTarget->getAbsolutePosition());
}

void MenuServices::UpdateFish(irr::u32 dt)
{
    for (Fish* fish : m_fishes)
    {
        // All eight fish have to exist here, so this only runs after step 4 has built them.
        IRR_ASSERT(fish);
        fish->Update(dt);
    }
}

void MenuServices::ToggleFishVisibility(bool visible)
{
    for (Fish* fish : m_fishes)
    {
        IRR_ASSERT(fish);
        fish->SetVisible(visible);
    }
}

void MenuServices::ShowPlayScene(bool visible)
{
    if (!CSingletonFast<GSGame>::s_instance)
        return;
    if (const CPlayer* angler = CSingletonFast<CPlayer>::s_instance)
        for (irr::scene::ISceneNode* node : {angler->GetModelNode(), angler->GetBoatModel()})
            if (node)
                node->setVisible(visible);
    if (irr::scene::ISceneNode* scenery = CLevel::GetInstance()->m_upWaterNode)
        scenery->setVisible(visible);
}

void MenuServices::LoadWaterPatch()
{
    m_waterPatch = new WaterPatch();
    // The patch's mesh is "mainWater_01.bdae", given its texture animation, shown and marked as
    // under water.
    m_waterPatch->Init("mainWater_01.bdae");
    m_waterPatch->SetTextureAnimation();
    m_waterPatch->SetVisible(true);
    m_waterPatch->SetUnderWater(true);
}

void MenuServices::RemoveWaterPatch()
{
    DeleteAndClear(m_waterPatch);
}

void MenuServices::UpdateWaterpatch(irr::u32 dt)
{
    if (m_waterPatch)
        m_waterPatch->Update(dt);
}

void MenuServices::LoadMenuFonts(bool needed)
{
    for (int font : kMenuFonts)
        Game()->SetFontNeeded(font, needed);
    // Marking alone changes nothing until RefreshFonts runs, and that same refresh also applies an
    // unmarking.
    Game()->RefreshFonts();
}

void MenuServices::SetBackdrop(bool underwater)
{
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!driver)
        return;
    // The clear colour and the fog share one colour, so the empty background and far fogged
    // geometry blend together. Under water the fog spans 300 to 2800, and above the water it spans
    // 2500 to 12000.
    const irr::video::SColor colour = underwater ? kWaterColour : kSkyColour;
    driver->setClearColor(colour);
    driver->setFog(colour, true, underwater ? kWaterFogStart : kSkyFogStart, underwater ? kWaterFogEnd : kSkyFogEnd,
                   0.0001f, false, false);
}
