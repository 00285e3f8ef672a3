// The engine bridge over a device with the null driver: texture lookup, material changes down a
// node tree, node properties, projection to the screen, the frustum test and logging.
#include "CVavorivo.h"

#include "support/RecordingLogger.h"
#include "support/StubTexture.h"
#include "support/TempFolder.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "SMaterial.h"
#include "Vavorivo.h"
#include "video/CNullDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A node with some materials and a property text.
class TestNode : public irr::scene::ISceneNode
{
public:
    // Defaults to no property text and one material.
    explicit TestNode(const char* properties = nullptr, irr::u32 materials = 1)
        : m_properties(properties), m_materials(materials)
    {
    }
    void render(void*) override {}
    const irr::core::aabbox3df& getBoundingBox() const override { return m_box; }
    irr::u32 getMaterialCount() const override { return static_cast<irr::u32>(m_materials.size()); }
    irr::video::SMaterial& getMaterial(irr::u32 i) override { return m_materials[i]; }
    const irr::c8* getUserPropertyStr() const override { return m_properties; }
    // m_options is inherited from ISceneNode; the option test reads it through this method.
    bool hasOption(irr::u32 option) const { return (m_options & option) != 0; }

private:
    // Kept as a pointer, so the text must outlive the node; every caller passes a literal or null.
    const char* m_properties;
    // One default material per count; getMaterial does not check the index.
    std::vector<irr::video::SMaterial> m_materials;
    irr::core::aabbox3df m_box;
};

// The null driver with what the bridge reads of a real one: textures that can be made, and the 2D
// orientation it was given.
class TestDriver : public irr::video::CNullDriver
{
public:
    // Screen size matches the WindowSize the fixture gives the device.
    explicit TestDriver(irr::io::IFileSystem* fileSystem)
        : CNullDriver(fileSystem, irr::core::dimension2d<irr::s32>(320, 480))
    {
    }
    // Each made texture is a StubTexture named as given, so addTexture yields textures whose names
    // the tests can compare.
    irr::video::ITexture* createDeviceDependentTexture(irr::video::IImage*, const irr::c8* name) override
    {
        return new test_support::StubTexture(name);
    }
    // The orientation is only stored; the projection test sets it and the bridge reads it back.
    void setOrthoOrientation(irr::video::E_ORTHO_ORIENTATION orientation) override { m_orientation = orientation; }
    irr::video::E_ORTHO_ORIENTATION getOrthoOrientation() const override { return m_orientation; }

private:
    irr::video::E_ORTHO_ORIENTATION m_orientation = irr::video::EOO_0;
};

// The bridge over a null-driver device whose driver is replaced by the test driver, and a root node
// with two materials and a child with one.
class BridgeTest : public ::testing::Test
{
protected:
    // Builds a null-driver device, replaces the bridge's driver pointer with a TestDriver on the
    // device's file system, and makes a two-material root with a one-material child.
    void SetUp() override
    {
        irr::SVavorivoCreationParameters params;
        params.DriverType = 0;
        params.WindowSize = irr::core::dimension2d<irr::s32>(320, 480);
        ASSERT_TRUE(CVavorivo::Init(params));
        driver = new TestDriver(CVavorivo::s_device->getFileSystem());
        // Only the bridge's pointer changes, so bridge calls that use s_driver see the test driver
        // while the device keeps its own.
        CVavorivo::s_driver = driver;
        root = new TestNode(nullptr, 2);
        child = new TestNode(nullptr, 1);
        root->addChild(child);
        // The root now keeps the child alive; dropping the root in TearDown releases both.
        child->drop();
    }
    // The nodes go first, then the device, and only then the driver the test made itself.
    void TearDown() override
    {
        root->drop();
        CVavorivo::Release();
        driver->drop();
    }

    // Root's two materials, then the child's one; the pointers stay valid while the nodes live.
    std::vector<irr::video::SMaterial*> allMaterials()
    {
        return {&root->getMaterial(0), &root->getMaterial(1), &child->getMaterial(0)};
    }

    TestDriver* driver = nullptr;
    TestNode* root = nullptr;
    TestNode* child = nullptr;
};
} // namespace

TEST(Bridge, InitKeepsTheDeviceItsDriverAndItsSceneManagerOrNothing)
{
    irr::SVavorivoCreationParameters params;
    params.DriverType = 0;
    ASSERT_TRUE(CVavorivo::Init(params));
    ASSERT_NE(nullptr, CVavorivo::s_device);
    EXPECT_EQ(CVavorivo::s_device->getVideoDriver(), CVavorivo::s_driver);
    EXPECT_EQ(CVavorivo::s_device->getSceneManager(), CVavorivo::s_scene);
    CVavorivo::Release();

    // A failed Init must leave every static pointer null, and GetTexture and Log must still work
    // without a device.
    params.DriverType = 16; // no such driver here
    EXPECT_FALSE(CVavorivo::Init(params));
    EXPECT_EQ(nullptr, CVavorivo::s_device);
    EXPECT_EQ(nullptr, CVavorivo::s_driver);
    EXPECT_EQ(nullptr, CVavorivo::s_scene);
    EXPECT_EQ(nullptr, CVavorivo::GetTexture("rod.png"));
    CVavorivo::Log("without a device the message goes to the console");
}

TEST_F(BridgeTest, GetTexturePrefersTheNativeTexture)
{
    test_support::TempFolder folder;
    // Names far beyond any fixed buffer, too.
    const std::string longStem = folder.path(std::string(120, 'r'));
    struct Case
    {
        std::string name;
        bool nativeExists;
        bool plainExists;
        std::string expected; // the texture's name, or "" for none
    };
    // Each case sets which files exist for one name; the expected name is the native one whenever
    // it exists.
    const std::string rod = folder.path("rod");
    const Case cases[] = {
        {rod + ".png", true, true, rod + ".pvr.btex"},
        {rod + "2.png", false, true, rod + "2.png"},
        {rod + "3.png", false, false, ""},
        {longStem + ".png", true, false, longStem + ".pvr.btex"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Strips only "png" and keeps the dot: ".../rod.png" gives ".../rod.", so stem +
        // "pvr.btex" is ".../rod.pvr.btex".
        const std::string stem = c.name.substr(0, c.name.size() - 3);
        if (c.nativeExists)
        {
            test_support::writeBytes(stem + "pvr.btex", "x");
            // The native file is both written to disk and registered with the driver under its own
            // name.
            driver->addTexture(irr::core::dimension2d<irr::s32>(4, 4), (stem + "pvr.btex").c_str());
        }
        if (c.plainExists)
        {
            test_support::writeBytes(c.name, "x");
            driver->addTexture(irr::core::dimension2d<irr::s32>(4, 4), c.name.c_str());
        }
        irr::video::ITexture* texture = CVavorivo::GetTexture(c.name.c_str());
        if (c.expected.empty())
            EXPECT_EQ(nullptr, texture);
        else
        {
            ASSERT_NE(nullptr, texture);
            // The driver keeps texture names in lower case.
            std::string expected = c.expected;
            std::transform(expected.begin(), expected.end(), expected.begin(), ::tolower);
            EXPECT_EQ(expected, texture->getName().c_str());
        }
    }
}

TEST(Bridge, MissingTextureIsLoggedWithItsName)
{
    test_support::RecordingLogger logger;
    test_support::ScopedPrinterLogger scoped(&logger);
    irr::SVavorivoCreationParameters params;
    params.DriverType = 0;
    // Messages logged by Init are cleared so that only the lookup's messages are counted.
    ASSERT_TRUE(CVavorivo::Init(params)); // the device adopts the logger
    logger.calls.clear();

    EXPECT_EQ(nullptr, CVavorivo::GetTexture("ab"));
    ASSERT_EQ(1u, logger.calls.size());
    EXPECT_EQ(L"File ab not found!", logger.calls[0].text);
    EXPECT_EQ(irr::ELL_INFORMATION, logger.calls[0].level);

    // Messages of any length arrive whole.
    const std::string longName(3000, 'n');
    // Takes a printf-style format; the 3000-character name plus "/7" must arrive as one wide
    // message.
    CVavorivo::Log("%s/%d", longName.c_str(), 7);
    ASSERT_EQ(2u, logger.calls.size());
    EXPECT_EQ(std::wstring(longName.begin(), longName.end()) + L"/7", logger.calls[1].text);
    CVavorivo::Release();
}

TEST_F(BridgeTest, MaterialTextureChangesOnlyWhatDiffers)
{
    test_support::StubTexture* texture = new test_support::StubTexture("sand");
    // Reaches the root's two materials and the child's one: the creation reference plus three
    // gives a count of 4.
    CVavorivo::SetNodeMaterialTexture(root, texture);
    for (irr::video::SMaterial* material : allMaterials())
        EXPECT_EQ(texture, material->getTexture(0));
    EXPECT_EQ(4, texture->getReferenceCount()) << "one reference per material";

    // Flags are zeroed so the repeat call can be shown to mark no material as changed.
    for (irr::video::SMaterial* material : allMaterials())
        material->DirtyFlags = 0;
    CVavorivo::SetNodeMaterialTexture(root, texture);
    EXPECT_EQ(4, texture->getReferenceCount()) << "the same texture takes no new reference";
    for (irr::video::SMaterial* material : allMaterials())
        EXPECT_EQ(0u, material->DirtyFlags);

    // Clearing the texture releases all three material references, leaving only the creation
    // reference.
    CVavorivo::SetNodeMaterialTexture(root, nullptr);
    EXPECT_EQ(1, texture->getReferenceCount());
    texture->drop();
}

TEST_F(BridgeTest, MinFilteringIsSetInEveryTextureBelowTheNode)
{
    test_support::StubTexture* texture = new test_support::StubTexture("reed");
    // Set directly on the child, so the filter can only arrive through the walk down from the
    // root.
    child->getMaterial(0).setTexture(0, texture);
    CVavorivo::SetTextureMinFiltering(root, irr::video::ETF_NEAREST);
    EXPECT_EQ(irr::video::ETF_NEAREST, texture->getMinFilter());
    // Cleared before the drop so no material keeps a pointer to the freed texture.
    child->getMaterial(0).setTexture(0, nullptr);
    texture->drop();
}

TEST_F(BridgeTest, FlagsCullingAndTypeReachEveryMaterial)
{
    CVavorivo::SetNodeMaterialFlag(root, irr::video::EMF_ZWRITE_ENABLE, false);
    // Front-face culling on, back-face culling off.
    CVavorivo::SetNodeCulling(root, true, false);
    CVavorivo::SetNodeMaterialType(root, static_cast<irr::video::E_MATERIAL_TYPE>(14), false);
    // Lighting starts on in SMaterial; after these calls it is off in all three materials, along
    // with the other settings.
    for (irr::video::SMaterial* material : allMaterials())
    {
        EXPECT_FALSE(material->getFlag(irr::video::EMF_ZWRITE_ENABLE));
        EXPECT_TRUE(material->getFlag(irr::video::EMF_FRONT_FACE_CULLING));
        EXPECT_FALSE(material->getFlag(irr::video::EMF_BACK_FACE_CULLING));
        EXPECT_FALSE(material->getFlag(irr::video::EMF_LIGHTING));
        EXPECT_EQ(14, material->MaterialType);
    }

    // Unlike the material calls, an option is set on the given node alone.
    CVavorivo::SetSceneNodeOption(root, irr::scene::ESNO_FREEZE, true);
    EXPECT_TRUE(root->hasOption(irr::scene::ESNO_FREEZE));
    EXPECT_FALSE(child->hasOption(irr::scene::ESNO_FREEZE)) << "options are not passed down";
}

TEST(Bridge, NodePropertyPrefersTheExactName)
{
    struct Case
    {
        const char* properties;
        const char* name;
        bool found;
        const char* value;
    };
    // Pairs may be split by ';' or a newline; an exact key beats one that merely contains the name
    // ("alphabet"), a fragment like "pha" still matches, a key without '=' is not found, and
    // "alpha=" gives an empty value.
    const Case cases[] = {
        {"reflection=1;alpha=0.5", "alpha", true, "0.5"},
        {"alpha=1\nfoo=2", "alpha", true, "1"},
        {"alpha=1\nfoo=2", "foo", true, "2"},
        {"reflection=1;alpha=0.5", "pha", true, "0.5"},
        {"alphabet=9;alpha=2", "alpha", true, "2"},
        {"alpha;beta=2", "alpha", false, nullptr},
        {"reflection=1", "alpha", false, nullptr},
        {nullptr, "alpha", false, nullptr},
        {"alpha=", "alpha", true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << (c.properties ? c.properties : "(none)") << " / " << c.name);
        TestNode* node = new TestNode(c.properties);
        // Prefilled so a failed lookup can be shown to leave the buffer as it was; 16 bytes hold
        // every expected value.
        char value[16] = "untouched";
        EXPECT_EQ(c.found, CVavorivo::GetNodeProperty(node, c.name, value));
        EXPECT_STREQ(c.found ? c.value : "untouched", value);
        node->drop();
    }
}

TEST(Bridge, NodePropertyIsCutToTheBuffer)
{
    TestNode* node = new TestNode("name=abcdefghijklmnop;x=1");
    char value[5] = {};
    // A buffer of 5 takes four characters and the terminator.
    EXPECT_TRUE(CVavorivo::GetNodeProperty(node, "name", value, sizeof(value)));
    EXPECT_STREQ("abcd", value);
    node->drop();
}

// With an identity matrix the point maps straight to the screen; for EOO_0, x = 160 + 80 = 240 and
// y = 240 − 60 = 180, with y pointing down. For EOO_180 the signs flip (80, 300), and for EOO_90
// and EOO_270 the halves swap (240 + 60 = 300, 160 + 80 = 240).
TEST_F(BridgeTest, ProjectionTurnsWithTheDriverOrientation)
{
    irr::core::CMatrix4<float> identity;
    irr::core::dimension2d<int> size(320, 480);
    struct Case
    {
        irr::video::E_ORTHO_ORIENTATION orientation;
        irr::core::vector3df position;
        int x, y;
    };
    // halfW 160, halfH 240; (0.5, 0.25) gives sx 80 and sy 60.
    const Case cases[] = {
        {irr::video::EOO_0, {0, 0, 0}, 160, 240},         {irr::video::EOO_0, {0.5f, 0.25f, 0}, 240, 180},
        {irr::video::EOO_90, {0.5f, 0.25f, 0}, 300, 240}, {irr::video::EOO_180, {0.5f, 0.25f, 0}, 80, 300},
        {irr::video::EOO_270, {0.5f, 0.25f, 0}, 180, 80},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.orientation);
        driver->setOrthoOrientation(c.orientation);
        irr::core::vector3df position = c.position;
        EXPECT_EQ(irr::core::position2d<int>(c.x, c.y), CVavorivo::GetPositionInScreen(position, identity, size));
    }

    // Behind the camera (w below 0), and without a camera.
    irr::core::CMatrix4<float> flip;
    // Makes w −1 for every point, so the origin counts as behind the camera and gets the (−10000,
    // −10000) sentinel.
    flip[15] = -1.0f;
    irr::core::vector3df origin(0, 0, 0);
    EXPECT_EQ(irr::core::position2d<int>(-10000, -10000), CVavorivo::GetPositionInScreen(origin, flip, size));
    // The fixture adds no camera, so the overload without a matrix returns the sentinel as well.
    EXPECT_EQ(irr::core::position2d<int>(-10000, -10000), CVavorivo::GetPositionInScreen(origin));
}

TEST_F(BridgeTest, FrustumTestUsesTheSidePlanesAndOptionallyTheFar)
{
    irr::core::vector3df somewhere(0, 0, 0);
    EXPECT_FALSE(CVavorivo::PointIsInFrustrum(somewhere, 1.0f, false, nullptr)) << "no camera";

    irr::scene::ICameraSceneNode* camera =
        CVavorivo::s_scene->addCameraSceneNode(nullptr, irr::core::vector3df(0, 0, 0), irr::core::vector3df(0, 0, 1));
    ASSERT_NE(nullptr, camera);
    camera->setFarValue(100.0f);
    // Registering the camera brings its frustum up to date with the new far value before the
    // planes are read.
    camera->OnRegisterSceneNode();
    const irr::scene::SViewFrustum* frustum = camera->getViewFrustum();
    const irr::core::plane3df& left = frustum->Planes[irr::scene::SViewFrustum::VF_LEFT_PLANE];

    // A point about half a unit outside the left plane, and a radius of exactly its distance.
    const irr::core::vector3df ahead(0, 0, 10);
    // Moves ahead along the left plane's normal by the gap between its signed distance and 0.5, so
    // the new point's distance comes out near 0.5.
    const irr::core::vector3df beside = ahead + left.Normal * (0.5f - (left.Normal.dotProduct(ahead) + left.D));
    // Computed again from the moved point, so the radius matches the float distance the bridge
    // will see.
    const float distance = left.Normal.dotProduct(beside) + left.D;
    ASSERT_GT(distance, 0.0f);
    // A radius equal to the distance counts as outside; passing null uses the scene's camera, and
    // passing the camera directly gives the same result.
    EXPECT_FALSE(CVavorivo::PointIsInFrustrum(beside, distance, false, nullptr)) << "exactly at radius is outside";
    EXPECT_TRUE(CVavorivo::PointIsInFrustrum(beside, distance + 0.01f, false, camera));

    // z = 150 lies past the far value of 100: inside while the far plane is ignored, outside once
    // it is checked.
    const irr::core::vector3df far(0, 0, 150);
    EXPECT_TRUE(CVavorivo::PointIsInFrustrum(far, 1.0f, false, nullptr));
    EXPECT_FALSE(CVavorivo::PointIsInFrustrum(far, 1.0f, true, nullptr));
    // Only the side planes count: a point far above the view passes.
    EXPECT_TRUE(CVavorivo::PointIsInFrustrum(irr::core::vector3df(0, 1000, 10), 1.0f, true, nullptr));
}
