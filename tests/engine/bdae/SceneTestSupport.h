// A device with its scene manager for building binary scenes, scene files written into a
// temporary working folder, and a factory whose nodes and meshes the tests can recognise.
#pragma once

#include "BdaeTestScenes.h"

#include "IFileSystem.h"
#include "ISceneManager.h"
#include "Vavorivo.h"
#include "collada/CColladaDatabase.h"
#include "collada/CColladaFactory.h"
#include "collada/CResFile.h"
#include "collada/CResFileManager.h"
#include "collada/CRootSceneNode.h"
#include "collada/IColladaMesh.h"
#include "content/BdaeWriter.h"
#include "os/CIrrDeviceIPhoneOS.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bdae_test
{
using namespace irr;

//! A node the test factory makes: a label and a type of the test's choosing.
class LabelledNode : public scene::CEmptySceneNode
{
public:
    LabelledNode(const std::string& label, scene::ESCENE_NODE_TYPE type = scene::ESNT_EMPTY)
        : CEmptySceneNode(-1), label(label), m_type(type)
    {
    }
    scene::ESCENE_NODE_TYPE getType() const override { return m_type; }
    void setBox(const core::aabbox3df& box) { m_box = box; }

    std::string label;

private:
    scene::ESCENE_NODE_TYPE m_type;
};

//! The label of a node the test factory made, or "node <name>" for a plain node.
inline std::string labelOf(scene::ISceneNode* node)
{
    if (auto* labelled = dynamic_cast<LabelledNode*>(node))
        return labelled->label;
    return std::string(node->getType() == collada::ESNT_COLLADA_NODE ? "node " : "other ") + node->getName();
}

inline std::vector<std::string> childLabels(scene::ISceneNode* node)
{
    std::vector<std::string> labels;
    for (scene::ISceneNode* child : node->getChildren())
        labels.push_back(labelOf(child));
    return labels;
}

//! A mesh of a fixed number of buffers and kind.
class TestMesh : public scene::IColladaMesh
{
public:
    TestMesh(const collada::CColladaDatabase& database, u32 buffers, s32 kind)
        : IColladaMesh(database), m_buffers(buffers), m_kind(kind)
    {
    }
    u32 getMeshBufferCount() const override { return m_buffers; }
    scene::IMeshBuffer* getMeshBuffer(u32) const override { return nullptr; }
    using IColladaMesh::getMeshBuffer;
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    s32 getType() const override { return m_kind; }

private:
    u32 m_buffers;
    s32 m_kind;
    core::aabbox3df m_box;
};

//! Makes labelled cameras, lights and forces, two-buffer meshes and mesh nodes that keep their
//! mesh; everything else as the default factory.
class TestFactory : public collada::CColladaFactory
{
public:
    ~TestFactory() override
    {
        for (TestMesh* mesh : meshes)
            mesh->drop();
    }

    scene::ISceneNode* createCameraNode(const collada::CColladaDatabase& db, collada::SCamera* camera) override
    {
        return new LabelledNode("camera " + idOf(db, camera->Id));
    }
    scene::ISceneNode* createLight(const collada::CColladaDatabase& db, collada::SLight* light) override
    {
        return new LabelledNode("light " + idOf(db, light->Id));
    }
    scene::ISceneNode* createParticleSystemWindForce(const collada::CColladaDatabase& db,
                                                     collada::SForce* force) override
    {
        return new LabelledNode("wind " + idOf(db, force->Id));
    }
    scene::IColladaMesh* createGeometry(const collada::CColladaDatabase& db, collada::SGeometry* geometry) override
    {
        TestMesh* mesh = new TestMesh(db, 2, 0);
        mesh->grab();
        meshes.push_back(mesh);
        meshIds.push_back(idOf(db, geometry->Id));
        return mesh;
    }
    scene::ISceneNode* createMeshNode(const collada::CColladaDatabase&, scene::IColladaMesh* mesh,
                                      collada::IRootSceneNode*, void*) override
    {
        LabelledNode* node = new LabelledNode("mesh", collada::ESNT_COLLADA_MESH);
        node->setBox(mesh->getBoundingBox());
        return node;
    }
    collada::CSceneNode* createNode(const collada::CColladaDatabase& db, collada::SNode* node) override
    {
        ++nodesMade;
        if (onNode)
            onNode();
        return CColladaFactory::createNode(db, node);
    }

    static std::string idOf(const collada::CColladaDatabase& db, const res::String& id)
    {
        const c8* text = db.getResFile()->getFile().get(id);
        return text ? text : "";
    }

    std::vector<TestMesh*> meshes;
    std::vector<std::string> meshIds;
    int nodesMade = 0;
    std::function<void()> onNode;
};

//! A node with one instance of the type that names the record.
inline content::BdaeNode nodeWith(const std::string& name, std::vector<std::pair<uint32_t, std::string>> instances)
{
    content::BdaeNode node;
    node.name = name;
    for (auto& [type, url] : instances)
    {
        content::BdaeInstance instance;
        instance.type = type;
        instance.url = url;
        node.instances.push_back(instance);
    }
    return node;
}

//! A scene of the nodes in one instantiated visual scene, with a camera "cam", a light "sun", a
//! wind force "gust", geometries "hull" (a mesh) and "curve" (kind 1) and materials "red", "blue".
inline content::BdaeScene sceneOf(std::vector<content::BdaeNode> nodes)
{
    content::BdaeScene scene;
    content::BdaeCamera camera;
    camera.id = "cam";
    scene.cameras = {camera};
    content::BdaeLight light;
    light.id = "sun";
    scene.lights = {light};
    scene.forces = {"gust"};
    scene.forces[0].kind = 1;
    content::BdaeGeometry hull;
    hull.id = "hull";
    content::BdaeGeometry curve;
    curve.id = "curve";
    curve.kind = 1;
    scene.geometries = {hull, curve};
    content::BdaeEffect effect;
    effect.id = "fx";
    scene.effects = {effect};
    content::BdaeMaterial red;
    red.id = "red";
    content::BdaeMaterial blue;
    blue.id = "blue";
    scene.materials = {red, blue};
    content::BdaeVisualScene visual;
    visual.id = "main";
    visual.name = "Main";
    visual.nodes = std::move(nodes);
    scene.visualScenes = {visual};
    scene.sceneInstances = {"#main"};
    return scene;
}

class BinarySceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SVavorivoCreationParameters p;
        p.DriverType = 0;
        m_device = new CIrrDeviceIPhoneOS(p);
        smgr = m_device->getSceneManager();
        fileSystem = m_device->getFileSystem();
        manager = collada::CResFileManager::s_Inst;
        ASSERT_NE(nullptr, smgr);
        ASSERT_NE(nullptr, manager);
        m_savedFolder = fileSystem->getWorkingDirectory();
        fileSystem->changeWorkingDirectoryTo(folder.root().c_str());
    }

    void TearDown() override
    {
        collada::CColladaDatabase::OptimizeSceneNodes = false;
        fileSystem->changeWorkingDirectoryTo(m_savedFolder.c_str());
        m_device->drop();
    }

    //! Writes the scene into the working folder; the file's name.
    std::string write(const std::string& name, const content::BdaeScene& scene)
    {
        test_support::writeBytes(folder.path(name), content::EncodeBdae(scene));
        return name;
    }

    //! The scene built from the file with the factory, by the database's entry point.
    scene::ISceneNode* construct(const std::string& name, collada::CColladaFactory* factory)
    {
        io::IReadFile* file = fileSystem->createAndOpenFile(name.c_str());
        if (!file)
            return nullptr;
        scene::ISceneNode* scene = collada::CColladaDatabase::constructScene(file, true, factory);
        file->drop();
        return scene;
    }

    //! The nodes of the first visual scene of a built scene.
    static scene::ISceneNode* visualScene(scene::ISceneNode* root)
    {
        return root && !root->getChildren().empty() ? *root->getChildren().begin() : nullptr;
    }

    test_support::TempFolder folder;
    scene::ISceneManager* smgr = nullptr;
    io::IFileSystem* fileSystem = nullptr;
    collada::CResFileManager* manager = nullptr;

private:
    VavorivoDevice* m_device = nullptr;
    core::stringc m_savedFolder;
};
} // namespace bdae_test
