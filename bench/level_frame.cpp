// One frame of a generated spot as the play state draws it: the level's update, the mirrored scenery
// pass, the scene pass and the transparent pass. The argument switches the render-target reflection
// (feature 1) off (0) and on (1); the ratio of the two times is what the reflection costs.
#include "CVavorivo.h"
#include "Device.h"
#include "IFeatureSupportProfile.h"
#include "Levels/CLevel.h"
#include "Rendering/VertexPatch.h"

#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace irr;

class Features : public IFeatureSupportProfile
{
public:
    explicit Features(bool renderTarget) : m_renderTarget(renderTarget) {}
    bool IsFeatureSupported(DTYPE, float, int, int feature) override
    {
        return feature == 0 || feature == 3 || (feature == 1 && m_renderTarget);
    }

private:
    bool m_renderTarget;
};

//! A spot of 60 reflected rocks on a 20-wide grid, 12 transparent objects and 30 fish culled by box.
struct Spot
{
    explicit Spot(bool renderTarget)
    {
        fileSystem = io::createFileSystem();
        driver = video::createNullDriver(fileSystem, core::dimension2d<s32>(480, 320));
        manager = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
        CVavorivo::s_driver = driver;
        CVavorivo::s_scene = manager;
        Device::s_instance = new Device();
        Device::s_instance->SetFeatureSupportProfile(new Features(renderTarget));
        level = CLevel::GetInstance();
        camera = manager->addCameraSceneNode(nullptr, core::vector3df(0, 30, -150), core::vector3df(0, -10, 0));
        for (int i = 0; i < 60; ++i)
        {
            scene::ISceneNode* rock = manager->addCubeSceneNode(8.f);
            rock->setPosition(core::vector3df(f32(i % 20) * 20.f - 200.f, 4.f, f32(i / 20) * 40.f));
            rock->updateAbsolutePosition();
            level->m_nodesToReflect.push_back(rock);
        }
        for (int i = 0; i < 12; ++i)
        {
            scene::ISceneNode* glass = manager->addCubeSceneNode(4.f);
            glass->setPosition(core::vector3df(f32(i) * 30.f - 180.f, 10.f, 20.f));
            glass->updateAbsolutePosition();
            level->m_transparentObjects.push_back(glass);
        }
        for (int i = 0; i < 30; ++i)
        {
            CulledObject fish;
            fish.node = manager->addEmptySceneNode();
            const f32 x = f32(i) * 40.f - 600.f;
            fish.box = core::aabbox3df(x - 5.f, -60.f, -5.f, x + 5.f, -40.f, 5.f);
            level->m_culledObjects.push_back(fish);
        }
        if (renderTarget)
        {
            level->m_reflectionPatch = new VertexPatch(core::vector3df(0, 0, 0), core::vector3df(480, 320, 0), 30, 4);
            // The null driver makes no render targets: an ordinary texture of the same size.
            level->m_reflectionTexture = driver->addTexture(core::dimension2d<s32>(512, 512), "reflection");
        }
    }

    ~Spot()
    {
        delete level;
        manager->drop();
        driver->drop();
        fileSystem->drop();
        delete Device::s_instance;
        Device::s_instance = nullptr;
        CVavorivo::s_driver = nullptr;
        CVavorivo::s_scene = nullptr;
    }

    io::IFileSystem* fileSystem;
    video::IVideoDriver* driver;
    scene::ISceneManager* manager;
    scene::ICameraSceneNode* camera;
    CLevel* level;
};

void BM_LevelFrame(benchmark::State& state)
{
    Spot spot(state.range(0) != 0);
    const auto frame = [&spot]()
    {
        spot.level->Update(33);
        spot.level->UpdateTransparentObjects(true);
        spot.manager->update(33.f);
        spot.level->UpdateTransparentObjects(false);
        spot.driver->beginScene();
        spot.level->RenderReflection();
        spot.manager->drawAll();
        spot.level->RenderTransparentObjects();
        spot.driver->endScene();
    };
    // The first frame creates the progress, which reads the saved game.
    frame();
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_LevelFrame)->ArgName("render_target")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
