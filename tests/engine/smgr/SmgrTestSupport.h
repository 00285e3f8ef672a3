// Test doubles for the scene manager tests: the null driver with a log of the calls a frame makes,
// a node that registers one entry as configured and logs its drawing, a log catcher, and a fixture
// that owns a scene manager over a real file system.
#pragma once

#include "IFileSystem.h"
#include "ILogger.h"
#include "ISceneNodeAnimator.h"
#include "OsServices.h"
#include "scene/CSceneManager.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace smgr_test
{
using namespace irr;
using namespace irr::scene;

//! The null driver; logs option changes, light and ambient resets, stencil shadows and the view
//! transform (what the camera sends), and makes the two "trans" material types transparent.
class TestDriver : public video::CNullDriver
{
public:
    TestDriver(io::IFileSystem* fileSystem, std::vector<std::string>* log);

    void setOption(u32 mask, bool value) override;
    void deleteAllDynamicLights() override;
    void setAmbientLight(const video::SColorf& color) override;
    u32 getMaximalDynamicLightAmount() const override { return maxLights; }
    void drawStencilShadow(bool clearStencilBuffer, video::SColor leftUpEdge, video::SColor rightUpEdge,
                           video::SColor leftDownEdge, video::SColor rightDownEdge) override;
    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override;

    u32 maxLights = 8;

private:
    std::vector<std::string>* m_log;
};

//! A node that registers one entry in its pass and logs "name@pass" when it draws.
class RecordingNode : public ISceneNode
{
public:
    RecordingNode(const char* name, std::vector<std::string>* log, E_SCENE_NODE_RENDER_PASS pass = ESNRP_SOLID,
                  const core::vector3df& position = core::vector3df(0, 0, 0));

    void OnRegisterSceneNode() override;
    void render(void* renderData) override;
    const core::aabbox3df& getBoundingBox() const override { return box; }
    s32 getRenderVertexCount(void* /*renderData*/) override { return vertexCount; }
    ESCENE_NODE_TYPE getType() const override { return type; }

    std::string name;
    E_SCENE_NODE_RENDER_PASS pass;
    video::SMaterial material;
    bool withMaterial = true;
    s32 layer = 0;
    s32 vertexCount = -1;
    //! The position handed at registration; null for none.
    const core::vector3df* registeredPosition = nullptr;
    core::aabbox3df box;
    ESCENE_NODE_TYPE type = ESNT_UNKNOWN;
    //! What registerNodeForRendering answered last.
    u32 taken = 0;
    //! Queue this node for deletion while it draws.
    bool deleteWhileDrawing = false;
    //! The next entry as the manager reported it during the last draw.
    ISceneNode* nextNode = nullptr;
    void* nextRenderData = nullptr;
    s32 nextLayer = -1;

private:
    std::vector<std::string>* m_log;
};

//! Records every log line with its hint and level while installed.
class LogCatcher : public ILogger
{
public:
    struct Line
    {
        std::string text;
        std::string hint;
        ELOG_LEVEL level;
    };

    LogCatcher() : m_previous(os::Printer::Logger) { os::Printer::Logger = this; }
    ~LogCatcher() override { os::Printer::Logger = m_previous; }
    LogCatcher(const LogCatcher&) = delete;
    LogCatcher& operator=(const LogCatcher&) = delete;

    ELOG_LEVEL getLogLevel() const override { return ELL_INFORMATION; }
    void setLogLevel(ELOG_LEVEL) override {}
    void log(const c8* text, ELOG_LEVEL ll) override { lines.push_back({text, "", ll}); }
    void log(const c8* text, const c8* hint, ELOG_LEVEL ll) override { lines.push_back({text, hint, ll}); }
    void log(const wchar_t*, const wchar_t*, ELOG_LEVEL) override {}
    void log(const wchar_t*, ELOG_LEVEL) override {}

    //! How many lines have exactly this text.
    size_t count(const std::string& text) const;

    //! Checks that exactly one line was logged, with this text, hint and level.
    void expectOnly(const std::string& text, const std::string& hint, ELOG_LEVEL level = ELL_ERROR) const;

    std::vector<Line> lines;

private:
    ILogger* m_previous;
};

//! An animator that remembers the times it was given.
class TimeAnimator : public ISceneNodeAnimator
{
public:
    void animateNode(ISceneNode* /*node*/, u32 timeMs) override { animated.push_back(timeMs); }
    void updateTime(u32 timeMs) override { updated.push_back(timeMs); }
    ISceneNodeAnimator* createClone() override { return nullptr; }

    std::vector<u32> animated;
    std::vector<u32> updated;
};

//! A scene manager over a real file system and the test driver.
class SceneManagerTest : public ::testing::Test
{
protected:
    SceneManagerTest();
    ~SceneManagerTest() override;

    //! A recording node attached to the parent (the root when null); the parent holds it.
    RecordingNode* addNode(const char* name, E_SCENE_NODE_RENDER_PASS pass = ESNRP_SOLID,
                           const core::vector3df& position = core::vector3df(0, 0, 0), ISceneNode* parent = nullptr);

    //! The names of the nodes that drew, in order, without the driver's lines.
    std::vector<std::string> drawnNodes() const;

    std::vector<std::string> log;
    io::IFileSystem* fileSystem;
    TestDriver* driver;
    //! The manager through its interface (with its default arguments), and as itself.
    ISceneManager* smgr;
    CSceneManager* manager;
};
} // namespace smgr_test
