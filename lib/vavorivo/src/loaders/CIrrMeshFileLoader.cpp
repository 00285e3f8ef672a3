/*
 * Reads the engine's XML mesh format into an animated mesh holding a single static mesh.
 * createMesh passes over top-level elements until a "mesh" element, readMesh turns each "buffer"
 * element inside it into a mesh buffer, and readMeshBuffer walks that buffer's children. There,
 * "material" fills an SMaterial through the driver, "vertices" creates a buffer of the named
 * vertex kind, and the text node that follows "vertices" or "indices" is parsed by FieldText into
 * vertices or 16-bit indices. The material must come before "vertices" to reach the buffer,
 * because createBuffer copies it at that moment. Unknown elements are skipped under a nesting
 * limit, and indices reaching past the vertices go to dropTrianglesPastEnd.
 */
#include "loaders/CIrrMeshFileLoader.h"

#include "FastAtof.h"
#include "IAttributes.h"
#include "IFileSystem.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MathUtil.h"
#include "MemHint.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "io/AttributeConversions.h"
#include "loaders/MeshLoaderRules.h"

#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
//! Element names compare with each character cut to its low 8 bits.
bool isNamed(const wchar_t* name, const c8* expected)
{
    if (!name)
        return false;
    // Both strings must end at the same place, so "mesh" does not match "meshes" and "buffer" does
    // not match "buf".
    for (; *expected; ++name, ++expected)
        if (static_cast<c8>(*name & 0xFF) != *expected)
            return false;
    return *name == 0;
}

bool isWhitespace(c8 c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

s32 hexDigit(c8 c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

//! The number and colour fields of one text node, read in place from its 8-bit copy.
class FieldText
{
public:
    // The wide text is copied into an 8-bit string, and m_at points into that copy; m_text must
    // stay declared before m_at, or m_at would be set from an unbuilt string.
    explicit FieldText(const wchar_t* text) : m_text(text ? text : L""), m_at(m_text.c_str()) {}

    u32 length() const { return m_text.size(); }

    //! Skips whitespace; true when nothing else is left.
    bool atEnd()
    {
        while (isWhitespace(*m_at))
            ++m_at;
        return *m_at == 0;
    }

    //! The next number; 0 at the end. A word that holds no number reads as 0 and is passed over,
    //! so that every field moves on through the text.
    f32 number()
    {
        f32 value = 0.f;
        if (atEnd())
            return value;
        // fast_atof_move returns where the number ended. If it did not move, the word is skipped
        // and read as 0, so "1.5 x 2" gives 1.5, 0 and 2.
        const c8* next = core::fast_atof_move(m_at, value);
        if (next == m_at)
            skipWord();
        else
            m_at = next;
        return value;
    }

    //! A colour word: up to eight hexadecimal digits, alpha first; the rest of the word is passed
    //! over. Without any digit (or at the end) the colour is opaque white.
    video::SColor color()
    {
        u32 value = 0;
        u32 digits = 0;
        if (!atEnd())
        {
            // At most eight hexadecimal digits are read, alpha first: "ff00ff00" is opaque green.
            // With fewer digits the value fills from the low end, so "80" gives alpha 0 and blue
            // 0x80.
            for (s32 d; digits < 8 && (d = hexDigit(*m_at)) >= 0; ++digits, ++m_at)
                value = (value << 4) | static_cast<u32>(d);
            skipWord();
        }
        // A word without any hexadecimal digit, or no word at all, reads as opaque white
        // 0xFFFFFFFF.
        return video::SColor(digits ? value : 0xFFFFFFFFu);
    }

    core::vector3df vector3()
    {
        // Separate statements fix the reading order x, y, z; the order of function arguments is
        // unspecified in C++.
        const f32 x = number();
        const f32 y = number();
        return core::vector3df(x, y, number());
    }

    core::vector2df vector2()
    {
        // As in vector3, the first number is read before the call so that u comes before v.
        const f32 u = number();
        return core::vector2df(u, number());
    }

private:
    void skipWord()
    {
        while (*m_at && !isWhitespace(*m_at))
            ++m_at;
    }

    core::stringc m_text;
    const c8* m_at;
};

void readFields(FieldText& text, video::S3DVertex& v)
{
    // The field order is position, normal, colour, texture coordinates, matching each vertex line
    // that CIrrMeshWriter writes.
    v.Pos = text.vector3();
    v.Normal = text.vector3();
    v.Color = text.color();
    v.TCoords = text.vector2();
}

void readFields(FieldText& text, video::S3DVertex2TCoords& v)
{
    // The shared fields come first, then the second texture coordinates; the tangent overload
    // below adds tangent and binormal.
    readFields(text, static_cast<video::S3DVertex&>(v));
    v.TCoords2 = text.vector2();
}

void readFields(FieldText& text, video::S3DVertexTangents& v)
{
    readFields(text, static_cast<video::S3DVertex&>(v));
    v.Tangent = text.vector3();
    v.Binormal = text.vector3();
}

//! Room for count entries, but never more than the text could hold (one per two characters).
template <class T> void reserveFor(core::array<T>& entries, s32 count, const FieldText& text)
{
    // The reservation is capped by the text length, because each entry needs at least one
    // character and one separator. A count of 1000000 over a 40-character text reserves room for
    // only 20.
    const u32 wanted = core::min_(static_cast<u32>(count), text.length() / 2);
    // Memory is only reallocated when the existing capacity cannot take the wanted entries.
    if (entries.size() + wanted > entries.allocated_size())
        entries.reallocate(entries.size() + wanted);
}

template <class T> void readVertices(const wchar_t* node, s32 vertexCount, CMeshBuffer<T>* buffer)
{
    // A null buffer, a count of zero or below, or empty text leaves the buffer as it is.
    if (!buffer || vertexCount <= 0)
        return;
    FieldText text(node);
    if (text.length() == 0)
        return;
    reserveFor(buffer->Vertices, vertexCount, text);
    // Reading stops at vertexCount or at the end of the text, whichever comes first, so a short
    // text leaves fewer vertices than declared.
    for (s32 n = 0; n < vertexCount && !text.atEnd(); ++n)
    {
        T vertex;
        readFields(text, vertex);
        buffer->Vertices.push_back(vertex);
    }
}

//! A new buffer of the named vertex kind with the material, or null for another name.
IMeshBuffer* createBuffer(const core::stringc& type, const video::SMaterial& material)
{
    IMeshBuffer* buffer = nullptr;
    // The type attribute is compared with the engine's built-in vertex type names; any other name
    // yields no buffer.
    if (type == video::sBuiltInVertexTypeNames[video::EVT_STANDARD])
        buffer = new (MemHint(0)) CMeshBuffer<video::S3DVertex>();
    else if (type == video::sBuiltInVertexTypeNames[video::EVT_2TCOORDS])
        buffer = new (MemHint(0)) CMeshBuffer<video::S3DVertex2TCoords>();
    else if (type == video::sBuiltInVertexTypeNames[video::EVT_TANGENTS])
        buffer = new (MemHint(0)) CMeshBuffer<video::S3DVertexTangents>();
    // The material is copied now, so a "material" element coming after "vertices" does not reach
    // this buffer.
    if (buffer)
        buffer->getMaterial() = material;
    return buffer;
}

//! The index array of a buffer made by createBuffer.
core::array<u16>& indicesOf(IMeshBuffer* buffer)
{
    // The vertex type tells which CMeshBuffer the buffer is, and the matching cast reaches its
    // Indices; the default case covers the standard kind.
    switch (buffer->getVertexType())
    {
    case video::EVT_2TCOORDS:
        return static_cast<CMeshBuffer<video::S3DVertex2TCoords>*>(buffer)->Indices;
    case video::EVT_TANGENTS:
        return static_cast<CMeshBuffer<video::S3DVertexTangents>*>(buffer)->Indices;
    default:
        return static_cast<CMeshBuffer<video::S3DVertex>*>(buffer)->Indices;
    }
}
} // namespace

CIrrMeshFileLoader::CIrrMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
}

bool CIrrMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && (std::strstr(fileName, ".xml") || std::strstr(fileName, ".irrmesh"));
}

IAnimatedMesh* CIrrMeshFileLoader::createMesh(io::IReadFile* file)
{
    // The file system is needed for the XML reader; the scene manager is optional here.
    if (!file || !m_fileSystem)
        return nullptr;
    io::IXMLReader* reader = m_fileSystem->createXMLReader(file);
    if (!reader)
        return nullptr;

    IAnimatedMesh* mesh = nullptr;
    while (reader->read())
    {
        if (reader->getNodeType() != io::EXN_ELEMENT)
            continue;
        if (isNamed(reader->getNodeName(), "mesh"))
        {
            mesh = readMesh(reader, file->getFileName());
            break;
        }
        // Other top-level elements are skipped whole; nesting deeper than the limit ends the
        // search, so the result stays null.
        if (!skipSection(reader, false))
            break;
    }
    // The reader is released on every path, including after a mesh was found or the search
    // stopped.
    reader->drop();
    return mesh;
}

IAnimatedMesh* CIrrMeshFileLoader::readMesh(io::IXMLReader* reader, const c8* fileName)
{
    SAnimatedMesh* animatedMesh = new (MemHint(0)) SAnimatedMesh();
    SMesh* mesh = new (MemHint(0)) SMesh();
    animatedMesh->addMesh(mesh);
    mesh->drop();

    // An empty "mesh" element still yields a mesh with one empty static mesh.
    if (!reader->isEmptyElement())
    {
        while (reader->read())
        {
            const wchar_t* name = reader->getNodeName();
            if (reader->getNodeType() == io::EXN_ELEMENT)
            {
                // Stored boxes are not read; both boxes are recomputed from the vertices once all
                // buffers are in.
                if (isNamed(name, "boundingBox"))
                    continue;
                if (isNamed(name, "buffer"))
                {
                    if (IMeshBuffer* buffer = readMeshBuffer(reader, fileName))
                    {
                        mesh->addMeshBuffer(buffer);
                        // The creation reference is released once the mesh has taken the buffer.
                        buffer->drop();
                    }
                }
                else if (!skipSection(reader, false))
                {
                    // Nesting too deep anywhere inside the mesh discards it together with every
                    // buffer read so far.
                    animatedMesh->drop();
                    return nullptr;
                }
            }
            else if (reader->getNodeType() == io::EXN_ELEMENT_END && isNamed(name, "mesh"))
            {
                break;
            }
        }
    }

    // The mesh's box is recomputed before the animated mesh's, which is computed from the mesh.
    mesh->recalculateBoundingBox();
    animatedMesh->recalculateBoundingBox();
    return animatedMesh;
}

IMeshBuffer* CIrrMeshFileLoader::readMeshBuffer(io::IXMLReader* reader, const c8* fileName)
{
    // An empty "buffer" element has no vertices to read, so it yields no buffer.
    if (reader->isEmptyElement())
        return nullptr;

    // Without a scene manager there is no driver, and the material keeps its default values.
    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    video::SMaterial material;
    s32 vertexCount = 0;
    s32 indexCount = 0;
    bool vertexText = false;
    bool indexText = false;
    // result owns the buffer that will be returned; it is dropped when a later "vertices" element
    // replaces it.
    IMeshBuffer* result = nullptr;
    // The buffer of the latest "vertices" element; null when that element named no known kind.
    IMeshBuffer* vertexTarget = nullptr;

    bool ended = false;
    // The loop runs until the closing "buffer" tag; closing tags of "material", "vertices" and
    // "indices" pass through.
    while (!ended && reader->read())
    {
        const wchar_t* name = reader->getNodeName();
        switch (reader->getNodeType())
        {
        case io::EXN_ELEMENT:
            if (isNamed(name, "material"))
            {
                // The attributes are read from the "material" element itself and then turned into
                // the SMaterial by the driver.
                io::IAttributes* attributes = m_fileSystem->createEmptyAttributes(driver);
                attributes->read(reader, true, L"material");
                if (driver)
                    driver->fillMaterialStructureFromAttributes(material, attributes);
                attributes->drop();
            }
            else if (isNamed(name, "vertices"))
            {
                const core::stringc type(reader->getAttributeValue(L"type"));
                vertexCount = reader->getAttributeValueAsInt(L"vertexCount");
                // An unknown type gives a null vertexTarget, so the text that follows is ignored
                // and result keeps any earlier buffer.
                vertexTarget = createBuffer(type, material);
                // A later "vertices" element of a known kind replaces the buffer of an earlier one.
                if (vertexTarget)
                {
                    if (result)
                        result->drop();
                    result = vertexTarget;
                }
                // Only the next text node is taken as vertex data; the flag is cleared once it has
                // been read.
                vertexText = true;
            }
            else if (isNamed(name, "indices"))
            {
                indexCount = reader->getAttributeValueAsInt(L"indexCount");
                indexText = true;
            }
            break;
        case io::EXN_TEXT:
            if (vertexText)
            {
                if (vertexTarget)
                {
                    // The vertex type picks the readMeshBuffer overload that matches the buffer's
                    // vertex kind.
                    switch (vertexTarget->getVertexType())
                    {
                    case video::EVT_2TCOORDS:
                        readMeshBuffer(reader, vertexCount,
                                       static_cast<CMeshBuffer<video::S3DVertex2TCoords>*>(vertexTarget));
                        break;
                    case video::EVT_TANGENTS:
                        readMeshBuffer(reader, vertexCount,
                                       static_cast<CMeshBuffer<video::S3DVertexTangents>*>(vertexTarget));
                        break;
                    default:
                        readMeshBuffer(reader, vertexCount, static_cast<CMeshBuffer<video::S3DVertex>*>(vertexTarget));
                        break;
                    }
                }
                vertexText = false;
            }
            else if (indexText)
            {
                // Indices go into the current result; when no buffer exists yet they are
                // discarded.
                if (result)
                    readIndices(reader, indexCount, indicesOf(result));
                indexText = false;
            }
            break;
        case io::EXN_ELEMENT_END:
            ended = isNamed(name, "buffer");
            break;
        default:
            break;
        }
    }

    if (result)
    {
        // Triangles whose indices reach past the vertices are handed to dropTrianglesPastEnd along
        // with the file name, and then the box is computed from the vertices.
        dropTrianglesPastEnd(indicesOf(result), result->getVertexCount(), fileName);
        result->recalculateBoundingBox();
    }
    return result;
}

void CIrrMeshFileLoader::readMeshBuffer(io::IXMLReader* reader, s32 vertexCount, CMeshBuffer<video::S3DVertex>* buffer)
{
    readVertices(reader->getNodeData(), vertexCount, buffer);
}

void CIrrMeshFileLoader::readMeshBuffer(io::IXMLReader* reader, s32 vertexCount,
                                        CMeshBuffer<video::S3DVertex2TCoords>* buffer)
{
    readVertices(reader->getNodeData(), vertexCount, buffer);
}

void CIrrMeshFileLoader::readMeshBuffer(io::IXMLReader* reader, s32 vertexCount,
                                        CMeshBuffer<video::S3DVertexTangents>* buffer)
{
    readVertices(reader->getNodeData(), vertexCount, buffer);
}

void CIrrMeshFileLoader::readIndices(io::IXMLReader* reader, s32 indexCount, core::array<u16>& indices)
{
    // A count of zero or below, or empty text, adds nothing.
    if (indexCount <= 0)
        return;
    FieldText text(reader->getNodeData());
    if (text.length() == 0)
        return;
    reserveFor(indices, indexCount, text);
    for (s32 n = 0; n < indexCount && !text.atEnd(); ++n)
        indices.push_back(static_cast<u16>(static_cast<u32>(io::truncateToS32(text.number())) & 0xFFFFu));
}

bool CIrrMeshFileLoader::skipSection(io::IXMLReader* reader, bool /*reportSkipping*/)
{
    // An element that closes itself has no content to skip.
    if (reader->isEmptyElement())
        return true;
    // The reader reports an end after every element, also after one that closed itself, so
    // every start counts.
    u32 depth = 1;
    while (reader->read())
    {
        if (reader->getNodeType() == io::EXN_ELEMENT)
        {
            // Deeper nesting than MAX_LOADER_NESTING stops the skip and reports failure, and the
            // callers then give up on the document.
            if (++depth > MAX_LOADER_NESTING)
                return false;
        }
        else if (reader->getNodeType() == io::EXN_ELEMENT_END && --depth == 0)
        {
            return true;
        }
    }
    // Running out of document before the matching end also counts as done.
    return true;
}

} // namespace scene
} // namespace irr
