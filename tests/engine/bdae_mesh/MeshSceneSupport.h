// Scenes of textured meshes for the mesh, material and mesh node tests: a unit quad geometry, a
// node instancing it with material bindings, and a fixture that builds them with a factory.
#pragma once

#include "engine/bdae/SceneTestSupport.h"
#include "support/BdaeMeshScene.h"

#include "IReadFile.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "collada/CResFile.h"
#include "video/CNullDriver.h"
#include "collada/CColladaMesh.h"
#include "collada/CColladaMeshSceneNode.h"
#include "collada/CMaterial.h"
#include "support/StubMaterialRenderer.h"
#include "support/StubTexture.h"

#include <cstring>

namespace bdae_mesh_test
{
using namespace irr;
using bdae_test::BinarySceneTest;

//! Float values as the raw bytes of a stream.
inline std::string floatBytes(const std::vector<float>& values)
{
    return content::BdaeStream::floats(values).bytes;
}

//! A quad of side `size` at the origin (x right, y up), texture coordinates 0..1, as separate float
//! streams (0 positions, 1 coordinates), split into `buffers` buffers of the same two triangles.
inline content::BdaeMesh quadMesh(float size = 1, u32 buffers = 1)
{
    const float h = size / 2;
    content::BdaeMesh mesh;
    mesh.streams = {content::BdaeStream::floats({-h, -h, 0, h, -h, 0, h, h, 0, -h, h, 0}),
                    content::BdaeStream::floats({0, 1, 1, 1, 1, 0, 0, 0})};
    for (u32 i = 0; i < buffers; ++i)
    {
        content::BdaeMeshBuffer buffer;
        buffer.position = 0;
        buffer.texCoord0 = 1;
        buffer.indices = {0, 1, 2, 0, 2, 3};
        buffer.last = 3;
        const float box[6] = {-h, -h, 0, h, h, 0};
        std::memcpy(buffer.box, box, sizeof(box));
        mesh.buffers.push_back(buffer);
    }
    const float box[6] = {-h, -h, 0, h, h, 0};
    std::memcpy(mesh.box, box, sizeof(box));
    return mesh;
}

using test_support::meshScene;

//! The scene written into memory and opened as a resource file (not processed); check isValid().
inline collada::CResFile* memoryResFile(const content::BdaeScene& scene, const char* name)
{
    const std::string bytes = content::EncodeBdae(scene);
    u8* memory = new u8[bytes.size()];
    std::copy(bytes.begin(), bytes.end(), memory);
    io::IReadFile* source = io::createMemoryReadFile(memory, s32(bytes.size()), name, true);
    collada::CResFile* file = new (MemHint(0)) collada::CResFile(name, source, false);
    source->drop();
    return file;
}

//! The first node of the kind below the node, depth first.
template <class T> T* findNode(scene::ISceneNode* node)
{
    if (T* found = dynamic_cast<T*>(node))
        return found;
    for (scene::ISceneNode* child : node->getChildren())
        if (T* found = findNode<T>(child))
            return found;
    return nullptr;
}

class MeshSceneTest : public BinarySceneTest
{
protected:
    void SetUp() override
    {
        BinarySceneTest::SetUp();
        // Material types 13 to 17 blend, the others draw solid.
        auto* driver = dynamic_cast<video::CNullDriver*>(smgr->getVideoDriver());
        ASSERT_NE(nullptr, driver);
        driver->deleteMaterialRenders();
        for (u32 i = 0; i < video::EMT_BUILT_IN_COUNT; ++i)
        {
            const bool transparent =
                i >= video::EMT_TRANSPARENT_ADD_COLOR && i <= video::EMT_TRANSPARENT_REFLECTION_2_LAYER;
            video::IMaterialRenderer* renderer = new test_support::StubMaterialRenderer(transparent);
            driver->addMaterialRenderer(renderer, nullptr);
            renderer->drop();
        }
    }

    void TearDown() override
    {
        if (m_root)
            m_root->drop();
        BinarySceneTest::TearDown();
    }

    //! Builds the scene (kept until the test ends) with the factory, the default one when null.
    //! Every image gets a stub texture named after its file (the null driver makes none).
    scene::ISceneNode* build(const content::BdaeScene& scene, collada::CColladaFactory* factory = nullptr)
    {
        if (m_root)
            m_root->drop();
        m_root = nullptr;
        const std::string name = write("scene" + std::to_string(++m_files) + ".bdae", scene);
        io::IReadFile* file = fileSystem->createAndOpenFile(name.c_str());
        collada::CResFile* loaded = file ? manager->load(file, false, nullptr, false) : nullptr;
        if (file)
            file->drop();
        if (!loaded)
            return nullptr;
        giveTextures(*loaded);
        collada::CColladaDatabase database(loaded, factory ? factory : &collada::CColladaDatabase::DefaultFactory);
        m_root = database.constructScene();
        return m_root;
    }

    //! The mesh node of the built scene.
    scene::CColladaMeshSceneNode* meshNode(const content::BdaeScene& scene, collada::CColladaFactory* factory = nullptr)
    {
        scene::ISceneNode* root = build(scene, factory);
        return root ? findNode<scene::CColladaMeshSceneNode>(root) : nullptr;
    }

    //! Gives every image and every frame of an image sequence a stub texture named after its file.
    static void giveTextures(collada::CResFile& file)
    {
        const res::File& image = file.getFile();
        for (collada::SImage& record : image.items(file.getRoot()->Images))
        {
            if (record.IsAnimated != 1)
            {
                giveTexture(file, record.Texture, image.get(record.FileName));
                continue;
            }
            // Sequences: texture words in source 1, frame names in source 2.
            collada::SImageAnimation* sequence = image.get(record.Sequence);
            const res::Span<collada::SSource> sources =
                sequence ? image.items(sequence->Animation.Sources) : res::Span<collada::SSource>{};
            if (sources.Size < 3)
                continue;
            const res::Span<u32> words = image.items(sources[1].Elements);
            const res::Span<u32> names = image.items(sources[2].Elements);
            for (u32 i = 0; i < words.Size && i < names.Size; ++i)
                giveTexture(file, words[i], image.get(*reinterpret_cast<res::String*>(&names[i])));
        }
    }

private:
    static void giveTexture(collada::CResFile& file, u32& word, const c8* name)
    {
        if (!name)
            return;
        video::ITexture* texture = new test_support::StubTexture(name);
        file.setTexture(word, texture);
        texture->drop();
    }

    scene::ISceneNode* m_root = nullptr;
    int m_files = 0;
};

} // namespace bdae_mesh_test
