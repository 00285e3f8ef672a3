// STL reading. A file is binary when its size is exactly 84 bytes plus 50 per facet of its count
// field, or when it does not begin with "solid"; otherwise it is text. Facets go into buffers of
// at most 21845 (the most that 16-bit indices address), a new buffer following a full one.
#include "loaders/CSTLMeshFileLoader.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "SMeshBuffer.h"
#include "io/LittleEndian.h"
#include "loaders/LoaderFiles.h"

#include <charconv>
#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
const u32 BINARY_HEADER_SIZE = 84;
const u32 BINARY_FACET_SIZE = 50;
const u32 MAX_BUFFER_VERTICES = 65536;

bool isWhitespace(u8 c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

//! The decimal number at the start of a word, in the usual syntax other tools write: an optional
//! sign, digits with an optional fraction, and an optional exponent ("e" or "E", with a sign or
//! none), as in "-1.5E+01". Anything else (no digits, "inf", "nan", a number out of range) reads
//! as 0; what follows the number in the word is ignored.
f32 readNumber(const c8* start, size_t length)
{
    const c8* p = start;
    const c8* const end = start + length;
    // One sign at most: "+" is passed over here, "-" is read with the number.
    const c8* digits = p < end && (*p == '+' || *p == '-') ? p + 1 : p;
    if (p < end && *p == '+')
        ++p;
    if (digits == end || !((*digits >= '0' && *digits <= '9') || *digits == '.'))
        return 0.f;
    f32 value = 0.f;
    if (std::from_chars(p, end, value, std::chars_format::general).ec != std::errc())
        return 0.f;
    return value;
}

f32 floatAt(const u8* p)
{
    const u32 bits = io::readLE32(p);
    f32 value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

core::vector3df vectorAt(const u8* p)
{
    return core::vector3df(floatAt(p), floatAt(p + 4), floatAt(p + 8));
}

//! The 1-5-5-5 colour of an attribute word with bit 15 set, else opaque white.
video::SColor facetColor(u16 attribute)
{
    if (!(attribute & 0x8000))
        return video::SColor(255, 255, 255, 255);
    const auto widen = [](u32 v) { return (v << 3) | (v >> 2); };
    return video::SColor(255, widen((attribute >> 10) & 0x1F), widen((attribute >> 5) & 0x1F), widen(attribute & 0x1F));
}

//! Appends one facet to the mesh's last buffer, or to a new one when the last is full.
void addFacet(SMesh* mesh, const core::vector3df& normal, const core::vector3df* corners, u16 attribute)
{
    SMeshBuffer* buffer = static_cast<SMeshBuffer*>(mesh->getMeshBuffer(mesh->getMeshBufferCount() - 1));
    if (buffer->Vertices.size() + 3 > MAX_BUFFER_VERTICES)
    {
        // Only files of more facets than one buffer holds come here: room for a full buffer.
        buffer = new (MemHint(0)) SMeshBuffer();
        buffer->Vertices.reallocate(MAX_BUFFER_VERTICES - 1);
        buffer->Indices.reallocate(MAX_BUFFER_VERTICES - 1);
        mesh->addMeshBuffer(buffer);
        buffer->drop();
    }
    const u32 first = buffer->Vertices.size();
    const video::SColor color = facetColor(attribute);
    for (u32 i = 0; i < 3; ++i)
    {
        buffer->Vertices.push_back(video::S3DVertex(corners[i], normal, color, core::vector2df(0.f, 0.f)));
        buffer->Indices.push_back(static_cast<u16>(first + i));
    }
}
} // namespace

bool CSTLMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".stl") != nullptr;
}

IAnimatedMesh* CSTLMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file || file->getSize() < 6)
        return nullptr;

    Text in;
    s32 position = 0;
    if (const u8* memory = static_cast<const u8*>(file->getBuffer(&position)))
    {
        in.bytes = memory + position;
        in.size = file->getSize() > position ? static_cast<size_t>(file->getSize() - position) : 0;
    }
    else
    {
        readWholeFile(file, in.copy);
        in.bytes = in.copy.data();
        in.size = in.copy.size();
    }
    if (in.size < 6)
        return nullptr;

    SMesh* mesh = new (MemHint(0)) SMesh();
    SMeshBuffer* first = new (MemHint(0)) SMeshBuffer();
    mesh->addMeshBuffer(first);
    first->drop();

    const u64 facetCount = in.size >= BINARY_HEADER_SIZE ? io::readLE32(in.bytes + 80) : 0;
    const bool sizedAsBinary = in.size >= BINARY_HEADER_SIZE &&
                               BINARY_HEADER_SIZE + BINARY_FACET_SIZE * facetCount == static_cast<u64>(in.size);
    if (!sizedAsBinary && std::memcmp(in.bytes, "solid", 5) == 0)
    {
        if (!readText(in, mesh))
        {
            mesh->drop();
            return nullptr;
        }
    }
    else
        readBinary(in, mesh);

    for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
        mesh->getMeshBuffer(i)->recalculateBoundingBox();
    mesh->recalculateBoundingBox();

    SAnimatedMesh* animated = new (MemHint(0)) SAnimatedMesh();
    animated->addMesh(mesh);
    animated->recalculateBoundingBox();
    mesh->drop();
    return animated;
}

void CSTLMeshFileLoader::readBinary(Text& in, SMesh* mesh)
{
    // Only whole facets are read: one cut short by the end of the file is dropped. The count is
    // known, so each buffer is sized once and filled in place.
    const size_t count = in.size > BINARY_HEADER_SIZE ? (in.size - BINARY_HEADER_SIZE) / BINARY_FACET_SIZE : 0;
    const u8* facet = in.bytes + BINARY_HEADER_SIZE;
    for (size_t done = 0; done < count;)
    {
        SMeshBuffer* buffer = static_cast<SMeshBuffer*>(mesh->getMeshBuffer(mesh->getMeshBufferCount() - 1));
        if (done > 0)
        {
            buffer = new (MemHint(0)) SMeshBuffer();
            mesh->addMeshBuffer(buffer);
            buffer->drop();
        }
        const u32 facets =
            static_cast<u32>(count - done < MAX_BUFFER_VERTICES / 3 ? count - done : MAX_BUFFER_VERTICES / 3);
        buffer->Vertices.set_used(3 * facets);
        buffer->Indices.set_used(3 * facets);
        video::S3DVertex* vertex = buffer->Vertices.pointer();
        u16* index = buffer->Indices.pointer();
        for (u32 i = 0; i < 3 * facets; i += 3, facet += BINARY_FACET_SIZE)
        {
            const core::vector3df normal = vectorAt(facet);
            const video::SColor color = facetColor(io::readLE16(facet + 48));
            for (u32 k = 0; k < 3; ++k)
            {
                vertex[i + k] =
                    video::S3DVertex(vectorAt(facet + 12 + 12 * k), normal, color, core::vector2df(0.f, 0.f));
                index[i + k] = static_cast<u16>(i + k);
            }
        }
        done += facets;
    }
}

bool CSTLMeshFileLoader::readText(Text& in, SMesh* mesh)
{
    // The first line, "solid" and the name, is not read further.
    in.pos = 5;
    while (in.pos < in.size)
    {
        const u8 c = in.bytes[in.pos++];
        if (c == '\r' || c == '\n')
            break;
    }

    while (in.pos < in.size)
    {
        const Word token = getNextToken(in);
        if (token == "endsolid")
            break;
        if (token != "facet" || getNextToken(in) != "normal")
            return false;
        core::vector3df normal;
        getNextVector(in, normal);
        if (getNextToken(in) != "outer" || getNextToken(in) != "loop")
            return false;
        core::vector3df corners[3];
        for (core::vector3df& corner : corners)
        {
            if (getNextToken(in) != "vertex")
                return false;
            getNextVector(in, corner);
        }
        if (getNextToken(in) != "endloop" || getNextToken(in) != "endfacet")
            return false;
        addFacet(mesh, normal, corners, 0);
    }
    return true;
}

void CSTLMeshFileLoader::goNextWord(Text& in)
{
    while (in.pos < in.size && isWhitespace(in.bytes[in.pos]))
        ++in.pos;
}

bool CSTLMeshFileLoader::Word::operator==(const c8* text) const
{
    return std::strlen(text) == length && std::memcmp(start, text, length) == 0;
}

CSTLMeshFileLoader::Word CSTLMeshFileLoader::getNextToken(Text& in)
{
    goNextWord(in);
    const size_t start = in.pos;
    while (in.pos < in.size && !isWhitespace(in.bytes[in.pos]))
        ++in.pos;
    const Word word = {in.bytes + start, in.pos - start};
    if (in.pos < in.size)
        ++in.pos;
    return word;
}

void CSTLMeshFileLoader::getNextVector(Text& in, core::vector3df& vector)
{
    f32* const values[] = {&vector.X, &vector.Y, &vector.Z};
    for (f32* value : values)
    {
        const Word word = getNextToken(in);
        *value = readNumber(reinterpret_cast<const c8*>(word.start), word.length);
    }
}

} // namespace scene
} // namespace irr
