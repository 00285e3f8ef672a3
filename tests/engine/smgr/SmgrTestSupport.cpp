// Test doubles for the scene manager tests.
#include "SmgrTestSupport.h"

#include "EMaterialTypes.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "support/StubMaterialRenderer.h"

namespace smgr_test
{
TestDriver::TestDriver(io::IFileSystem* fileSystem, std::vector<std::string>* log)
    : video::CNullDriver(fileSystem, core::dimension2d<s32>(480, 320)), m_log(log)
{
    // One stub renderer is added for each built-in material type, in enum order. Only the two
    // transparent types get the transparent flag.
    for (u32 i = 0; i < video::EMT_BUILT_IN_COUNT; ++i)
    {
        const bool transparent = i == video::EMT_TRANSPARENT_ADD_COLOR || i == video::EMT_TRANSPARENT_ALPHA_CHANNEL;
        addAndDropMaterialRenderer(new (MemHint(0)) test_support::StubMaterialRenderer(transparent));
    }
}

void TestDriver::setOption(u32 mask, bool value)
{
    video::CNullDriver::setOption(mask, value);
    m_log->push_back("option " + std::to_string(mask) + "=" + (value ? "1" : "0"));
}

void TestDriver::deleteAllDynamicLights()
{
    video::CNullDriver::deleteAllDynamicLights();
    m_log->push_back("lights off");
}

void TestDriver::setAmbientLight(const video::SColorf& color)
{
    video::CNullDriver::setAmbientLight(color);
    m_log->push_back("ambient");
}

void TestDriver::drawStencilShadow(bool clearStencilBuffer, video::SColor leftUpEdge, video::SColor rightUpEdge,
                                   video::SColor leftDownEdge, video::SColor rightDownEdge)
{
    // The four corners count as the same colour only if all three other corners equal the
    // upper-left one.
    const bool sameColours = leftUpEdge == rightUpEdge && leftUpEdge == leftDownEdge && leftUpEdge == rightDownEdge;
    // Nothing is drawn; the log line holds the clear flag, the upper-left alpha and " mixed" when
    // the corners differ, for example "stencil clear=1 alpha=128".
    m_log->push_back(std::string("stencil clear=") + (clearStencilBuffer ? "1" : "0") +
                     " alpha=" + std::to_string(leftUpEdge.getAlpha()) + (sameColours ? "" : " mixed"));
}

void TestDriver::setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    video::CNullDriver::setTransform(state, mat);
    // Only the view transform is logged, so one "view" line marks each time a camera is set.
    if (state == video::ETS_VIEW)
        m_log->push_back("view");
}

RecordingNode::RecordingNode(const char* nodeName, std::vector<std::string>* log, E_SCENE_NODE_RENDER_PASS renderPass,
                             const core::vector3df& position)
    : ISceneNode(-1, position), name(nodeName), pass(renderPass), m_log(log)
{
}

void RecordingNode::OnRegisterSceneNode()
{
    // Registers only when the node is visible and belongs to a manager. The material is passed
    // only when withMaterial is set, and taken keeps what registration returned. The base call
    // then registers the children.
    if (isVisible() && m_sceneManager)
        taken = m_sceneManager->registerNodeForRendering(this, withMaterial ? &material : nullptr, this, pass,
                                                         registeredPosition, layer);
    ISceneNode::OnRegisterSceneNode();
}

void RecordingNode::render(void* /*renderData*/)
{
    // Logs "name@pass", such as "a@3"; drawnNodes picks out these lines by their '@'.
    m_log->push_back(name + "@" + std::to_string(m_sceneManager->getSceneNodeRenderPass()));
    // Records which node the manager says comes next, and its layer, at the moment this node is
    // drawn.
    nextNode = m_sceneManager->getNextRenderedNode(&nextRenderData, &nextLayer);
    if (deleteWhileDrawing)
        m_sceneManager->addToDeletionQueue(this);
}

size_t LogCatcher::count(const std::string& text) const
{
    size_t n = 0;
    // Counts lines whose text matches exactly; hints and levels are ignored.
    for (const Line& line : lines)
        if (line.text == text)
            ++n;
    return n;
}

void LogCatcher::expectOnly(const std::string& text, const std::string& hint, ELOG_LEVEL level) const
{
    // ASSERT returns from this function when the count is wrong, so lines[0] below is read only
    // when exactly one line exists.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, text);
    EXPECT_EQ(lines[0].hint, hint);
    EXPECT_EQ(lines[0].level, level);
}

SceneManagerTest::SceneManagerTest()
{
    fileSystem = io::createFileSystem();
    // The driver writes into the fixture's log, so driver calls and node draws share one ordered
    // record.
    driver = new (MemHint(0)) TestDriver(fileSystem, &log);
    manager = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);
    // smgr is the interface view of the same manager object.
    smgr = manager;
}

SceneManagerTest::~SceneManagerTest()
{
    // The manager is dropped first, before the driver and file system it was built on.
    smgr->drop();
    driver->drop();
    fileSystem->drop();
}

RecordingNode* SceneManagerTest::addNode(const char* name, E_SCENE_NODE_RENDER_PASS pass,
                                         const core::vector3df& position, ISceneNode* parent)
{
    RecordingNode* node = new (MemHint(0)) RecordingNode(name, &log, pass, position);
    (parent ? parent : smgr->getRootSceneNode())->addChild(node);
    // The parent now holds the node, so dropping our reference leaves the parent as its owner and
    // the returned pointer does not own it.
    node->drop();
    // Computes the absolute position now so it is valid before any scene update.
    node->updateAbsolutePosition(false);
    return node;
}

std::vector<std::string> SceneManagerTest::drawnNodes() const
{
    std::vector<std::string> drawn;
    for (const std::string& line : log)
        if (line.find('@') != std::string::npos)
            drawn.push_back(line);
    return drawn;
}
} // namespace smgr_test
