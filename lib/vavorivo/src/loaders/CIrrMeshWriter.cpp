/*
 * Writes a static mesh as the XML form that CIrrMeshFileLoader reads. writeDocument, the override
 * of the CXMLMeshWriter base, writes through the base's m_writer: the XML header, a root "mesh"
 * element with namespace and version, a comment with the buffer count, the mesh's bounding box and
 * one "buffer" element per non-null buffer. Each buffer holds its box, its material as driver
 * attributes, one text line per vertex in the field order the loader reads, and its indices 25 to
 * a line.
 */
#include "loaders/CIrrMeshWriter.h"

#include "IAttributes.h"
#include "IFileSystem.h"
#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IVideoDriver.h"
#include "IWriteFile.h"
#include "IXMLWriter.h"
#include "MemHint.h"
#include "OsServices.h"
#include "S3DVertex.h"
#include "io/CCheckedWriteFile.h"

#include <cstdio>

namespace irr
{
namespace scene
{
namespace
{
// Namespace written on the root "mesh" element together with version 1.0.
const wchar_t* const MESH_NAMESPACE = L"http://vavorivo.invalid/IRRMESH_09_2007";
const u32 INDICES_PER_LINE = 25;

//! A colour word with its surrounding spaces: " aarrggbb ".
core::stringw colorText(video::SColor color)
{
    // The word is eight lowercase digits padded with zeros, so 0xFF00FF00 gives " ff00ff00 ". The
    // spaces divide it from the normal before it and the texture coordinates after it, and 16
    // bytes hold the ten characters plus the terminator.
    c8 text[16];
    std::snprintf(text, sizeof(text), " %08x ", color.toARGB());
    return core::stringw(text);
}
} // namespace

CIrrMeshWriter::CIrrMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
    : CXMLMeshWriter(driver, fileSystem)
{
}

EMESH_WRITER_TYPE CIrrMeshWriter::getType() const
{
    return EMWT_IRR_MESH;
}

// The file argument is not used; all output goes through m_writer.
void CIrrMeshWriter::writeDocument(IMesh* mesh, io::IWriteFile* /*file*/)
{
    m_writer->writeXMLHeader();
    m_writer->writeElement(L"mesh", false, L"xmlns", MESH_NAMESPACE, L"version", L"1.0");
    m_writer->writeLineBreak();

    const u32 bufferCount = mesh->getMeshBufferCount();
    core::stringw comment(L" This file contains a static mesh in the Zizuvava Durode format with ");
    comment += bufferCount;
    comment += L" materials.";
    m_writer->writeComment(comment.c_str());
    m_writer->writeLineBreak();

    writeBoundingBox(mesh->getBoundingBox());
    m_writer->writeLineBreak();

    for (u32 i = 0; i < bufferCount; ++i)
    {
        // Null buffers are skipped without an element.
        if (const IMeshBuffer* buffer = mesh->getMeshBuffer(i))
        {
            writeMeshBuffer(buffer);
            m_writer->writeLineBreak();
        }
    }
    m_writer->writeClosingTag(L"mesh");
}

void CIrrMeshWriter::writeBoundingBox(const core::aabbox3df& box)
{
    m_writer->writeElement(L"boundingBox", true, L"minEdge", getVectorAsStringLine(box.MinEdge).c_str(), L"maxEdge",
                           getVectorAsStringLine(box.MaxEdge).c_str());
}

void CIrrMeshWriter::writeMeshBuffer(const IMeshBuffer* buffer)
{
    m_writer->writeElement(L"buffer", false);
    m_writer->writeLineBreak();

    writeBoundingBox(buffer->getBoundingBox());
    m_writer->writeLineBreak();

    // Without a driver no "material" element is written, and the loader then keeps a default
    // material.
    if (io::IAttributes* material = m_driver ? m_driver->createAttributesFromMaterial(buffer->getMaterial()) : nullptr)
    {
        material->write(m_writer, false, L"material");
        material->drop();
    }

    const video::E_VERTEX_TYPE type = buffer->getVertexType();
    const bool namedType = type >= video::EVT_STANDARD && type <= video::EVT_TANGENTS;
    // A kind outside the three named ones gets an empty type name, for which the loader's
    // createBuffer makes no buffer.
    const core::stringw typeName(namedType ? video::sBuiltInVertexTypeNames[type] : "");
    const u32 vertexCount = buffer->getVertexCount();
    m_writer->writeElement(L"vertices", false, L"type", typeName.c_str(), L"vertexCount",
                           core::stringw(vertexCount).c_str());
    m_writer->writeLineBreak();

    // Only the three interleaved kinds have a line form; other kinds write no vertex lines.
    const u32 stride = namedType ? video::getVertexPitchFromType(type) : 0;
    const u8* vertices = static_cast<const u8*>(buffer->getVertices());
    for (u32 i = 0; stride && i < vertexCount; ++i)
    {
        // Every named kind begins with the S3DVertex fields, so the common part is read through
        // that view and the casts below reach the extra fields.
        const video::S3DVertex& v = *reinterpret_cast<const video::S3DVertex*>(vertices + i * stride);
        core::stringw line = getVectorAsStringLine(v.Pos);
        line += L" ";
        line += getVectorAsStringLine(v.Normal);
        line += colorText(v.Color);
        line += getVectorAsStringLine(v.TCoords);
        if (type == video::EVT_2TCOORDS)
        {
            line += L" ";
            line += getVectorAsStringLine(static_cast<const video::S3DVertex2TCoords&>(v).TCoords2);
        }
        else if (type == video::EVT_TANGENTS)
        {
            const video::S3DVertexTangents& t = static_cast<const video::S3DVertexTangents&>(v);
            line += L" ";
            line += getVectorAsStringLine(t.Tangent);
            line += L" ";
            line += getVectorAsStringLine(t.Binormal);
        }
        m_writer->writeText(line.c_str());
        m_writer->writeLineBreak();
    }
    m_writer->writeClosingTag(L"vertices");
    m_writer->writeLineBreak();

    const u32 indexCount = buffer->getIndexCount();
    m_writer->writeElement(L"indices", false, L"indexCount", core::stringw(indexCount).c_str());
    m_writer->writeLineBreak();
    const void* indices = buffer->getIndices();
    // Indices are read as 16 or 32 bits, depending on the buffer's index type, and written as
    // decimal numbers.
    const bool wide = buffer->getIndexType() == video::EIT_32BIT;
    for (u32 i = 0; i < indexCount; ++i)
    {
        const u32 index = wide ? static_cast<const u32*>(indices)[i] : static_cast<const u16*>(indices)[i];
        m_writer->writeText(core::stringw(index).c_str());
        // Every 25th index ends a line, so the index at position 24 is followed by a break; all
        // others are followed by a space.
        if (i % INDICES_PER_LINE == INDICES_PER_LINE - 1)
            m_writer->writeLineBreak();
        else
            m_writer->writeText(L" ");
    }
    // A full last line already ended with its break; a partial or empty list gets one here.
    if (indexCount % INDICES_PER_LINE != 0 || indexCount == 0)
        m_writer->writeLineBreak();
    m_writer->writeClosingTag(L"indices");
    m_writer->writeLineBreak();
    m_writer->writeClosingTag(L"buffer");
}

core::stringw CIrrMeshWriter::getVectorAsStringLine(const core::vector2df& v) const
{
    core::stringw text(static_cast<f64>(v.X));
    text += L" ";
    text += static_cast<f64>(v.Y);
    return text;
}

core::stringw CIrrMeshWriter::getVectorAsStringLine(const core::vector3df& v) const
{
    core::stringw text(static_cast<f64>(v.X));
    text += L" ";
    text += static_cast<f64>(v.Y);
    text += L" ";
    text += static_cast<f64>(v.Z);
    return text;
}

} // namespace scene
} // namespace irr
