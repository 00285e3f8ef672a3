// Loading a fishing spot from its scene file, and releasing it again.
#include "Levels/CLevel.h"

#include "CVavorivo.h"
#include "Levels/CColladaDummySceneNodeFactory.h"
#include "Levels/GameTypes.h"
#include "Levels/IWorldPlayState.h"
#include "Levels/LevelServices.h"
#include "SpecialFX/Sunray.h" // the level makes its sun-ray node, which reads the level back
#include "Rendering/VertexPatch.h"
#include "Levels/WaterPatch.h"
#include "data/WorldTables.h"

#include "ISceneManager.h"
#include "ITriangleSelector.h"
#include "IVideoDriver.h"
#include "OsServices.h"
#include "host/FramebufferOES.h"

namespace
{
const int kReflectionSize = 512;

template <class T> void DeleteAll(irr::core::array<T*>& list)
{
    for (irr::u32 i = 0; i < list.size(); ++i)
    {
        delete list[i];
        list[i] = nullptr;
    }
    list.clear();
}

void DropAll(irr::core::array<irr::scene::ITriangleSelector*>& list)
{
    for (irr::u32 i = 0; i < list.size(); ++i)
    {
        list[i]->drop();
        list[i] = nullptr;
    }
    list.clear();
}

} // namespace

void level::RebindViewBuffers()
{
    // The view's own framebuffer and colour renderbuffer carry the object name 1.
    const GLuint kViewBufferName = 1;
    const irr::video::E_DRIVER_TYPE type = CVavorivo::s_driver->getDriverType();
    if (type != irr::video::EDT_OGLES1 && type != irr::video::EDT_OGLES1_DRIVER && type != irr::video::EDT_COMMON_GL)
        return;
    const host::FramebufferOES* oes = host::FramebufferOES::shared();
    if (!oes)
        return;
    oes->bindFramebuffer(GL_FRAMEBUFFER_OES, kViewBufferName);
    oes->bindRenderbuffer(GL_RENDERBUFFER_OES, kViewBufferName);
}

void CLevel::Init(const char* file)
{
    irr::scene::ISceneManager* scene = CVavorivo::s_scene;
    irr::video::IVideoDriver* driver = CVavorivo::s_driver;
    if (!scene || !driver)
        return;
    // A level is loaded once; a second load first lets the earlier one go instead of leaking it.
    if (m_sunray)
        ReleaseSpot();
    createGameTypeToStringMaps();
    {
        // A spot lacking its scene, or a model or picture the scene names, is no spot to fish in:
        // the game's handler ends the run naming the file, as for a damaged one.
        const irr::os::DamagedFile::Required whole;
        if (!scene->loadScene(file, this))
            irr::os::Printer::log("Level scene file could not be read whole", file ? file : "", irr::ELL_WARNING);
    }

    const bool renderTarget = level::IsFeatureAvailable(level::kFeatureRenderTargetReflection);
    if (renderTarget)
        m_reflectionPatch =
            new VertexPatch(irr::core::vector3df(0.f, 0.f, 0.f), irr::core::vector3df(480.f, 320.f, 0.f), 30, 4);

    // A node with several user-data blocks is listed once per block: each is held while the list is
    // removed, so that a second removal finds it out of the scene instead of destroyed.
    for (irr::u32 i = 0; i < m_nodesToRemove.size(); ++i)
        m_nodesToRemove[i]->grab();
    for (irr::u32 i = 0; i < m_nodesToRemove.size(); ++i)
        m_nodesToRemove[i]->remove();
    for (irr::u32 i = 0; i < m_nodesToRemove.size(); ++i)
        m_nodesToRemove[i]->drop();
    m_nodesToRemove.clear();

    scene->setAmbientLight(irr::video::SColorf(60.f / 255.f, 60.f / 255.f, 60.f / 255.f, 1.f));
    for (irr::u32 i = 0; i < m_textureAnimations.size(); ++i)
        m_textureAnimations[i]->animation.Start(0);
    if (m_waterPatch)
    {
        m_waterPatch->StartAnim();
        m_waterPatch->SetWaterColor(false);
    }

    const IWorldPlayState* play = IWorldPlayState::Get();
    const LevelInfo* location = play ? play->GetLocation() : nullptr;
    if (location)
        driver->setFog(location->fogColour, true, location->fogStart, location->fogEnd, location->fogDensity, false,
                       false);
    if (m_underWaterNode)
        EnableFog(m_underWaterNode, true);
    else
        irr::os::Printer::log("Level without underwater scenery, nothing is fogged", file ? file : "",
                              irr::ELL_WARNING);

    m_sunray = new Sunray();
    scene->getRootSceneNode()->addChild(m_sunray);

    if (renderTarget)
    {
        m_reflectionTexture = driver->addRenderTargetTexture(
            irr::core::dimension2d<irr::s32>(kReflectionSize, kReflectionSize), nullptr, irr::video::ECF_A8R8G8B8);
        level::RebindViewBuffers();
    }
}

void CLevel::DeInit()
{
    ReleaseSpot();
    if (m_dummyNodeFactory)
    {
        m_dummyNodeFactory->drop();
        m_dummyNodeFactory = nullptr;
    }
}

void CLevel::ReleaseSpot()
{
    DeleteAll(m_fishesAreas);
    DropAll(m_wallSelectors);
    DropAll(m_bottomSelectors);
    DropAll(m_upWaterSelectors);
    // The level's only fallback bottom goes with the other selectors.
    if (m_bottomSelector)
    {
        m_bottomSelector->drop();
        m_bottomSelector = nullptr;
    }
    m_culledObjects.clear();
    m_transparentObjects.clear();
    m_fadingNodes.clear();
    m_nodesToReflect.clear();

    delete m_reflectionPatch;
    m_reflectionPatch = nullptr;
    if (m_reflectionTexture)
    {
        if (CVavorivo::s_driver)
            CVavorivo::s_driver->removeTexture(m_reflectionTexture);
        m_reflectionTexture = nullptr;
    }
    m_bottomBoxes.clear();
    m_materialTypes.clear();

    DeleteAll(m_textureAnimations);
    m_specularWaterNode = nullptr;
    delete m_waterPatch;
    m_waterPatch = nullptr;

    for (irr::u32 i = 0; i < m_loadedNodes.size(); ++i)
        m_loadedNodes[i]->drop();
    m_loadedNodes.clear();
    if (m_sunray)
    {
        m_sunray->drop();
        m_sunray = nullptr;
    }
    m_nodesToRemove.clear();
    m_upWaterNode = nullptr;
    m_underWaterNode = nullptr;
}
