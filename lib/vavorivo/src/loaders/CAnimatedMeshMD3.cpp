/*
 * Reads a little-endian model of per-frame tags and surfaces into a source mesh kept as read, and
 * builds from it a pose mesh with one buffer per surface plus a tag list for one frame.
 * loadModelFile fills the source data, capping every count to what the file can hold, then makes
 * the pose buffers with texture coordinates and indices only. getMesh turns a frame number, scaled
 * up by the interpolation shift, into two stored frames and a fraction, blends every surface's
 * vertices and the tags between them, and caches the result by frame and loop bounds. getTagList
 * runs getMesh and returns the pose tags it updated.
 */
#include "loaders/CAnimatedMeshMD3.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "io/LittleEndianFile.h"
#include "loaders/LoaderOutputBudget.h"
#include "loaders/MeshLoaderRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace irr
{
namespace scene
{
namespace
{
// Record sizes in bytes; the readers below place their fields inside these spans.
const u32 MD3_HEADER_SIZE = 108;
const u32 TAG_SIZE = 112;
const u32 SURFACE_HEADER_SIZE = 108;
const u32 SHADER_SIZE = 68;
const u32 TRIANGLE_SIZE = 12;
const u32 VERTEX_SIZE = 8;
const u32 TEXCOORD_SIZE = 8;
const u32 NAME_SIZE = 64;
// Stored positions are integers in 1/64 units: a stored 128 becomes 2.0.
const f32 POSITION_SCALE = 1.f / 64.f;
//! Larger shifts would overflow the frame arithmetic; they are used as this one.
const u32 MAX_SHIFT = 30;

//! An absolute position from a base and a signed offset; one before the start lies past any end.
u64 positionOf(u64 base, s32 offset)
{
    // The sum is signed and 64-bit; a negative result maps to the all-ones value, which the
    // surface loop tests for explicitly.
    const s64 at = static_cast<s64>(base) + offset;
    return at < 0 ? ~0ull : static_cast<u64>(at);
}

u32 countOf(s32 value)
{
    // Zero or negative counts in the file read as no records.
    return value > 0 ? static_cast<u32>(value) : 0;
}

core::stringc nameAt(const io::LittleEndianFile& in, u64 offset)
{
    return core::stringc(in.textAt(offset, NAME_SIZE).data());
}

void readFileHeader(const io::LittleEndianFile& in, SMD3Header& h)
{
    // Layout: 4-byte magic, version at 4, 64-byte name at 8, then nine s32 fields from 72 in the
    // order of the array below, ending at 108 = MD3_HEADER_SIZE.
    in.copy(0, h.Magic, 4);
    h.Version = in.s32At(4);
    in.copy(8, h.Name, NAME_SIZE);
    s32* fields[] = {&h.Flags,        &h.FrameCount, &h.TagCount,       &h.SurfaceCount, &h.SkinCount,
                     &h.FramesOffset, &h.TagsOffset, &h.SurfacesOffset, &h.EndOffset};
    for (u32 i = 0; i < 9; ++i)
        *fields[i] = in.s32At(72 + 4 * i);
}

void readSurfaceHeader(const io::LittleEndianFile& in, u64 start, SMD3SurfaceHeader& h)
{
    // Layout relative to start: magic, 64-byte name at 4, ten s32 fields from 68, ending at 108 =
    // SURFACE_HEADER_SIZE; the offsets read here are themselves relative to start.
    in.copy(start, h.Magic, 4);
    in.copy(start + 4, h.Name, NAME_SIZE);
    s32* fields[] = {&h.Flags,           &h.FrameCount,    &h.ShaderCount,     &h.VertexCount,    &h.TriangleCount,
                     &h.TrianglesOffset, &h.ShadersOffset, &h.TexCoordsOffset, &h.VerticesOffset, &h.EndOffset};
    for (u32 i = 0; i < 10; ++i)
        *fields[i] = in.s32At(start + 68 + 4 * i);
}

//! A tag record in the engine's axes; a rotation of zero length becomes the identity.
SMD3TagTransform readTag(const io::LittleEndianFile& in, u64 at)
{
    // Tag layout: 64-byte name, origin at 64, nine axis floats from 76 up to 112 = TAG_SIZE.
    const core::vector3df origin(in.f32At(at + 64), in.f32At(at + 68), in.f32At(at + 72));
    const u64 axes = at + 76;
    // Only the last three of the nine axis floats are used, and Y is always zero.
    core::quaternion rotation(in.f32At(axes + 28), 0.f, -in.f32At(axes + 24), 1.f + in.f32At(axes + 32));
    // For a third axis of (0, 0, -1), X, Z and W are all zero, so the identity is used instead of
    // normalizing a zero quaternion.
    if (rotation.X == 0.f && rotation.Z == 0.f && rotation.W == 0.f)
        rotation = core::quaternion();
    rotation.normalize();
    // File Y and Z swap places here, as in decodePosition.
    return SMD3TagTransform(nameAt(in, at), core::vector3df(origin.X, origin.Z, origin.Y), rotation);
}

core::vector3df decodePosition(const SMD3Vertex& v)
{
    return core::vector3df(v.Position[0], v.Position[2], v.Position[1]);
}

core::vector3df decodeNormal(const SMD3Vertex& v)
{
    const f32 twoPi = 2.f * 3.1415927f;
    // Each byte maps 0..255 onto 0..2π; bytes {0, 0} give the normal (0, 1, 0).
    const f32 alpha = v.Normal[0] * twoPi / 255.f;
    const f32 beta = v.Normal[1] * twoPi / 255.f;
    return core::vector3df(std::cos(beta) * std::sin(alpha), std::cos(alpha), std::sin(alpha) * std::sin(beta));
}
} // namespace

// Both meshes exist from construction on; the destructor drops each once.
CAnimatedMeshMD3::CAnimatedMeshMD3() : sourceMesh(new (MemHint(0)) SMD3Mesh()), poseMesh(new (MemHint(0)) SMesh()) {}

CAnimatedMeshMD3::~CAnimatedMeshMD3()
{
    sourceMesh->drop();
    poseMesh->drop();
}

u32 CAnimatedMeshMD3::getFrameCount() const
{
    // Each stored frame counts as 2^shift frames, the shift capped at MAX_SHIFT: 10 stored frames
    // with shift 3 report 80.
    return frameCount << std::min(interpolationShift, MAX_SHIFT);
}

void CAnimatedMeshMD3::setInterpolationShift(u32 shift, u32 mode)
{
    interpolationShift = shift;
    loopMode = mode;
}

SMD3QuaterionTagList* CAnimatedMeshMD3::getTagList(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop)
{
    if (!sourceMesh)
        return nullptr;
    // The returned list is the member getMesh rewrites, so its values change on the next call with
    // other arguments.
    getMesh(frame, detailLevel, startFrameLoop, endFrameLoop);
    return &poseTags;
}

bool CAnimatedMeshMD3::loadModelFile(u32, io::IReadFile* file)
{
    if (!file)
        return false;
    const c8* fileName = file->getFileName();
    const io::LittleEndianFile in(file);
    SMD3Header& header = sourceMesh->MD3Header;
    readFileHeader(in, header);
    // A wrong magic fails before any count is used.
    if (std::memcmp(header.Magic, "IDP3", 4) != 0)
    {
        os::Printer::log("MD3 Loader: invalid header", ELL_INFORMATION);
        return false;
    }
    sourceMesh->Name = fileName;

    // Counts are capped to the records the file has room for.
    frameCount = countOf(header.FrameCount);
    const u64 tagsAt = positionOf(0, header.TagsOffset);
    // Tags are stored frame by frame, tagCount per frame: with 4 frames, room for 10 tag records
    // and a TagCount of 3, each frame keeps min(3, 10 / 4) = 2.
    tagCount =
        frameCount
            ? static_cast<u32>(std::min<u64>(countOf(header.TagCount), in.recordsAt(tagsAt, TAG_SIZE) / frameCount))
            : 0;
    // With no frames tagCount is 0, so nothing is read here and buildTagArray does nothing.
    for (u64 i = 0; i < static_cast<u64>(tagCount) * frameCount; ++i)
        sourceMesh->TagList.push_back(readTag(in, tagsAt + i * TAG_SIZE));

    // Surfaces may name the same bytes again (overlapping records): what they make is bounded by
    // the file's size, and a surface whose end does not lie past its start is the last one read.
    LoaderOutputBudget budget(in.size(), fileName);
    u64 start = positionOf(0, header.SurfacesOffset);
    const u32 surfaces =
        static_cast<u32>(std::min<u64>(countOf(header.SurfaceCount), in.recordsAt(start, SURFACE_HEADER_SIZE)));
    // Stops once fewer than a full surface header's bytes are available at start.
    for (u32 s = 0; s < surfaces && in.available(start, SURFACE_HEADER_SIZE) == SURFACE_HEADER_SIZE; ++s)
    {
        SMD3MeshBuffer* buffer = new (MemHint(0)) SMD3MeshBuffer();
        SMD3SurfaceHeader& h = buffer->Header;
        readSurfaceHeader(in, start, h);

        // Offsets inside a surface are relative to its start.
        const u64 shadersAt = positionOf(start, h.ShadersOffset);
        const u64 texAt = positionOf(start, h.TexCoordsOffset);
        const u64 verticesAt = positionOf(start, h.VerticesOffset);
        const u64 trianglesAt = positionOf(start, h.TrianglesOffset);
        // Capped by the texture coordinates and, with frames, by the vertex records per frame, so
        // Tex and each frame of Vertices have the same length.
        u64 vertices = std::min<u64>(countOf(h.VertexCount), in.recordsAt(texAt, TEXCOORD_SIZE));
        if (frameCount)
            vertices = std::min<u64>(vertices, in.recordsAt(verticesAt, VERTEX_SIZE) / frameCount);
        const u64 shaders = std::min<u64>(countOf(h.ShaderCount), in.recordsAt(shadersAt, SHADER_SIZE));
        u64 triangles = std::min<u64>(countOf(h.TriangleCount), in.recordsAt(trianglesAt, TRIANGLE_SIZE));
        // Each vertex is kept per frame, as a texture coordinate and in the pose; each index twice.
        vertices = budget.take(vertices, u64(frameCount) + 2);
        triangles = budget.take(triangles, 6);

        for (u64 i = 0; i < shaders; ++i)
            buffer->Shader.push_back(nameAt(in, shadersAt + i * SHADER_SIZE));
        // Tex holds one entry per vertex; Vertices holds frameCount runs of that many entries,
        // frame by frame, which buildVertexArray relies on.
        buffer->Tex.set_used(static_cast<u32>(vertices));
        for (u64 i = 0; i < vertices; ++i)
            buffer->Tex[i] = SMD3TexCoord{in.f32At(texAt + i * 8), in.f32At(texAt + i * 8 + 4)};
        buffer->Vertices.set_used(static_cast<u32>(vertices * frameCount));
        for (u64 i = 0; i < vertices * frameCount; ++i)
        {
            const u64 at = verticesAt + i * VERTEX_SIZE;
            // Three s16 position parts, then two normal bytes.
            buffer->Vertices[i] =
                SMD3Vertex{{in.s16At(at), in.s16At(at + 2), in.s16At(at + 4)}, {in.u8At(at + 6), in.u8At(at + 7)}};
        }
        buffer->Indices.set_used(static_cast<u32>(triangles * 3));
        for (u64 i = 0; i < triangles * 3; ++i)
            buffer->Indices[i] = in.s32At(trianglesAt + i * 4);

        sourceMesh->Buffer.push_back(buffer);
        const u64 next = positionOf(start, h.EndOffset);
        if (next <= start || next == ~0ull)
        {
            // Warn only if more surfaces were expected after this one.
            if (s + 1 < surfaces)
                os::Printer::log("MD3 Loader: a surface ends before it starts; the later ones are not read", fileName,
                                 ELL_WARNING);
            break;
        }
        start = next;
    }

    // Pose buffers are added in surface order, so getMesh can pair buffer i of both meshes.
    for (u32 i = 0; i < sourceMesh->Buffer.size(); ++i)
    {
        IMeshBuffer* pose = createMeshBuffer(sourceMesh->Buffer[i], fileName);
        poseMesh->addMeshBuffer(pose);
        pose->drop();
    }
    // Pose tags start as the first tagCount entries, which are frame 0's; buildTagArray overwrites
    // them in place.
    for (u32 t = 0; t < tagCount; ++t)
        poseTags.push_back(sourceMesh->TagList[t]);
    return true;
}

IMeshBuffer* CAnimatedMeshMD3::createMeshBuffer(const SMD3MeshBuffer* source, const c8* fileName) const
{
    CMeshBuffer<video::S3DVertex>* buffer = new (MemHint(0)) CMeshBuffer<video::S3DVertex>();
    // One white pose vertex per texture coordinate; positions and normals are set by
    // buildVertexArray.
    buffer->Vertices.set_used(source->Tex.size());
    for (u32 i = 0; i < source->Tex.size(); ++i)
    {
        buffer->Vertices[i].Color = video::SColor(0xFFFFFFFF);
        buffer->Vertices[i].TCoords.set(source->Tex[i].U, source->Tex[i].V);
    }
    buffer->Indices.set_used(source->Indices.size());
    for (u32 i = 0; i < source->Indices.size(); ++i)
        buffer->Indices[i] = static_cast<u16>(source->Indices[i]);
    dropTrianglesPastEnd(buffer->Indices, buffer->Vertices.size(), fileName);
    return buffer;
}

IMesh* CAnimatedMeshMD3::getMesh(s32 frame, s32, s32 startFrameLoop, s32 endFrameLoop)
{
    if (!sourceMesh)
        return nullptr;
    // A hit needs the same frame and loop bounds; the detail level is not part of the key.
    if (cached && cacheKey[0] == frame && cacheKey[1] == startFrameLoop && cacheKey[2] == endFrameLoop)
        return poseMesh;
    cached = true;
    cacheKey[0] = frame;
    cacheKey[1] = startFrameLoop;
    cacheKey[2] = endFrameLoop;
    // The key is stored before this test, so a model with no frames keeps the pose from load.
    if (frameCount == 0)
        return poseMesh;

    const u32 shift = std::min(interpolationShift, MAX_SHIFT);
    const s32 last = static_cast<s32>(frameCount) - 1;
    // Loop bounds arrive in shifted units and become stored frames; a negative end means the last
    // frame.
    const s32 start = std::max(0, startFrameLoop >> shift);
    const s32 end = endFrameLoop < 0 ? last : endFrameLoop >> shift;

    const u32 mask = 1u << shift;
    // Worked example: shift 2 gives mask 4; frame 9 moves back by 2 to 7, whose low bits 3 give
    // fraction 0.75 and whose high bits give stored frame 1, so the pose lies 3/4 of the way from
    // frame 1 to frame 2.
    frame = static_cast<s32>(static_cast<u32>(frame) - (mask >> 1));
    const f32 fraction = static_cast<f32>(static_cast<u32>(frame) & (mask - 1)) / static_cast<f32>(mask);
    const s32 stored = frame >> shift;

    // Wide enough for the frame after the last one a caller can name.
    s64 a;
    s64 b;
    // Mode 0 clamps into the loop and holds at its end; other modes wrap: with start 0 and end 3,
    // stored 3 blends from 3 to 0, and stored -1 starts from 3.
    if (loopMode == 0)
    {
        a = core::clamp(stored, start, std::max(start, end));
        b = std::min<s64>(a + 1, end);
    }
    else
    {
        a = stored < start ? end : stored;
        b = a + 1 > end ? start : a + 1;
    }
    // Stored frames outside the file are its nearest frames.
    const u32 frameA = static_cast<u32>(core::clamp<s64>(a, 0, last));
    const u32 frameB = static_cast<u32>(core::clamp<s64>(b, 0, last));

    for (u32 i = 0; i < sourceMesh->Buffer.size(); ++i)
        buildVertexArray(frameA, frameB, fraction, sourceMesh->Buffer[i],
                         static_cast<CMeshBuffer<video::S3DVertex>*>(poseMesh->getMeshBuffer(i)));
    // Each buffer's box was updated in buildVertexArray; the mesh box is recomputed after all of
    // them.
    poseMesh->recalculateBoundingBox();
    buildTagArray(frameA, frameB, fraction);
    return poseMesh;
}

void CAnimatedMeshMD3::buildVertexArray(u32 frameA, u32 frameB, f32 fraction, const SMD3MeshBuffer* source,
                                        CMeshBuffer<video::S3DVertex>* target) const
{
    // count is the vertices per frame, the stride between frames in Vertices.
    const u32 count = source->Tex.size();
    const SMD3Vertex* a = source->Vertices.const_pointer() + frameA * count;
    const SMD3Vertex* b = source->Vertices.const_pointer() + frameB * count;
    video::S3DVertex* out = target->Vertices.pointer();
    for (u32 v = 0; v < count; ++v)
    {
        const core::vector3df pa = decodePosition(a[v]);
        const core::vector3df na = decodeNormal(a[v]);
        // Blended in the file's integer units, then scaled by 1/64.
        out[v].Pos = (pa + (decodePosition(b[v]) - pa) * fraction) * POSITION_SCALE;
        // Normals are blended linearly and not rescaled afterwards.
        out[v].Normal = na + (decodeNormal(b[v]) - na) * fraction;
    }
    target->recalculateBoundingBox();
    target->setDirty(EBT_VERTEX);
}

void CAnimatedMeshMD3::buildTagArray(u32 frameA, u32 frameB, f32 fraction)
{
    const SMD3QuaterionTagList& tags = sourceMesh->TagList;
    for (u32 t = 0; t < tagCount; ++t)
    {
        // Tag t of a frame sits at frame * tagCount + t, the order loadModelFile read them in.
        const SMD3TagTransform& a = tags[frameA * tagCount + t];
        const SMD3TagTransform& b = tags[frameB * tagCount + t];
        // Rotations are slerped and positions blended linearly with the same fraction.
        poseTags[t].Rotation.slerp(a.Rotation, b.Rotation, fraction);
        poseTags[t].Position = a.Position + (b.Position - a.Position) * fraction;
    }
}

} // namespace scene
} // namespace irr
