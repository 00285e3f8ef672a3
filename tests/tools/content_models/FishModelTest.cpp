// The fish models loaded as the game loads them: every clip ends as the fish states expect, the
// swim moves the skinned body, the body's length follows the species, and side views put the
// mouth at the front.
#include "ModelPicture.h"
#include "ModelTable.h"

#include "collada/CColladaSkinnedMesh.h"
#include "collada/CMeshBufferProxy.h"
#include "support/VirtualClock.h"

namespace
{
using namespace models_test;

const std::string Fish0 = Fish::FishSpecies[0].model;

TEST_F(BundleSceneTest, EveryFishClipEndsAtItsLengthAndStaysThere)
{
    for (int f = 0; f < FISH_SPECIES_COUNT; ++f)
    {
        SCOPED_TRACE(Fish::FishSpecies[f].model);
        scene::ISceneNode* root = load(Fish::FishSpecies[f].model);
        ASSERT_NE(nullptr, root);
        EXPECT_NE(nullptr, root->getSceneNodeFromName("d_bite"));
        EXPECT_NE(nullptr, root->getSceneNodeFromType(collada::ESNT_COLLADA_SKIN));
        scene::ITimelineController* clips = timeline(root);
        ASSERT_NE(nullptr, clips);
        ASSERT_GE(clips->getClipCount(), 49);
        test_support::VirtualClock clock;
        for (s32 i = 0; i < clips->getClipCount(); ++i)
        {
            clips->setClip(i);
            clips->setLoop(false);
            root->OnAnimate(clock.advance(0));
            const s32 length = clips->getCurrentClipLength();
            // The fish states take a clip as done when it stands at its length or one less.
            for (u32 step : {u32(length) + 40, 500u})
            {
                root->OnAnimate(clock.advance(step));
                const s32 at = clipPosition(clips);
                EXPECT_TRUE(at == length || at == length - 1) << "clip " << i << " at " << at << " of " << length;
            }
        }
    }
}

//! The skinned positions of the first buffer, computed into storage of the test's own.
std::vector<core::vector3df> Skinned(scene::CColladaSkinnedMesh& mesh)
{
    auto* proxy = static_cast<collada::CMeshBufferProxy*>(mesh.getMeshBuffer(0));
    std::vector<core::vector3df> out(proxy->getVertexCount());
    video::S3DVertexComponentArrays& arrays = proxy->getArrays();
    arrays.Position.Data = out.data();
    arrays.Position.Stride = sizeof(core::vector3df);
    void* normals = arrays.Normal.Data;
    arrays.Normal.Data = nullptr;
    mesh.skin(0);
    arrays.Position.Data = nullptr;
    arrays.Normal.Data = normals;
    return out;
}

//! The skinned mesh of a loaded fish, or null.
scene::CColladaSkinnedMesh* SkinnedMeshOf(scene::ISceneNode* root)
{
    auto* node = dynamic_cast<collada::CSkinnedMeshSceneNode*>(root->getSceneNodeFromType(collada::ESNT_COLLADA_SKIN));
    return node ? dynamic_cast<scene::CColladaSkinnedMesh*>(node->getMesh()) : nullptr;
}

TEST_F(BundleSceneTest, SwimmingMovesTheSkinnedBodyAwayFromItsRestPose)
{
    // The same fish twice: one without its animator (its skeleton at rest), one swimming.
    scene::ISceneNode* resting = load(Fish0);
    scene::ISceneNode* swimming = load(Fish0);
    ASSERT_NE(nullptr, resting);
    ASSERT_NE(nullptr, swimming);
    resting->removeAnimators();
    resting->OnAnimate(0);
    scene::CColladaSkinnedMesh* rest = SkinnedMeshOf(resting);
    scene::CColladaSkinnedMesh* swim = SkinnedMeshOf(swimming);
    ASSERT_NE(nullptr, rest);
    ASSERT_NE(nullptr, swim);
    ASSERT_NE(rest, swim);
    rest->getBoundingBox();
    const std::vector<core::vector3df> bind = Skinned(*rest);

    scene::ITimelineController* clips = timeline(swimming);
    ASSERT_NE(nullptr, clips);
    clips->setClip(31);
    clips->setLoop(true);
    test_support::VirtualClock clock;
    swimming->OnAnimate(clock.advance(0));
    for (int frame = 0; frame < 50; ++frame)
        swimming->OnAnimate(clock.advance(40));
    EXPECT_EQ(31, clips->getCurrentClipIndex());
    swim->getBoundingBox();
    const std::vector<core::vector3df> swum = Skinned(*swim);
    ASSERT_EQ(bind.size(), swum.size());
    ASSERT_FALSE(swum.empty());
    // The body bends across itself (z) by a few per cent of its length.
    f32 moved = 0;
    for (size_t v = 0; v < swum.size(); ++v)
        moved = std::max(moved, std::fabs(swum[v].Z - bind[v].Z));
    EXPECT_GT(moved, 0.02f * Fish::FishSpecies[0].maxLength);
}

TEST_F(BundleSceneTest, RestingBodyIsAsLongAsTheSpeciesGrows)
{
    for (int f = 0; f < FISH_SPECIES_COUNT; ++f)
    {
        SCOPED_TRACE(Fish::FishSpecies[f].model);
        scene::ISceneNode* root = load(Fish::FishSpecies[f].model);
        ASSERT_NE(nullptr, root);
        // Without its animator the skeleton keeps its rest pose.
        root->removeAnimators();
        root->OnAnimate(0);
        scene::ISceneNode* body = root->getSceneNodeFromType(collada::ESNT_COLLADA_SKIN);
        ASSERT_NE(nullptr, body);
        // One unit per inch: the cameras that follow a fish keep their distance by its length.
        const f32 expected = Fish::FishSpecies[f].maxLength;
        const core::aabbox3df& box = body->getBoundingBox();
        EXPECT_NEAR(expected, box.getExtent().X, 0.05f * expected);
        // Facing +x: the mouth is at the front end of the box.
        const core::vector3df mouth = root->getSceneNodeFromName("d_bite")->getAbsolutePosition();
        EXPECT_NEAR(box.MaxEdge.X, mouth.X, 0.05f * expected);
    }
}

TEST_F(ModelRenderTest, FishSeenFromTheSideHaveTheirMouthAtTheFront)
{
    for (int f : {4, 9, 16})
    {
        std::vector<double> seen;
        expectInsideItsBox(Fish::FishSpecies[f].model, core::vector3df(0, 0.1f, 1), "d_bite", &seen);
        ASSERT_EQ(8u, seen.size());
        const double left = seen[0], right = seen[2], mouthX = seen[6], top = seen[1], bottom = seen[3];
        // +x runs to the right of the picture; the mouth lies in the front tenth of the box.
        EXPECT_GT(mouthX, right - 0.1 * (right - left)) << Fish::FishSpecies[f].model;
        EXPECT_LE(mouthX, right);
        EXPECT_GT(seen[7], top);
        EXPECT_LT(seen[7], bottom);
    }
}

} // namespace
