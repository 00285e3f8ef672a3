// Scene files: reading the fixture scene with user data, saving it as well-formed XML that reads back
// to the same tree, what is skipped, the nesting limit, failed saves and binary scenes.
#include "SmgrTestSupport.h"

#include "IAnimatedMesh.h"
#include "IAttributes.h"
#include "ICameraSceneNode.h"
#include "ILightSceneNode.h"
#include "IMeshSceneNode.h"
#include "IReadFile.h"
#include "ISceneNodeAnimatorFactory.h"
#include "ISceneUserDataSerializer.h"
#include "IWriteFile.h"
#include "MemHint.h"
#include "support/ShortWriteFile.h"
#include "support/TempFolder.h"

#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>

namespace smgr_test
{
namespace
{
const std::string FIXTURE = std::string(ANGLECREST_FIXTURES_DIR) + "/smgr/harbour.irr";

//! An attribute list as "name=value" entries.
std::string summary(io::IAttributes* attributes)
{
    // Joins entries with single spaces and no trailing separator, so two attributes give
    // "spot=pier fishCount=3" and an empty list gives "".
    std::string text;
    for (u32 i = 0; i < attributes->getAttributeCount(); ++i)
    {
        if (i)
            text += " ";
        text += std::string(attributes->getAttributeName(static_cast<s32>(i))) + "=" +
                attributes->getAttributeAsString(static_cast<s32>(i)).c_str();
    }
    return text;
}

//! Records the reading calls in order, and writes back as user data what it read for a node.
class RecordingSerializer : public ISceneUserDataSerializer
{
public:
    explicit RecordingSerializer(io::IFileSystem* fileSystem) : m_fileSystem(fileSystem) {}

    // Each created node adds one "create <name>" entry; an unnamed node gives "create " with a
    // trailing space.
    void OnCreateNode(ISceneNode* node) override { events.push_back(std::string("create ") + node->getName()); }

    // Logs the attributes as one summary line, then keeps each name/value pair under the node's
    // name so createUserData can write them back on save.
    void OnReadUserData(ISceneNode* node, io::IAttributes* userData) override
    {
        events.push_back(std::string("read ") + node->getName() + " " + summary(userData));
        // Pairs are appended, so a second read for a node of the same name adds to its list rather
        // than replacing it.
        for (u32 i = 0; i < userData->getAttributeCount(); ++i)
            stored[node->getName()].push_back({userData->getAttributeName(static_cast<s32>(i)),
                                               userData->getAttributeAsString(static_cast<s32>(i)).c_str()});
    }

    // Returns nullptr for nodes that had no user data, so only the nodes read with user data get
    // it written back. The list returned is newly created and is handed to the caller.
    io::IAttributes* createUserData(ISceneNode* node) override
    {
        auto found = stored.find(node->getName());
        if (found == stored.end())
            return nullptr;
        io::IAttributes* userData = m_fileSystem->createEmptyAttributes();
        for (const auto& entry : found->second)
            userData->addString(entry.first.c_str(), entry.second.c_str());
        return userData;
    }

    std::vector<std::string> events;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> stored;

private:
    io::IFileSystem* m_fileSystem;
};

//! An animator with one setting, of a kind the default factory does not make.
class SpinAnimator : public ISceneNodeAnimator
{
public:
    void animateNode(ISceneNode*, u32) override {}
    ISceneNodeAnimator* createClone() override { return nullptr; }
    ESCENE_NODE_ANIMATOR_TYPE getType() const override { return ESNAT_UNKNOWN; }
    // Writes only "Speed", which is what deserializeAttributes reads, so a save and reload keeps
    // the speed.
    void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const override
    {
        out->addFloat("Speed", speed);
    }
    void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*) override
    {
        speed = in->getAttributeAsFloat("Speed");
    }

    f32 speed = 0.0f;
};

//! Knows one animator, "testSpin".
class SpinAnimatorFactory : public ISceneNodeAnimatorFactory
{
public:
    ISceneNodeAnimator* createSceneNodeAnimator(ESCENE_NODE_ANIMATOR_TYPE type, ISceneNode* target) override
    {
        // Only ESNAT_UNKNOWN gets a SpinAnimator; the name overload below maps "testSpin" to this
        // type.
        if (type != ESNAT_UNKNOWN)
            return nullptr;
        SpinAnimator* animator = new (MemHint(0)) SpinAnimator();
        // With a target, the animator is attached to it as well as returned.
        if (target)
            target->addAnimator(animator);
        return animator;
    }
    ISceneNodeAnimator* createSceneNodeAnimator(const c8* typeName, ISceneNode* target) override
    {
        return std::strcmp(typeName, "testSpin") == 0 ? createSceneNodeAnimator(ESNAT_UNKNOWN, target) : nullptr;
    }
    u32 getCreatableSceneNodeAnimatorTypeCount() const override { return 1; }
    ESCENE_NODE_ANIMATOR_TYPE getCreateableSceneNodeAnimatorType(u32 idx) const override
    {
        return idx == 0 ? ESNAT_UNKNOWN : ESNAT_UNKNOWN;
    }
    const c8* getCreateableSceneNodeAnimatorTypeName(u32 idx) const override { return idx == 0 ? "testSpin" : nullptr; }
    const c8* getCreateableSceneNodeAnimatorTypeName(ESCENE_NODE_ANIMATOR_TYPE type) const override
    {
        return type == ESNAT_UNKNOWN ? "testSpin" : nullptr;
    }
};

using test_support::ShortWriteFile;

// Comma-joined components, so two vectors compare equal as text only if all three printed
// components match.
std::string vectorText(const core::vector3df& v)
{
    std::ostringstream text;
    text << v.X << "," << v.Y << "," << v.Z;
    return text.str();
}

//! The subtree as text: type, name, id, position, scale, materials, animators and children.
std::string describe(ISceneNode* node)
{
    std::ostringstream text;
    const u32 type = node->getType();
    // The type value's four bytes are printed as characters; the ID, position, scale and culling
    // follow.
    text << std::string(reinterpret_cast<const char*>(&type), 4) << " '" << node->getName() << "' #" << node->getID()
         << " at " << vectorText(node->getPosition()) << " scale " << vectorText(node->getScale()) << " culling "
         << node->getAutomaticCulling();
    for (u32 i = 0; i < node->getMaterialCount(); ++i)
        text << " material(" << node->getMaterial(i).MaterialType << ","
             << node->getMaterial(i).getFlag(video::EMF_WIREFRAME) << "," << node->getMaterial(i).DiffuseColor.toARGB()
             << ")";
    for (ISceneNodeAnimator* animator : node->getAnimators())
        text << " animator(" << animator->getType() << "," << static_cast<SpinAnimator*>(animator)->speed << ")";
    text << " {";
    for (ISceneNode* child : node->getChildren())
        text << " " << describe(child);
    text << " }";
    return text.str();
}

//! The ASCII text of a file written in 4-byte little-endian characters, without its byte-order mark.
std::string narrowUtf32(const std::string& bytes)
{
    std::string text;
    // Starts at index 4 to step past the 4-byte mark and keeps the first byte of each 4-byte unit,
    // which is the ASCII code in little-endian order; a trailing unit shorter than 4 bytes is
    // dropped. For example the bytes 3C 00 00 00 give "<".
    for (size_t i = 4; i + 3 < bytes.size(); i += 4)
        text += bytes[i];
    return text;
}
} // namespace

//! A manager that knows the fixture's mesh and the test animator.
class SceneFileTest : public SceneManagerTest
{
protected:
    SceneFileTest()
    {
        // Registers the meshes under the names the scene text uses ("hull.mesh", "arrow.mesh"), so
        // mesh nodes in the files can find them by name.
        smgr->addSphereMesh("hull.mesh", 1.0f, 6, 4);
        smgr->addArrowMesh("arrow.mesh", video::SColor(255, 255, 255, 255), video::SColor(255, 255, 255, 255), 4, 4,
                           1.0f, 0.5f, 0.1f, 0.2f);
        // The fixture holds one reference and the manager gets its own when the factory is
        // registered; the destructor drops the fixture's.
        factory = new (MemHint(0)) SpinAnimatorFactory();
        smgr->registerSceneNodeAnimatorFactory(factory);
    }
    ~SceneFileTest() override { factory->drop(); }

    //! A new manager sharing the mesh cache, with the test animator.
    ISceneManager* makeManager()
    {
        ISceneManager* other = smgr->createNewSceneManager(false);
        // A new manager does not take the factories of this one, so the spin factory is registered
        // here too; otherwise a reloaded scene would lose its animator.
        other->registerSceneNodeAnimatorFactory(factory);
        return other;
    }

    //! Reads a scene given as text; the result of loadScene.
    bool loadText(ISceneManager* into, const std::string& text, ISceneUserDataSerializer* serializer = nullptr)
    {
        // The memory file reads the string in place, so text must stay alive until loadScene
        // returns, which it does here. The name ends in ".irr" so the manager treats the buffer as
        // a scene file.
        io::IReadFile* file = fileSystem->createMemoryReadFile(const_cast<char*>(text.data()),
                                                               static_cast<s32>(text.size()), "scene.irr", false);
        const bool loaded = into->loadScene(file, serializer);
        file->drop();
        return loaded;
    }

    SpinAnimatorFactory* factory;
    test_support::TempFolder folder;
};

TEST_F(SceneFileTest, FixtureLoadsWithUserDataChildrenFirstAndTheRootLast)
{
    RecordingSerializer serializer(fileSystem);
    LogCatcher logged;
    ASSERT_TRUE(smgr->loadScene(FIXTURE.c_str(), &serializer));

    // User data is reported as each element is read, root first; node creation is reported
    // afterwards children first, so boat comes before dock and the root "harbour" comes last.
    const std::vector<std::string> expected = {"read harbour spot=pier",
                                               "read dock fishCount=3",
                                               "read boat kind=trawler",
                                               "create boat",
                                               "create dock",
                                               "create lamp",
                                               "create view",
                                               "create harbour"};
    EXPECT_EQ(serializer.events, expected);
    // The animator no factory knows is skipped without a message.
    EXPECT_TRUE(logged.lines.empty());

    ISceneNode* root = smgr->getRootSceneNode();
    EXPECT_STREQ(root->getName(), "harbour");
    EXPECT_EQ(root->getID(), 42);
    // The fixture sets the ambient light, and its blue part must come through as 0.4.
    EXPECT_EQ(smgr->getAmbientLight().b, 0.4f);

    ISceneNode* dock = smgr->getSceneNodeFromName("dock");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->getType(), ESNT_EMPTY);
    EXPECT_EQ(dock->getPosition(), core::vector3df(10, 0, -5));
    ASSERT_EQ(dock->getAnimators().size(), 1u);
    // The one animator on dock comes from the spin factory, and its speed of 2.5 comes from the
    // file.
    EXPECT_EQ(static_cast<SpinAnimator*>(*dock->getAnimators().begin())->speed, 2.5f);

    IMeshSceneNode* boat = static_cast<IMeshSceneNode*>(smgr->getSceneNodeFromName("boat"));
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->getParent(), dock);
    EXPECT_EQ(boat->getMesh(), smgr->getMesh("hull.mesh")->getMesh(0));
    ASSERT_EQ(boat->getMaterialCount(), 1u);
    EXPECT_EQ(boat->getMaterial(0).MaterialType, video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_TRUE(boat->getMaterial(0).getFlag(video::EMF_WIREFRAME));
    // Material type, wireframe flag and culling mode are all taken from the file rather than from
    // the mesh's defaults.
    EXPECT_EQ(boat->getAutomaticCulling(), static_cast<u32>(EAC_FRUSTUM_BOX));

    ILightSceneNode* lamp = static_cast<ILightSceneNode*>(smgr->getSceneNodeFromType(ESNT_LIGHT));
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->getLightData().Radius, 50.0f);
    // The camera named "view" in the file becomes the active camera.
    ICameraSceneNode* view = smgr->getActiveCamera();
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->getName(), "view");
    EXPECT_EQ(view->getFarValue(), 500.0f);

    // The binary scene switch is off while the file is read, and as it was afterwards.
    EXPECT_FALSE(smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"));
    // The switch is still present as a parameter after the load.
    EXPECT_TRUE(smgr->getParameters()->existsAttribute("COLLADA_CreateSceneInstances"));
}

TEST_F(SceneFileTest, SavedSceneIsWellFormedXmlThatReadsBackToTheSameScene)
{
    RecordingSerializer serializer(fileSystem);
    ASSERT_TRUE(smgr->loadScene(FIXTURE.c_str(), &serializer));

    const std::string saved = folder.path("saved.irr");
    // The file already exists with other content, so the save has to replace it.
    test_support::writeBytes(saved, "an older scene");
    ASSERT_TRUE(smgr->saveScene(saved.c_str(), &serializer));
    // The save writes through a ".tmp" file next to the target; none must be left behind after a
    // save that succeeds.
    EXPECT_FALSE(std::filesystem::exists(saved + ".tmp"));

    const std::string utf8 = folder.path("saved-utf8.xml");
    // The saved file is UTF-32 (see narrowUtf32), so iconv turns it into UTF-8 before xmllint
    // checks it; each command must exit with status 0.
    ASSERT_EQ(test_support::runCommand("iconv -f UTF-32 -t UTF-8 '" + saved + "' > '" + utf8 + "'"), 0);
    EXPECT_EQ(test_support::runCommand("xmllint --noout '" + utf8 + "'"), 0);

    // The second manager shares the mesh cache, so "hull.mesh" still resolves when it reads the
    // saved file.
    ISceneManager* reloaded = makeManager();
    RecordingSerializer again(fileSystem);
    ASSERT_TRUE(reloaded->loadScene(saved.c_str(), &again));

    // The whole tree is compared as text: types, names, transforms, materials, animators and child
    // order.
    EXPECT_EQ(describe(reloaded->getRootSceneNode()), describe(smgr->getRootSceneNode()));
    // Equal event lists show that user data written by createUserData reads back with the same
    // values and in the same order.
    EXPECT_EQ(again.events, serializer.events);
    EXPECT_STREQ(reloaded->getRootSceneNode()->getName(), "harbour");
    EXPECT_EQ(reloaded->getRootSceneNode()->getID(), 42);
    const video::SColorf a = reloaded->getAmbientLight();
    const video::SColorf b = smgr->getAmbientLight();
    EXPECT_EQ(a.r, b.r);
    EXPECT_EQ(a.g, b.g);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.a, b.a);
    ASSERT_NE(reloaded->getActiveCamera(), nullptr);
    EXPECT_STREQ(reloaded->getActiveCamera()->getName(), "view");
    reloaded->drop();
}

TEST_F(SceneFileTest, UnknownNodesAndElementsAreSkippedAndReadingGoesOn)
{
    const std::string scene = "<?xml version=\"1.0\"?>\n"
                              "<irr_scene>\n"
                              " <node type=\"fishingSpot\">\n"
                              "  <attributes><string name=\"Name\" value=\"spot\" /></attributes>\n"
                              "  <node type=\"empty\"><attributes><string name=\"Name\" value=\"inner1\" />"
                              "</attributes></node>\n"
                              "  <node type=\"empty\" />\n"
                              " </node>\n"
                              " <surprise><node type=\"empty\" /></surprise>\n"
                              " <node type=\"mesh\">\n"
                              "  <attributes><string name=\"Name\" value=\"arrow\" />"
                              "<string name=\"Mesh\" value=\"arrow.mesh\" /></attributes>\n"
                              "  <materials>\n"
                              "   <attributes><bool name=\"Wireframe\" value=\"true\" /></attributes>\n"
                              "   <attributes><bool name=\"Wireframe\" value=\"false\" /></attributes>\n"
                              "   <attributes><bool name=\"Wireframe\" value=\"true\" /></attributes>\n"
                              "  </materials>\n"
                              " </node>\n"
                              "</irr_scene>\n";
    LogCatcher logged;
    ASSERT_TRUE(loadText(smgr, scene));

    // The unknown type is logged once, at information level, with the type name as the hint; this
    // is the first line logged.
    ASSERT_EQ(logged.count("Could not create scene node of unknown type"), 1u);
    EXPECT_EQ(logged.lines[0].hint, "fishingSpot");
    EXPECT_EQ(logged.lines[0].level, ELL_INFORMATION);
    // The unknown element is logged second, with the element name as the hint.
    ASSERT_EQ(logged.count("Found unknown element in vavorivo scene file"), 1u);
    EXPECT_EQ(logged.lines[1].hint, "surprise");

    // Neither the unknown node nor its children were made; the empty node inside the unknown
    // element is read as a child of the root.
    EXPECT_EQ(smgr->getSceneNodeFromName("spot"), nullptr);
    EXPECT_EQ(smgr->getSceneNodeFromName("inner1"), nullptr);
    // The root has two children: the empty node found inside <surprise> and the arrow; the unknown
    // node's own children are gone.
    ASSERT_EQ(smgr->getRootSceneNode()->getChildren().size(), 2u);

    // Two materials: the third list is read and ignored.
    ISceneNode* arrow = smgr->getSceneNodeFromName("arrow");
    ASSERT_NE(arrow, nullptr);
    // Three material lists are given but the arrow ends up with two materials; the first two lists
    // set them in order.
    ASSERT_EQ(arrow->getMaterialCount(), 2u);
    EXPECT_TRUE(arrow->getMaterial(0).getFlag(video::EMF_WIREFRAME));
    EXPECT_FALSE(arrow->getMaterial(1).getFlag(video::EMF_WIREFRAME));
}

TEST_F(SceneFileTest, DocumentsThatAreNotOneWholeSceneFail)
{
    // Junk with markup in it, as a damaged file whose checksum still matches gives.
    std::string junk;
    // 600 bytes from a fixed formula masked to one byte, so each run gets the same input.
    for (int i = 0; i < 600; ++i)
        junk += static_cast<char>((i * 37 + 11) & 0xFF);
    const struct
    {
        const char* what;
        std::string document;
        size_t made; //!< nodes made before the document gave out
    } cases[] = {
        {"a node without a scene", "<node type=\"empty\"><attributes /></node>", 0},
        {"another element first", "<other><irr_scene><node type=\"empty\" /></irr_scene></other>", 0},
        {"empty", "", 0},
        {"no markup", "no markup at all", 0},
        {"text before the scene", "junk<irr_scene><node type=\"empty\" /></irr_scene>", 0},
        {"junk bytes", junk, 0},
        {"cut inside a node", "<?xml version=\"1.0\"?>\n<irr_scene><node type=\"empty\" /><node type=\"empty\">", 2},
        {"cut after a node", "<irr_scene>\n <node type=\"empty\"></node>\n", 1},
        {"cut inside attributes", "<irr_scene><node type=\"empty\"><attributes><string name=\"Name\"", 1},
        {"the scene closed by a node's end", "<irr_scene><node type=\"empty\"></irr_scene>", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Clearing between cases makes the count of empty nodes belong to this case alone.
        smgr->clear();
        LogCatcher logged;
        EXPECT_FALSE(loadText(smgr, c.document));
        EXPECT_EQ(logged.count("Scene file is not one whole scene element"), 1u);
        core::array<ISceneNode*> made;
        smgr->getSceneNodesFromType(ESNT_EMPTY, made);
        EXPECT_EQ(made.size(), c.made);
    }

    // White space, comments and the declaration around the scene are fine.
    smgr->clear();
    // A leading newline, the declaration, a comment and trailing blank lines around a single
    // <irr_scene> still load, and give one child.
    EXPECT_TRUE(loadText(smgr, "\n<?xml version=\"1.0\"?>\n<!-- spot -->\n<irr_scene><node type=\"empty\" />"
                               "</irr_scene>\n\n"));
    EXPECT_EQ(smgr->getRootSceneNode()->getChildren().size(), 1u);
}

TEST_F(SceneFileTest, SceneInstancesSwitchKeepsItsValue)
{
    const std::string scene = "<irr_scene><node type=\"empty\" /></irr_scene>";
    // Both starting values are tried, so a load that always left one fixed value would fail one of
    // the two rounds.
    for (bool before : {true, false})
    {
        smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", before);
        ASSERT_TRUE(loadText(smgr, scene));
        EXPECT_EQ(smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"), before);
    }
}

TEST_F(SceneFileTest, DebugObjectsAreLeftOutAndUnnamedTypesWrittenEmpty)
{
    ISceneNode* kept = smgr->addEmptySceneNode(nullptr, 1);
    kept->setName("kept");
    ISceneNode* debug = smgr->addEmptySceneNode(nullptr, 2);
    debug->setName("debugHelper");
    // The debug flag is on the parent only; its child "underDebug" must still be left out, which
    // shows the whole subtree is skipped.
    debug->setIsAnimated(ESNF_DEBUG_OBJECT, true);
    smgr->addEmptySceneNode(debug, 3)->setName("underDebug");
    // A RecordingNode has a type that no name is known for, so it is saved with an empty type
    // string.
    addNode("unnamedKind")->setName("odd");

    const std::string saved = folder.path("debug.irr");
    ASSERT_TRUE(smgr->saveScene(saved.c_str()));
    // The saved file is UTF-32, so it is narrowed before searching it as ASCII.
    const std::string text = narrowUtf32(test_support::readBytes(saved));
    EXPECT_NE(text.find("kept"), std::string::npos);
    EXPECT_EQ(text.find("debugHelper"), std::string::npos);
    EXPECT_EQ(text.find("underDebug"), std::string::npos);
    EXPECT_NE(text.find("<node type=\"\">"), std::string::npos);

    ISceneManager* reloaded = makeManager();
    LogCatcher logged;
    ASSERT_TRUE(reloaded->loadScene(saved.c_str()));
    // Reading the empty type back gives one unknown-type message, and "odd" is not made, while the
    // load as a whole still succeeds.
    EXPECT_EQ(logged.count("Could not create scene node of unknown type"), 1u);
    EXPECT_NE(reloaded->getSceneNodeFromName("kept"), nullptr);
    EXPECT_EQ(reloaded->getSceneNodeFromName("odd"), nullptr);
    reloaded->drop();
}

TEST_F(SceneFileTest, TooDeeplyNestedSceneFailsCleanly)
{
    // Builds depth nested empty nodes inside one scene element, all closed properly; only the
    // depth changes between calls.
    auto nested = [](u32 depth)
    {
        std::string text = "<irr_scene>";
        for (u32 i = 0; i < depth; ++i)
            text += "<node type=\"empty\">";
        for (u32 i = 0; i < depth; ++i)
            text += "</node>";
        return text + "</irr_scene>";
    };

    RecordingSerializer serializer(fileSystem);
    // 100 levels are within the limit: all 100 nodes are made.
    ASSERT_TRUE(loadText(smgr, nested(100), &serializer));
    core::array<ISceneNode*> empties;
    smgr->getSceneNodesFromType(ESNT_EMPTY, empties);
    EXPECT_EQ(empties.size(), 100u);

    smgr->clear();
    serializer.events.clear();
    LogCatcher logged;
    // 5000 levels go past CSceneManager::MAX_SCENE_FILE_DEPTH; the load fails and logs the limit
    // once.
    EXPECT_FALSE(loadText(smgr, nested(5000), &serializer));
    EXPECT_EQ(logged.count("Scene file nests its nodes too deeply"), 1u);

    // What was made stays in the graph, and each node made was reported, the root last.
    empties.clear();
    smgr->getSceneNodesFromType(ESNT_EMPTY, empties);
    // One node fewer than the limit is made. With a limit of 64, say, that gives 63 empty nodes
    // and 64 events: 63 creates plus the root's.
    EXPECT_EQ(empties.size(), CSceneManager::MAX_SCENE_FILE_DEPTH - 1);
    EXPECT_EQ(serializer.events.size(), static_cast<size_t>(CSceneManager::MAX_SCENE_FILE_DEPTH));
    ASSERT_FALSE(serializer.events.empty());
    // The root has no name here, so its create event is "create " with a trailing space, and it is
    // reported last.
    EXPECT_EQ(serializer.events.back(), "create ");
}

TEST_F(SceneFileTest, FailedSavesReportFailureAndKeepTheOldFile)
{
    // One named node gives the saves below something to write.
    smgr->addEmptySceneNode(nullptr, 1)->setName("node");

    // The file takes the XML header and then refuses more.
    ShortWriteFile* full = new (MemHint(0)) ShortWriteFile(100);
    // A file that stops taking bytes makes the save return false instead of claiming success.
    EXPECT_FALSE(smgr->saveScene(full));
    full->drop();
    // A null file fails without anything being written.
    EXPECT_FALSE(smgr->saveScene(static_cast<io::IWriteFile*>(nullptr)));

    // The folder does not exist, so the file cannot be opened and the save fails.
    EXPECT_FALSE(smgr->saveScene(folder.path("no/such/folder/scene.irr").c_str()));

    // The new scene cannot be written beside the old one: the old one stays as it was.
    const std::string existing = folder.path("existing.irr");
    test_support::writeBytes(existing, "old scene");
    // A folder already sits at the ".tmp" path, so the temporary file cannot be made; the save
    // fails before it touches the existing file.
    std::filesystem::create_directory(existing + ".tmp");
    EXPECT_FALSE(smgr->saveScene(existing.c_str()));
    EXPECT_EQ(test_support::readBytes(existing), "old scene");
}

TEST_F(SceneFileTest, UnreadableSceneFilesAreReported)
{
    LogCatcher logged;
    const std::string missing = folder.path("missing.irr");
    EXPECT_FALSE(smgr->loadScene(missing.c_str()));
    EXPECT_FALSE(smgr->loadScene(static_cast<io::IReadFile*>(nullptr)));
    // Each failed load logs exactly one line.
    ASSERT_EQ(logged.lines.size(), 2u);
    EXPECT_EQ(logged.lines[0].text, "Unable to open scene file");
    // The missing path is the hint, at error level.
    EXPECT_EQ(logged.lines[0].hint, missing);
    EXPECT_EQ(logged.lines[0].level, ELL_ERROR);
    // Only the text is checked for the null file, which has no path to give as a hint.
    EXPECT_EQ(logged.lines[1].text, "Unable to open scene file");
}

TEST_F(SceneFileTest, BinaryScenesNeedTheirExtension)
{
    const std::string dae = folder.path("level.dae");
    test_support::writeBytes(dae, "data");
    const std::string missing = folder.path("missing.bdae");

    // An existing ".dae" with content that is not a valid mesh, and a ".bdae" that does not exist;
    // each must fail with its own single message naming the file.
    struct Case
    {
        std::string name;
        const char* message;
    } cases[] = {{dae, "Could not load mesh, file format seems to be unsupported"},
                 {missing, "Could not load mesh, because file could not be opened."}};
    for (const Case& c : cases)
    {
        LogCatcher logged;
        // The switch is cleared before each load, and after the failed load it must still be
        // false.
        smgr->getParameters()->setAttribute("COLLADA_CreateSceneInstances", false);
        EXPECT_EQ(smgr->loadColladaScene(c.name.c_str()), nullptr);
        logged.expectOnly(c.message, c.name);
        EXPECT_FALSE(smgr->getParameters()->getAttributeAsBool("COLLADA_CreateSceneInstances"));
    }
}
} // namespace smgr_test
