// Reads the engine's own XML mesh format (".irrmesh"): one static mesh whose buffers each carry a
// material, vertices of one of the three vertex kinds and 16-bit triangle indices.
#pragma once

#include "IMeshLoader.h"
#include "IXMLReader.h"
#include "S3DVertex.h"
#include "SMeshBuffer.h"

namespace irr
{
namespace io
{
class IFileSystem;
} // namespace io

namespace scene
{
class ISceneManager;
class SAnimatedMesh;

class CIrrMeshFileLoader : public IMeshLoader
{
public:
    //! Neither is grabbed: the scene manager owns this loader and outlives it.
    CIrrMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem);

    //! True for any name containing ".xml" or ".irrmesh".
    bool isALoadableFileExtension(const c8* fileName) const override;
    //! The mesh of the file's "mesh" element; null without one, or for a document nested too deeply.
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    //! Reads the content of the current "mesh" element; null when the document turned out unusable.
    IAnimatedMesh* readMesh(io::IXMLReader* reader, const c8* fileName);
    //! Reads the content of the current "buffer" element: a new buffer with one reference, or null.
    IMeshBuffer* readMeshBuffer(io::IXMLReader* reader, const c8* fileName);

    //! Parse the current text node into vertices appended to the buffer, at most vertexCount.
    void readMeshBuffer(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<video::S3DVertex>* buffer);
    void readMeshBuffer(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<video::S3DVertex2TCoords>* buffer);
    void readMeshBuffer(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<video::S3DVertexTangents>* buffer);

    //! Parses the current text node into at most indexCount indices, each keeping its low 16 bits.
    void readIndices(io::IXMLReader* reader, s32 indexCount, core::array<u16>& indices);

    //! Skips the current element and everything in it; false when it nests too deeply to follow.
    bool skipSection(io::IXMLReader* reader, bool reportSkipping);

    ISceneManager* m_manager;
    io::IFileSystem* m_fileSystem;
};

} // namespace scene
} // namespace irr
