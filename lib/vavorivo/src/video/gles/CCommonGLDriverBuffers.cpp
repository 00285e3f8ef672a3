// The common GL driver's vertex storage: GL buffer objects for mesh buffers that ask for them,
// process buffers (scratch and persistent storage for vertices the caller transforms itself), and
// compile mode, in which batched draws are handed to a compile target instead of being drawn.
#include "video/gles/CCommonGLDriver.h"

#include "IMeshBuffer.h"
#include "MemHint.h"
#include "OsServices.h"
#include "ProcessBuffer.h"
#include "video/gles/CBatchBuffer.h"
#include "video/gles/CCompileData.h"
#include "video/gles/GLHeaders.h"

#include <cstdint>

namespace irr
{
namespace video
{

namespace
{

//! Buffer-object usage by hardware-mapping hint; 0 (never) and 3 (stream) have none GL accepts.
const GLenum HardwareMappingUsage[4] = {0, GL_STATIC_DRAW, GL_DYNAMIC_DRAW, 0};

// Hints outside 0 to 3 also give 0, the same as never and stream.
GLenum usageOf(scene::E_HARDWARE_MAPPING hint)
{
    return hint >= 0 && hint < 4 ? HardwareMappingUsage[hint] : 0;
}

// Every index type other than EIT_32BIT counts as 16-bit, so two bytes per index.
u32 indexSize(E_INDEX_TYPE type)
{
    return type == EIT_32BIT ? 4 : 2;
}

//! Bytes of one element of count values of a component type.
u32 elementBytes(s32 type, u32 count)
{
    // One byte per value for the byte types and two for the short types. Every other code, floats
    // included, counts four: three floats make 12 bytes and three shorts make 6.
    switch (type)
    {
    case EVCT_BYTE:
    case EVCT_UBYTE:
        return count;
    case EVCT_SHORT:
    case EVCT_USHORT:
        return 2 * count;
    default:
        return 4 * count;
    }
}

//! Whether a component lies within the records that start at base: an element of it fits in
//! every record. An absent component fits.
bool liesInRecord(const S3DVertexComponentArrays::SComponent& c, u32 values, const void* base, u32 stride)
{
    if (!c.Data)
        return true;
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(base);
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(c.Data);
    // The test at >= from keeps at - from from wrapping below zero, and the strides must match as
    // well as the offset. Example with stride 32: a normal of three floats at base + 12 ends at 24
    // <= 32 and fits, while at base + 24 it would end at 36 and does not.
    return at >= from && c.Stride == stride && at - from + elementBytes(c.Type, values) <= stride;
}

//! The address vertex 0's record has when vertex `start` is at storage.
u8* recordBase(void* storage, u32 start, u32 stride)
{
    // Indexing the result by absolute vertex number lands on storage at vertex start. Example with
    // start 10 and stride 16: the base is storage - 160, so vertex 10 is at base + 160, which is
    // storage.
    return reinterpret_cast<u8*>(reinterpret_cast<std::uintptr_t>(storage) - std::uintptr_t(start) * stride);
}

//! Frees a binding's persistent storage and forgets it.
void freePersistentStorage(CCommonGLDriver::SBinding& binding)
{
    // delete[] of a null pointer does nothing, so freeing twice is harmless. DataBase is cleared
    // too because it was derived from Storage.
    delete[] binding.Storage;
    binding.Storage = nullptr;
    binding.DataBase = nullptr;
}

//! Largest process-buffer block handed out.
const u64 MaxProcessBufferBytes = 0x7FFFFFFF;

} // namespace

// Bindings.

CCommonGLDriver::SBinding::~SBinding()
{
    // The storage is the general heap's: it goes without the driver, which may be gone already.
    freePersistentStorage(*this);
}

IDriverBinding* CCommonGLDriver::createBinding()
{
    // The SBinding is tied to this driver; the process-buffer and compile code recognise it with a
    // dynamic_cast.
    return new (MemHint(0)) SBinding(this);
}

// Mesh buffers and hardware buffers.

void CCommonGLDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return;
    // In compile mode buffer objects are passed over, so the draw goes through the batch and can
    // be recorded.
    if (!isCompiling())
        if (SHWBufferLink* link = getBufferLink(mb))
        {
            drawHardwareBuffer(link);
            return;
        }
    // Cleared here so that only a draw recorded by this very call is reported to the compile
    // target.
    LastDrawRecorded = false;
    drawVertexPrimitiveList(mb->getVertices(), mb->getIndices(), mb->getVertexIndexStart(), mb->getVertexIndexEnd(),
                            mb->getIndexCount() / 3, mb->getVertexType(), mb->getPrimitiveType(), mb->getIndexType(),
                            &mb->DriverBinding);
    // CompileBatchId -1 means no batch was started, so there is no draw handle to report.
    if (isCompiling() && LastDrawRecorded && CompileBatchId != -1)
        CompileData->getCompileTarget()->meshBufferDrawn(CompileBatchId, LastDrawHandle, mb);
}

CNullDriver::SHWBufferLink* CCommonGLDriver::createHardwareBuffer(const scene::IMeshBuffer* mb)
{
    // A link is made only when the vertices or the indices want a mapping.
    if (!mb || (mb->getHardwareMappingHint_Vertex() == scene::EHM_NEVER &&
                mb->getHardwareMappingHint_Index() == scene::EHM_NEVER))
        return nullptr;
    if (auto* node = m_hwBufferMap.find(mb))
    {
        // A second link would be held by nobody: the registered one is brought up to date instead.
        SHWBufferLink* existing = node->getValue();
        return updateHardwareBuffer(existing) ? existing : nullptr;
    }
    // The link is registered before the first upload, so a failed upload goes through
    // deleteHardwareBuffer like any registered link.
    SHWBufferLink_opengl* link = new (MemHint(0)) SHWBufferLink_opengl(mb);
    m_hwBufferMap.insert(mb, link);
    if (!updateHardwareBuffer(link))
    {
        deleteHardwareBuffer(link);
        return nullptr;
    }
    return link;
}

bool CCommonGLDriver::updateHardwareBuffer(SHWBufferLink* base)
{
    if (!base)
        return false;
    SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(base);
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    // Uploads when the mesh buffer's change ID moved or when no buffer object exists yet. The
    // second case retries a link whose buffer was never created.
    if (link->Mapped_Vertex != scene::EHM_NEVER &&
        (mb->getChangedID_Vertex() != link->ChangedID_Vertex || !link->VertexBufferName))
    {
        // The ID is taken before the upload, so a failed re-upload into an existing buffer is not
        // retried until the ID changes again.
        link->ChangedID_Vertex = mb->getChangedID_Vertex();
        if (!updateVertexHardwareBuffer(link))
            return false;
    }
    // With unmapped indices, the vertex result alone decides.
    if (link->Mapped_Index == scene::EHM_NEVER)
        return true;
    if (mb->getChangedID_Index() == link->ChangedID_Index && link->IndexBufferName)
        return true;
    link->ChangedID_Index = mb->getChangedID_Index();
    return updateIndexHardwareBuffer(link);
}

namespace
{

//! Uploads bytes to a buffer object of the target, creating it when name is 0. The buffer is
//! rebound through the cache and unbound afterwards; size records the bytes given to
//! glBufferData. False when GL gives no name or reports an error.
bool uploadBuffer(GLenum target, u32& boundCache, u32& name, u32& size, const void* data, u32 bytes, GLenum usage)
{
    const bool created = name == 0;
    if (created)
    {
        glGenBuffers(1, &name);
        if (!name)
            return false;
    }
    if (boundCache != name)
    {
        glBindBuffer(target, name);
        boundCache = name;
    }
    // Drains errors left by earlier calls, so that the check after the upload sees only its own.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    bool ok;
    // Memory is allocated again only on the first upload or on growth; otherwise it is updated in
    // place and the larger size is kept. Example: with size 4096, a 2048-byte upload uses
    // glBufferSubData and size stays 4096; an 8192-byte upload reallocates and sets size to 8192.
    if (created || bytes > size)
    {
        glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
        ok = glGetError() == GL_NO_ERROR;
        if (ok)
            size = bytes;
    }
    else
    {
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        ok = glGetError() == GL_NO_ERROR;
    }
    // Unbinding afterwards keeps later client-memory draws from having their pointers read as
    // offsets into this buffer.
    glBindBuffer(target, 0);
    boundCache = 0;
    return ok;
}

} // namespace

bool CCommonGLDriver::updateVertexHardwareBuffer(SHWBufferLink_opengl* link)
{
    if (!link)
        return false;
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    S3DVertexComponentArrays arrays;
    arrays.assign(mb->getVertices(), mb->getVertexType());
    const void* data = arrays.Position.Data;
    const u32 stride = arrays.Position.Stride;
    // The product is taken in 64 bits so that a large count times stride cannot wrap before the
    // limit test.
    const u64 bytes = u64(mb->getVertexCount()) * stride;
    if (!data || bytes == 0 || bytes > MaxProcessBufferBytes)
        return false;
    // The upload is the run of records from the positions on; components that lie elsewhere
    // would be read past it.
    const bool interleaved =
        liesInRecord(arrays.Position, 3, data, stride) && liesInRecord(arrays.Normal, 3, data, stride) &&
        liesInRecord(arrays.Color0, 4, data, stride) && liesInRecord(arrays.TexCoord[0], 2, data, stride) &&
        liesInRecord(arrays.TexCoord[1], 2, data, stride);
    if (!interleaved)
    {
        os::Printer::log("Vertices not interleaved: mesh buffer drawn without a vertex buffer object.", ELL_WARNING);
        return false;
    }
    return uploadBuffer(GL_ARRAY_BUFFER, BoundArrayBuffer, link->VertexBufferName, link->VertexBufferSize, data,
                        static_cast<u32>(bytes), usageOf(link->Mapped_Vertex));
}

bool CCommonGLDriver::updateIndexHardwareBuffer(SHWBufferLink_opengl* link)
{
    if (!link)
        return false;
    const scene::IMeshBuffer* mb = link->MeshBuffer;
    const void* data = mb->getIndices();
    // Example: 3000 16-bit indices give 6000 bytes; as 32-bit they give 12000.
    const u64 bytes = u64(mb->getIndexCount()) * indexSize(mb->getIndexType());
    if (!data || bytes == 0 || bytes > MaxProcessBufferBytes)
        return false;
    return uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, BoundElementBuffer, link->IndexBufferName, link->IndexBufferSize, data,
                        static_cast<u32>(bytes), usageOf(link->Mapped_Index));
}

void CCommonGLDriver::drawHardwareBuffer(SHWBufferLink* base)
{
    if (!base)
        return;
    SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(base);
    // The update's result is not checked: the draw uses whichever buffer names exist, or else
    // client memory.
    updateHardwareBuffer(link);
    link->LastUsed = 0;

    const scene::IMeshBuffer* mb = link->MeshBuffer;
    const void* indices = mb->getIndices();
    bool fromHardwareBuffer = false;
    // Vertices come from a buffer object only when they are mapped and the buffer was created.
    if (link->Mapped_Vertex != scene::EHM_NEVER && link->VertexBufferName)
    {
        if (BoundArrayBuffer != link->VertexBufferName)
        {
            glBindBuffer(GL_ARRAY_BUFFER, link->VertexBufferName);
            BoundArrayBuffer = link->VertexBufferName;
        }
        fromHardwareBuffer = true;
    }
    // Indices come from their buffer object only in a buffer-object draw: a client-memory draw
    // would read its index pointer as an offset into the bound buffer.
    if (fromHardwareBuffer && link->Mapped_Index != scene::EHM_NEVER && link->IndexBufferName)
    {
        if (BoundElementBuffer != link->IndexBufferName)
        {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, link->IndexBufferName);
            BoundElementBuffer = link->IndexBufferName;
        }
        // A null index pointer makes the index offset 0 into the bound element buffer.
        indices = nullptr;
    }

    // The range runs from vertex 0 over the whole buffer, and the bool overload draws directly,
    // bypassing the batch.
    drawVertexPrimitiveList(mb->getVertices(), indices, 0, mb->getVertexCount(), mb->getIndexCount() / 3,
                            mb->getVertexType(), mb->getPrimitiveType(), mb->getIndexType(), fromHardwareBuffer);

    // Both bindings go back to 0 so that the cache and GL agree before the next client-memory
    // draw.
    if (BoundArrayBuffer)
    {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        BoundArrayBuffer = 0;
    }
    if (BoundElementBuffer)
    {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        BoundElementBuffer = 0;
    }
}

void CCommonGLDriver::deleteHardwareBuffer(SHWBufferLink* base)
{
    if (!base)
        return;
    SHWBufferLink_opengl* link = static_cast<SHWBufferLink_opengl*>(base);
    if (link->VertexBufferName)
    {
        // GL unbinds a deleted buffer: the cache follows.
        if (BoundArrayBuffer == link->VertexBufferName)
            BoundArrayBuffer = 0;
        glDeleteBuffers(1, &link->VertexBufferName);
    }
    if (link->IndexBufferName)
    {
        if (BoundElementBuffer == link->IndexBufferName)
            BoundElementBuffer = 0;
        glDeleteBuffers(1, &link->IndexBufferName);
    }
    CNullDriver::deleteHardwareBuffer(link);
}

// Process buffers.

u32 CCommonGLDriver::getProcessBuffer(u32 vertexStart, u32 vertexEnd, u32 componentFlags, E_PROCESS_BUFFER_TYPE type,
                                      S3DVertexComponentArrays& arrays, IDriverBinding** binding, bool allowCreate)
{
    // Example: start 5 and end 5, or no component flags, give count 0.
    const bool empty = vertexEnd <= vertexStart || componentFlags == 0;
    const u32 count = empty ? 0 : vertexEnd - vertexStart;
    // A binding of another driver is none of this driver's business.
    SBinding* own = binding && *binding ? dynamic_cast<SBinding*>(*binding) : nullptr;

    if (type == EPBT_TEMPORARY)
    {
        // A binding that holds a compiled draw or persistent storage tells the caller to use those
        // instead of scratch storage.
        if (own && (own->CompileTarget || own->Storage))
            return EPBR_HELD;
        if (empty)
            return EPBR_NOTHING;
        S3DVertexComponentArrays layout = arrays;
        // getStrides fills the layout's per-component offsets and returns the record stride.
        const u32 stride = detail::getStrides(componentFlags, layout);
        const u64 bytes = u64(count) * stride;
        void* storage = bytes <= MaxProcessBufferBytes ? allocProcessBuffer(static_cast<s32>(bytes)) : nullptr;
        if (!storage)
        {
            os::Printer::log("getProcessBuffer: no storage for the vertices.", ELL_ERROR);
            return EPBR_FAILED;
        }
        arrays = layout;
        // The pointers are shifted back by vertexStart records so that the caller indexes with
        // absolute vertex numbers.
        detail::assignPointers(recordBase(storage, vertexStart, stride), stride, componentFlags, arrays);
        return EPBR_STORAGE;
    }

    if (type != EPBT_PERSISTENT || !binding || (*binding && !own))
    {
        // Nothing was made: the arrays must not be written through.
        os::Printer::log("getProcessBuffer: unknown storage kind or unusable binding slot.", ELL_ERROR);
        return EPBR_FAILED;
    }
    // The new binding goes into the caller's slot, so the next persistent request finds it.
    if (!own)
        *binding = own = new (MemHint(0)) SBinding(this);

    // A binding recorded in compile mode gets pointers into the compiled batch's vertices; any
    // persistent storage it had is dropped.
    if (own->CompileTarget)
    {
        freePersistentStorage(*own);
        const scene::IMeshBuffer* batch = own->CompileTarget->getBatch(own->BatchId);
        if (!batch || batch->getVertexType() != EVT_COMPONENT_ARRAYS)
        {
            os::Printer::log("getProcessBuffer: the compile target has no batch for the draw.", ELL_ERROR);
            return EPBR_FAILED;
        }
        const S3DVertexComponentArrays& source = *static_cast<const S3DVertexComponentArrays*>(batch->getVertices());
        u16 first = 0;
        u16 second = 0;
        own->CompileTarget->getDrawRange(own->BatchId, own->DrawHandle, first, second);
        // Moves the pointers so that the caller's vertexStart reads batch vertex first. The
        // position stride is used for every component. Example: stride 24, first 100, vertexStart
        // 10 give a shift of 24 × 90 = 2160 bytes.
        const std::intptr_t shift =
            std::intptr_t(source.Position.Stride) * (std::intptr_t(first) - std::intptr_t(vertexStart));
        const auto point =
            [shift](S3DVertexComponentArrays::SComponent& to, const S3DVertexComponentArrays::SComponent& from)
        {
            to.Type = from.Type;
            to.Stride = from.Stride;
            to.Data = from.Data ? reinterpret_cast<void*>(reinterpret_cast<std::intptr_t>(from.Data) + shift) : nullptr;
        };
        if (componentFlags & EVA_POSITION)
            point(arrays.Position, source.Position);
        if (componentFlags & EVA_NORMAL)
            point(arrays.Normal, source.Normal);
        if (componentFlags & EVA_COLOR0)
            point(arrays.Color0, source.Color0);
        for (u32 set = 0; set < VERTEX_COMPONENT_TEXCOORD_SETS; ++set)
            if (componentFlags & (u32(EVA_TEXCOORD0) << set))
                point(arrays.TexCoord[set], source.TexCoord[set]);
        return EPBR_COMPILED;
    }

    // Storage already held for the same range and components is handed out again, without being
    // reallocated.
    if (own->holdsStorageFor(vertexStart, vertexEnd, componentFlags))
    {
        own->Stride = detail::getStrides(componentFlags, arrays);
        detail::assignPointers(own->DataBase, own->Stride, componentFlags, arrays);
        return EPBR_STORAGE;
    }
    // Without permission to create, the caller learns whether other storage exists
    // (EPBR_OTHER_STORAGE) or nothing is held (EPBR_HELD).
    if (!allowCreate)
        return own->Storage ? EPBR_OTHER_STORAGE : EPBR_HELD;

    freePersistentStorage(*own);
    // The range and flags are recorded even for an empty request, so a later identical request can
    // be matched.
    own->Start = vertexStart;
    own->End = vertexEnd;
    own->Flags = componentFlags;
    own->Stride = 0;
    if (empty)
        return EPBR_NOTHING;
    S3DVertexComponentArrays layout = arrays;
    const u32 stride = detail::getStrides(componentFlags, layout);
    const u64 bytes = u64(count) * stride;
    own->Storage = bytes <= MaxProcessBufferBytes ? new (MemHint(0)) u8[bytes] : nullptr;
    if (!own->Storage)
    {
        os::Printer::log("getProcessBuffer: no storage for the vertices.", ELL_ERROR);
        return EPBR_FAILED;
    }
    own->Stride = stride;
    // Same shift as recordBase: vertex vertexStart lands on the first byte of Storage.
    own->DataBase = recordBase(own->Storage, vertexStart, stride);
    arrays = layout;
    detail::assignPointers(own->DataBase, stride, componentFlags, arrays);
    return EPBR_STORAGE;
}

void CCommonGLDriver::releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, void* data, u32 vertexStart, u32 stride)
{
    if (!data)
        return;
    if (type == EPBT_TEMPORARY)
        irr::releaseProcessBuffer(
            reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(data) + std::uintptr_t(vertexStart) * stride));
    else if (type == EPBT_PERSISTENT)
        freePersistentStorage(*static_cast<SBinding*>(data));
}

// Compile mode.

void CCommonGLDriver::beginCompile(ICompileData* data)
{
    const CCompileData* compileData = dynamic_cast<const CCompileData*>(data);
    if (!compileData || !compileData->getCompileTarget())
    {
        os::Printer::log("beginCompile: the compile data names no compile target; not compiling.", ELL_ERROR);
        return;
    }
    if (isCompiling())
    {
        // What the first beginCompile saved would be lost.
        os::Printer::log("beginCompile: already compiling.", ELL_ERROR);
        return;
    }
    // Pending draws are drawn before the batch storage is swapped.
    flush();
    SavedCompileBatching = getOption(EDO_BATCHING);
    CNullDriver::setOption(EDO_BATCHING, true);
    CompileData = compileData;
    CompileBatchId = -1;
    LastDrawRecorded = false;

    // The current batch sizes are saved so that endCompile can attach storage of the same sizes
    // again.
    releaseDynamicBatch(&SavedBatchVertexBytes, &SavedBatchIndexBytes);
    SavedMaxBatchVertices = MaxBatchVertices;
    // Example: a 120000-byte vertex buffer under the cap gives a limit of 10000 vertices.
    MaxBatchVertices = core::min_(compileData->getVertexBufferSize(), MAX_BATCH_VERTEX_BYTES) / 12;
    attachBatchStorage(compileData->getVertexBufferSize(), compileData->getIndexBufferSize());
}

void CCommonGLDriver::endCompile()
{
    if (!isCompiling())
        return;
    // The last batch is handed over while CompileData is still set, since flushCompiled needs it.
    flushCompiled();
    CompileData = nullptr;
    CompileBatchId = -1;
    LastDrawRecorded = false;

    releaseDynamicBatch(nullptr, nullptr);
    MaxBatchVertices = SavedMaxBatchVertices;
    attachBatchStorage(SavedBatchVertexBytes, SavedBatchIndexBytes);
    setOption(EDO_BATCHING, SavedCompileBatching);
}

void CCommonGLDriver::attachBatchStorage(u32 vertexBytes, u32 indexBytes)
{
    vertexBytes = core::min_(vertexBytes, MAX_BATCH_VERTEX_BYTES);
    // Zero vertex bytes, or a failed allocation, attach no vertex storage.
    if (vertexBytes)
        if (void* storage = allocProcessBuffer(static_cast<s32>(vertexBytes)))
            BatchBuffer->setVertexBuffer(storage, vertexBytes, false, false);
    if (indexBytes && indexBytes <= MaxProcessBufferBytes)
        if (void* storage = allocProcessBuffer(static_cast<s32>(indexBytes)))
            BatchBuffer->setIndexBuffer(storage, indexBytes, false, false);
    updateBatchVertexLimit();
}

void CCommonGLDriver::recordCompiledDraw(u32 firstBatchVertex, u32 vertexCount, u32 firstIndex, u32 primitiveCount,
                                         IDriverBinding** binding)
{
    if (!isCompiling())
        return;
    ICompileTarget* target = CompileData->getCompileTarget();
    // A batch is opened on the first recorded draw and shared by every draw until the next
    // hand-over.
    if (CompileBatchId == -1)
        CompileBatchId = target->newBatch();
    // The index range is three per triangle: first index 20 with 4 triangles records 20 to 32.
    LastDrawHandle = target->addDraw(CompileBatchId, firstBatchVertex, firstBatchVertex + vertexCount, firstIndex,
                                     firstIndex + 3 * primitiveCount);
    LastDrawRecorded = true;
    if (!binding)
        return;
    if (!*binding)
        *binding = new (MemHint(0)) SBinding(this);
    // A binding that is not an SBinding is left as it was.
    if (SBinding* own = dynamic_cast<SBinding*>(*binding))
    {
        own->CompileTarget = target;
        own->BatchId = CompileBatchId;
        own->DrawHandle = LastDrawHandle;
    }
}

void CCommonGLDriver::flushCompiled()
{
    if (!isCompiling() || !BatchBuffer || BatchBuffer->getIndexCount() == 0)
        return;
    ICompileTarget* target = CompileData->getCompileTarget();
    // The target may decline the batch, in which case its contents are dropped by the clear below.
    if (CompileBatchId != -1 && target->wantsBatch(CompileBatchId))
    {
        scene::CBatchBuffer* copy = new (MemHint(0)) scene::CBatchBuffer(BatchBuffer);
        target->takeBatch(CompileBatchId, copy);
        // The target takes its own reference, so ours is dropped. Resetting the ID makes the next
        // draw open a new batch.
        copy->drop();
        CompileBatchId = -1;
    }
    BatchBuffer->clear();
}

} // namespace video
} // namespace irr
