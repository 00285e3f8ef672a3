// The GL scene fixture for the level's drawing on the OpenGL ES driver: the engine's globals point at
// its driver and scene, and a device (ES 1) offers the features the test lists. The level, the scene
// and the device go at the end. Header-only: only the game's test areas include it.
#pragma once

#include "CSingleton.h"
#include "CVavorivo.h"
#include "Device.h"
#include "Levels/CLevel.h"

#include "host/DeviceFacts.h"

#include "support/FeatureSet.h"
#include "support/GLSceneContext.h"

namespace test_support
{
class LevelGLContext : public GLSceneContext
{
protected:
    void SetUp() override
    {
        GLSceneContext::SetUp();
        CVavorivo::s_driver = driver;
        CVavorivo::s_scene = smgr;
        host::DeviceFacts::setGLESVersion(1);
        Device::s_instance = new Device();
        features = new FeatureSet();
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

    //! Owned by the device.
    FeatureSet* features = nullptr;
};
} // namespace test_support
