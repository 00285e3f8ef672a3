/*
 * Writes a mesh as STL, binary when flags hold STL_WRITE_BINARY and text otherwise. Both forms
 * walk each non-null buffer's indices three at a time through forEachTriangle, compute the facet
 * normal from the corners, and take the solid's name from the scene manager's mesh cache, empty
 * when none is found. writeMesh wraps the target in CCheckedWriteFile and reports success from its
 * failed() state, so the format writers leave their writes unchecked and return true. The manager
 * is grabbed for the writer's lifetime.
 */
#include "loaders/CSTLMeshWriter.h"

#include "IMesh.h"
#include "IMeshBuffer.h"
#include "IMeshCache.h"
#include "ISceneManager.h"
#include "IWriteFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "io/CCheckedWriteFile.h"

#include <cstring>
#include <initializer_list>

namespace irr
{
namespace scene
{
namespace
{
// With "binary " (7 bytes) this fills the 80-byte STL header.
const u32 BINARY_NAME_SIZE = 73;

//! The unit normal of a triangle by its winding, or the zero vector for a degenerate one.
core::vector3df facetNormal(const core::vector3df& a, const core::vector3df& b, const core::vector3df& c)
{
    // Example: a=(0,0,0), b=(1,0,0), c=(0,1,0) gives (0,1,0)×(1,0,0) = (0,0,-1), the side from
    // which a, b, c run clockwise.
    core::vector3df normal = (c - a).crossProduct(b - a);
    // A degenerate triangle skips normalize, which would divide by zero, and writes the zero
    // vector.
    if (normal.getLengthSQ() != 0.f)
        normal.normalize();
    return normal;
}

//! Calls visit(corner1, corner2, corner3) for each whole triangle of the buffer, in order.
template <class Visit> void forEachTriangle(const IMeshBuffer* buffer, Visit visit)
{
    const u32 count = buffer->getIndexCount();
    // Any index type other than 32-bit is read as 16-bit.
    const bool wide = buffer->getIndexType() == video::EIT_32BIT;
    const void* indices = buffer->getIndices();
    const auto index = [&](u32 i)
    { return wide ? static_cast<const u32*>(indices)[i] : static_cast<const u16*>(indices)[i]; };
    // Trailing indices short of a triangle are skipped: 8 indices give triangles at 0 and 3.
    for (u32 j = 0; j + 2 < count; j += 3)
        visit(buffer->getPosition(index(j)), buffer->getPosition(index(j + 1)), buffer->getPosition(index(j + 2)));
}

void writeText(io::IWriteFile* file, const core::stringc& text)
{
    file->write(text.c_str(), text.size());
}

void writeFloats(io::IWriteFile* file, const core::vector3df& v)
{
    const f32 values[3] = {v.X, v.Y, v.Z};
    u8 bytes[12];
    for (u32 i = 0; i < 3; ++i)
    {
        u32 bits;
        // memcpy takes the float's bits unchanged; shifting them out low byte first writes
        // little-endian on any host.
        std::memcpy(&bits, &values[i], sizeof(bits));
        for (u32 k = 0; k < 4; ++k)
            bytes[i * 4 + k] = static_cast<u8>(bits >> (8 * k));
    }
    file->write(bytes, sizeof(bytes));
}
} // namespace

CSTLMeshWriter::CSTLMeshWriter(ISceneManager* manager) : m_manager(manager)
{
    if (m_manager)
        m_manager->grab();
}

CSTLMeshWriter::~CSTLMeshWriter()
{
    if (m_manager)
        m_manager->drop();
}

EMESH_WRITER_TYPE CSTLMeshWriter::getType() const
{
    return EMWT_STL;
}

bool CSTLMeshWriter::writeMesh(io::IWriteFile* file, IMesh* mesh, s32 flags)
{
    if (!file || !mesh)
        return false;
    os::Printer::log("Writing mesh", file->getFileName(), ELL_INFORMATION);

    // Writes go through the wrapper, and the result comes from its failed() state after writing.
    io::CCheckedWriteFile* checked = new (MemHint(0)) io::CCheckedWriteFile(file);
    if (flags & STL_WRITE_BINARY)
        writeMeshBinary(checked, mesh, flags);
    else
        writeMeshASCII(checked, mesh, flags);
    const bool complete = !checked->failed();
    checked->drop();
    return complete;
}

core::stringc CSTLMeshWriter::meshName(IMesh* mesh) const
{
    IMeshCache* cache = m_manager ? m_manager->getMeshCache() : nullptr;
    const c8* name = cache ? cache->getMeshFilename(mesh) : nullptr;
    return name ? core::stringc(name) : core::stringc();
}

bool CSTLMeshWriter::writeMeshBinary(io::IWriteFile* file, IMesh* mesh, s32 /*flags*/)
{
    // Initialising from the literal zero-fills the rest of the array, so a short name leaves
    // zeros; longer names are cut at 73 bytes and need no terminator.
    c8 header[7 + BINARY_NAME_SIZE] = "binary ";
    const core::stringc name = meshName(mesh);
    std::memcpy(header + 7, name.c_str(), name.size() < BINARY_NAME_SIZE ? name.size() : BINARY_NAME_SIZE);
    file->write(header, sizeof(header));

    u32 facets = 0;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        if (const IMeshBuffer* buffer = mesh->getMeshBuffer(b))
            facets += buffer->getIndexCount() / 3;
    // The count is written little-endian, low byte first.
    const u8 count[4] = {static_cast<u8>(facets), static_cast<u8>(facets >> 8), static_cast<u8>(facets >> 16),
                         static_cast<u8>(facets >> 24)};
    file->write(count, sizeof(count));

    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (!buffer)
            continue;
        forEachTriangle(buffer,
                        [file](const core::vector3df& a, const core::vector3df& b2, const core::vector3df& c)
                        {
                            writeFloats(file, facetNormal(a, b2, c));
                            writeFloats(file, a);
                            writeFloats(file, b2);
                            writeFloats(file, c);
                            // Each facet is 50 bytes: 12 of normal, 36 of corners and these two
                            // zero attribute bytes, which carry no colour since bit 15 is clear.
                            const u8 attribute[2] = {0, 0};
                            file->write(attribute, sizeof(attribute));
                        });
    }
    return true;
}

bool CSTLMeshWriter::writeMeshASCII(io::IWriteFile* file, IMesh* mesh, s32 /*flags*/)
{
    const core::stringc name = meshName(mesh);
    // The text starts with "solid " even for an empty name, the five bytes the loader checks for.
    writeText(file, core::stringc("solid ") + name + "\n\n");

    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (!buffer)
            continue;
        forEachTriangle(buffer, [this, file](const core::vector3df& a, const core::vector3df& b2,
                                             const core::vector3df& c) { writeFace(file, a, b2, c); });
        // A blank line separates buffers.
        writeText(file, "\n");
    }
    // The closing line has no line feed after it.
    writeText(file, core::stringc("endsolid ") + name);
    return true;
}

void CSTLMeshWriter::writeFace(io::IWriteFile* file, const core::vector3df& v1, const core::vector3df& v2,
                               const core::vector3df& v3)
{
    // Each vector line ends with the line feed from getVectorAsStringLine, giving "facet normal x
    // y z", "  outer loop", three "    vertex x y z" lines, "  endloop" and "endfacet".
    core::stringc text("facet normal ");
    core::stringc line;
    getVectorAsStringLine(facetNormal(v1, v2, v3), line);
    text += line;
    text += "  outer loop\n";
    for (const core::vector3df* corner : {&v1, &v2, &v3})
    {
        getVectorAsStringLine(*corner, line);
        text += "    vertex ";
        text += line;
    }
    text += "  endloop\nendfacet\n";
    writeText(file, text);
}

void CSTLMeshWriter::getVectorAsStringLine(const core::vector3df& v, core::stringc& s) const
{
    // Components go through f64 and are joined by single blanks, which the loader's whitespace
    // split reads back.
    s = core::stringc(static_cast<f64>(v.X));
    s += " ";
    s += static_cast<f64>(v.Y);
    s += " ";
    s += static_cast<f64>(v.Z);
    s += "\n";
}

} // namespace scene
} // namespace irr
