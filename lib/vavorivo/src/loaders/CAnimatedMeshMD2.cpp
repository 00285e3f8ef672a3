/*
 * Loads an MD2 model into CAnimatedMeshMD2 and plays it back. loadFile checks the header, the
 * texture and triangle tables and every triangle index. It then turns each key frame record into a
 * full array with one vertex per triangle corner, plus a box per frame, and groups consecutive
 * frames whose names agree up to the first digit into named animations. It also fills the one
 * blend buffer with identity indices and texture coordinates. On each getMesh,
 * updateInterpolationBuffer writes positions, normals and a box between two key frames into that
 * buffer, so all users share one pose; frame numbers count four mesh frames per key frame.
 */
#include "loaders/CAnimatedMeshMD2.h"

#include "IReadFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "io/LittleEndianFile.h"
#include "loaders/LoaderOutputBudget.h"
#include "loaders/MD2NormalTable.h"

#include <algorithm>

namespace irr
{
namespace scene
{
namespace
{
//! First key frame, last key frame and key frames per second of each standard animation.
const s32 MD2AnimationTypeList[EMD2AT_COUNT][3] = {
    {0, 39, 9},     {40, 45, 10},  {46, 53, 10},  {54, 57, 7},   {58, 61, 7},   {62, 65, 7},    {66, 71, 7},
    {72, 83, 7},    {84, 94, 7},   {95, 111, 10}, {112, 122, 7}, {123, 134, 6}, {135, 153, 10}, {154, 159, 7},
    {160, 168, 10}, {169, 172, 7}, {173, 177, 5}, {178, 183, 7}, {184, 189, 7}, {190, 197, 7},  {198, 198, 5}};

const u32 MD2_MAGIC = 0x32504449; // "IDP2"
const s32 MD2_VERSION = 8;
const u32 HEADER_SIZE = 68;
//! One frame record is read into a buffer of this size: room for 2048 packed vertices and more.
const u32 FRAME_BUFFER_SIZE = 8320;
// A frame record opens with a scale vector at byte 0, a translation at 12 and a 16-byte name at
// 24; packed vertices of four bytes each follow from here.
const u32 FRAME_HEAD_SIZE = 40;
//! The one blend buffer's 16-bit indices address this many triangle corners at most.
const s32 MAX_TRIANGLES = 65535 / 3;
// Rate given to every animation found by frame name, in key frames per second; getFrameLoop
// multiplies it by four.
const s32 ANIMATION_FPS = 7;

// Holds the header as seventeen s32 fields read at byte i*4; offset accessors return them as u32.
struct Header
{
    explicit Header(const io::LittleEndianFile& in)
    {
        for (u32 i = 0; i < HEADER_SIZE / 4; ++i)
            field[i] = in.s32At(i * 4);
    }
    s32 field[HEADER_SIZE / 4];
    u32 magic() const { return static_cast<u32>(field[0]); }
    s32 version() const { return field[1]; }
    s32 skinWidth() const { return field[2]; }
    s32 skinHeight() const { return field[3]; }
    s32 frameSize() const { return field[4]; }
    s32 vertexCount() const { return field[6]; }
    s32 texCoordCount() const { return field[7]; }
    s32 triangleCount() const { return field[8]; }
    s32 frameCount() const { return field[10]; }
    u32 texCoordOffset() const { return static_cast<u32>(field[12]); }
    u32 triangleOffset() const { return static_cast<u32>(field[13]); }
    u32 frameOffset() const { return static_cast<u32>(field[14]); }
};

//! The animation name of a frame name: its leading characters up to the first NUL or digit.
core::stringc animationName(const c8* frameName)
{
    // Capped at 16 because the name field is 16 bytes and need not end in NUL; "run003" gives
    // "run".
    u32 n = 0;
    while (n < 16 && frameName[n] && (frameName[n] < '0' || frameName[n] > '9'))
        ++n;
    return core::stringc(frameName, n);
}

core::vector3df tableNormal(u8 index)
{
    // An index past the normal table gives a zero normal instead of reading past it.
    if (index >= Q2_VERTEX_NORMAL_COUNT)
        return core::vector3df(0.f, 0.f, 0.f);
    const f32* n = Q2_VERTEX_NORMAL_TABLE[index];
    // Y and Z trade places, as positions do in loadFile.
    return core::vector3df(n[0], n[2], n[1]);
}
} // namespace

CAnimatedMeshMD2::CAnimatedMeshMD2() : blendBuffer(new (MemHint(0)) CMeshBuffer<video::S3DVertex>()) {}

CAnimatedMeshMD2::~CAnimatedMeshMD2()
{
    blendBuffer->drop();
}

IMeshBuffer* CAnimatedMeshMD2::getMeshBuffer(u32) const
{
    return blendBuffer;
}

IMeshBuffer* CAnimatedMeshMD2::getMeshBuffer(const video::SMaterial& material) const
{
    return blendBuffer->getMaterial() == material ? blendBuffer : nullptr;
}

const core::aabbox3df& CAnimatedMeshMD2::getBoundingBox() const
{
    return blendBuffer->getBoundingBox();
}

void CAnimatedMeshMD2::setBoundingBox(const core::aabbox3df& box)
{
    blendBuffer->setBoundingBox(box);
}

void CAnimatedMeshMD2::setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue)
{
    blendBuffer->getMaterial().setFlag(flag, newvalue);
}

IMesh* CAnimatedMeshMD2::getMesh(s32 frame, s32, s32 startFrameLoop, s32 endFrameLoop)
{
    const u32 count = getFrameCount();
    if (count == 0)
        return this;
    // A frame above the count folds back by modulo, and a negative frame, cast to u32, folds too;
    // with two key frames (count 8), frame 11 becomes 3.
    if (static_cast<u32>(frame) > count)
        frame = static_cast<s32>(static_cast<u32>(frame) % count);
    if (startFrameLoop == -1 && endFrameLoop == -1)
    {
        startFrameLoop = 0;
        endFrameLoop = static_cast<s32>(count);
    }
    updateInterpolationBuffer(frame, startFrameLoop, endFrameLoop);
    return this;
}

void CAnimatedMeshMD2::updateInterpolationBuffer(s32 frame, s32 startFrame, s32 endFrame)
{
    // getMesh returns early without key frames, so last is at least 0 here.
    const s32 last = static_cast<s32>(keyFrameCount) - 1;
    s32 first;
    s32 second;
    f32 fraction;
    if (startFrame == endFrame)
    {
        // A one-frame loop holds a single key frame; with both poses equal, the fraction changes
        // nothing.
        first = second = frame >> FRAME_SHIFT;
        fraction = 1.f;
    }
    else
    {
        first = frame >> FRAME_SHIFT;
        // The next key frame, unless it lies past the loop's last one; then it wraps to the loop's
        // first. In the stand loop (mesh frames 0..159), frame 158 gives key frame 39, second 0,
        // fraction 0.5.
        second = static_cast<u32>(first + 1) > static_cast<u32>(endFrame >> FRAME_SHIFT) ? startFrame >> FRAME_SHIFT
                                                                                         : first + 1;
        fraction = static_cast<f32>(frame & ((1 << FRAME_SHIFT) - 1)) * FRAME_STEP;
    }
    // Clamping keeps both indices inside keyFrames for frames or loop bounds outside the file's
    // range.
    first = core::clamp(first, 0, last);
    second = core::clamp(second, 0, last);

    // The key frames never share memory with the buffer.
    const video::S3DVertex* __restrict a = keyFrames[first].data();
    const video::S3DVertex* __restrict b = keyFrames[second].data();
    video::S3DVertex* __restrict target = blendBuffer->Vertices.pointer();
    // After loadFile every key frame and the buffer hold one vertex per corner, so n is the corner
    // count.
    const u32 n = std::min<u32>(static_cast<u32>(keyFrames[first].size()), blendBuffer->Vertices.size());
    for (u32 i = 0; i < n; ++i)
    {
        const core::vector3df pos = a[i].Pos;
        const core::vector3df normal = a[i].Normal;
        target[i].Pos = pos + (b[i].Pos - pos) * fraction;
        target[i].Normal = normal + (b[i].Normal - normal) * fraction;
    }

    const core::aabbox3df& boxA = keyFrameBoxes[first];
    const core::aabbox3df& boxB = keyFrameBoxes[second];
    // The box is blended from the two key frames' own boxes, not recomputed from the blended
    // vertices.
    blendBuffer->BoundingBox.MinEdge = boxB.MinEdge * fraction + boxA.MinEdge * (1.f - fraction);
    blendBuffer->BoundingBox.MaxEdge = boxB.MaxEdge * fraction + boxA.MaxEdge * (1.f - fraction);
    blendBuffer->setDirty(EBT_VERTEX_AND_INDEX);
}

void CAnimatedMeshMD2::getFrameLoop(EMD2_ANIMATION_TYPE type, s32& outBegin, s32& outEnd, s32& outFPS) const
{
    // An unknown type leaves all three outputs untouched.
    if (static_cast<u32>(type) >= EMD2AT_COUNT)
        return;
    const s32* row = MD2AnimationTypeList[type];
    outBegin = row[0] << FRAME_SHIFT;
    // The end takes in every quarter step of the last key frame, and the rate is in mesh frames:
    // row {40, 45, 10} gives 160, 183 and 40.
    outEnd = (row[1] << FRAME_SHIFT) + (1 << FRAME_SHIFT) - 1;
    outFPS = row[2] << FRAME_SHIFT;
}

bool CAnimatedMeshMD2::getFrameLoop(const c8* name, s32& outBegin, s32& outEnd, s32& outFPS) const
{
    if (!name)
        return false;
    // A name appears twice when its frames are not consecutive; the first match wins.
    for (u32 i = 0; i < animations.size(); ++i)
    {
        if (animations[i].name == name)
        {
            outBegin = animations[i].begin << FRAME_SHIFT;
            outEnd = (animations[i].end << FRAME_SHIFT) + (1 << FRAME_SHIFT) - 1;
            outFPS = animations[i].fps << FRAME_SHIFT;
            return true;
        }
    }
    return false;
}

const c8* CAnimatedMeshMD2::getAnimationName(s32 nr) const
{
    // A negative nr becomes a large u32 and yields null.
    return static_cast<u32>(nr) < animations.size() ? animations[nr].name.c_str() : nullptr;
}

bool CAnimatedMeshMD2::loadFile(io::IReadFile* file)
{
    if (!file)
        return false;
    const c8* fileName = file->getFileName();
    const io::LittleEndianFile in(file);
    const Header header(in);
    if (in.size() < HEADER_SIZE || header.magic() != MD2_MAGIC || header.version() != MD2_VERSION)
    {
        os::Printer::log("MD2 Loader: Wrong file header", fileName, ELL_WARNING);
        return false;
    }

    const s32 vertexCount = header.vertexCount();
    const s32 frameSize = header.frameSize();
    // A frame's head plus 4 bytes per vertex must fit FRAME_BUFFER_SIZE, so at most 2070 vertices,
    // and later reads from the frame buffer stay inside it; the u64 keeps 4*vertexCount from
    // overflowing.
    if (header.frameCount() < 0 || vertexCount < 0 || frameSize < 0 ||
        static_cast<u32>(frameSize) > FRAME_BUFFER_SIZE ||
        FRAME_HEAD_SIZE + 4 * static_cast<u64>(vertexCount) > FRAME_BUFFER_SIZE)
    {
        os::Printer::log("MD2 Loader: Frame records do not fit the frame buffer.", fileName, ELL_ERROR);
        return false;
    }
    // Keeps 3 * triangleCount corners, each a 16-bit index into the blend buffer, within 65535.
    if (header.triangleCount() > MAX_TRIANGLES)
    {
        os::Printer::log("MD2 Loader: Too many triangles for 16-bit indices.", fileName, ELL_ERROR);
        return false;
    }
    if (header.texCoordCount() <= 0 || !in.available(header.texCoordOffset(), 4ull * header.texCoordCount()))
    {
        os::Printer::log("MD2 Loader: Error reading TextureCoords.", fileName, ELL_ERROR);
        return false;
    }
    // Each triangle is 12 bytes: three u16 vertex indices, then three u16 texture coordinate
    // indices.
    if (header.triangleCount() <= 0 || !in.available(header.triangleOffset(), 12ull * header.triangleCount()))
    {
        os::Printer::log("MD2 Loader: Error reading triangles.", fileName, ELL_ERROR);
        return false;
    }

    // Every corner must name a packed vertex and a texture coordinate that exist.
    triangleCount = header.triangleCount();
    const u32 corners = 3 * static_cast<u32>(triangleCount);
    for (u32 c = 0; c < corners; ++c)
    {
        // Checking every corner here lets the key frame loop use positions[vi] and the texture
        // table without further checks.
        const u64 at = header.triangleOffset() + 12ull * (c / 3);
        if (in.u16At(at + 2 * (c % 3)) >= vertexCount || in.u16At(at + 6 + 2 * (c % 3)) >= header.texCoordCount())
        {
            os::Printer::log("MD2 Loader: Triangle index past its table.", fileName, ELL_ERROR);
            return false;
        }
    }

    // A frame whose record starts past the end of the file is not there; a short one reads as zeros.
    const u64 step = std::max<u64>(static_cast<u64>(frameSize), FRAME_HEAD_SIZE);
    const u64 framesInFile =
        in.available(header.frameOffset(), ~0ull) ? in.recordsAt(header.frameOffset(), step) + 1 : 0;
    keyFrameCount = static_cast<u32>(std::min<u64>(static_cast<u64>(header.frameCount()), framesInFile));
    // Each key frame makes a vertex per corner: frames over few bytes (records overlapping the
    // triangle table, tiny vertex tables) must not make more than the file can mean.
    LoaderOutputBudget budget(in.size(), fileName);
    keyFrameCount = static_cast<u32>(budget.take(keyFrameCount, corners));
    // Replaces key frames from an earlier load; boxes and animations start over too.
    keyFrames.assign(keyFrameCount, std::vector<video::S3DVertex>());
    keyFrameBoxes.clear();
    animations.clear();

    // Adding 0.5 to a texel index samples the texel's centre: s = 10 on a 256-wide skin gives
    // 10.5/256.
    const f32 du = 1.f / static_cast<f32>(header.skinWidth());
    const f32 dv = 1.f / static_cast<f32>(header.skinHeight());
    std::vector<u8> frame(FRAME_BUFFER_SIZE);
    std::vector<core::vector3df> positions(vertexCount);
    for (u32 i = 0; i < keyFrameCount; ++i)
    {
        // Cleared each time so bytes a short record does not cover read as zero, not as the
        // previous frame.
        std::fill(frame.begin(), frame.end(), 0);
        in.copy(header.frameOffset() + i * static_cast<u64>(frameSize), frame.data(), static_cast<size_t>(frameSize));
        const io::LittleEndianFile record(frame.data(), frame.size());

        const c8* name = reinterpret_cast<const c8*>(frame.data() + 24);
        // A frame with an empty name joins no animation; "run1", "run2", "jump1" give run 0..1 and
        // jump 2..2.
        if (name[0])
        {
            const core::stringc animation = animationName(name);
            if (!animations.empty() && animations.getLast().name == animation)
                ++animations.getLast().end;
            else
                animations.push_back(SMD2Animation{animation, static_cast<s32>(i), static_cast<s32>(i), ANIMATION_FPS});
        }

        const core::vector3df scale(record.f32At(0), record.f32At(4), record.f32At(8));
        const core::vector3df translate(record.f32At(12), record.f32At(16), record.f32At(20));
        for (s32 v = 0; v < vertexCount; ++v)
        {
            const u8* packed = frame.data() + FRAME_HEAD_SIZE + 4 * v;
            positions[v].set(packed[0] * scale.X + translate.X, packed[2] * scale.Z + translate.Z,
                             packed[1] * scale.Y + translate.Y);
        }
        // Starting at the first position keeps the origin out of each key frame box; with no
        // vertices the box is the origin.
        core::aabbox3df box(positions.empty() ? core::vector3df(0.f, 0.f, 0.f) : positions[0]);
        for (const core::vector3df& p : positions)
            box.addInternalPoint(p);
        keyFrameBoxes.push_back(box);

        std::vector<video::S3DVertex>& vertices = keyFrames[i];
        vertices.reserve(corners);
        for (u32 c = 0; c < corners; ++c)
        {
            const u64 at = header.triangleOffset() + 12ull * (c / 3);
            const u16 vi = in.u16At(at + 2 * (c % 3));
            const u16 ti = in.u16At(at + 6 + 2 * (c % 3));
            const u64 tc = header.texCoordOffset() + 4ull * ti;
            // The normal index is the fourth byte of the packed vertex.
            vertices.emplace_back(positions[vi], tableNormal(frame[FRAME_HEAD_SIZE + 4 * vi + 3]),
                                  video::SColor(0xFFFFFFFF),
                                  core::vector2df((in.s16At(tc) + 0.5f) * du, (in.s16At(tc + 2) + 0.5f) * dv));
        }
    }

    // Without key frames the buffer stays empty: indices would name vertices it does not have.
    if (keyFrameCount)
    {
        // Vertex c is corner c, hence identity indices; positions and normals come only from
        // getMesh.
        blendBuffer->Indices.reallocate(corners);
        for (u32 c = 0; c < corners; ++c)
            blendBuffer->Indices.push_back(static_cast<u16>(c));
        blendBuffer->Vertices.set_used(corners);
        for (u32 c = 0; c < corners; ++c)
        {
            // Texture coordinates depend only on the triangles, so every key frame has the same
            // ones.
            blendBuffer->Vertices[c].TCoords = keyFrames[0][c].TCoords;
            blendBuffer->Vertices[c].Color = video::SColor(0xFFFFFFFF);
        }
    }
    calculateBoundingBox();
    return true;
}

void CAnimatedMeshMD2::calculateBoundingBox()
{
    // This box stands until the first getMesh replaces it with blended key frame boxes.
    blendBuffer->BoundingBox.reset(0.f, 0.f, 0.f);
    if (keyFrameCount == 0)
        return;
    for (const video::S3DVertex& v : keyFrames[keyFrameCount > 1 ? 1 : 0])
        blendBuffer->BoundingBox.addInternalPoint(v.Pos);
}

} // namespace scene
} // namespace irr
