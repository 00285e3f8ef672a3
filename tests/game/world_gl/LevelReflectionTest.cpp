// The mirrored scenery pass on the OpenGL ES driver: with the render-target reflection the pass
// draws into the level's target and comes back to the view's own framebuffer (object name 1).
#include "CVavorivo.h"
#include "Device.h"
#include "Levels/CLevel.h"

#include "ICameraSceneNode.h"
#include "IMeshSceneNode.h"
#include "host/DeviceFacts.h"
#include "host/FramebufferOES.h"

#include "game/levels/LevelSpot.h"
#include "support/GLSceneContext.h"

namespace
{

class LevelReflectionTest : public test_support::GLSceneContext
{
protected:
    void SetUp() override
    {
        GLSceneContext::SetUp();
        CVavorivo::s_driver = driver;
        CVavorivo::s_scene = smgr;
        host::DeviceFacts::setGLESVersion(1);
        Device::s_instance = new Device();
        features = new world_test::FeatureSet();
        features->features = {0, 1};
        Device::s_instance->SetFeatureSupportProfile(features);
    }

    void TearDown() override
    {
        delete CSingleton<CLevel>::s_instance;
        smgr->clear();
        delete Device::s_instance;
        host::DeviceFacts::reset();
        CVavorivo::s_driver = nullptr;
        CVavorivo::s_scene = nullptr;
        GLSceneContext::TearDown();
    }

    world_test::FeatureSet* features = nullptr;
};

TEST_F(LevelReflectionTest, ThePassDrawsIntoItsTargetAndReturnsToTheViewFramebuffer)
{
    const host::FramebufferOES* oes = host::FramebufferOES::shared();
    ASSERT_NE(oes, nullptr);
    CLevel* level = CLevel::GetInstance();
    level->Init("no-such-spot.irr");
    ASSERT_NE(level->m_reflectionTexture, nullptr);
    smgr->addCameraSceneNode(nullptr, irr::core::vector3df(0, 30, -100), irr::core::vector3df(0, -10, 0));
    irr::scene::IMeshSceneNode* marker = smgr->addCubeSceneNode(10.f);
    marker->setPosition(irr::core::vector3df(0, 5, 0));
    marker->updateAbsolutePosition(true);
    level->m_nodesToReflect.push_back(marker);

    driver->beginScene();
    level->RenderReflection();
    GLint name = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &name);
    EXPECT_EQ(name, 1);
    driver->endScene();
}

} // namespace
