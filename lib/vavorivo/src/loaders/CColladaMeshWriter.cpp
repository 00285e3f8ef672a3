/*
 * Writes a mesh as a COLLADA document through the XML writer that CXMLMeshWriter provides.
 * writeDocument keeps only buffers with an interleaved vertex kind, then writes the asset, one
 * material and one Blinn effect per kept buffer, and a single geometry. Positions, texture
 * coordinates and normals of all kept buffers are pooled, in buffer order, into shared sources.
 * Second texture coordinates get a source of their own holding only two-coordinate buffers. Each
 * buffer then becomes one triangle list whose indices are shifted by the number of pooled vertices
 * ahead of it, so the order of the sources and the offsets in writeTriangles must stay in step.
 */
#include "loaders/CColladaMeshWriter.h"

#include "CoreString.h"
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

#include <initializer_list>

namespace irr
{
namespace scene
{
namespace
{
const wchar_t* const COLLADA_NAMESPACE = L"http://www.collada.org/2005/11/COLLADASchema";
const wchar_t* const FIXED_DATE = L"2008-01-31T00:00:00Z";

// Buffer numbers give ids such as "mat0" and "mat3". The effects add "-fx" to the same name, and
// the triangle lists refer to it, so all three must use this one function.
core::stringw materialName(u32 number)
{
    return core::stringw(L"mat") + core::stringw(number);
}

//! The vertex of an interleaved buffer; S3DVertex is the first part of every such kind.
const video::S3DVertex& vertexAt(const IMeshBuffer* buffer, u32 i)
{
    // Byte offset of vertex i is i times the kind's pitch, so one loop reads every interleaved
    // kind; vertex 3 starts at three pitches.
    const u8* bytes = static_cast<const u8*>(buffer->getVertices());
    return *reinterpret_cast<const video::S3DVertex*>(bytes +
                                                      i * video::getVertexPitchFromType(buffer->getVertexType()));
}

// Values are joined by single spaces with none before or after, so a caller can append another
// group after one space of its own.
void appendNumbers(core::stringw& line, std::initializer_list<f32> values)
{
    bool first = true;
    for (f32 v : values)
    {
        if (!first)
            line += L" ";
        // Widened to f64 so the wide string takes the number's text form.
        line += static_cast<f64>(v);
        first = false;
    }
}
} // namespace

CColladaMeshWriter::CColladaMeshWriter(video::IVideoDriver* driver, io::IFileSystem* fileSystem)
    : CXMLMeshWriter(driver, fileSystem)
{
}

EMESH_WRITER_TYPE CColladaMeshWriter::getType() const
{
    return EMWT_COLLADA;
}

// Buffers are numbered by their place in the kept list, not in the mesh, so materials, effects and
// triangle lists stay matched when buffers are left out.
void CColladaMeshWriter::writeDocument(IMesh* mesh, io::IWriteFile* file)
{
    // Only the interleaved vertex kinds have positions to pool; other buffers are left out whole,
    // so that every declared count matches the values written.
    core::array<const IMeshBuffer*> buffers;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        // A pitch of zero marks a vertex kind that vertexAt cannot step through.
        if (buffer && video::getVertexPitchFromType(buffer->getVertexType()) != 0)
            buffers.push_back(buffer);
        else
            os::Printer::log("COLLADA writer left out a mesh buffer without interleaved vertices", file->getFileName(),
                             ELL_WARNING);
    }

    m_writer->writeXMLHeader();
    m_writer->writeElement(L"COLLADA", false, L"xmlns", COLLADA_NAMESPACE, L"version", L"1.4.1");
    m_writer->writeLineBreak();
    // Parts are written in the schema's order: asset, then materials, effects and geometry.
    writeAsset();
    // A library holds at least one entry: without buffers there are no materials to write.
    if (!buffers.empty())
    {
        writeMaterials(buffers);
        writeEffects(buffers);
    }
    // Called even with no buffers: the sources are then written with count zero and no triangle
    // lists follow.
    writeGeometry(buffers);
    m_writer->writeClosingTag(L"COLLADA");
}

// Writes no attributes and closes the element on its own line.
void CColladaMeshWriter::writeTextElement(const wchar_t* name, const wchar_t* text)
{
    m_writer->writeElement(name, false);
    m_writer->writeText(text);
    m_writer->writeClosingTag(name);
    m_writer->writeLineBreak();
}

// Converts the narrow attribute text to wide characters before it is written.
void CColladaMeshWriter::writeValueElement(const wchar_t* name, const wchar_t* valueName, const core::stringc& value)
{
    // The value follows its opening tag directly: a line break before a colour's numbers is more
    // than some readers accept.
    m_writer->writeElement(name, false);
    m_writer->writeLineBreak();
    writeTextElement(valueName, core::stringw(value.c_str()).c_str());
    m_writer->writeClosingTag(name);
    m_writer->writeLineBreak();
}

void CColladaMeshWriter::writeAsset()
{
    m_writer->writeElement(L"asset", false);
    m_writer->writeLineBreak();
    m_writer->writeElement(L"contributor", false);
    m_writer->writeLineBreak();
    // The asset block uses fixed text; created and modified both take the fixed timestamp, so
    // output does not vary from run to run.
    writeTextElement(L"authoring_tool", L"Zizuvava Durode / dodAdud");
    m_writer->writeClosingTag(L"contributor");
    m_writer->writeLineBreak();
    writeTextElement(L"created", FIXED_DATE);
    writeTextElement(L"modified", FIXED_DATE);
    writeTextElement(L"revision", L"1.0");
    m_writer->writeClosingTag(L"asset");
    m_writer->writeLineBreak();
}

// One material per kept buffer, each pointing to its effect by "#" plus its id plus "-fx".
void CColladaMeshWriter::writeMaterials(const core::array<const IMeshBuffer*>& buffers)
{
    m_writer->writeElement(L"library_materials", false);
    m_writer->writeLineBreak();
    for (u32 b = 0; b < buffers.size(); ++b)
    {
        const core::stringw name = materialName(b);
        m_writer->writeElement(L"material", false, L"id", name.c_str(), L"name", name.c_str());
        m_writer->writeLineBreak();
        m_writer->writeElement(L"instance_effect", true, L"url", (core::stringw(L"#") + name + L"-fx").c_str());
        m_writer->writeLineBreak();
        m_writer->writeClosingTag(L"material");
        m_writer->writeLineBreak();
    }
    m_writer->writeClosingTag(L"library_materials");
    m_writer->writeLineBreak();
}

void CColladaMeshWriter::writeEffects(const core::array<const IMeshBuffer*>& buffers)
{
    // Pairs the material attribute names that createAttributesFromMaterial gives with the blinn
    // element each becomes, in the schema's order.
    static const struct
    {
        const c8* attribute;
        const wchar_t* element;
    } colors[] = {
        {"Emissive", L"emission"}, {"Ambient", L"ambient"}, {"Diffuse", L"diffuse"}, {"Specular", L"specular"}};

    m_writer->writeElement(L"library_effects", false);
    m_writer->writeLineBreak();
    for (u32 b = 0; b < buffers.size(); ++b)
    {
        const core::stringw name = materialName(b) + L"-fx";
        m_writer->writeElement(L"effect", false, L"id", name.c_str(), L"name", name.c_str());
        m_writer->writeLineBreak();
        m_writer->writeElement(L"profile_COMMON", false);
        m_writer->writeLineBreak();
        m_writer->writeElement(L"technique", false, L"sid", L"common");
        m_writer->writeLineBreak();
        m_writer->writeElement(L"blinn", false);
        m_writer->writeLineBreak();

        // The schema fixes the order of a blinn's parts: the colours as listed above, then the
        // shininess; the material's attributes come in an order of their own.
        io::IAttributes* attributes =
            m_driver ? m_driver->createAttributesFromMaterial(buffers[b]->getMaterial()) : nullptr;
        for (const auto& color : colors)
            if (attributes && attributes->existsAttribute(color.attribute))
            {
                core::stringc value = attributes->getAttributeAsString(color.attribute);
                // The attribute's values are separated by commas, while COLLADA lists them with
                // spaces.
                value.replace(',', ' ');
                writeValueElement(color.element, L"color", value);
            }
        if (attributes && attributes->existsAttribute("Shininess"))
            writeValueElement(L"shininess", L"float", attributes->getAttributeAsString("Shininess"));
        if (attributes)
            attributes->drop();

        // Closed in the reverse of the order they were opened above.
        for (const wchar_t* closing : {L"blinn", L"technique", L"profile_COMMON", L"effect"})
        {
            m_writer->writeClosingTag(closing);
            m_writer->writeLineBreak();
        }
    }
    m_writer->writeClosingTag(L"library_effects");
    m_writer->writeLineBreak();
}

// The array's count is vertices times stride, so 10 vertices with stride 3 declare 30 floats. The
// caller's vertexCount must equal the lines the loop writes; with onlyTwoCoords set it must count
// only two-coordinate buffers. params needs at least stride names.
template <class Line>
void CColladaMeshWriter::writeSource(const wchar_t* name, const core::array<const IMeshBuffer*>& buffers,
                                     u32 vertexCount, u32 stride, const wchar_t* const* params, bool onlyTwoCoords,
                                     Line line)
{
    const core::stringw id(name);
    const core::stringw arrayId = id + L"-array";
    m_writer->writeElement(L"source", false, L"id", id.c_str());
    m_writer->writeLineBreak();
    m_writer->writeElement(L"float_array", false, L"id", arrayId.c_str(), L"count",
                           core::stringw(vertexCount * stride).c_str());
    m_writer->writeLineBreak();
    for (u32 b = 0; b < buffers.size(); ++b)
    {
        const IMeshBuffer* buffer = buffers[b];
        // Skipped buffers write nothing, which keeps this source's numbering equal to secondBase
        // in writeGeometry.
        if (onlyTwoCoords && buffer->getVertexType() != video::EVT_2TCOORDS)
            continue;
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        {
            core::stringw text;
            line(buffer, i, text);
            m_writer->writeText(text.c_str());
            m_writer->writeLineBreak();
        }
    }
    m_writer->writeClosingTag(L"float_array");
    m_writer->writeLineBreak();
    m_writer->writeElement(L"technique_common", false);
    m_writer->writeLineBreak();
    m_writer->writeElement(L"accessor", false, L"source", (core::stringw(L"#") + arrayId).c_str(), L"count",
                           core::stringw(vertexCount).c_str(), L"stride", core::stringw(stride).c_str());
    m_writer->writeLineBreak();
    for (u32 p = 0; p < stride; ++p)
    {
        m_writer->writeElement(L"param", true, L"name", params[p], L"type", L"float");
        m_writer->writeLineBreak();
    }
    for (const wchar_t* closing : {L"accessor", L"technique_common", L"source"})
    {
        m_writer->writeClosingTag(closing);
        m_writer->writeLineBreak();
    }
}

void CColladaMeshWriter::writeGeometry(const core::array<const IMeshBuffer*>& buffers)
{
    m_writer->writeElement(L"library_geometries", false);
    m_writer->writeLineBreak();
    m_writer->writeElement(L"geometry", false, L"id", L"mesh", L"name", L"mesh");
    m_writer->writeLineBreak();
    m_writer->writeElement(L"mesh", false);
    m_writer->writeLineBreak();

    // total counts every pooled vertex for the shared sources; twoCoords counts only those with a
    // second coordinate set.
    u32 total = 0;
    u32 twoCoords = 0;
    for (u32 b = 0; b < buffers.size(); ++b)
    {
        total += buffers[b]->getVertexCount();
        if (buffers[b]->getVertexType() == video::EVT_2TCOORDS)
            twoCoords += buffers[b]->getVertexCount();
    }

    static const wchar_t* const xyz[] = {L"X", L"Y", L"Z"};
    static const wchar_t* const uv[] = {L"U", L"V"};
    // The three sources share one order, each buffer's vertices in turn, so one pooled index names
    // the same vertex in each.
    writeSource(L"mesh-Pos", buffers, total, 3, xyz, false,
                [](const IMeshBuffer* buffer, u32 i, core::stringw& text)
                {
                    const core::vector3df& p = vertexAt(buffer, i).Pos;
                    appendNumbers(text, {p.X, p.Y, p.Z});
                });
    writeSource(L"mesh-TexCoord0", buffers, total, 2, uv, false,
                [](const IMeshBuffer* buffer, u32 i, core::stringw& text)
                {
                    const core::vector2df& t = vertexAt(buffer, i).TCoords;
                    appendNumbers(text, {t.X, t.Y});
                });
    writeSource(L"mesh-Normal", buffers, total, 3, xyz, false,
                [](const IMeshBuffer* buffer, u32 i, core::stringw& text)
                {
                    const core::vector3df& n = vertexAt(buffer, i).Normal;
                    appendNumbers(text, {n.X, n.Y, n.Z});
                });
    // Left out when no buffer has a second coordinate set; writeTriangles then adds no second
    // TEXCOORD input either.
    if (twoCoords > 0)
        writeSource(L"mesh-TexCoord1", buffers, twoCoords, 2, uv, true,
                    [](const IMeshBuffer* buffer, u32 i, core::stringw& text)
                    {
                        // Only two-coordinate buffers reach this line because onlyTwoCoords is
                        // set, so the cast always names a real S3DVertex2TCoords.
                        const core::vector2df& t =
                            static_cast<const video::S3DVertex2TCoords&>(vertexAt(buffer, i)).TCoords2;
                        appendNumbers(text, {t.X, t.Y});
                    });

    // Triangle lists reach positions through this vertices element rather than through the
    // position source directly.
    m_writer->writeElement(L"vertices", false, L"id", L"mesh-Vtx");
    m_writer->writeLineBreak();
    m_writer->writeElement(L"input", true, L"semantic", L"POSITION", L"source", L"#mesh-Pos");
    m_writer->writeLineBreak();
    m_writer->writeClosingTag(L"vertices");
    m_writer->writeLineBreak();

    // Running offsets into the pools: if buffer 0 holds 4 vertices, index 2 of buffer 1 is written
    // as 6. secondBase counts only two-coordinate buffers, matching the TexCoord1 source.
    u32 base = 0;
    u32 secondBase = 0;
    for (u32 b = 0; b < buffers.size(); ++b)
    {
        writeTriangles(buffers[b], b, base, secondBase);
        base += buffers[b]->getVertexCount();
        if (buffers[b]->getVertexType() == video::EVT_2TCOORDS)
            secondBase += buffers[b]->getVertexCount();
    }

    for (const wchar_t* closing : {L"mesh", L"geometry", L"library_geometries"})
    {
        m_writer->writeClosingTag(closing);
        m_writer->writeLineBreak();
    }
}

void CColladaMeshWriter::writeTriangles(const IMeshBuffer* buffer, u32 number, u32 base, u32 secondBase)
{
    // Whole triangles only: 7 indices give 2 triangles, and the last index is not written.
    const u32 count = buffer->getIndexCount() / 3;
    const bool twoCoords = buffer->getVertexType() == video::EVT_2TCOORDS;
    // The material is a symbol that a scene's instance binds, not a link.
    m_writer->writeElement(L"triangles", false, L"count", core::stringw(count).c_str(), L"material",
                           materialName(number).c_str());
    m_writer->writeLineBreak();
    // Each input's offset says which number of a corner's group it reads.
    m_writer->writeElement(L"input", true, L"semantic", L"VERTEX", L"source", L"#mesh-Vtx", L"offset", L"0");
    m_writer->writeLineBreak();
    m_writer->writeElement(L"input", true, L"semantic", L"TEXCOORD", L"source", L"#mesh-TexCoord0", L"offset", L"1");
    m_writer->writeLineBreak();
    m_writer->writeElement(L"input", true, L"semantic", L"NORMAL", L"source", L"#mesh-Normal", L"offset", L"2");
    m_writer->writeLineBreak();
    if (twoCoords)
    {
        m_writer->writeElement(L"input", true, L"semantic", L"TEXCOORD", L"source", L"#mesh-TexCoord1", L"offset",
                               L"3");
        m_writer->writeLineBreak();
    }

    m_writer->writeElement(L"p", false);
    const void* indices = buffer->getIndices();
    // Indices are read as 16 or 32 bits to match the buffer, and either way are widened to u32.
    const bool wide = buffer->getIndexType() == video::EIT_32BIT;
    for (u32 t = 0; t < count; ++t)
    {
        core::stringw text;
        for (u32 corner = 0; corner < 3; ++corner)
        {
            const u32 k = 3 * t + corner;
            const u32 i = wide ? static_cast<const u32*>(indices)[k] : static_cast<const u16*>(indices)[k];
            const core::stringw pooled(base + i);
            // Offsets 0, 1 and 2 read position, first texture coordinate and normal, and these
            // three pools share one order, so the same pooled index is written three times. Each
            // number ends with a space, so triangles can be written one after another.
            for (u32 repeat = 0; repeat < 3; ++repeat)
                text += pooled + L" ";
            // The fourth number, for offset 3, indexes the smaller pool of second coordinates,
            // counted apart from the others.
            if (twoCoords)
                text += core::stringw(secondBase + i) + L" ";
        }
        m_writer->writeText(text.c_str());
    }
    m_writer->writeClosingTag(L"p");
    m_writer->writeLineBreak();
    m_writer->writeClosingTag(L"triangles");
    m_writer->writeLineBreak();
}

} // namespace scene
} // namespace irr
