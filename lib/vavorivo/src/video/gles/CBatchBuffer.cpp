// The driver's batch: storage, layout, index rewriting and the transforming vertex copy.
#include "video/gles/CBatchBuffer.h"

#include "IMaterialRenderer.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"
#include "video/gles/CCommonGLTexture.h"

#include <cstring>

namespace irr
{
namespace scene
{

using video::S3DVertexComponentArrays;

namespace
{

// The components a batch vertex can hold: the record has two texture-coordinate sets.
const u32 kBatchComponents =
    video::EVA_POSITION | video::EVA_NORMAL | video::EVA_COLOR0 | video::EVA_TEXCOORD0 | video::EVA_TEXCOORD1;

// Indices are 16-bit, so vertex 65,535 is the last one a batch can address.
const u64 kMaxBatchVertices = 65535;

// Unaligned, alias-free element access: sources may use any stride.
template <class T> T load(const u8* p)
{
    // Copying through memcpy reads a value at any byte address without breaking alignment or
    // aliasing rules, so sources may pack components at odd offsets and strides.
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}
template <class T> void store(u8* p, const T& value)
{
    // Writes into the interleaved batch storage the same way, since component offsets inside a
    // vertex need not suit the type's alignment.
    std::memcpy(p, &value, sizeof(T));
}

const u8* sourceElement(const S3DVertexComponentArrays::SComponent& c, u32 vertex)
{
    // The product is taken in std::size_t so that a large vertex number times the stride does not
    // wrap in 32 bits.
    return static_cast<const u8*>(c.Data) + std::size_t(vertex) * c.Stride;
}

core::vector3df loadShort3(const u8* p)
{
    // Three consecutive signed 16-bit values; the caller applies the dequantising scale and offset
    // afterwards.
    return core::vector3df(load<s16>(p), load<s16>(p + 2), load<s16>(p + 4));
}

core::vector3df loadByte3(const u8* p)
{
    // Each byte is read as signed, so 0xFF becomes -1 and a byte normal spans -128 to 127.
    return core::vector3df(static_cast<s8>(p[0]), static_cast<s8>(p[1]), static_cast<s8>(p[2]));
}

// The upper 3x3 part of m times factor, without translation.
core::matrix4 scaledRotation(const core::matrix4& m, f32 factor)
{
    // Only the upper-left 3x3 block and element 15 are set, and normals are passed only through
    // rotateVect.
    core::matrix4 r(core::matrix4::EM4CONST_NOTHING);
    for (u32 row = 0; row < 3; ++row)
        for (u32 col = 0; col < 3; ++col)
            r[row * 4 + col] = m[row * 4 + col] * factor;
    r[15] = 1.f;
    return r;
}

// m applied after dequantising: m x translate(offset) x scale(scale).
core::matrix4 withDequantisation(const core::matrix4& m, const core::vector3df& scale, const core::vector3df& offset)
{
    // Builds a matrix that scales each axis and then adds the offset, so a quantised position p
    // becomes p * scale + offset before world applies.
    core::matrix4 dequantise(core::matrix4::EM4CONST_NOTHING);
    dequantise[0] = scale.X;
    dequantise[5] = scale.Y;
    dequantise[10] = scale.Z;
    dequantise[12] = offset.X;
    dequantise[13] = offset.Y;
    dequantise[14] = offset.Z;
    dequantise[15] = 1.f;
    return m * dequantise;
}

void writePositions(const S3DVertexComponentArrays& arrays, u32 start, u32 count, u8* dst, u32 stride,
                    const core::matrix4& world)
{
    const S3DVertexComponentArrays::SComponent& src = arrays.Position;
    // With float positions and an identity world matrix, the 12 source bytes are already the batch
    // value and are copied unchanged.
    if (src.Data && src.Type == video::EVCT_FLOAT && world.getDefinitelyIdentityMatrix())
    {
        for (u32 k = 0; k < count; ++k, dst += stride)
            std::memcpy(dst, sourceElement(src, start + k), 12);
        return;
    }
    if (src.Data && (src.Type == video::EVCT_FLOAT || src.Type == video::EVCT_SHORT))
    {
        // Example: a short position component of 100 with scale 0.01 and offset 2 becomes 3.0
        // before the world matrix moves it.
        const bool quantised = src.Type == video::EVCT_SHORT;
        const core::matrix4 m =
            quantised ? withDequantisation(world, arrays.PositionScale, arrays.PositionOffset) : world;
        for (u32 k = 0; k < count; ++k, dst += stride)
        {
            const u8* p = sourceElement(src, start + k);
            core::vector3df out;
            m.transformVect(out, quantised ? loadShort3(p) : load<core::vector3df>(p));
            store(dst, out);
        }
        return;
    }
    // No usable positions: every vertex sits at the world origin of the draw.
    const core::vector3df origin = world.getTranslation();
    // Any other source type is treated like a missing array.
    for (u32 k = 0; k < count; ++k, dst += stride)
        store(dst, origin);
}

void writeNormals(const S3DVertexComponentArrays& arrays, u32 start, u32 count, u8* dst, u32 stride,
                  const core::matrix4& world)
{
    const S3DVertexComponentArrays::SComponent& src = arrays.Normal;
    // A missing array and an unsupported type both leave factor at 1, so the fallback below
    // rotates an unscaled (0, 0, 1).
    const bool present = src.Data != nullptr;
    if (present && src.Type == video::EVCT_FLOAT && world.getDefinitelyIdentityMatrix())
    {
        for (u32 k = 0; k < count; ++k, dst += stride)
            std::memcpy(dst, sourceElement(src, start + k), 12);
        return;
    }
    // The factor maps quantised normals onto roughly -1 to 1: a short of 32767 gives 1.0 and a
    // byte of -127 gives -1.0.
    f32 factor = 1.f;
    if (present && src.Type == video::EVCT_SHORT)
        factor = 1.f / 32767.f;
    else if (present && src.Type == video::EVCT_BYTE)
        factor = 1.f / 127.f;
    // The world translation is left out, so normals are only rotated and scaled, never shifted.
    const core::matrix4 r = scaledRotation(world, factor);
    if (present && (src.Type == video::EVCT_FLOAT || src.Type == video::EVCT_SHORT || src.Type == video::EVCT_BYTE))
    {
        for (u32 k = 0; k < count; ++k, dst += stride)
        {
            const u8* p = sourceElement(src, start + k);
            core::vector3df in;
            if (src.Type == video::EVCT_FLOAT)
                in = load<core::vector3df>(p);
            else if (src.Type == video::EVCT_SHORT)
                in = loadShort3(p);
            else
                in = loadByte3(p);
            core::vector3df out;
            r.rotateVect(out, in);
            store(dst, out);
        }
        return;
    }
    // No usable normals: the normal a direct draw uses, (0, 0, 1) in object space.
    core::vector3df up;
    // One rotated vector is computed once and stored into every vertex.
    r.rotateVect(up, core::vector3df(0.f, 0.f, 1.f));
    for (u32 k = 0; k < count; ++k, dst += stride)
        store(dst, up);
}

// A 2D texture-coordinate transform: u' = a[0] u + a[2] v + a[4], v' = a[1] u + a[3] v + a[5].
struct STexTransform
{
    // Six coefficients in the order of the formula above; the first four are the linear part and
    // the last two the translation.
    f32 a[6];

    // The texture matrix t (scale and rotation in elements 0, 1, 4, 5, translation in 8, 9)
    // applied after dequantising with scale s and offset o.
    STexTransform(const core::matrix4& t, const core::vector3df& s, const core::vector3df& o)
        : a{t[0] * s.X,
            t[1] * s.X,
            t[4] * s.Y,
            t[5] * s.Y,
            t[0] * o.X + t[4] * o.Y + t[8],
            t[1] * o.X + t[5] * o.Y + t[9]}
    {
    }

    // Example: t[0] = 2, t[8] = 0.5 and a dequantising scale of 0.001 give a[0] = 0.002 and a[4] =
    // 0.5, so u = 500 maps to 1.5.
    core::vector2df apply(f32 u, f32 v) const
    {
        return core::vector2df(a[0] * u + a[2] * v + a[4], a[1] * u + a[3] * v + a[5]);
    }
};

void writeTexCoords(const S3DVertexComponentArrays::STexCoordComponent& src, u32 start, u32 count, u8* dst, u32 stride,
                    const core::matrix4& textureMatrix)
{
    const bool present = src.Data != nullptr;
    // Float coordinates under an identity texture matrix are copied as their 8 bytes with no
    // arithmetic.
    if (present && src.Type == video::EVCT_FLOAT && textureMatrix.getDefinitelyIdentityMatrix())
    {
        for (u32 k = 0; k < count; ++k, dst += stride)
            std::memcpy(dst, sourceElement(src, start + k), 8);
        return;
    }
    if (present && (src.Type == video::EVCT_FLOAT || src.Type == video::EVCT_SHORT))
    {
        const bool quantised = src.Type == video::EVCT_SHORT;
        // Float coordinates use a unit scale and zero offset, so the same transform code serves
        // both source types.
        const STexTransform t = quantised ? STexTransform(textureMatrix, src.Scale, src.Offset)
                                          : STexTransform(textureMatrix, core::vector3df(1.f), core::vector3df(0.f));
        for (u32 k = 0; k < count; ++k, dst += stride)
        {
            const u8* p = sourceElement(src, start + k);
            const core::vector2df out =
                quantised ? t.apply(load<s16>(p), load<s16>(p + 2)) : t.apply(load<f32>(p), load<f32>(p + 4));
            store(dst, out);
        }
        return;
    }
    // No usable coordinates: (0, 0), as a direct draw uses, through the texture matrix.
    const core::vector2df zero =
        STexTransform(textureMatrix, core::vector3df(1.f), core::vector3df(0.f)).apply(0.f, 0.f);
    // Through the transform, (0, 0) becomes (a[4], a[5]), the texture matrix's translation.
    for (u32 k = 0; k < count; ++k, dst += stride)
        store(dst, zero);
}

// Attaches storage of capacity elements: the given block, or with own set and no block a new one
// (an owned block of that capacity already attached is reused). The old block is freed when it was
// owned and is not kept; keep keeps the used length, at most the new capacity.
template <class T>
void attachStorage(T*& start, T*& end, T*& capacityEnd, bool& owns, T* block, u32 capacity, bool own, bool keep)
{
    // A new block is made only when none is given, ownership is asked for and the capacity is
    // nonzero.
    if (!block && own && capacity != 0)
    {
        // Reusing the same-sized owned block avoids a free and allocation; since block then equals
        // start, the delete below is skipped.
        if (owns && start && static_cast<u32>(capacityEnd - start) == capacity)
            block = start;
        else
            block = new (MemHint(0)) T[capacity];
    }
    // Without a block the batch ends up detached with zero capacity.
    if (!block)
        capacity = 0;

    const u32 used = static_cast<u32>(end - start);
    // Example: 300 elements in use and a new capacity of 200 with keep set leave 200 kept; without
    // keep the new block starts empty.
    const u32 kept = keep ? (used < capacity ? used : capacity) : 0;
    // A lent block is never freed here; the lender keeps it.
    if (owns && start != block)
        delete[] start;

    start = block;
    end = block ? block + kept : nullptr;
    capacityEnd = block ? block + capacity : nullptr;
    // With own set, a given block is later released with delete[], so it must come from new[] of
    // T.
    owns = own && block;
}

void logNoRoom()
{
    // Logged as an error; the caller has already left the batch as it was before the draw.
    os::Printer::log("Batch buffer full: the draw was dropped.", ELL_ERROR);
}

} // namespace

CBatchBuffer::CBatchBuffer(video::IVideoDriver* driver)
    : Driver(driver), ComponentMask(video::EVA_POSITION), OwnsVertexData(false), OwnsIndexData(false),
      m_vertexStart(nullptr), m_vertexEnd(nullptr), m_vertexCapacityEnd(nullptr), m_indexStart(nullptr),
      m_indexEnd(nullptr), m_indexCapacityEnd(nullptr), m_pendingIndices(nullptr), m_stride(12), m_vertexChangedID(0),
      m_vertexMappingHint(EHM_NEVER)
{
    // With no storage every array pointer is null; m_stride is taken from the position-only
    // layout.
    layoutArrays();
}

CBatchBuffer::CBatchBuffer(const CBatchBuffer* other) : CBatchBuffer(other ? other->Driver : nullptr)
{
    if (!other)
        return;
    // The snapshot copies the material and box before its layout is set up, so getComponentMaskFor
    // is not needed for it.
    Material = other->Material;
    BoundingBox = other->BoundingBox;
    // The snapshot keeps the other batch's layout, so the copied bytes mean the same.
    if (other->ComponentMask != ComponentMask)
        commitMaterialChanges(other->ComponentMask);

    // Computed after the layout change, so m_stride here equals the other batch's stride.
    const u32 vertexBytes = other->getVertexCount() * m_stride;
    // An owned block of exactly the used size; zero bytes attach nothing and the copy is skipped.
    setVertexBuffer(nullptr, vertexBytes, true, false);
    if (m_vertexStart)
    {
        std::memcpy(m_vertexStart, other->m_vertexStart, vertexBytes);
        // Setting the end marks the copied bytes as used vertices.
        m_vertexEnd = m_vertexStart + vertexBytes;
    }
    const u32 indexCount = other->getIndexCount();
    // Two bytes per 16-bit index.
    setIndexBuffer(nullptr, indexCount * 2, true, false);
    if (m_indexStart)
    {
        std::memcpy(m_indexStart, other->m_indexStart, indexCount * 2);
        m_indexEnd = m_indexStart + indexCount;
    }
}

CBatchBuffer::~CBatchBuffer()
{
    // Only owned blocks are freed; lent storage outlives the batch unchanged.
    if (OwnsVertexData)
        delete[] m_vertexStart;
    if (OwnsIndexData)
        delete[] m_indexStart;
}

u32 CBatchBuffer::getVertexCount() const
{
    // Integer division: a byte length that is not a multiple of the stride drops the partial
    // vertex.
    return static_cast<u32>(m_vertexEnd - m_vertexStart) / m_stride;
}

void CBatchBuffer::recalculateBoundingBox()
{
    // Without storage the box is left as it was.
    getBoundingBox(0, getVertexCount(), BoundingBox);
}

u8* CBatchBuffer::componentAddress(u32 i, u32 component, u32 offset) const
{
    // Positions are always present; any other component must be in ComponentMask, so a missing
    // normal or coordinate set yields null.
    if (i >= getVertexCount() || !(component & (ComponentMask | video::EVA_POSITION)))
        return nullptr;
    return m_vertexStart + std::size_t(i) * m_stride + offset;
}

const core::vector3df& CBatchBuffer::getPosition(u32 i) const
{
    // The const overload reuses the non-const one; the scratch members are mutable, which keeps
    // this well-defined.
    return const_cast<CBatchBuffer*>(this)->getPosition(i);
}

core::vector3df& CBatchBuffer::getPosition(u32 i)
{
    u8* p = componentAddress(i, video::EVA_POSITION, 0);
    // The returned scratch is shared: a later missing-component call overwrites the same value.
    if (!p)
        return m_scratchVector = core::vector3df();
    return *reinterpret_cast<core::vector3df*>(p);
}

const core::vector3df& CBatchBuffer::getNormal(u32 i) const
{
    return const_cast<CBatchBuffer*>(this)->getNormal(i);
}

core::vector3df& CBatchBuffer::getNormal(u32 i)
{
    // The offset comes from the current layout, so it changes whenever commitMaterialChanges
    // changes the mask.
    const u32 offset = video::detail::getInterleavedLayout(ComponentMask, true).Normal;
    u8* p = componentAddress(i, video::EVA_NORMAL, offset);
    if (!p)
        return m_scratchVector = core::vector3df();
    return *reinterpret_cast<core::vector3df*>(p);
}

const core::vector2df& CBatchBuffer::getTCoords(u32 i, u32 set) const
{
    return const_cast<CBatchBuffer*>(this)->getTCoords(i, set);
}

core::vector2df& CBatchBuffer::getTCoords(u32 i, u32 set)
{
    u8* p = nullptr;
    // A set beyond the supported count gets no address and falls through to the scratch value.
    if (set < video::VERTEX_COMPONENT_TEXCOORD_SETS)
    {
        const u32 offset = video::detail::getInterleavedLayout(ComponentMask, true).TexCoord[set];
        p = componentAddress(i, video::EVA_TEXCOORD0 << set, offset);
    }
    if (!p)
        return m_scratchCoords = core::vector2df();
    return *reinterpret_cast<core::vector2df*>(p);
}

void CBatchBuffer::append(const void* const vertices, u32 vertexCount, const u16* const indices, u32 indexCount)
{
    // A null record appends nothing, indices included.
    if (!vertices)
        return;
    appendTriangles(*static_cast<const S3DVertexComponentArrays*>(vertices), vertexCount, indices, indexCount);
}

void CBatchBuffer::append(const IMeshBuffer* const other)
{
    if (!other)
        return;
    // The batch stores only 16-bit indices, so 32-bit buffers are refused with a warning.
    if (other->getIndexType() != video::EIT_16BIT)
    {
        os::Printer::log("Batch buffer: only mesh buffers with 16-bit indices can be appended.", ELL_WARNING);
        return;
    }
    S3DVertexComponentArrays arrays;
    // assign builds component arrays that describe the other buffer's vertices according to its
    // vertex type.
    arrays.assign(other->getVertices(), other->getVertexType());
    appendTriangles(arrays, other->getVertexCount(), static_cast<const u16*>(other->getIndices()),
                    other->getIndexCount());
}

void CBatchBuffer::appendTriangles(const S3DVertexComponentArrays& arrays, u32 vertexCount, const u16* indices,
                                   u32 indexCount)
{
    // Example: 10 indices give 3 triangles, and the tenth index is ignored; null indices append
    // the vertices alone.
    const u32 triangles = indices ? indexCount / 3 : 0;
    // Room for the whole draw is checked first, so neither half is appended when the other would
    // not fit.
    if (!hasRoom(vertexCount, triangles * 3))
    {
        logNoRoom();
        return;
    }
    // Indices go first with vertexStart 0, so they are rebased onto the vertex count the vertices
    // are about to take.
    append(indices, 0, triangles, EPT_TRIANGLES);
    // hasRoom kept the total within 65,535 vertices, so vertexCount fits the u16 cast.
    append(arrays, 0, static_cast<u16>(vertexCount));
}

void CBatchBuffer::setHardwareMappingHint(E_HARDWARE_MAPPING hint, E_BUFFER_TYPE buffer)
{
    // The index hint is not stored; the index getter always reports EHM_NEVER.
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        m_vertexMappingHint = hint;
}

void CBatchBuffer::setDirty(E_BUFFER_TYPE buffer)
{
    // Only the vertex change counter moves; the index counter stays 0.
    if (buffer == EBT_VERTEX || buffer == EBT_VERTEX_AND_INDEX)
        ++m_vertexChangedID;
}

u32 CBatchBuffer::getComponentMaskFor(const video::SMaterial& material) const
{
    video::IMaterialRenderer* renderer =
        Driver ? Driver->getMaterialRenderer(static_cast<u32>(material.MaterialType)) : nullptr;
    // Without a driver or renderer the mask starts empty and only the lighting and texture rules
    // below add or remove bits.
    u32 mask = renderer ? renderer->getVertexAttributeMask() : 0;
    if (material.Flags & video::EMF_LIGHTING)
    {
        mask |= video::EVA_NORMAL;
        // Lit without colour material, colours are dropped even when the renderer asks for them.
        if (!(material.Flags & video::EMF_COLOR_MATERIAL))
            mask &= ~u32(video::EVA_COLOR0);
    }
    for (u32 set = 0; set < video::VERTEX_COMPONENT_TEXCOORD_SETS; ++set)
        if (!material.getTexture(set))
            mask &= ~(u32(video::EVA_TEXCOORD0) << set);
    // Masks to what a batch vertex can hold, whatever the renderer requested.
    return mask & kBatchComponents;
}

void CBatchBuffer::commitMaterialChanges(u32 mask)
{
    mask &= kBatchComponents;
    // A mask that keeps the same stride keeps the held bytes as they are; only a stride change
    // clears them.
    if (getVertexCount() != 0 && video::detail::getInterleavedLayout(mask, true).Stride != m_stride)
    {
        os::Printer::log("Batch buffer: layout changed while holding vertices; they were dropped.", ELL_WARNING);
        clear();
    }
    ComponentMask = mask;
    // Re-points Arrays and the stride for the new mask over the existing storage.
    layoutArrays();
}

void CBatchBuffer::layoutArrays()
{
    const video::detail::SInterleavedLayout layout = video::detail::getInterleavedLayout(ComponentMask, true);
    m_stride = layout.Stride;

    const auto place = [&](S3DVertexComponentArrays::SComponent& c, s32 type, u32 component, u32 offset)
    {
        c.Type = type;
        c.Stride = m_stride;
        // Components outside the mask, and all components without storage, get null data, which
        // readers take as absent.
        c.Data =
            (m_vertexStart && (component & (ComponentMask | video::EVA_POSITION))) ? m_vertexStart + offset : nullptr;
    };
    // Positions are always placed at offset 0 as floats; colours are unsigned bytes.
    place(Arrays.Position, video::EVCT_FLOAT, video::EVA_POSITION, 0);
    place(Arrays.Normal, video::EVCT_FLOAT, video::EVA_NORMAL, layout.Normal);
    place(Arrays.Color0, video::EVCT_UBYTE, video::EVA_COLOR0, layout.Color0);
    for (u32 set = 0; set < video::VERTEX_COMPONENT_TEXCOORD_SETS; ++set)
        place(Arrays.TexCoord[set], video::EVCT_FLOAT, video::EVA_TEXCOORD0 << set, layout.TexCoord[set]);
}

void CBatchBuffer::setVertexBuffer(void* storage, u32 bytes, bool own, bool keepContents)
{
    // The storage pointer changes, so the component arrays must be laid out again.
    attachStorage(m_vertexStart, m_vertexEnd, m_vertexCapacityEnd, OwnsVertexData, static_cast<u8*>(storage), bytes,
                  own, keepContents);
    layoutArrays();
}

void CBatchBuffer::setIndexBuffer(void* storage, u32 bytes, bool own, bool keepContents)
{
    // An owned block is allocated with an odd byte count rounded up; a lent block is only used
    // up to its last whole index.
    const u32 capacity = storage ? bytes / 2 : (bytes + 1) / 2;
    attachStorage(m_indexStart, m_indexEnd, m_indexCapacityEnd, OwnsIndexData, static_cast<u16*>(storage), capacity,
                  own, keepContents);
    // Pending indices may point into the old storage, so they are forgotten.
    m_pendingIndices = nullptr;
}

bool CBatchBuffer::hasRoom(u32 vertexCount, u32 indexCount) const
{
    // Byte counts are taken in 64 bits, so a large vertex count times the stride cannot wrap.
    const u64 newBytes = u64(vertexCount) * m_stride;
    const u64 usedBytes = getUsedVertexBytes();
    // Example with the 12-byte position stride: 1,200 bytes of storage with 600 used fit 50 more
    // vertices.
    return newBytes <= u64(getVertexBufferSize()) - usedBytes && usedBytes + newBytes <= kMaxBatchVertices * m_stride &&
           indexCount <= static_cast<u32>(m_indexCapacityEnd - m_indexEnd);
}

void CBatchBuffer::clear()
{
    // The storage and its capacity stay attached; only the used lengths go back to zero.
    m_vertexEnd = m_vertexStart;
    m_indexEnd = m_indexStart;
    m_pendingIndices = nullptr;
}

u32 CBatchBuffer::append(const u16* indices, u16 vertexStart, u32 primitiveCount, E_PRIMITIVE_TYPE primitiveType)
{
    const u32 position = getIndexCount();
    // Returns the current position even when nothing is appended, so callers always get a valid
    // index offset.
    if (!indices || primitiveCount == 0)
        return position;

    u64 sourceCount;
    switch (primitiveType)
    {
    case EPT_TRIANGLE_STRIP:
    case EPT_TRIANGLE_FAN:
        // Example: 4 strip triangles read 6 source indices but write 12, as each becomes a
        // separate triangle.
        sourceCount = u64(primitiveCount) + 2;
        break;
    case EPT_TRIANGLES:
        sourceCount = u64(primitiveCount) * 3;
        break;
    default:
        // Points, lines and other types append nothing.
        return position;
    }
    const u64 written = u64(primitiveCount) * 3;
    // Only index room is checked here; the vertices are checked when they are appended.
    if (written > static_cast<u64>(m_indexCapacityEnd - m_indexEnd))
    {
        logNoRoom();
        return position;
    }

    // 16-bit wrapping gives the right result even when vertexStart exceeds the count: with 5
    // vertices held and vertexStart 10, index 12 becomes 7.
    const u16 offset = static_cast<u16>(getVertexCount() - vertexStart);
    overwrite(indices, offset, static_cast<u32>(sourceCount), primitiveType, m_indexEnd);
    // Only the first index append since the last vertex append sets this, so all of them roll back
    // together.
    if (!m_pendingIndices)
        m_pendingIndices = m_indexEnd;
    m_indexEnd += written;
    return position;
}

u16 CBatchBuffer::append(const S3DVertexComponentArrays& arrays, u16 start, u16 end)
{
    const u32 first = getVertexCount();
    const u32 count = end > start ? u32(end - start) : 0;
    // Rolling back the pending indices keeps every index within the held vertices.
    if (!hasRoom(count, 0))
    {
        // The indices appended for these vertices would refer past the batch: take them back.
        if (m_pendingIndices)
            m_indexEnd = m_pendingIndices;
        m_pendingIndices = nullptr;
        logNoRoom();
        return static_cast<u16>(first);
    }
    // The batch's own material is passed, so the driver's current texture and world transforms
    // apply.
    overwrite(arrays, start, end, m_vertexEnd, ComponentMask | video::EVA_POSITION, &Material);
    m_vertexEnd += std::size_t(count) * m_stride;
    // Once vertices land, the indices before them are committed and can no longer be taken back.
    m_pendingIndices = nullptr;
    return static_cast<u16>(first);
}

void CBatchBuffer::overwrite(const u16* indices, u16 offset, u32 count, E_PRIMITIVE_TYPE primitiveType,
                             u16* destination)
{
    switch (primitiveType)
    {
    case EPT_TRIANGLES:
        // List indices are copied one for one, each plus offset with u16 wrap.
        for (u32 i = 0; i < count; ++i)
            destination[i] = static_cast<u16>(indices[i] + offset);
        break;
    case EPT_TRIANGLE_STRIP:
        // Each step reads a window of three source indices and writes three, giving count - 2
        // triangles.
        for (u32 k = 0; k + 2 < count; ++k, destination += 3)
        {
            // Every other triangle of a strip is turned, so swapping its first two corners keeps
            // the winding.
            const bool odd = (k & 1) != 0;
            // Example: strip a, b, c, d gives (a, b, c) then (c, b, d).
            destination[0] = static_cast<u16>(indices[odd ? k + 1 : k] + offset);
            destination[1] = static_cast<u16>(indices[odd ? k : k + 1] + offset);
            destination[2] = static_cast<u16>(indices[k + 2] + offset);
        }
        break;
    case EPT_TRIANGLE_FAN:
        for (u32 k = 0; k + 2 < count; ++k, destination += 3)
        {
            // Every fan triangle shares the first source index: a, b, c, d gives (a, b, c) and (a,
            // c, d).
            destination[0] = static_cast<u16>(indices[0] + offset);
            destination[1] = static_cast<u16>(indices[k + 1] + offset);
            destination[2] = static_cast<u16>(indices[k + 2] + offset);
        }
        break;
    default:
        break;
    }
}

core::matrix4 CBatchBuffer::getTextureMatrix(u32 set, const video::SMaterial* material) const
{
    // Without a material the coordinates pass through unchanged.
    if (!material)
        return core::IdentityMatrix;
    const core::matrix4& own =
        material != &Material ? material->getTextureMatrix(set)
        : Driver ? Driver->getTransform(static_cast<video::E_TRANSFORMATION_STATE>(video::ETS_TEXTURE_0 + set))
                 : core::IdentityMatrix;
    // Batched coordinates reach GL already transformed, under an identity texture matrix.
    const video::ITexture* texture = material->getTexture(set);
    // Render-target textures are combined with the flip matrix so batched coordinates match a
    // direct draw.
    if (texture && texture->isRenderTarget())
        return video::getRenderTargetFlipMatrix() * own;
    return own;
}

void CBatchBuffer::overwrite(const S3DVertexComponentArrays& arrays, u16 start, u16 end, u8* destination, u32 mask,
                             const video::SMaterial* material)
{
    // A null destination or empty range writes nothing.
    if (!destination || end <= start)
        return;
    const u32 count = end - start;
    // Components the layout does not hold are skipped even when mask asks for them.
    const u32 components = mask & (ComponentMask | video::EVA_POSITION);
    // Offsets come from the batch's own layout, so destination must be laid out as the batch is.
    const video::detail::SInterleavedLayout layout = video::detail::getInterleavedLayout(ComponentMask, true);
    // The driver's current world matrix is read now, so it must be set before each draw is
    // appended.
    const core::matrix4& world = Driver ? Driver->getTransform(video::ETS_WORLD) : core::IdentityMatrix;

    if (components & video::EVA_POSITION)
        writePositions(arrays, start, count, destination, m_stride, world);
    if (components & video::EVA_NORMAL)
        writeNormals(arrays, start, count, destination + layout.Normal, m_stride, world);

    if (components & video::EVA_COLOR0)
    {
        const video::SMaterial& m = material ? *material : Material;
        const S3DVertexComponentArrays::SComponent& src = arrays.Color0;
        // Only 4-byte unsigned or signed byte colours are copied; any other type takes the diffuse
        // branch.
        const bool hasColors = src.Data && (src.Type == video::EVCT_UBYTE || src.Type == video::EVCT_BYTE);
        u8* dst = destination + layout.Color0;
        if (hasColors && (!(m.Flags & video::EMF_LIGHTING) || m.getColorMaterialRequest()))
        {
            // Copied raw, four bytes per vertex, without conversion.
            for (u32 k = 0; k < count; ++k, dst += m_stride)
                std::memcpy(dst, sourceElement(src, start + k), 4);
        }
        else
        {
            // Lit without colour material: the vertices carry the diffuse colour, and the batch's
            // own material takes its ambient and diffuse from them from now on.
            if (&m == &Material && !Material.getColorMaterialRequest())
                Material.setFlag(video::EMF_COLOR_MATERIAL, true);
            // The same diffuse colour is written into every vertex of the draw.
            for (u32 k = 0; k < count; ++k, dst += m_stride)
                store(dst, m.DiffuseColor);
        }
    }

    for (u32 set = 0; set < video::VERTEX_COMPONENT_TEXCOORD_SETS; ++set)
        if (components & (video::EVA_TEXCOORD0 << set))
            writeTexCoords(arrays.TexCoord[set], start, count, destination + layout.TexCoord[set], m_stride,
                           getTextureMatrix(set, material));
}

void CBatchBuffer::getBoundingBox(u32 start, u32 end, core::aabbox3df& box) const
{
    // Without storage the box is left untouched.
    if (!m_vertexStart)
        return;
    const u32 count = getVertexCount();
    // Example: a range of 5 to 100 over 20 vertices is clamped to 5 to 19.
    if (end > count)
        end = count;
    if (start >= end)
    {
        box.reset(0.f, 0.f, 0.f);
        return;
    }
    // The first position seeds the box, so an unrelated earlier box does not widen it.
    box.reset(load<core::vector3df>(m_vertexStart + std::size_t(start) * m_stride));
    for (u32 i = start + 1; i < end; ++i)
        box.addInternalPoint(load<core::vector3df>(m_vertexStart + std::size_t(i) * m_stride));
}

} // namespace scene
} // namespace irr
