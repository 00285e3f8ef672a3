// Writes one static mesh as a COLLADA 1.4.1 document: a material and a Blinn effect per buffer, and
// one geometry whose buffers share pooled position, texture-coordinate and normal sources, with one
// triangle list per buffer.
#pragma once

#include "CoreArray.h"
#include "IMeshWriter.h"

namespace irr
{
namespace io
{
class IFileSystem;
class IXMLWriter;
} // namespace io

namespace video
{
class IVideoDriver;
} // namespace video

namespace scene
{
class IMeshBuffer;

class CColladaMeshWriter : public IMeshWriter
{
public:
    //! Grabs both (either may be null); the driver describes materials, the file system makes the
    //! XML writer.
    CColladaMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem);
    ~CColladaMeshWriter() override;

    EMESH_WRITER_TYPE getType() const override;
    //! False for a null file or mesh, when no XML writer can be made, or when any write fell
    //! short. The flags are not used.
    bool writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags = 0) override;

private:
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

    video::IVideoDriver* m_driver;
    io::IFileSystem* m_fileSystem;
    //! The XML writer of the writeMesh call under way.
    io::IXMLWriter* m_writer;
};

} // namespace scene
} // namespace irr
