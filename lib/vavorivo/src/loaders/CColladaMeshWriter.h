// Writes one static mesh as a COLLADA 1.4.1 document: a material and a Blinn effect per buffer, and
// one geometry whose buffers share pooled position, texture-coordinate and normal sources, with one
// triangle list per buffer.
#pragma once

#include "CoreArray.h"
#include "CoreString.h"
#include "loaders/CXMLMeshWriter.h"

namespace irr
{
namespace scene
{
class IMeshBuffer;

class CColladaMeshWriter : public CXMLMeshWriter
{
public:
    CColladaMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem);

    EMESH_WRITER_TYPE getType() const override;

private:
    void writeDocument(IMesh* mesh, io::IWriteFile* file) override;
    void writeAsset();
    void writeMaterials(const core::array<const IMeshBuffer*>& buffers);
    void writeEffects(const core::array<const IMeshBuffer*>& buffers);
    void writeGeometry(const core::array<const IMeshBuffer*>& buffers);
    //! One pooled source: its float array, one line per vertex, and its accessor.
    template <class Line>
    void writeSource(const wchar_t* name, const core::array<const IMeshBuffer*>& buffers, u32 vertexCount, u32 stride,
                     const wchar_t* const* params, bool onlyTwoCoords, Line line);
    void writeTriangles(const IMeshBuffer* buffer, u32 number, u32 base, u32 secondBase);
    //! start name, LB, text, end name, LB.
    void writeTextElement(const wchar_t* name, const wchar_t* text);
    //! <name><valueName>value</valueName></name>, as a blinn's colours and shininess are written.
    void writeValueElement(const wchar_t* name, const wchar_t* valueName, const core::stringc& value);
};

} // namespace scene
} // namespace irr
