// The front end's models loaded through the scene manager from the mounted archive, played on
// the virtual clock: the menu camera's dummies rest where the fish centre is taken and come back
// after a loop, nothing stands within the fish's round, colliders carry their mesh first, and
// the water planes carry the vertex streams the water code reads.
#include "MenuLayout.h"
#include "MenuTable.h"
#include "tools/content_models/BundleSceneTest.h"

#include "CVavorivo.h"
#include "IMeshBuffer.h"
#include "S3DVertexComponentArrays.h"
#include "support/VirtualClock.h"

#include <algorithm>
#include <functional>

namespace
{
using namespace models_test;
using namespace menu_test;

core::vector3df Vec(const float (&v)[3])
{
    return {v[0], v[1], v[2]};
}

//! Every node of the subtree, the root first.
void Walk(scene::ISceneNode* node, const std::function<void(scene::ISceneNode*)>& visit)
{
    visit(node);
    for (scene::ISceneNode* child : node->getChildren())
        Walk(child, visit);
}

//! The property as the game reads it, or "" without it.
std::string Property(scene::ISceneNode* node, const char* key)
{
    char value[255] = {};
    return CVavorivo::GetNodeProperty(node, key, value) ? value : "";
}

f32 DistanceToBox(const core::vector3df& p, const core::aabbox3df& box)
{
    const core::vector3df nearest(std::clamp(p.X, box.MinEdge.X, box.MaxEdge.X),
                                  std::clamp(p.Y, box.MinEdge.Y, box.MaxEdge.Y),
                                  std::clamp(p.Z, box.MinEdge.Z, box.MaxEdge.Z));
    return p.getDistanceFrom(nearest);
}

TEST_F(BundleSceneTest, MenuCameraRestsWhereTheFishCentreIsTakenAndComesBackAfterALoop)
{
    scene::ISceneNode* root = load("MAINMENU_01.BDAE");
    ASSERT_NE(nullptr, root);
    scene::ISceneNode* camera = root->getSceneNodeFromName("D_cam1");
    scene::ISceneNode* target = root->getSceneNodeFromName("D_target1");
    ASSERT_NE(nullptr, camera);
    ASSERT_NE(nullptr, target);
    scene::ITimelineController* clips = timeline(root);
    ASSERT_NE(nullptr, clips);
    clips->setLoop(true);
    test_support::VirtualClock clock;
    root->OnAnimate(clock.advance(0));
    const core::vector3df p = camera->getAbsolutePosition(), t = target->getAbsolutePosition();
    EXPECT_LE(p.getDistanceFrom(Vec(content::kMenuCameraRest)), 0.01f);
    EXPECT_LE(t.getDistanceFrom(Vec(content::kMenuTargetRest)), 0.01f);
    const core::vector3df c = p + (t - p) * 0.2f;
    EXPECT_LE(c.getDistanceFrom(Vec(content::kMenuFishCentre)), 0.01f);
    EXPECT_LT(c.Y, content::kMenuWaterLevel) << "the fish swim under the water";

    // Both dummies move along the path, and a whole loop later they are back.
    const s32 loop = clips->getCurrentClipLength();
    root->OnAnimate(clock.advance(u32(loop / 4)));
    EXPECT_GT(camera->getAbsolutePosition().getDistanceFrom(p), 50.f);
    EXPECT_GT(target->getAbsolutePosition().getDistanceFrom(t), 50.f);
    root->OnAnimate(clock.advance(u32(loop)));
    root->OnAnimate(clock.advance(u32(loop - loop / 4)));
    EXPECT_EQ(0, clipPosition(clips) % loop) << "a whole loop later";
    EXPECT_LE(camera->getAbsolutePosition().getDistanceFrom(p), 0.5f);
    EXPECT_LE(target->getAbsolutePosition().getDistanceFrom(t), 0.5f);
}

TEST_F(BundleSceneTest, MenuSceneryStaysOutOfTheFishRoundAndCollidersHideTheirMeshFirst)
{
    const core::vector3df centre = Vec(content::kMenuFishCentre);
    for (const char* file : {"mainMenu_01.bdae", "MainMenu_Dock.bdae"})
    {
        SCOPED_TRACE(file);
        scene::ISceneNode* root = load(file);
        ASSERT_NE(nullptr, root);
        scene::ITimelineController* clips = timeline(root);
        ASSERT_NE(nullptr, clips);
        clips->setLoop(true);
        test_support::VirtualClock clock;
        // Through the whole loop, in eighths.
        for (int step = 0; step <= 8; ++step)
        {
            root->OnAnimate(clock.advance(step ? u32(clips->getCurrentClipLength() / 8) : 0));
            Walk(root,
                 [&](scene::ISceneNode* node)
                 {
                     if (node->getType() != collada::ESNT_COLLADA_MESH)
                         return;
                     EXPECT_GT(DistanceToBox(centre, node->getTransformedBoundingBox()), content::kMenuFishRadius)
                         << node->getParent()->getName() << " at step " << step;
                 });
        }
        int colliders = 0;
        Walk(root,
             [&](scene::ISceneNode* node)
             {
                 if (Property(node, "col") != "1")
                     return;
                 ++colliders;
                 // The first child shows the collision mesh: a mesh node, or the file's node that
                 // carries one.
                 ASSERT_FALSE(node->getChildren().empty()) << node->getName();
                 scene::ISceneNode* first = *node->getChildren().begin();
                 const bool mesh = first->getType() == collada::ESNT_COLLADA_MESH ||
                                   (!first->getChildren().empty() &&
                                    (*first->getChildren().begin())->getType() == collada::ESNT_COLLADA_MESH);
                 EXPECT_TRUE(mesh) << node->getName();
             });
        EXPECT_EQ(std::string(file) == "mainMenu_01.bdae", colliders > 0);
    }
}

TEST_F(BundleSceneTest, WaterPlanesCarryColoursAndCoordinatesForEveryVertex)
{
    for (const MenuEntry& entry : MenuTable())
    {
        if (entry.animated)
            continue;
        SCOPED_TRACE(entry.file);
        scene::ISceneNode* root = load(entry.file);
        ASSERT_NE(nullptr, root);
        auto* water =
            dynamic_cast<scene::CColladaMeshSceneNode*>(root->getSceneNodeFromType(collada::ESNT_COLLADA_MESH));
        ASSERT_NE(nullptr, water);
        ASSERT_GT(water->getMesh()->getMeshBufferCount(), 0u);
        scene::IMeshBuffer* buffer = water->getMesh()->getMeshBuffer(0);
        ASSERT_EQ(video::EVT_COMPONENT_ARRAYS, buffer->getVertexType());
        const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
        video::S3DVertexComponentArrays::SAccessor<video::SColor> colours;
        video::S3DVertexComponentArrays::SAccessorEx<core::vector2d, f32> coordinates;
        ASSERT_EQ(0, arrays->getColor0Accessor(colours));
        ASSERT_EQ(0, arrays->getTexCoordAccessor(0, coordinates));
        const u32 count = buffer->getVertexCount();
        ASSERT_GT(count, 4u);
        // The map water is half transparent at every vertex (drawn with vertex alpha); the others
        // are opaque. The coordinates repeat the water texture over the plane.
        const bool map = entry.file.find("map") != std::string::npos;
        f32 widest = 0;
        for (u32 i = 0; i < count; ++i)
        {
            EXPECT_EQ(map, colours[i].getAlpha() < 255) << i;
            widest = std::max(widest, coordinates[i].X);
        }
        EXPECT_GT(widest, 1.f);
    }
}

} // namespace
