// Shared by the Ogre, STL and COLLADA tests: the loader scene of the other loader tests, small
// meshes built in code, and writing a mesh to a file of the test's folder.
#pragma once

#include "../loaders_b3dms3d/ModelBytes.h"

#include "IMeshWriter.h"
#include "support/ShortWriteFile.h"
#include "IWriteFile.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

#include <string>
#include <vector>

namespace ogrestl_test
{
using namespace irr;
using b3dms3d_test::Bytes;

using test_support::ShortWriteFile;

//! A buffer of the vertex kind with positions (i, 2i, 3i) plus an offset and the given indices.
template <class Buffer> Buffer* numberedBuffer(u32 vertexCount, const std::vector<u16>& indices, f32 offset = 0.f)
{
    Buffer* buffer = new (MemHint(0)) Buffer();
    buffer->Vertices.set_used(vertexCount);
    for (u32 i = 0; i < vertexCount; ++i)
    {
        auto& v = buffer->Vertices[i];
        v = typename std::remove_reference<decltype(v)>::type();
        v.Pos.set(offset + f32(i), offset + 2.f * f32(i), offset + 3.f * f32(i));
        v.Normal.set(0.f, 0.f, 1.f);
        v.TCoords.set(f32(i) / 10.f, 1.f - f32(i) / 10.f);
        v.Color = video::SColor(255, 255, 255, 255);
    }
    for (u16 i : indices)
        buffer->Indices.push_back(i);
    buffer->recalculateBoundingBox();
    return buffer;
}

//! A mesh of the buffers, each handed over with its reference.
inline scene::SMesh* meshOf(std::initializer_list<scene::IMeshBuffer*> buffers)
{
    scene::SMesh* mesh = new (MemHint(0)) scene::SMesh();
    for (scene::IMeshBuffer* buffer : buffers)
    {
        mesh->addMeshBuffer(buffer);
        buffer->drop();
    }
    mesh->recalculateBoundingBox();
    return mesh;
}

class WriterTest : public b3dms3d_test::ModelTest
{
protected:
    //! Writes the mesh to a file of the folder with the writer; the writer's result.
    bool write(scene::IMeshWriter* writer, scene::IMesh* mesh, const std::string& path, s32 flags = 0)
    {
        io::IWriteFile* file = fileSystem->createAndWriteFile(path.c_str());
        EXPECT_NE(nullptr, file);
        const bool written = writer->writeMesh(file, mesh, flags);
        file->drop();
        return written;
    }

    //! The mesh a loader makes of the file at path, or null.
    scene::IAnimatedMesh* loadFile(scene::IMeshLoader& loader, const std::string& path)
    {
        io::IReadFile* file = fileSystem->createAndOpenFile(path.c_str());
        EXPECT_NE(nullptr, file);
        if (!file)
            return nullptr;
        scene::IAnimatedMesh* mesh = loader.createMesh(file);
        file->drop();
        return mesh;
    }
};
} // namespace ogrestl_test
