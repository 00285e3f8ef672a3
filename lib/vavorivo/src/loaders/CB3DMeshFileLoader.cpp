/*
 * Loads a chunked little-endian model into a skinned mesh. createMesh reads the whole file into
 * memory, and load walks chunks made of a four-byte tag and a size, kept on chunkStack so every
 * child ends no later than its parent. TEXS and BRUS chunks fill textureDefs and brushes, whose
 * materials later meshes use; NODE chunks nest into a joint tree holding meshes, bone weights and
 * keys. VRTS vertices are kept in fileVertices in world space, and each TRIS copies the ones it
 * uses into a new buffer, recording in linkedIndex and linkedBuffer where each went so BONE
 * weights can find them.
 */
#include "loaders/CB3DMeshFileLoader.h"

#include "IReadFile.h"
#include "ISceneManager.h"
#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SSkinMeshBuffer.h"
#include "io/LittleEndianReader.h"
#include "loaders/MeshLoaderRules.h"
#include "loaders/LoaderFiles.h"
#include "scene/CSkinnedMesh.h"

#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
// Buffer indices are 16-bit, so a buffer takes at most 65536 vertices.
const u32 MAX_BUFFER_VERTICES = 65536;

video::SColor colourOf(f32 r, f32 g, f32 b, f32 a)
{
    // SColor takes alpha first, then red, green and blue.
    return video::SColor(lowByteOfScaled(a), lowByteOfScaled(r), lowByteOfScaled(g), lowByteOfScaled(b));
}

core::vector3df readVector(io::LittleEndianReader& in)
{
    // Separate statements fix the read order; as arguments of one call, the three reads could run
    // in any order, since argument evaluation order is unspecified.
    const f32 x = in.readF32();
    const f32 y = in.readF32();
    const f32 z = in.readF32();
    return core::vector3df(x, y, z);
}

//! The file stores w first.
core::quaternion readRotation(io::LittleEndianReader& in)
{
    // Named reads fix the order, as in readVector.
    const f32 w = in.readF32();
    const f32 x = in.readF32();
    const f32 y = in.readF32();
    const f32 z = in.readF32();
    return core::quaternion(x, y, z, w);
}
} // namespace

CB3DMeshFileLoader::CB3DMeshFileLoader(ISceneManager* manager) : m_manager(manager) {}

bool CB3DMeshFileLoader::isALoadableFileExtension(const c8* fileName) const
{
    // Any name containing ".b3d" matches, case-sensitively and anywhere, so "a.b3d.bak" matches
    // too.
    return fileName && std::strstr(fileName, ".b3d") != nullptr;
}

IAnimatedMesh* CB3DMeshFileLoader::createMesh(io::IReadFile* file)
{
    if (!file)
        return nullptr;
    std::vector<u8> bytes;
    readWholeFile(file, bytes);
    io::LittleEndianReader reader(bytes.data(), static_cast<u32>(bytes.size()));
    // m_reader points at a local and is cleared before returning, so it is only valid during load.
    m_reader = &reader;
    m_fileName = file->getFileName();
    m_mesh = new (MemHint(0)) CSkinnedMesh();
    // The too-many-textures warning is given at most once per file.
    warnTooManyTextures = true;

    const bool loaded = load();

    // Per-file state is cleared whether or not loading succeeded, so nothing carries over to the
    // next file.
    chunkStack.clear();
    brushes.clear();
    textureDefs.clear();
    linkedIndex.clear();
    linkedBuffer.clear();
    fileVertices.clear();
    m_reader = nullptr;

    CSkinnedMesh* mesh = m_mesh;
    m_mesh = nullptr;
    if (!loaded)
    {
        mesh->drop();
        return nullptr;
    }
    mesh->finalize();
    return mesh;
}

bool CB3DMeshFileLoader::load()
{
    chunkStack.clear();
    normalsInFile = false;

    io::LittleEndianReader& in = *m_reader;
    c8 tag[4] = {};
    for (c8& c : tag)
        c = static_cast<c8>(in.readU8());
    in.readS32();
    // Reading eight bytes past a short file is caught by overran, so a file under eight bytes
    // fails here.
    if (std::memcmp(tag, "BB3D", 4) != 0 || in.overran())
    {
        os::Printer::log("File is not a b3d file. Loading failed (No header found)", m_fileName.c_str(), ELL_ERROR);
        return false;
    }
    // The header is read again as a chunk: a sentinel spanning the whole file bounds it, then is
    // removed so the file chunk is outermost and bounds every top-level chunk.
    in.seek(0);
    chunkStack.push_back(SB3dChunkInfo{{}, 0, in.size()});
    openChunk();
    chunkStack.erase(chunkStack.begin());
    in.readS32(); // version

    while (inChunk())
    {
        openChunk();
        bool ok = true;
        // Each handler closes its own chunk; unknown tags are skipped to their end.
        if (isTag("TEXS"))
            ok = readChunkTEXS();
        else if (isTag("BRUS"))
            ok = readChunkBRUS();
        else if (isTag("NODE"))
            ok = readChunkNODE(nullptr, 1);
        else
            skipChunk("Unknown chunk found in mesh base - skipping");
        if (!ok)
            return false;
    }
    return true;
}

void CB3DMeshFileLoader::openChunk()
{
    io::LittleEndianReader& in = *m_reader;
    SB3dChunkInfo chunk;
    chunk.start = in.pos();
    for (c8& c : chunk.tag)
        c = static_cast<c8>(in.readU8());
    const s32 size = in.readS32();
    const u32 headerEnd = in.pos();
    const u32 parentEnd = chunkStack.empty() ? in.size() : chunkStack.back().end;
    // A negative size ends the chunk at its header, an oversized one at its parent's end.
    const u64 declaredEnd = size > 0 ? static_cast<u64>(headerEnd) + static_cast<u32>(size) : headerEnd;
    // Example: a header at 100 with size 50 inside a parent ending at 120 ends at 120 rather than
    // at 158.
    chunk.end = static_cast<u32>(declaredEnd < parentEnd ? declaredEnd : parentEnd);
    // A header that itself runs past the parent's end gives an empty chunk, so inChunk is false at
    // once.
    if (chunk.end < headerEnd)
        chunk.end = headerEnd;
    chunkStack.push_back(chunk);
}

void CB3DMeshFileLoader::closeChunk()
{
    chunkStack.pop_back();
}

bool CB3DMeshFileLoader::inChunk() const
{
    // Only the innermost chunk's end bounds reading; every record loop stops there.
    return m_reader->pos() < chunkStack.back().end;
}

bool CB3DMeshFileLoader::isTag(const c8* tag) const
{
    return std::memcmp(chunkStack.back().tag, tag, 4) == 0;
}

void CB3DMeshFileLoader::skipChunk(const c8* message)
{
    os::Printer::log(message, ELL_INFORMATION);
    // Seeking to the recorded end skips the body whatever it holds.
    m_reader->seek(chunkStack.back().end);
    closeChunk();
}

bool CB3DMeshFileLoader::readChunkTEXS()
{
    io::LittleEndianReader& in = *m_reader;
    // Texture names lose their own path and are joined to a prefix taken from the model's file
    // name.
    const core::stringc directory = stripPathFromString(m_fileName, true);
    // Each record adds one entry, in the order BRUS ids refer to.
    while (inChunk())
    {
        SB3dTextureDef def;
        def.name = directory + stripPathFromString(in.readString<core::stringc>(), false);
        def.flags = in.readS32();
        def.blend = in.readS32();
        def.xPos = in.readF32();
        def.yPos = in.readF32();
        def.xScale = in.readF32();
        def.yScale = in.readF32();
        def.angle = in.readF32();
        textureDefs.push_back(def);
    }
    closeChunk();
    return true;
}

bool CB3DMeshFileLoader::readChunkBRUS()
{
    io::LittleEndianReader& in = *m_reader;
    const u32 idCount = in.readU32();
    // At most MATERIAL_MAX_TEXTURES ids per brush are kept.
    const u32 used = idCount < video::MATERIAL_MAX_TEXTURES ? idCount : video::MATERIAL_MAX_TEXTURES;
    while (inChunk())
    {
        // The brush name is read and not kept.
        in.readString<core::stringc>();
        brushes.emplace_back();
        SB3dMaterial& brush = brushes.back();
        brush.red = in.readF32();
        brush.green = in.readF32();
        brush.blue = in.readF32();
        brush.alpha = in.readF32();
        brush.shininess = in.readF32();
        brush.blend = in.readS32();
        brush.fx = in.readS32();

        for (u32 i = 0; i < used; ++i)
        {
            const s32 id = in.readS32();
            // Ids are checked against the textures read so far, so TEXS must come before BRUS; a
            // negative id fails the unsigned test and becomes -1.
            brush.textures[i] = static_cast<u32>(id) < textureDefs.size() ? id : -1;
        }
        // Extra ids are read and dropped; stop at the chunk's end so a huge count cannot spin.
        for (u32 i = used; i < idCount && inChunk(); ++i)
        {
            const s32 id = in.readS32();
            if (warnTooManyTextures && id != -1)
            {
                os::Printer::log("Too many textures used in one material", m_fileName.c_str(), ELL_WARNING);
                warnTooManyTextures = false;
            }
        }

        // Flag 0x10000 on the first texture moves it to the second slot.
        if (brush.textures[0] != -1 && (textureDefs[brush.textures[0]].flags & 0x10000))
            std::swap(brush.textures[0], brush.textures[1]);
        // Empty slots are squeezed out in order: [-1, 3, -1, 5] becomes [3, 5, -1, -1].
        u32 filled = 0;
        for (u32 i = 0; i < used; ++i)
            if (brush.textures[i] != -1)
                brush.textures[filled++] = brush.textures[i];
        for (u32 i = filled; i < used; ++i)
            brush.textures[i] = -1;

        video::SMaterial& m = brush.material;
        const SB3dTextureDef* first = textureOf(brush, 0);
        const SB3dTextureDef* second = textureOf(brush, 1);
        bool transparent = brush.alpha != 1.f;
        // Type by priority: a second texture gives a lightmap (the M2 variant for blend 5) when
        // fully opaque, else vertex alpha; otherwise the first texture's flags 0x2, 0x4 and 0xC0
        // pick alpha channel, alpha reference or sphere map; else vertex alpha unless alpha is
        // exactly 1, which is solid.
        if (second)
        {
            if (brush.alpha == 1.f)
            {
                m.setMaterialType(second->blend == 5 ? video::EMT_LIGHTMAP_M2 : video::EMT_LIGHTMAP);
                m.setFlag(video::EMF_LIGHTING, false);
            }
            else
                m.setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
        }
        else if (first && (first->flags & 0x2))
        {
            m.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL);
            transparent = true;
        }
        else if (first && (first->flags & 0x4))
        {
            m.setMaterialType(video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF);
            transparent = false;
        }
        else if (first && (first->flags & 0xC0))
        {
            m.setMaterialType(video::EMT_SPHERE_MAP);
            transparent = false;
        }
        else
            m.setMaterialType(transparent ? video::EMT_TRANSPARENT_VERTEX_ALPHA : video::EMT_SOLID);
        // Depth writes go off only for the two blended types, and only while transparent is still
        // set.
        if (transparent && (m.MaterialType == video::EMT_TRANSPARENT_VERTEX_ALPHA ||
                            m.MaterialType == video::EMT_TRANSPARENT_ALPHA_CHANNEL))
            m.setFlag(video::EMF_ZWRITE_ENABLE, false);

        const video::SColor diffuse = colourOf(brush.red, brush.green, brush.blue, brush.alpha);
        m.setDiffuseColor(diffuse);
        // fx bit 1 makes the brush full-bright: white ambient and no lighting; bit 4 turns off
        // Gouraud shading, bit 16 back-face culling.
        if (brush.fx & 1)
        {
            m.setAmbientColor(video::SColor(0xFFFFFFFF));
            m.setFlag(video::EMF_LIGHTING, false);
        }
        else
            m.setAmbientColor(diffuse);
        if (brush.fx & 4)
            m.setFlag(video::EMF_GOURAUD_SHADING, false);
        if (brush.fx & 16)
            m.setFlag(video::EMF_BACK_FACE_CULLING, false);
        m.setShininess(brush.shininess);
    }
    closeChunk();
    return true;
}

const CB3DMeshFileLoader::SB3dTextureDef* CB3DMeshFileLoader::textureOf(const SB3dMaterial& brush, u32 slot) const
{
    const s32 id = brush.textures[slot];
    // -1 marks an empty slot.
    return id >= 0 ? &textureDefs[static_cast<u32>(id)] : nullptr;
}

CB3DMeshFileLoader::SB3dMaterial* CB3DMeshFileLoader::brushOf(s32 id)
{
    // Negative ids wrap to large unsigned values and give null.
    return static_cast<u32>(id) < brushes.size() ? &brushes[static_cast<u32>(id)] : nullptr;
}

void CB3DMeshFileLoader::loadTextures(SB3dMaterial& brush)
{
    video::IVideoDriver* driver = m_manager ? m_manager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    // The texture-format choice and the mip-map option are put back exactly as they were.
    const u32 formatBits[] = {video::EDO_TEXTURE_ALWAYS_16_BIT, video::EDO_TEXTURE_ALWAYS_32_BIT,
                              video::EDO_TEXTURE_OPTIMIZED_FOR_QUALITY, video::EDO_TEXTURE_OPTIMIZED_FOR_SPEED};
    bool formatWas[4];
    for (u32 i = 0; i < 4; ++i)
        formatWas[i] = driver->getOption(formatBits[i]);
    const bool mipMapsWere = driver->getOption(video::EDO_CREATE_MIP_MAPS);
    // 32-bit textures are forced while this brush loads.
    driver->setOption(video::EDO_TEXTURE_ALWAYS_32_BIT, true);

    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
    {
        const SB3dTextureDef* def = textureOf(brush, i);
        // A slot that already has a texture is left alone, so a brush used by several meshes loads
        // its textures once.
        if (!def || def->name.empty() || brush.material.getTexture(i))
            continue;
        // Mip-maps follow flag 0x8 of each texture.
        driver->setOption(video::EDO_CREATE_MIP_MAPS, (def->flags & 0x8) != 0);
        video::ITexture* texture = driver->getTexture(def->name);
        brush.material.setTexture(i, texture);
        if (texture)
        {
            // Flags 0x10 and 0x20 clamp the texture in S and T.
            if (def->flags & 0x10)
                texture->setWrapS(video::ETW_CLAMP);
            if (def->flags & 0x20)
                texture->setWrapT(video::ETW_CLAMP);
        }
    }

    driver->setOption(video::EDO_CREATE_MIP_MAPS, mipMapsWere);
    // All options that were off are written before any that were on, so each one that was on is
    // set last.
    for (u32 i = 0; i < 4; ++i)
        if (!formatWas[i])
            driver->setOption(formatBits[i], false);
    for (u32 i = 0; i < 4; ++i)
        if (formatWas[i])
            driver->setOption(formatBits[i], true);
}

bool CB3DMeshFileLoader::readChunkNODE(ISkinnedMesh::SJoint* parentJoint, u32 depth)
{
    // Top-level nodes have depth 1; nesting deeper than MAX_LOADER_NESTING fails the load instead
    // of recursing further.
    if (depth > MAX_LOADER_NESTING)
    {
        os::Printer::log("B3dMeshLoader: nodes nested too deeply. Loading failed", m_fileName.c_str(), ELL_ERROR);
        return false;
    }
    io::LittleEndianReader& in = *m_reader;
    ISkinnedMesh::SJoint* joint = m_mesh->createJoint(parentJoint);
    joint->Name = in.readString<core::stringc>();
    const core::vector3df position = readVector(in);
    const core::vector3df scale = readVector(in);
    const core::quaternion rotation = readRotation(in);
    joint->AnimatedPosition = position;
    joint->AnimatedScale = scale;
    joint->AnimatedRotation = rotation;

    // Rotation with its first three rows scaled by the x, y and z scale, and position in elements
    // 12 to 14; scale (2, 1, 1) doubles row 0 only.
    core::matrix4 local = rotation.getMatrix();
    f32* m = local.pointer();
    for (u32 row = 0; row < 3; ++row)
        for (u32 col = 0; col < 3; ++col)
            m[row * 4 + col] *= (&scale.X)[row];
    m[12] = position.X;
    m[13] = position.Y;
    m[14] = position.Z;
    joint->LocalMatrix = local;
    // The global matrix is complete before children are read, so VRTS below can place vertices in
    // world space.
    joint->GlobalMatrix = parentJoint ? parentJoint->GlobalMatrix * local : local;

    while (inChunk())
    {
        openChunk();
        bool ok = true;
        if (isTag("NODE"))
            ok = readChunkNODE(joint, depth + 1);
        else if (isTag("MESH"))
            ok = readChunkMESH(joint);
        else if (isTag("BONE"))
            ok = readChunkBONE(joint);
        else if (isTag("KEYS"))
            ok = readChunkKEYS(joint);
        else if (isTag("ANIM"))
        {
            // ANIM values are read and discarded.
            in.readS32();
            in.readS32();
            in.readF32();
            closeChunk();
        }
        else
            skipChunk("Unknown chunk found in node chunk - skipping");
        if (!ok)
            return false;
    }
    closeChunk();
    return true;
}

bool CB3DMeshFileLoader::readChunkMESH(ISkinnedMesh::SJoint* joint)
{
    io::LittleEndianReader& in = *m_reader;
    // TRIS vertex ids count from this mesh's first vertex in fileVertices.
    const s32 firstVertex = static_cast<s32>(fileVertices.size());
    const s32 brushId = in.readS32();
    // Reset per mesh; a VRTS chunk with normals sets it.
    normalsInFile = false;

    while (inChunk())
    {
        openChunk();
        bool ok = true;
        if (isTag("VRTS"))
            ok = readChunkVRTS(joint);
        else if (isTag("TRIS"))
        {
            // Each TRIS chunk gets a new buffer, whose index is the last one.
            SSkinMeshBuffer* buffer = m_mesh->createBuffer();
            const u32 bufferId = m_mesh->getMeshBuffers().size() - 1;
            // The mesh brush applies first; readChunkTRIS may replace it with the triangles' own
            // brush.
            if (SB3dMaterial* brush = brushOf(brushId))
            {
                loadTextures(*brush);
                buffer->Material = brush->material;
            }
            ok = readChunkTRIS(buffer, bufferId, firstVertex);
            // Normals are computed only if this mesh's vertices carried none.
            if (ok && !normalsInFile)
                computeNormals(buffer, firstVertex);
        }
        else
            skipChunk("Unknown chunk found in mesh - skipping");
        if (!ok)
            return false;
    }
    closeChunk();
    return true;
}

void CB3DMeshFileLoader::computeNormals(SSkinMeshBuffer* buffer, s32 firstVertex)
{
    const core::array<u16>& indices = buffer->Indices;
    const u32 vertexCount = buffer->getVertexCount();
    // Face normal from two edges, unit length unless the triangle is degenerate, added to each of
    // its three corners.
    for (u32 i = 0; i + 2 < indices.size(); i += 3)
    {
        const core::vector3df& p0 = buffer->getPosition(indices[i]);
        const core::vector3df& p1 = buffer->getPosition(indices[i + 1]);
        const core::vector3df& p2 = buffer->getPosition(indices[i + 2]);
        core::vector3df normal = (p2 - p0).crossProduct(p1 - p0);
        if (normal.getLength() != 0.f)
            normal.normalize();
        for (u32 k = 0; k < 3; ++k)
            buffer->getNormal(indices[i + k]) += normal;
    }
    // Vertices without file normals start at zero, so each sum is the vertex normal; it is
    // normalized and copied back to the file vertex at the same offset from firstVertex.
    for (u32 i = 0; i < vertexCount; ++i)
    {
        core::vector3df& normal = buffer->getNormal(i);
        if (normal.getLength() != 0.f)
            normal.normalize();
        const u32 fileId = static_cast<u32>(firstVertex) + i;
        if (fileId < fileVertices.size())
            fileVertices[fileId].Normal = normal;
    }
}

bool CB3DMeshFileLoader::readChunkVRTS(ISkinnedMesh::SJoint* joint)
{
    io::LittleEndianReader& in = *m_reader;
    const s32 flags = in.readS32();
    const s32 setCount = in.readS32();
    const s32 setSize = in.readS32();
    // At most 2 sets of 3 values pass, so coordCount is at most 6 and fits coords.
    if (setCount >= 3 || setSize >= 4)
    {
        os::Printer::log("tex_coord_sets or tex_coord_set_size too big", m_fileName.c_str(), ELL_ERROR);
        return false;
    }
    // A negative set size reads no coordinates.
    const s32 coordCount = setCount > 0 && setSize > 0 ? setCount * setSize : 0;

    while (inChunk())
    {
        video::S3DVertex2TCoords v;
        v.Pos = readVector(in);
        v.Normal = core::vector3df(0.f, 0.f, 0.f);
        if (flags & 1)
        {
            v.Normal = readVector(in);
            normalsInFile = true;
        }
        f32 colour[4] = {1.f, 1.f, 1.f, 1.f};
        if (flags & 2)
            for (f32& c : colour)
                c = in.readF32();
        f32 coords[9] = {};
        for (s32 i = 0; i < coordCount; ++i)
            coords[i] = in.readF32();
        // With two sets of size 3, the six floats give the first pair from 0 and 1 and the second
        // from 3 and 4; a set size below 2 leaves both at zero.
        v.TCoords = setCount >= 1 && setSize >= 2 ? core::vector2df(coords[0], coords[1]) : core::vector2df(0.f, 0.f);
        v.TCoords2 = setCount >= 2 && setSize >= 2 ? core::vector2df(coords[setSize], coords[setSize + 1])
                                                   : core::vector2df(0.f, 0.f);
        v.Color = colourOf(colour[0], colour[1], colour[2], colour[3]);
        // Positions and normals move into world space by the joint's global matrix.
        joint->GlobalMatrix.transformVect(v.Pos);
        joint->GlobalMatrix.rotateVect(v.Normal);
        fileVertices.push_back(v);
        // Unlinked until a TRIS chunk uses the vertex.
        linkedIndex.push_back(-1);
        linkedBuffer.push_back(-1);
    }
    closeChunk();
    return true;
}

bool CB3DMeshFileLoader::readChunkTRIS(SSkinMeshBuffer* buffer, u32 bufferId, s32 firstVertex)
{
    io::LittleEndianReader& in = *m_reader;
    // An id that brushOf rejects keeps whatever material the mesh's brush set.
    SB3dMaterial* brush = brushOf(in.readS32());
    if (brush)
    {
        loadTextures(*brush);
        buffer->Material = brush->material;
    }
    const SB3dTextureDef* brushTexture = brush ? textureOf(*brush, 0) : nullptr;
    bool shared = false;

    while (inChunk())
    {
        // The file's id counts from the mesh's first vertex; the sum may pass the 32-bit range.
        s64 ids[3];
        for (s64& id : ids)
            id = s64(in.readS32()) + firstVertex;
        for (s64 id : ids)
        {
            // Ids outside fileVertices, negative sums included, fail the whole load.
            const u32 v = id >= 0 && u64(id) < fileVertices.size() ? static_cast<u32>(id) : 0xFFFFFFFFu;
            if (v >= fileVertices.size())
            {
                os::Printer::log("Illegal vertex index found", m_fileName.c_str(), ELL_ERROR);
                return false;
            }
            // A vertex already placed in another buffer is unlinked and copied again into this
            // one: file vertex 7 used by buffers 0 then 1 ends linked to buffer 1 only, and the
            // warning below is given.
            if (linkedIndex[v] != -1 && linkedBuffer[v] != static_cast<s32>(bufferId))
            {
                linkedIndex[v] = -1;
                linkedBuffer[v] = -1;
                shared = true;
            }
            if (linkedIndex[v] == -1)
            {
                // Checked before adding, since indices are 16-bit: the 65537th vertex fails the
                // load.
                if (buffer->getVertexCount() >= MAX_BUFFER_VERTICES)
                {
                    os::Printer::log("B3dMeshLoader: too many vertices in one mesh buffer. Loading failed",
                                     m_fileName.c_str(), ELL_ERROR);
                    return false;
                }
                const video::S3DVertex2TCoords& source = fileVertices[v];
                // Any nonzero second coordinate switches the buffer to two-coordinate vertices.
                if (source.TCoords2 != core::vector2df(0.f, 0.f))
                    buffer->MoveTo_2TCoords();
                if (buffer->VertexType == video::EVT_2TCOORDS)
                    buffer->Vertices_2TCoords.push_back(source);
                else
                    buffer->Vertices_Standard.push_back(static_cast<const video::S3DVertex&>(source));
                const u32 index = buffer->getVertexCount() - 1;
                linkedIndex[v] = static_cast<s32>(index);
                linkedBuffer[v] = static_cast<s32>(bufferId);
                if (brush)
                {
                    video::S3DVertex* added = buffer->getVertex(index);
                    // An opaque vertex takes the brush alpha; a vertex with its own alpha keeps
                    // it.
                    if (added->Color.getAlpha() == 255)
                        added->Color.setAlpha(lowByteOfScaled(brush->alpha));
                    if (brushTexture)
                    {
                        // Only this copy is scaled; the file vertex keeps its coordinates.
                        added->TCoords.X *= brushTexture->xScale;
                        added->TCoords.Y *= brushTexture->yScale;
                    }
                }
            }
            // A vertex already in this buffer adds just an index.
            buffer->Indices.push_back(static_cast<u16>(linkedIndex[v]));
        }
    }
    if (shared)
        os::Printer::log("B3dMeshLoader: Warning, different meshbuffers linking to the same vertex, this will "
                         "cause problems with animated meshes",
                         ELL_INFORMATION);
    closeChunk();
    return true;
}

bool CB3DMeshFileLoader::readChunkBONE(ISkinnedMesh::SJoint* joint)
{
    io::LittleEndianReader& in = *m_reader;
    while (inChunk())
    {
        const s32 id = in.readS32();
        const f32 strength = in.readF32();
        // A negative id wraps past the end and counts as unknown.
        const u32 v = static_cast<u32>(id);
        const bool known = v < fileVertices.size();
        const bool linked = known && linkedIndex[v] != -1;
        // An unlinked vertex falls back to vertex 0 of buffer 0, which must exist.
        if (!linked && (!known || m_mesh->getMeshBuffers().empty()))
        {
            os::Printer::log("B3dMeshLoader: Weight has bad vertex id (no link to meshbuffer index found)",
                             ELL_INFORMATION);
            continue;
        }
        if (!linked)
            os::Printer::log("B3dMeshLoader: Weight has bad vertex id (no link to meshbuffer index found)",
                             ELL_INFORMATION);
        ISkinnedMesh::SJointWeight* weight = m_mesh->createWeight(joint);
        weight->Strength = strength;
        // VertexId is the index within the buffer, not in the file.
        weight->VertexId = linked ? static_cast<u32>(linkedIndex[v]) : 0;
        weight->BufferId = linked ? static_cast<u16>(linkedBuffer[v]) : 0;
    }
    closeChunk();
    return true;
}

bool CB3DMeshFileLoader::readChunkKEYS(ISkinnedMesh::SJoint* joint)
{
    io::LittleEndianReader& in = *m_reader;
    const s32 flags = in.readS32();
    while (inChunk())
    {
        // Each record holds a frame, then position, scale and rotation in that order, each present
        // only if its flag bit 1, 2 or 4 is set.
        const f32 frame = static_cast<f32>(in.readS32());
        if (flags & 1)
        {
            ISkinnedMesh::SJointPositionKey* key = m_mesh->createPositionKey(joint);
            key->Frame = frame;
            key->Position = readVector(in);
        }
        if (flags & 2)
        {
            ISkinnedMesh::SJointScaleKey* key = m_mesh->createScaleKey(joint);
            key->Frame = frame;
            key->Scale = readVector(in);
        }
        if (flags & 4)
        {
            ISkinnedMesh::SJointRotationKey* key = m_mesh->createRotationKey(joint);
            key->Frame = frame;
            key->Rotation = readRotation(in);
        }
    }
    closeChunk();
    return true;
}

} // namespace scene
} // namespace irr
