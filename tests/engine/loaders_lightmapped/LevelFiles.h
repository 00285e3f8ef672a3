// The scene the light-mapped level loaders run in, with the files levels.py writes in a folder
// that is the working directory while a test runs.
#pragma once

#include "../loaders_b3dms3d/ModelBytes.h"

#include "IImage.h"
#include "ITexture.h"
#include "SMeshBuffer.h"
#include "support/ScopedWorkingDirectory.h"
#include "video/images/CColorConverter.h"

#include <cctype>
#include <memory>
#include <vector>

namespace lightmapped_test
{
using namespace irr;

//! The files levels.py writes, once per test program, in a folder removed at its end.
struct WrittenLevels
{
    WrittenLevels()
    {
        const std::string script = std::string(ANGLECREST_SOURCE_DIR) + "/tests/engine/loaders_lightmapped/levels.py";
        written = test_support::runCommand("python3 '" + script + "' '" + folder.root() + "'") == 0;
    }
    test_support::TempFolder folder;
    bool written = false;
};

inline const WrittenLevels& writtenLevels()
{
    static const WrittenLevels levels;
    return levels;
}

class LevelTest : public b3dms3d_test::ModelTest
{
protected:
    LevelTest() : written(writtenLevels().written)
    {
        cwd = std::make_unique<test_support::ScopedWorkingDirectory>(writtenLevels().folder.root());
    }

    //! A path below the folder of the written files.
    static std::string path(const std::string& name) { return writtenLevels().folder.path(name); }
    ~LevelTest() override
    {
        for (scene::IAnimatedMesh* mesh : loaded)
            mesh->drop();
    }

    void SetUp() override
    {
        ASSERT_TRUE(written);
        ASSERT_TRUE(cwd->entered());
    }

    //! Loads bytes that name far more than they hold: the mesh keeps some of it, no more vertices
    //! than four per byte of the file, and the cut is logged.
    void expectOutputWithinTheFilesBound(scene::IMeshLoader& loader, const std::string& bytes, const std::string& name)
    {
        scene::IAnimatedMesh* mesh = load(loader, bytes, name);
        ASSERT_NE(nullptr, mesh);
        loaded.push_back(mesh);
        u64 vertices = 0;
        for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
            vertices += mesh->getMeshBuffer(i)->getVertexCount();
        EXPECT_GT(vertices, 0u);
        EXPECT_LE(vertices, 4 * bytes.size());
        EXPECT_TRUE(log.contains("The file names more data than it can hold; the rest is not loaded", ELL_WARNING));
    }

    //! The mesh the loader makes of the file at this path (relative to the folder), or null; the
    //! test keeps it until its end.
    scene::IAnimatedMesh* open(scene::IMeshLoader& loader, const std::string& path)
    {
        io::IReadFile* file = fileSystem->createAndOpenFile(path.c_str());
        if (!file)
        {
            ADD_FAILURE() << "no file " << path;
            return nullptr;
        }
        scene::IAnimatedMesh* mesh = loader.createMesh(file);
        file->drop();
        if (mesh)
            loaded.push_back(mesh);
        return mesh;
    }

    //! The light-mapped buffer i of the mesh's first frame.
    static scene::SMeshBufferLightMap* buffer(scene::IAnimatedMesh* mesh, u32 i)
    {
        return static_cast<scene::SMeshBufferLightMap*>(mesh->getMesh(0)->getMeshBuffer(i));
    }

    //! Expects both meshes to hold the same buffers: vertices and indices alike, in order.
    static void expectSameBuffers(scene::IAnimatedMesh* a, scene::IAnimatedMesh* b)
    {
        ASSERT_NE(nullptr, a);
        ASSERT_NE(nullptr, b);
        ASSERT_EQ(a->getMeshBufferCount(), b->getMeshBufferCount());
        for (u32 m = 0; m < a->getMeshBufferCount(); ++m)
        {
            const scene::SMeshBufferLightMap* x = buffer(a, m);
            const scene::SMeshBufferLightMap* y = buffer(b, m);
            ASSERT_EQ(x->Vertices.size(), y->Vertices.size()) << m;
            for (u32 i = 0; i < x->Vertices.size(); ++i)
                EXPECT_EQ(x->Vertices[i], y->Vertices[i]) << m << ":" << i;
            ASSERT_EQ(x->Indices.size(), y->Indices.size()) << m;
            for (u32 i = 0; i < x->Indices.size(); ++i)
                EXPECT_EQ(x->Indices[i], y->Indices[i]) << m << ":" << i;
        }
    }

    //! A 1 × 1 texture the driver keeps under this name, as if loaded before.
    video::ITexture* addTexture(const std::string& name)
    {
        video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(1, 1));
        video::ITexture* texture = driver->addTexture(name.c_str(), image);
        image->drop();
        return texture;
    }

    //! The texture's name, or "(none)"; the driver keeps names lower-cased.
    static std::string nameOf(const video::ITexture* texture)
    {
        return texture ? texture->getName().c_str() : "(none)";
    }
    //! A path below the folder, lower-cased as the driver names textures.
    std::string texturePath(const std::string& name) const
    {
        std::string lowered = path(name);
        for (char& c : lowered)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return lowered;
    }

    //! The colour of pixel (x, y) of a texture's locked pixels, rows of its width.
    static video::SColor pixelOf(const video::ITexture* texture, const void* pixels, u32 x, u32 y)
    {
        const video::ECOLOR_FORMAT format = texture->getColorFormat();
        const u32 size = format == video::ECF_R8G8B8 ? 3 : (format == video::ECF_A1R5G5B5 || format == video::ECF_R5G6B5) ? 2 : 4;
        const u32 width = static_cast<u32>(texture->getSize().Width);
        return video::CColorConverter::decodePixel(static_cast<const u8*>(pixels) + (y * width + x) * size, format);
    }

    //! Writes an empty file, for loaders that ask whether a texture exists before fetching it; the
    //! files are shared by all tests, so each test touches names of its own.
    static void touch(const std::string& name) { test_support::writeBytes(path(name), ""); }

    bool written = false;
    std::unique_ptr<test_support::ScopedWorkingDirectory> cwd;
    std::vector<scene::IAnimatedMesh*> loaded;
};
} // namespace lightmapped_test
