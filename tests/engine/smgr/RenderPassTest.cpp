// Drawing a frame: pass order, the sorts of the solid, transparent and light passes, culling, the
// frame statistics, the entry queries, the deletion queue and the scene time.
#include "SmgrTestSupport.h"

#include "ICameraSceneNode.h"
#include "IAttributes.h"
#include "support/MemoryTexture.h"

#include <algorithm>
#include <map>

namespace smgr_test
{
namespace
{
using Names = std::vector<std::string>;

//! Index of the first line that starts with name.
long position(const Names& lines, const std::string& name)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(name, 0) == 0)
            return static_cast<long>(i);
    return -1;
}
} // namespace

TEST_F(SceneManagerTest, PassesAreDrawnInOrderBetweenTheDriverSteps)
{
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, -50), core::vector3df(0, 0, 0));
    addNode("transparent", ESNRP_AUTOMATIC)->material.MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
    addNode("shadow", ESNRP_SHADOW);
    addNode("solid", ESNRP_AUTOMATIC);
    addNode("sky", ESNRP_SKY_BOX);
    addNode("light", ESNRP_LIGHT);

    smgr->drawAll(nullptr);

    const Names expected = {"option 64=0",
                            "view",
                            "lights off",
                            "ambient",
                            "light@1",
                            "sky@2",
                            "option 256=1",
                            "solid@4",
                            "option 256=0",
                            "shadow@5",
                            "stencil clear=1 alpha=150",
                            "transparent@6"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(smgr->getSceneNodeRenderPass(), ESNRP_NONE);

    // The z-write switch is read from the parameters every frame.
    log.clear();
    smgr->getParameters()->setAttribute("Allow_ZWrite_On_Transparent", true);
    smgr->drawAll(nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "option 64=1");
}

TEST_F(SceneManagerTest, NoStencilShadowWithoutShadowEntries)
{
    addNode("solid");
    smgr->drawAll(nullptr);
    EXPECT_EQ(position(log, "stencil"), -1);
    EXPECT_EQ(drawnNodes(), Names({"solid@4"}));
}

TEST_F(SceneManagerTest, FrameStatisticsCountRegistrationsAndRefusals)
{
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
    addNode("visible", ESNRP_SOLID, core::vector3df(0, 0, 50));
    addNode("behind", ESNRP_SOLID, core::vector3df(0, 0, -5000));
    addNode("bogus", static_cast<E_SCENE_NODE_RENDER_PASS>(9), core::vector3df(0, 0, 50));
    // A camera that is not the active one registers nothing.
    ICameraSceneNode* active = smgr->getActiveCamera();
    smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
    smgr->setActiveCamera(active);

    // The counters are shared by every manager; the first frame starts them from this test.
    smgr->drawAll(nullptr);
    log.clear();
    smgr->drawAll(nullptr);

    // The active camera registers before the walk and is refused when the walk meets it again.
    io::IAttributes* parameters = smgr->getParameters();
    EXPECT_EQ(parameters->getAttributeAsInt("calls"), 5);
    EXPECT_EQ(parameters->getAttributeAsInt("culled"), 3);
    EXPECT_EQ(parameters->getAttributeAsInt("drawn"), 0);
    EXPECT_EQ(drawnNodes(), Names({"visible@4"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "view"), 1);

    // A registration between frames counts towards the next frame.
    RecordingNode* bogus = static_cast<RecordingNode*>(smgr->getSceneNodeFromName("bogus", nullptr));
    EXPECT_EQ(smgr->registerNodeForRendering(bogus, nullptr, nullptr, ESNRP_NONE, nullptr, 0), 0u);
    smgr->drawAll(nullptr);
    EXPECT_EQ(parameters->getAttributeAsInt("calls"), 6);
    EXPECT_EQ(parameters->getAttributeAsInt("culled"), 4);
}

TEST_F(SceneManagerTest, SolidEntriesSortByLayerMaterialAndVertexCount)
{
    video::SMaterial other;
    other.setFlag(video::EMF_WIREFRAME, true);

    addNode("low")->layer = -2;
    RecordingNode* v10 = addNode("v10");
    v10->vertexCount = 10;
    addNode("nullMaterial")->withMaterial = false;
    RecordingNode* own = addNode("own");
    own->layer = SCENE_NODE_OWN_LAYER;
    own->setRenderingLayer(3);
    RecordingNode* wire = addNode("wire");
    wire->material = other;
    addNode("v0")->vertexCount = 0;
    addNode("top")->layer = 5;
    addNode("vMinus")->vertexCount = -1;

    smgr->drawAll(nullptr);
    const Names drawn = drawnNodes();
    ASSERT_EQ(drawn.size(), 8u);

    EXPECT_EQ(drawn[0], "top@4");
    EXPECT_EQ(drawn[1], "own@4");
    EXPECT_EQ(drawn[2], "nullMaterial@4");
    EXPECT_EQ(drawn[7], "low@4");
    // Equal materials stand together, the smaller vertex count first; the other material is
    // before or after the group, never inside it.
    const long first = position(drawn, "vMinus");
    EXPECT_EQ(position(drawn, "v0"), first + 1);
    EXPECT_EQ(position(drawn, "v10"), first + 2);
    const long wirePosition = position(drawn, "wire");
    EXPECT_TRUE(wirePosition == 3 || wirePosition == 6) << wirePosition;
}

TEST_F(SceneManagerTest, SolidEntriesOfEqualMaterialsAreDrawnTogether)
{
    // Three materials registered in turn, twice over; each shininess changes the state part of
    // the sort hash.
    const f32 shininess[] = {0.0f, 20.0f, 80.0f};
    for (u32 round = 0; round < 2; ++round)
        for (u32 m = 0; m < 3; ++m)
            addNode(("m" + std::to_string(m)).c_str())->material.setShininess(shininess[m]);

    smgr->drawAll(nullptr);
    const Names drawn = drawnNodes();
    ASSERT_EQ(drawn.size(), 6u);
    for (size_t i = 0; i < drawn.size(); i += 2)
        EXPECT_EQ(drawn[i], drawn[i + 1]) << "entries " << i << " and " << i + 1;
}

TEST_F(SceneManagerTest, SolidEntriesSortTexturesByNameNotByAddress)
{
    // Made in one order, registered in another: only the names give the order drawn, whatever
    // the textures' addresses. Two textures that share a name stay grouped, either first.
    std::map<std::string, video::ITexture*> textures;
    for (const char* name : {"d", "e", "b", "twin", "g", "a", "f", "c", "h", "twin2"})
    {
        video::ITexture* texture = new test_support::MemoryTexture(video::ECF_A8R8G8B8, 2, 2);
        texture->setName(name);
        textures[name] = texture;
    }
    textures["twin2"]->setName("twin");
    for (const char* name : {"h", "c", "twin", "f", "a", "twin2", "g", "b", "twin", "e", "d", "twin2"})
        addNode(name)->material.setTexture(0, textures[name]);
    for (auto& texture : textures)
        texture.second->drop();

    smgr->drawAll(nullptr);
    const Names drawn = drawnNodes();
    ASSERT_EQ(drawn.size(), 12u);
    EXPECT_EQ(Names(drawn.begin(), drawn.begin() + 8), Names({"a@4", "b@4", "c@4", "d@4", "e@4", "f@4", "g@4", "h@4"}));
    const Names twins(drawn.begin() + 8, drawn.end());
    EXPECT_TRUE(twins == Names({"twin@4", "twin@4", "twin2@4", "twin2@4"}) ||
                twins == Names({"twin2@4", "twin2@4", "twin@4", "twin@4"}))
        << twins[0] << " " << twins[1] << " " << twins[2] << " " << twins[3];
}

TEST_F(SceneManagerTest, EntriesEqualInEveryKeyDrawInTheOrderTheyRegistered)
{
    // Coplanar faces of one material show whichever draws last: that must not depend on the sort.
    for (E_SCENE_NODE_RENDER_PASS pass : {ESNRP_SOLID, ESNRP_TRANSPARENT})
    {
        log.clear();
        smgr->getRootSceneNode()->removeAll();
        Names expected;
        for (int i = 0; i < 12; ++i)
        {
            const std::string name = "n" + std::to_string(i);
            RecordingNode* node = addNode(name.c_str(), pass);
            if (pass == ESNRP_TRANSPARENT)
                node->material.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
            node->withMaterial = i % 4 != 3; // entries without a material keep their order too
            expected.push_back(name + "@" + std::to_string(pass == ESNRP_SOLID ? 4 : 6));
        }
        smgr->drawAll(nullptr);
        Names drawn = drawnNodes();
        // Entries without a material come first, then the rest, each part in registration order.
        Names withoutMaterial, withMaterial;
        for (size_t i = 0; i < expected.size(); ++i)
            (i % 4 == 3 ? withoutMaterial : withMaterial).push_back(expected[i]);
        withoutMaterial.insert(withoutMaterial.end(), withMaterial.begin(), withMaterial.end());
        EXPECT_EQ(drawn, withoutMaterial) << "pass " << pass;
    }
}

TEST_F(SceneManagerTest, TransparentEntriesDrawFarthestFirstWithinALayer)
{
    const core::vector3df registered(0, 0, 200);
    struct Case
    {
        const char* name;
        f32 z;
        s32 layer;
        f32 cameraOffset;
        bool usesPosition;
    } cases[] = {{"near", 10, 0, 0, false},       {"far", 100, 0, 0, false},   {"mid", 50, 0, 0, false},
                 {"offset", 10, 0, 10000, false}, {"layered", 1, 1, 0, false}, {"positioned", 1, 0, 0, true}};
    for (const Case& c : cases)
    {
        RecordingNode* node = addNode(c.name, ESNRP_TRANSPARENT, core::vector3df(0, 0, c.z));
        node->material.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
        node->layer = c.layer;
        node->setCameraOffset(c.cameraOffset);
        if (c.usesPosition)
            node->registeredPosition = &registered;
    }

    smgr->drawAll(nullptr);

    // Squared distances: positioned 40000, offset 100 + 10000, far 10000, mid 2500, near 100.
    EXPECT_EQ(drawnNodes(), Names({"layered@6", "positioned@6", "offset@6", "far@6", "mid@6", "near@6"}));
}

TEST_F(SceneManagerTest, AutomaticAndTransparentRegistrationsChooseTheirPass)
{
    struct Case
    {
        E_SCENE_NODE_RENDER_PASS pass;
        s32 materialType; // -1: no material
        bool transparentAsSolid;
        const char* drawnIn;
    } cases[] = {
        {ESNRP_AUTOMATIC, video::EMT_SOLID, false, "@4"},
        {ESNRP_AUTOMATIC, video::EMT_TRANSPARENT_ADD_COLOR, false, "@6"},
        {ESNRP_AUTOMATIC, video::EMT_TRANSPARENT_ADD_COLOR, true, "@4"},
        {ESNRP_AUTOMATIC, -1, false, "@4"},
        // A type for which the driver has no renderer counts as solid.
        {ESNRP_AUTOMATIC, 999, false, "@4"},
        {ESNRP_TRANSPARENT, video::EMT_SOLID, false, "@6"},
        {ESNRP_TRANSPARENT, video::EMT_TRANSPARENT_ADD_COLOR, true, "@4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.pass) + " type " + std::to_string(c.materialType));
        log.clear();
        smgr->clear();
        RecordingNode* node = addNode("node", c.pass);
        node->withMaterial = c.materialType >= 0;
        node->material.MaterialType = static_cast<video::E_MATERIAL_TYPE>(c.materialType < 0 ? 0 : c.materialType);
        smgr->setRegisterTransparentPassAsSolid(c.transparentAsSolid);
        smgr->drawAll(nullptr);
        EXPECT_EQ(drawnNodes(), Names({std::string("node") + c.drawnIn}));
    }
}

TEST_F(SceneManagerTest, OnlyTheNearestLightsUpToTheDriverLimitAreDrawn)
{
    driver->maxLights = 2;
    addNode("l20", ESNRP_LIGHT, core::vector3df(0, 0, 20));
    addNode("l5", ESNRP_LIGHT, core::vector3df(0, 0, 5));
    addNode("l10", ESNRP_LIGHT, core::vector3df(0, 0, 10));
    // Far away, but half its squared extent (80² × 3 / 2) outweighs the squared distance.
    addNode("big", ESNRP_LIGHT, core::vector3df(0, 0, 30))->box =
        core::aabbox3df(core::vector3df(-40, -40, -40), core::vector3df(40, 40, 40));

    smgr->drawAll(nullptr);
    EXPECT_EQ(drawnNodes(), Names({"big@1", "l5@1"}));

    driver->maxLights = 0;
    log.clear();
    smgr->drawAll(nullptr);
    EXPECT_TRUE(drawnNodes().empty());
}

TEST_F(SceneManagerTest, CullingTypesTestTheirPlanes)
{
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100));
    camera->OnRegisterSceneNode();

    struct Case
    {
        const char* what;
        core::vector3df centre;
        bool box, frustumBox, threePlanes;
    } cases[] = {
        {"in view", {0, 0, 50}, false, false, false},
        {"behind the camera", {0, 0, -50}, true, true, true},
        // Inside the frustum's box; only the near plane has it outside.
        {"before the near plane", {0, 0, 0.3f}, false, true, false},
        // Below the view at 50 units: only the bottom plane has it outside.
        {"below", {0, -100, 50}, false, true, false},
        {"far to the side", {-200, 0, 50}, false, true, true},
        {"beyond the far plane", {0, 0, 3100}, true, true, true},
    };
    const core::vector3df half(0.1f, 0.1f, 0.1f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const core::aabbox3df box(c.centre - half, c.centre + half);
        RecordingNode node("probe", &log);
        node.box = box;
        node.setAutomaticCulling(EAC_BOX);
        EXPECT_EQ(smgr->isCulled(&node), c.box);
        node.setAutomaticCulling(EAC_FRUSTUM_BOX);
        EXPECT_EQ(smgr->isCulled(&node), c.frustumBox);
        node.setAutomaticCulling(EAC_FRUSTUM_BOX_3);
        EXPECT_EQ(smgr->isCulled(&node), c.threePlanes);
        node.setAutomaticCulling(EAC_FRUSTUM_SPHERE);
        EXPECT_FALSE(smgr->isCulled(&node));

        // The box form knows only the box and frustum-box tests, and ignores the switch.
        smgr->disableCulling();
        EXPECT_EQ(smgr->isCulled(box, EAC_BOX), c.box);
        EXPECT_EQ(smgr->isCulled(box, EAC_FRUSTUM_BOX), c.frustumBox);
        EXPECT_FALSE(smgr->isCulled(box, EAC_FRUSTUM_BOX_3));
        node.setAutomaticCulling(EAC_FRUSTUM_BOX);
        EXPECT_FALSE(smgr->isCulled(&node));
        smgr->enableCulling();
    }

    // Without an active camera nothing is culled.
    smgr->setActiveCamera(nullptr);
    const core::aabbox3df behind(core::vector3df(-1, -1, -60), core::vector3df(1, 1, -40));
    EXPECT_FALSE(smgr->isCulled(behind, EAC_BOX));
}

TEST_F(SceneManagerTest, NextRenderedEntryIsTheFollowingEntryOfThePass)
{
    RecordingNode* first = addNode("first");
    first->layer = 2;
    RecordingNode* last = addNode("last");
    last->layer = 1;

    smgr->drawAll(nullptr);

    EXPECT_EQ(first->nextNode, last);
    EXPECT_EQ(first->nextRenderData, last);
    EXPECT_EQ(first->nextLayer, 1);
    EXPECT_EQ(last->nextNode, nullptr);
    EXPECT_EQ(last->nextRenderData, nullptr);
    EXPECT_EQ(last->nextLayer, 0);
    void* data = reinterpret_cast<void*>(1);
    s32 layer = 7;
    EXPECT_EQ(smgr->getNextRenderedNode(&data, &layer), nullptr);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(layer, 0);
}

TEST_F(SceneManagerTest, NodeQueuedWhileDrawingIsDrawnThenRemoved)
{
    RecordingNode* doomed = addNode("doomed");
    doomed->deleteWhileDrawing = true;
    addNode("kept");
    smgr->addToDeletionQueue(nullptr);

    smgr->drawAll(nullptr);
    EXPECT_EQ(drawnNodes().size(), 2u);
    EXPECT_EQ(smgr->getSceneNodeFromName("doomed", nullptr), nullptr);

    log.clear();
    smgr->drawAll(nullptr);
    EXPECT_EQ(drawnNodes(), Names({"kept@4"}));
}

TEST_F(SceneManagerTest, UpdateAdvancesTheSceneTime)
{
    TimeAnimator* animator = new (MemHint(0)) TimeAnimator();
    addNode("animated")->addAnimator(animator);

    smgr->update(16.5f, false);
    smgr->update(16.5f, false);
    EXPECT_EQ(animator->animated, std::vector<u32>({16u, 33u}));

    os::Timer::setTime(5000);
    smgr->update(SCENE_MANAGER_ENGINE_TIME, false);
    smgr->update(1.0f, true);
    EXPECT_EQ(animator->animated.back(), 5000u);
    EXPECT_EQ(animator->updated, std::vector<u32>({5001u}));
    animator->drop();
}

TEST_F(SceneManagerTest, TheSceneTimeKeepsWholeMillisecondsAfterHoursOfPlay)
{
    // Ten hours, then 1 ms steps: a float clock would stop moving (its steps are 4 ms there). Past
    // 2^32 ms the nodes' 32-bit clock wraps as the engine timer's does.
    TimeAnimator* animator = new (MemHint(0)) TimeAnimator();
    addNode("animated")->addAnimator(animator);
    smgr->update(36000000.f, false);
    smgr->update(1.f, false);
    smgr->update(1.f, false);
    smgr->update(4294967296.f, false);
    smgr->update(1.f, false);
    EXPECT_EQ(animator->animated, std::vector<u32>({36000000u, 36000001u, 36000002u, 36000002u, 36000003u}));
    animator->drop();
}

TEST_F(SceneManagerTest, RegisteringWithoutACameraCullsNothing)
{
    addNode("far away", ESNRP_SOLID, core::vector3df(1e6f, 1e6f, 1e6f));
    smgr->drawAll(nullptr);
    EXPECT_EQ(drawnNodes(), Names({"far away@4"}));
}
} // namespace smgr_test
