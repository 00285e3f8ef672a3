// Animators in scene files: every kind's attributes survive a saved scene, the editor's empty slot,
// and the default factory's names and types.
#include "AnimatorTestSupport.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "ISceneNodeAnimatorCollisionResponse.h"
#include "ISceneNodeAnimatorFactory.h"
#include "MemHint.h"
#include "support/StubTexture.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace animator_test
{
namespace
{
//! Every animator of the node as "type: name=value ..." lines.
std::string describe(ISceneNode* node, io::IFileSystem* fileSystem)
{
    // Serializes each animator into its own fresh attribute set and appends one line per animator,
    // the type as its enum number followed by every name=value pair in order. Comparing the two
    // strings then shows any attribute that was lost, added or changed on the way through the
    // file.
    std::string text;
    for (ISceneNodeAnimatorList::ConstIterator it = node->getAnimators().begin(); it != node->getAnimators().end();
         ++it)
    {
        ISceneNodeAnimator* animator = *it;
        // A new attribute set for each animator, dropped at the end of the loop, so one animator's
        // attributes never show up on the next one's line.
        io::IAttributes* attributes = fileSystem->createEmptyAttributes();
        animator->serializeAttributes(attributes);
        // Printing the type keeps two animators of different kinds apart even when their
        // attributes happen to match.
        text += std::to_string(animator->getType()) + ":";
        for (u32 i = 0; i < attributes->getAttributeCount(); ++i)
            text += std::string(" ") + attributes->getAttributeName(static_cast<s32>(i)) + "=" +
                    attributes->getAttributeAsString(static_cast<s32>(i)).c_str();
        text += "\n";
        attributes->drop();
    }
    return text;
}

class AnimatorFileTest : public AnimatorTest
{
protected:
    // Each animator gets its own empty node under a unique name, so the loaded scene can find it
    // again by name. The node takes its own reference in addAnimator, so dropping the creator's
    // reference here leaves the node as the only owner.
    void attach(const char* nodeName, ISceneNodeAnimator* animator)
    {
        ISceneNode* node = smgr->addEmptySceneNode();
        node->setName(nodeName);
        node->addAnimator(animator);
        animator->drop();
    }
};

// Every animator kind is put on its own node, the scene is saved, the file is checked as XML, and
// the file is loaded into a second scene. Then each node's description is compared side by side.
TEST_F(AnimatorFileTest, EveryKindReadsBackFromASavedScene)
{
    core::array<vector3df> points;
    points.push_back(vector3df(1, 2, 3));
    points.push_back(vector3df(-4, 5.5f, 6));
    // The null driver keeps no textures by name, so the file's texture list is left empty here.
    core::array<video::ITexture*> textures;

    attach("circle", smgr->createFlyCircleAnimator(vector3df(1, 2, 3), 7.5f, 0.25f, vector3df(0, 0, 2)));
    attach("straight", smgr->createFlyStraightAnimator(vector3df(1, 1, 1), vector3df(9, 8, 7), 1234, false));
    attach("spline", smgr->createFollowSplineAnimator(0, points, 2.5f, 0.75f));
    attach("rotation", smgr->createRotationAnimator(vector3df(0, 45, 0)));
    attach("texture", smgr->createTextureAnimator(textures, 125, false));
    attach("deletion", smgr->createDeleteAnimator(3000));
    // The response animator gets no world and no node here, so only its own settings are written.
    ISceneNodeAnimatorCollisionResponse* response = smgr->createCollisionResponseAnimator(
        nullptr, nullptr, vector3df(3, 6, 3), vector3df(0, -50, 0), vector3df(0, 1, 0), 0.001f);
    attach("response", response);
    // The camera animators come from the factory with no target, one by enum value and one by
    // name. This covers both ways of creating them, and attach is what places each one on a node.
    attach("fps", smgr->getDefaultSceneNodeAnimatorFactory()->createSceneNodeAnimator(ESNAT_CAMERA_FPS, nullptr));
    attach("maya", smgr->getDefaultSceneNodeAnimatorFactory()->createSceneNodeAnimator("cameraMaya", nullptr));

    test_support::TempFolder folder;
    const std::string saved = folder.path("animators.irr");
    ASSERT_TRUE(smgr->saveScene(saved.c_str()));
    const std::string utf8 = folder.path("animators.xml");
    // The saved file is converted from UTF-32 to UTF-8 before xmllint reads it. The conversion is
    // asserted because xmllint needs its output. The lint result is only expected, so a badly
    // formed file still lets the reload comparison run.
    ASSERT_EQ(test_support::runCommand("iconv -f UTF-32 -t UTF-8 '" + saved + "' > '" + utf8 + "'"), 0);
    EXPECT_EQ(test_support::runCommand("xmllint --noout '" + utf8 + "'"), 0);

    // This is a separate null-driver scene, so the nodes that are read back can never be the ones
    // that were written.
    test_support::NullDriverScene other;
    ASSERT_TRUE(other.smgr->loadScene(saved.c_str()));
    for (const char* name :
         {"circle", "straight", "spline", "rotation", "texture", "deletion", "response", "fps", "maya"})
    {
        ISceneNode* written = smgr->getSceneNodeFromName(name);
        ISceneNode* read = other.smgr->getSceneNodeFromName(name);
        ASSERT_NE(read, nullptr) << name;
        // Exactly one animator per loaded node: an animator read twice, or a kind that failed to
        // load, fails here.
        ASSERT_EQ(read->getAnimators().size(), 1u) << name;
        // Each side is described with its own scene's file system.
        EXPECT_EQ(describe(read, other.fileSystem), describe(written, scene.fileSystem)) << name;
    }
}

TEST_F(AnimatorFileTest, TheEditorFlagAddsOneEmptySlotThatReadsBackAsAPoint)
{
    core::array<vector3df> points;
    points.push_back(vector3df(1, 2, 3));
    points.push_back(vector3df(4, 5, 6));
    ISceneNodeAnimator* spline = smgr->createFollowSplineAnimator(0, points, 1.0f, 0.5f);
    // The test holds the stub's only reference until it drops the stub last, after the texture
    // animator has released its own reference.
    test_support::StubTexture* stub = new (MemHint(0)) test_support::StubTexture("slot");
    core::array<video::ITexture*> textures;
    textures.push_back(stub);
    ISceneNodeAnimator* texture = smgr->createTextureAnimator(textures, 100, true);

    io::SAttributeReadWriteOptions editor;
    editor.Flags = io::EARWF_FOR_EDITOR;
    io::IAttributes* out = scene.fileSystem->createEmptyAttributes(scene.driver);
    spline->serializeAttributes(out, &editor);
    // With two points and the editor flag, five attributes come out, and the last one, at index 4,
    // is an extra Point3 holding zero.
    ASSERT_EQ(out->getAttributeCount(), 5u);
    EXPECT_STREQ(out->getAttributeName(4), "Point3");
    EXPECT_TRUE(near(out->getAttributeAsVector3d("Point3"), vector3df(0, 0, 0)));

    // Read back, the spline has the extra point; written again without the flag, it keeps it.
    spline->deserializeAttributes(out);
    out->clear();
    spline->serializeAttributes(out);
    EXPECT_EQ(out->getAttributeCount(), 5u);
    EXPECT_TRUE(near(out->getAttributeAsVector3d("Point3"), vector3df(0, 0, 0)));

    out->clear();
    // With one texture the editor flag adds an empty Texture2 after Texture1, giving four
    // attributes instead of the three of a plain write.
    texture->serializeAttributes(out, &editor);
    ASSERT_EQ(out->getAttributeCount(), 4u);
    EXPECT_EQ(out->getAttributeAsTexture("Texture1"), stub);
    EXPECT_STREQ(out->getAttributeName(3), "Texture2");
    EXPECT_EQ(out->getAttributeAsTexture("Texture2"), nullptr);
    out->clear();
    texture->serializeAttributes(out);
    EXPECT_EQ(out->getAttributeCount(), 3u);

    out->drop();
    spline->drop();
    texture->drop();
    stub->drop();
}

TEST_F(AnimatorTest, TheDefaultFactoryMakesByExactNameAndType)
{
    ISceneNodeAnimatorFactory* factory = smgr->getDefaultSceneNodeAnimatorFactory();
    ASSERT_NE(factory, nullptr);
    // The nine creatable types map index i to enum value i and to names[i]. Each mapping is
    // checked both by index and by enum value.
    EXPECT_EQ(factory->getCreatableSceneNodeAnimatorTypeCount(), 9u);
    const char* names[] = {"flyCircle", "flyStraight",       "followSpline", "rotation",  "texture",
                           "deletion",  "collisionResponse", "cameraFPS",    "cameraMaya"};
    ISceneNode* node = smgr->addEmptySceneNode();
    for (u32 i = 0; i < 9; ++i)
    {
        EXPECT_EQ(factory->getCreateableSceneNodeAnimatorType(i), static_cast<ESCENE_NODE_ANIMATOR_TYPE>(i));
        EXPECT_STREQ(factory->getCreateableSceneNodeAnimatorTypeName(i), names[i]);
        EXPECT_STREQ(factory->getCreateableSceneNodeAnimatorTypeName(static_cast<ESCENE_NODE_ANIMATOR_TYPE>(i)),
                     names[i]);
        // Creating with a node attaches the animator to it. The count of 2 is the node's reference
        // plus the caller's, so the drop leaves the node as the only owner.
        ISceneNodeAnimator* made = factory->createSceneNodeAnimator(names[i], node);
        ASSERT_NE(made, nullptr) << names[i];
        EXPECT_EQ(made->getType(), static_cast<ESCENE_NODE_ANIMATOR_TYPE>(i));
        EXPECT_EQ(*node->getAnimators().getLast(), made) << "attached to the target";
        EXPECT_EQ(made->getReferenceCount(), 2);
        made->drop();
    }
    // Index 9 lies past the table: it gives ESNAT_UNKNOWN and a null name.
    EXPECT_EQ(factory->getCreateableSceneNodeAnimatorType(9), ESNAT_UNKNOWN);
    EXPECT_EQ(factory->getCreateableSceneNodeAnimatorTypeName(9u), nullptr);
    EXPECT_EQ(factory->getCreateableSceneNodeAnimatorTypeName(ESNAT_UNKNOWN), nullptr);
    // Names must match exactly, so "Rotation" with a capital R gives nothing where "rotation"
    // works.
    EXPECT_EQ(factory->createSceneNodeAnimator("Rotation", node), nullptr);
    EXPECT_EQ(factory->createSceneNodeAnimator(ESNAT_UNKNOWN, node), nullptr);
    // The failed creations attached nothing: the node still has only the nine animators made in
    // the loop.
    EXPECT_EQ(node->getAnimators().size(), 9u);

    // With no target, nothing else holds the animator, so the caller's single reference is the
    // only one.
    ISceneNodeAnimator* loose = factory->createSceneNodeAnimator("rotation", nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getReferenceCount(), 1);
    loose->drop();
}
} // namespace
} // namespace animator_test
