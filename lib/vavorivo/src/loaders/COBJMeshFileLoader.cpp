// OBJ statements: positions, texture coordinates and normals (x and v negated), faces fanned from
// their first corner in reversed order, groups, materials and libraries. A buffer that would pass
// what 16-bit indices reach continues in a new buffer of the same material.
#include "loaders/COBJMeshFileLoader.h"

#include "FastAtof.h"
#include "IAttributes.h"
#include "IFileSystem.h"
#include "IMeshManipulator.h"
#include "IReadFile.h"
#include "ISceneManager.h"
#include "MemHint.h"
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "loaders/LoaderFiles.h"
#include "loaders/OBJTextScan.h"

#include <cstring>

namespace irr
{
namespace scene
{
using namespace obj_scan;

namespace
{
//! The most vertices 16-bit indices reach in one buffer, less one.
const u32 OBJ_MAX_BUFFER_VERTICES = 65535;

//! Within 0.000001 either way (the tolerance must bound the difference from both sides, or every
//! smaller value would count as equal).
bool near(f32 a, f32 b)
{
    // Example: near(1.0, 1.0000005) holds and near(1.0, 1.00001) fails, whichever way round the
    // arguments come.
    return a <= b + 0.000001f && b <= a + 0.000001f;
}

bool near(const core::vector3df& a, const core::vector3df& b)
{
    // Each of the three components must be within the tolerance; positions and normals both use
    // this test.
    return near(a.X, b.X) && near(a.Y, b.Y) && near(a.Z, b.Z);
}

bool allLess(const core::vector3df& a, const core::vector3df& b)
{
    // All three components must be strictly smaller: (1, 2, 3) is not less than (2, 2, 4), since
    // the Y values tie.
    return a.X < b.X && a.Y < b.Y && a.Z < b.Z;
}

bool sameObjVertex(const video::S3DVertex& a, const video::S3DVertex& b)
{
    // Position and normal are compared with tolerance, colour as one ARGB word and texture
    // coordinates exactly, so a U of 0.5 and one of 0.5000001 make distinct vertices.
    return near(a.Pos, b.Pos) && near(a.Normal, b.Normal) && a.Color.toARGB() == b.Color.toARGB() &&
           a.TCoords.X == b.TCoords.X && a.TCoords.Y == b.TCoords.Y;
}

//! The vertex ordering: position less in every component; or equal positions and normal less in
//! every component; or both equal and a smaller colour word; or all three equal and both texture
//! coordinates smaller.
bool vertexLess(const video::S3DVertex& a, const video::S3DVertex& b)
{
    // Example: positions (0,0,0) and (1,1,1) decide at once; (0,0,0) against (1,0,1) is neither
    // less nor near, so the result is false whatever the normals hold.
    if (allLess(a.Pos, b.Pos))
        return true;
    if (!near(a.Pos, b.Pos))
        return false;
    if (allLess(a.Normal, b.Normal))
        return true;
    if (!near(a.Normal, b.Normal))
        return false;
    // Colour is reached only when position and normal are near, and it decides by the packed ARGB
    // value.
    if (a.Color.toARGB() != b.Color.toARGB())
        return a.Color.toARGB() < b.Color.toARGB();
    // Both coordinates must be smaller, so (0.1, 0.9) against (0.2, 0.1) gives false both ways
    // round.
    return a.TCoords.X < b.TCoords.X && a.TCoords.Y < b.TCoords.Y;
}

//! Reads a corner word such as "3", "-1", "3/4", "3//5" or "3/4/5" into position, texture
//! coordinate and normal numbers (0-based; −1 when absent), counting negative numbers back from
//! the list sizes given. wordEnd includes the word's terminator.
void retrieveVertexIndices(const c8* word, s64 idx[3], const c8* wordEnd, const u32 sizes[3])
{
    // When goFirstWord reaches wordEnd, idx keeps the values the caller set.
    const c8* p = goFirstWord(word, wordEnd);
    if (p == wordEnd)
        return;
    // Digits past the fifteenth are dropped, so the 16-byte buffer keeps room for the terminator.
    c8 number[16];
    u32 length = 0;
    u32 kind = 0;
    for (; p != wordEnd; ++p)
    {
        const c8 c = *p;
        if ((c >= '0' && c <= '9') || c == '-')
        {
            if (length < 15)
                number[length++] = c;
            continue;
        }
        // Any other character, such as a plus sign or a letter, is skipped without ending the
        // number.
        if (c != '/' && c != ' ' && c != 0)
            continue;
        number[length] = 0;
        // With 5 positions, "-1" gives 5 − 1 = 4, the last entry, and "3" gives 2. An empty field,
        // as between the slashes of "3//5", gives −1.
        if (number[0] == '-' && length > 0)
            idx[kind] = static_cast<s64>(sizes[kind]) - static_cast<s64>(core::strtoul10(number + 1));
        else
            idx[kind] = length > 0 ? static_cast<s64>(core::strtoul10(number)) - 1 : -1;
        length = 0;
        // A slash moves on to the next field, and the modulo wraps a fourth field back onto the
        // first.
        if (c == '/')
            kind = (kind + 1) % 3;
        else
        {
            // A space or the terminator ends the word, and the fields it never reached, as in a
            // plain "3", are marked absent.
            for (u32 k = kind + 1; k < 3; ++k)
                idx[k] = -1;
            return;
        }
    }
}
} // namespace

bool COBJMeshFileLoader::SVertexKey::operator<(const SVertexKey& other) const
{
    // Two vertices that sameObjVertex calls equal compare false both ways, which the map takes as
    // one key.
    return !sameObjVertex(Vertex, other.Vertex) && !vertexLess(other.Vertex, Vertex);
}

// A fresh material has shininess 0, an ambient grey of 51/255 (0.2), a diffuse grey of 204/255
// (0.8) and a white specular, all opaque.
COBJMeshFileLoader::SObjMtl::SObjMtl() : Meshbuffer(new (MemHint(0)) SMeshBuffer())
{
    video::SMaterial& material = Meshbuffer->Material;
    material.setShininess(0.f);
    material.setAmbientColor(video::SColor(255, 51, 51, 51));
    material.setDiffuseColor(video::SColor(255, 204, 204, 204));
    material.setSpecularColor(video::SColor(255, 255, 255, 255));
}

COBJMeshFileLoader::SObjMtl::SObjMtl(const SObjMtl& other)
    : Meshbuffer(new (MemHint(0)) SMeshBuffer()), Name(other.Name), Group(other.Group)
{
    Meshbuffer->Material = other.Meshbuffer->Material;
}

COBJMeshFileLoader::SObjMtl::~SObjMtl()
{
    // The material holds one reference to each full buffer and one to its current buffer, and it
    // releases all of them here.
    for (SMeshBuffer* buffer : FullBuffers)
        buffer->drop();
    Meshbuffer->drop();
}

void COBJMeshFileLoader::SObjMtl::startNewBuffer()
{
    FullBuffers.push_back(Meshbuffer);
    Meshbuffer = new (MemHint(0)) SMeshBuffer();
    // The new buffer takes its material from the buffer just set aside, so both render alike.
    Meshbuffer->Material = FullBuffers.back()->Material;
    // The numbers stored in the map index the old buffer's vertices and must not be found for the
    // new one, so sharing restarts from nothing.
    VertIndexMap.clear();
}

COBJMeshFileLoader::COBJMeshFileLoader(ISceneManager* manager, io::IFileSystem* fileSystem)
    : m_manager(manager), m_fileSystem(fileSystem)
{
    if (m_fileSystem)
        m_fileSystem->grab();
}

COBJMeshFileLoader::~COBJMeshFileLoader()
{
    // Any materials still held are deleted before the file-system reference is dropped.
    cleanUp();
    if (m_fileSystem)
        m_fileSystem->drop();
}

bool COBJMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    return fileName && std::strstr(fileName, ".obj") != nullptr;
}

IAnimatedMesh* COBJMeshFileLoader::createMesh(io::IReadFile* file)
{
    // A null or empty file returns before any material exists, so nothing is left to clean up.
    if (!file || file->getSize() <= 0)
        return nullptr;
    // This unnamed, ungrouped material takes faces until a usemtl statement names a known
    // material. A usemtl naming no known material leaves the current one in place.
    SObjMtl* current = new (MemHint(0)) SObjMtl();
    m_materials.push_back(current);
    // Material libraries are looked for relative to the OBJ file's directory, or to "./" when
    // there is no file system.
    const core::stringc relativePath =
        (m_fileSystem ? m_fileSystem->getFileDir(file->getFileName()) : core::stringc(".")) + "/";

    std::vector<u8> bytes;
    readWholeFile(file, bytes);
    const c8* text = reinterpret_cast<const c8*>(bytes.data());
    const c8* end = text + bytes.size();
    io::IAttributes* parameters = m_manager ? m_manager->getParameters() : nullptr;
    // With OBJ_IgnoreGroups set, the group stays empty, so usemtl finds materials without making a
    // copy for each group.
    const bool ignoreGroups = parameters && parameters->getAttributeAsBool("OBJ_IgnoreGroups");
    core::stringc group;

    c8 word[512];
    // Each pass handles one statement by its first character, then moves to the first word of the
    // next line. Unknown statements and comment lines are therefore passed over whole.
    for (const c8* p = text; p < end;)
    {
        switch (*p)
        {
        case 'v':
        {
            // A 'v' at the very end of the text reads its second character as 0 and is ignored.
            const c8 second = p + 1 < end ? p[1] : 0;
            // Positions and normals both negate X, while "vt" texture coordinates negate V
            // instead.
            if (second == 'n' || second == ' ')
            {
                const f32 x = readNextNumber(p, end);
                const f32 y = readNextNumber(p, end);
                const f32 z = readNextNumber(p, end);
                (second == 'n' ? m_normals : m_positions).push_back(core::vector3df(-x, y, z));
            }
            else if (second == 't')
            {
                const f32 u = readNextNumber(p, end);
                const f32 v = readNextNumber(p, end);
                m_tcoords.push_back(core::vector2df(u, -v));
            }
            break;
        }
        case 'f':
            // readFace copies its own line and leaves p alone, and the line change at the end of
            // the loop moves past the face.
            readFace(p, end, current);
            break;
        case 'g':
            // A group statement without a name selects "default". The group applies to later
            // usemtl statements, not to the material already current.
            p = goAndCopyNextWord(word, p, sizeof(word), end);
            if (!ignoreGroups)
                group = word[0] ? word : "default";
            break;
        case 'u':
        {
            p = goAndCopyNextWord(word, p, sizeof(word), end);
            // The lookup uses the current group, so one material used in two groups yields two
            // materials and therefore separate buffers.
            if (SObjMtl* found = findMtl(word, group))
                current = found;
            break;
        }
        case 'm':
            p = goAndCopyNextWord(word, p, sizeof(word), end);
            // Libraries are read as they are met, so a usemtl finds only materials from libraries
            // named before it.
            readMTL(word, relativePath);
            break;
        case 's':
            // Smoothing-group statements are read past and have no effect.
            p = goAndCopyNextWord(word, p, sizeof(word), end);
            break;
        default:
            break;
        }
        p = goFirstWord(goNextLine(p, end), end);
    }

    SMesh* mesh = new (MemHint(0)) SMesh();
    IMeshManipulator* manipulator = m_manager ? m_manager->getMeshManipulator() : nullptr;
    for (SObjMtl* material : m_materials)
    {
        // A material's full buffers come first and its current buffer last, which keeps the file's
        // face order.
        std::vector<SMeshBuffer*> buffers = material->FullBuffers;
        buffers.push_back(material->Meshbuffer);
        for (SMeshBuffer* buffer : buffers)
        {
            // A material that received no face adds nothing, including the default one when every
            // face used a named material.
            if (buffer->getIndexCount() == 0)
                continue;
            buffer->recalculateBoundingBox();
            // A single face without a normal makes every buffer of its material get its normals
            // recalculated.
            if (material->RecalculateNormals && manipulator)
                manipulator->recalculateNormals(buffer, false, false);
            // Parallax materials need tangents. The buffer is wrapped in a one-buffer mesh, and
            // only the first buffer of the resulting tangent mesh is added in its place.
            if (buffer->Material.MaterialType == video::EMT_PARALLAX_MAP_SOLID && manipulator)
            {
                SMesh* alone = new (MemHint(0)) SMesh();
                alone->addMeshBuffer(buffer);
                IMesh* tangents = manipulator->createMeshWithTangents(alone, false, false, false);
                if (tangents && tangents->getMeshBufferCount() > 0)
                    mesh->addMeshBuffer(tangents->getMeshBuffer(0));
                if (tangents)
                    tangents->drop();
                alone->drop();
            }
            else
                mesh->addMeshBuffer(buffer);
        }
    }

    // A file that yields no triangles returns null rather than an empty mesh.
    IAnimatedMesh* result = nullptr;
    if (mesh->getMeshBufferCount() > 0)
    {
        mesh->recalculateBoundingBox();
        SAnimatedMesh* animated = new (MemHint(0)) SAnimatedMesh();
        animated->Type = EAMT_OBJ;
        animated->addMesh(mesh);
        animated->recalculateBoundingBox();
        result = animated;
    }
    // The per-load lists are emptied so that the next file's indices start counting from its own
    // lists.
    m_positions.clear();
    m_tcoords.clear();
    m_normals.clear();
    // Materials are deleted after assembly, and each deletion drops that material's buffer
    // references. m_materials is then empty for the next load.
    cleanUp();
    mesh->drop();
    return result;
}

void COBJMeshFileLoader::readFace(const c8* text, const c8* end, SObjMtl* material)
{
    // Each corner takes the material's diffuse colour as its vertex colour at the moment the face
    // is read; vertices already made keep the colour they got.
    const video::SColor colour = material->Meshbuffer->Material.DiffuseColor;
    // The line is copied so the word scan stops at its end, and the first word, the "f" keyword,
    // is passed over.
    const std::string line = copyLine(text, end);
    const c8* p = line.data();
    const c8* lineEnd = p + line.size();
    p = goNextWord(p, lineEnd);

    // The sizes are taken now, so negative corner numbers count back from what was read before
    // this face.
    const u32 sizes[3] = {static_cast<u32>(m_positions.size()), static_cast<u32>(m_tcoords.size()),
                          static_cast<u32>(m_normals.size())};
    std::vector<video::S3DVertex> corners;
    corners.reserve(32);
    c8 word[512];
    while (p < lineEnd)
    {
        u32 length = 0;
        // Words are cut at 511 characters so the terminator still fits.
        while (p + length < lineEnd && p[length] && !isWhitespace(p[length]) && length + 1 < sizeof(word))
        {
            word[length] = p[length];
            ++length;
        }
        word[length] = 0;
        if (length == 0)
            break;
        s64 idx[3] = {0, -1, -1};
        // wordEnd is one past the length, so it takes in the terminator that ends the last field.
        retrieveVertexIndices(word, idx, word + length + 1, sizes);
        // A corner naming no position read so far drops its face; other numbers naming nothing
        // count as absent.
        if (idx[0] < 0 || idx[0] >= sizes[0])
            return;
        // A texture-coordinate or normal number past its list becomes absent; one counted back too
        // far is already negative.
        for (u32 k = 1; k < 3; ++k)
            if (idx[k] >= sizes[k])
                idx[k] = -1;
        video::S3DVertex v;
        v.Pos = m_positions[static_cast<size_t>(idx[0])];
        v.TCoords = idx[1] < 0 ? core::vector2df(0.f, 0.f) : m_tcoords[static_cast<size_t>(idx[1])];
        v.Normal = idx[2] < 0 ? core::vector3df(0.f, 0.f, 0.f) : m_normals[static_cast<size_t>(idx[2])];
        // A zero normal is kept for now, and the flag makes createMesh recalculate normals for
        // this material's buffers.
        if (idx[2] < 0)
            material->RecalculateNormals = true;
        v.Color = colour;
        corners.push_back(v);
        p = goNextWord(p, lineEnd);
    }
    // Faces with fewer than three valid corners, or with more corners than one buffer can index,
    // are dropped whole.
    if (corners.size() < 3 || corners.size() > OBJ_MAX_BUFFER_VERTICES)
        return;

    // A face stays in one buffer: when its corners might not fit, the material continues in a new one.
    if (material->Meshbuffer->Vertices.size() + corners.size() > OBJ_MAX_BUFFER_VERTICES)
        material->startNewBuffer();
    SMeshBuffer* buffer = material->Meshbuffer;
    std::vector<u16> numbers(corners.size());
    for (size_t c = 0; c < corners.size(); ++c)
    {
        SVertexKey key{corners[c]};
        // A matching vertex already in the current buffer is shared; the map covers only that
        // buffer, since startNewBuffer clears it.
        if (auto* node = material->VertIndexMap.find(key))
            numbers[c] = static_cast<u16>(node->getValue());
        else
        {
            // A new vertex takes the next number. The check above keeps every number below 65535,
            // so the u16 cast does not wrap.
            numbers[c] = static_cast<u16>(buffer->Vertices.size());
            material->VertIndexMap.insert(key, static_cast<s32>(buffer->Vertices.size()));
            buffer->Vertices.push_back(corners[c]);
        }
    }
    // The fan starts at corner 0 with each triangle reversed: a quad a, b, c, d gives (c, b, a)
    // and (d, c, a).
    for (size_t i = 1; i + 1 < numbers.size(); ++i)
    {
        buffer->Indices.push_back(numbers[i + 1]);
        buffer->Indices.push_back(numbers[i]);
        buffer->Indices.push_back(numbers[0]);
    }
}

// A material with the same name and group is preferred. Failing that, an ungrouped material of
// that name is copied for the group and kept, so later lookups return the copy.
COBJMeshFileLoader::SObjMtl* COBJMeshFileLoader::findMtl(const core::stringc& materialName,
                                                         const core::stringc& groupName)
{
    SObjMtl* ungrouped = nullptr;
    for (SObjMtl* material : m_materials)
    {
        if (!(material->Name == materialName))
            continue;
        if (material->Group == groupName)
            return material;
        // When several ungrouped materials share the name, the last one in the list wins.
        if (material->Group.empty())
            ungrouped = material;
    }
    // A name with no ungrouped material returns null, even when other groups have a material of
    // that name.
    if (!ungrouped)
        return nullptr;
    SObjMtl* copy = new (MemHint(0)) SObjMtl(*ungrouped);
    copy->Group = groupName;
    m_materials.push_back(copy);
    return copy;
}

void COBJMeshFileLoader::cleanUp()
{
    for (SObjMtl* material : m_materials)
        delete material;
    m_materials.clear();
}

} // namespace scene
} // namespace irr
