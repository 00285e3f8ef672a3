// The common GL driver's drawing: the batching decision, the flush of the batch, the direct draw
// with its vertex arrays and primitive mapping, software sphere-map coordinates and the 3D line.
#include "video/gles/CCommonGLDriver.h"

#include "OsServices.h"
#include "ProcessBuffer.h"
#include "video/gles/CBatchBuffer.h"
#include "video/gles/GLHeaders.h"

#include <cstdint>
#include <initializer_list>

namespace irr
{
namespace video
{

namespace
{

//! GL element types by component type; codes 4 and 5 have no producer and read as floats.
const GLenum ComponentTypes[7] = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT, GL_FLOAT, GL_FLOAT, GL_FLOAT};

GLenum glComponentType(s32 type)
{
    // Codes outside 0 to 6 also read as floats.
    return type >= 0 && type < 7 ? ComponentTypes[type] : GL_FLOAT;
}

//! Positions and texture coordinates of any other type are quantised: they carry a scale and an offset.
bool isQuantised(s32 type)
{
    return type != EVCT_FLOAT;
}

bool isPointType(scene::E_PRIMITIVE_TYPE type)
{
    return type == scene::EPT_POINTS || type == scene::EPT_POINT_SPRITES;
}

const u32 AllTexCoords = EVA_TEXCOORD0 | EVA_TEXCOORD1 | EVA_TEXCOORD2 | EVA_TEXCOORD3;

//! A column-major GL matrix of a per-axis scale followed by a translation.
void scaleOffsetMatrix(const core::vector3df& scale, const core::vector3df& offset, GLfloat (&m)[16])
{
    // Every element is zeroed, then the scale goes on the diagonal and the offset in the
    // translation column (elements 12 to 14). Example: scale 2 and offset (1, 0, 0) map (3, 0, 0)
    // to (7, 0, 0).
    for (GLfloat& e : m)
        e = 0.f;
    m[0] = scale.X;
    m[5] = scale.Y;
    m[10] = scale.Z;
    m[12] = offset.X;
    m[13] = offset.Y;
    m[14] = offset.Z;
    m[15] = 1.f;
}

//! An address moved by a byte count; used for offsets into buffer objects as well as pointers.
const void* advance(const void* base, uintptr_t bytes)
{
    // A null base with 12 bytes gives offset 12 into a bound buffer object.
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + bytes);
}

} // namespace

void CCommonGLDriver::drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                              u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                              E_INDEX_TYPE iType, IDriverBinding** binding)
{
    const bool batching = getOption(EDO_BATCHING);
    const bool triangles =
        pType == scene::EPT_TRIANGLE_STRIP || pType == scene::EPT_TRIANGLE_FAN || pType == scene::EPT_TRIANGLES;
    // Batch indices are 16-bit: the range must be numbered within them, and a draw the base would
    // refuse for its primitive count is not batched either.
    if (batching && triangles && iType == EIT_16BIT && vertices && indices && vertexEnd > vertexStart &&
        vertexEnd <= 0xFFFF && vertexEnd - vertexStart < BatchVertexLimit && primitiveCount > 0 &&
        primitiveCount <= getMaximalPrimitiveCount())
    {
        // Example: vertices 1000 to 1400 with 300 triangles need room for 400 vertices and 900
        // indices; they are batched only if 400 is under BatchVertexLimit.
        const u32 span = vertexEnd - vertexStart;
        const u32 indexCount = 3 * primitiveCount;
        if (!BatchBuffer->hasRoom(span, indexCount))
            flush();
        // A draw too large for even an empty batch is drawn directly below.
        if (BatchBuffer->hasRoom(span, indexCount))
        {
            const S3DVertexComponentArrays* arrays = static_cast<const S3DVertexComponentArrays*>(vertices);
            if (vType != EVT_COMPONENT_ARRAYS)
            {
                ScratchArrays.assign(vertices, vType);
                arrays = &ScratchArrays;
            }
            // The earlier vertexEnd <= 0xFFFF test keeps this narrowing lossless.
            const u16 first = static_cast<u16>(vertexStart);
            // Each append returns where its part starts in the batch, which the compile record
            // below needs.
            const u32 firstIndex = BatchBuffer->append(static_cast<const u16*>(indices), first, primitiveCount, pType);
            const u32 firstVertex = BatchBuffer->append(*arrays, first, static_cast<u16>(vertexEnd));
            if (isCompiling())
                recordCompiledDraw(firstVertex, span, firstIndex, primitiveCount, binding);
            return;
        }
    }

    // Compile mode collects batches only.
    if (isCompiling())
        return;
    // With EDO_UNBATCHABLE_KEEPS_BATCH the pending batch stays, so this direct draw can reach GL
    // before draws batched earlier.
    if (batching && !getOption(EDO_UNBATCHABLE_KEEPS_BATCH))
        flush();
    drawVertexPrimitiveList(vertices, indices, vertexStart, vertexEnd, primitiveCount, vType, pType, iType, false);
}

void CCommonGLDriver::flush()
{
    // An empty batch costs nothing; an empty compile batch is not handed over either.
    if (!BatchBuffer || BatchBuffer->getIndexCount() == 0)
        return;
    if (isCompiling())
    {
        flushCompiled();
        return;
    }
    InFlush = true;
    // The batch is drawn with batching off in the base, so that it is not batched into itself.
    const bool batching = getOption(EDO_BATCHING);
    if (batching)
        CNullDriver::setOption(EDO_BATCHING, false);
    // The batch is an ordinary mesh buffer. With batching off, the batching overload passes it
    // straight to the direct draw.
    drawMeshBuffer(BatchBuffer);
    // Cleared only after the draw and before batching is turned back on.
    BatchBuffer->clear();
    if (batching)
        CNullDriver::setOption(EDO_BATCHING, true);
    InFlush = false;
}

void CCommonGLDriver::drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart, u32 vertexEnd,
                                              u32 primitiveCount, E_VERTEX_TYPE vType, scene::E_PRIMITIVE_TYPE pType,
                                              E_INDEX_TYPE iType, bool fromHardwareBuffer)
{
    // Matrix changes are applied even when the draw is refused below.
    applyMatricesChanges(ResetRenderStates);
    if (vertexEnd <= vertexStart || primitiveCount == 0 || !vertices)
        return;
    if (!checkPrimitiveCount(primitiveCount))
        return;
    if (!isPointType(pType))
    {
        if (iType == EIT_32BIT && !ElementIndexUint)
        {
            os::Printer::log("Could not draw: 32-bit indices are not supported by this device.", ELL_ERROR);
            return;
        }
        // Without an index pointer, a buffer-object draw needs a bound element buffer for its
        // offset 0.
        if (!indices && !(fromHardwareBuffer && BoundElementBuffer))
        {
            os::Printer::log("Could not draw: no indices given.", ELL_ERROR);
            return;
        }
    }
    m_primitivesDrawn += primitiveCount;

    const S3DVertexComponentArrays* arrays = static_cast<const S3DVertexComponentArrays*>(vertices);
    if (vType != EVT_COMPONENT_ARRAYS)
    {
        ScratchArrays.assign(vertices, vType);
        arrays = &ScratchArrays;
    }

    if (CurrentRenderMode == ERM_2D)
    {
        ++m_drawCalls2D;
        setRenderStates2DMode();
    }
    else
    {
        ++m_drawCalls;
        setRenderStates3DMode();
    }

    // The enabled components come from the batch buffer's mask, not from the arrays passed in.
    u32 flags = BatchBuffer->getComponentMask();
    // Points draw without normals or texture coordinates.
    if (isPointType(pType))
        flags &= ~(u32(EVA_NORMAL) | AllTexCoords);

    void* texGenBuffers[4] = {nullptr, nullptr, nullptr, nullptr};
    // The texture-coordinate flags, shifted down by four, are matched against the units that want
    // software coordinates.
    const u32 texGenUnits = SoftTexGenUnits & (flags >> 4) & 0xF;
    if (texGenUnits)
    {
        if (fromHardwareBuffer)
            os::Printer::log("CCommonGLDriver::drawVertexPrimitiveList", "software texgen from VBO not supported",
                             ELL_WARNING);
        else
        {
            // Copied because softTexGen rewrites texture-coordinate pointers, and the caller's
            // arrays must stay untouched.
            if (arrays != &ScratchArrays)
                ScratchArrays = *arrays;
            arrays = &ScratchArrays;
            softTexGen(texGenUnits, texGenBuffers, ScratchArrays, vertexStart, vertexEnd);
        }
    }

    bool usedTextureMatrix = false;
    flags = setupArrays(flags, *arrays, fromHardwareBuffer, &usedTextureMatrix);
    drawPrimitives(indices, primitiveCount, pType, iType, fromHardwareBuffer);

    // Pops, in the same units, the texture matrices that setupArrays pushed for quantised
    // coordinates, then returns to the modelview matrix.
    if (usedTextureMatrix)
    {
        for (u32 set = 0; set < VERTEX_COMPONENT_TEXCOORD_SETS; ++set)
            if ((flags & (u32(EVA_TEXCOORD0) << set)) && isQuantised(arrays->TexCoord[set].Type))
            {
                setActiveTexture(set);
                glPopMatrix();
            }
        glMatrixMode(GL_MODELVIEW);
    }
    // Undoes the modelview push that setupArrays made for quantised positions.
    if (isQuantised(arrays->Position.Type))
        glPopMatrix();
    // Generated coordinates are released only after the draw, since GL reads them during it.
    for (s32 unit = 3; unit >= 0; --unit)
        if (texGenBuffers[unit])
            irr::releaseProcessBuffer(texGenBuffers[unit]);
}

void CCommonGLDriver::drawPrimitives(const void* indices, u32 count, scene::E_PRIMITIVE_TYPE pType, E_INDEX_TYPE iType,
                                     bool fromHardwareBuffer)
{
    const GLenum indexType = iType == EIT_32BIT ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const uintptr_t indexSize = iType == EIT_32BIT ? 4 : 2;
    const SMaterial& material = BatchBuffer->Material;
    const bool wireframe = (material.Flags & EMF_WIREFRAME) != 0;
    const bool points = (material.Flags & EMF_POINTCLOUD) != 0;

    // first is a position in the index list; its byte offset is added to the pointer, or to offset
    // 0 when indices are in a buffer object. Example: wireframe triangle 2 starts at position 6,
    // byte 12 for 16-bit indices.
    auto elements = [&](GLenum mode, u32 n, u32 first)
    { glDrawElements(mode, static_cast<GLsizei>(n), indexType, advance(indices, first * indexSize)); };
    // Draws chosen indices of the list; they are read from client memory, so not from a buffer object.
    auto picked = [&](GLenum mode, std::initializer_list<u32> positions)
    {
        // Nothing is drawn from an element buffer, because the chosen indices have to be read on
        // the CPU.
        if (fromHardwareBuffer && BoundElementBuffer)
            return;
        u16 small[4];
        u32 large[4];
        GLsizei n = 0;
        for (u32 k : positions)
        {
            // The 16-bit copy is filled each time but passed to GL only for 16-bit indices.
            large[n] = indexSize == 4 ? static_cast<const u32*>(indices)[k] : static_cast<const u16*>(indices)[k];
            small[n] = static_cast<u16>(large[n]);
            ++n;
        }
        glDrawElements(mode, n, indexType, indexSize == 4 ? static_cast<const void*>(large) : small);
    };
    auto pointSetUp = [&]()
    {
        glPointParameterf(GL_POINT_FADE_THRESHOLD_SIZE, 60.f);
        // The point size is the material's Thickness.
        glPointSize(material.Thickness);
    };

    switch (pType)
    {
    case scene::EPT_POINTS:
        pointSetUp();
        // Points are drawn from the vertex array in order; count is the number of points.
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
        break;
    case scene::EPT_LINE_STRIP:
        elements(GL_LINE_STRIP, count + 1, 0);
        break;
    case scene::EPT_LINE_LOOP:
        elements(GL_LINE_LOOP, count, 0);
        break;
    case scene::EPT_LINES:
        elements(GL_LINES, count * 2, 0);
        break;
    case scene::EPT_TRIANGLE_STRIP:
        // In wireframe, each strip triangle is an outline of indices i to i + 2. Example: triangle
        // 3 uses positions 3, 4 and 5.
        if (wireframe)
            for (u32 i = 0; i < count; ++i)
                elements(GL_LINE_LOOP, 3, i);
        else
            elements(points ? GL_POINTS : GL_TRIANGLE_STRIP, count + 2, 0);
        break;
    case scene::EPT_TRIANGLE_FAN:
        if (wireframe)
        {
            // Outlines all count + 2 fan indices, then adds a spoke from the centre to each inner
            // vertex. Example: with count 3, positions 0 to 4 are looped and spokes go 0 to 2 and
            // 0 to 3.
            elements(GL_LINE_LOOP, count + 2, 0);
            for (u32 i = 2; i <= count; ++i)
                picked(GL_LINES, {0, i});
        }
        else
            elements(points ? GL_POINTS : GL_TRIANGLE_FAN, count + 2, 0);
        break;
    case scene::EPT_TRIANGLES:
        if (wireframe)
            for (u32 i = 0; i < count; ++i)
                elements(GL_LINE_LOOP, 3, 3 * i);
        else
            elements(points ? GL_POINTS : GL_TRIANGLES, count * 3, 0);
        break;
    case scene::EPT_QUAD_STRIP:
        if (wireframe)
            for (u32 i = 0; i < count; ++i)
                picked(GL_LINE_LOOP, {2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2});
        else
            elements(points ? GL_POINTS : GL_TRIANGLE_STRIP, count * 2 + 2, 0);
        break;
    case scene::EPT_QUADS:
        if (wireframe)
            for (u32 i = 0; i < count; ++i)
                elements(GL_LINE_LOOP, 4, 4 * i);
        else if (points)
            elements(GL_POINTS, count * 4, 0);
        else
            for (u32 i = 0; i < count; ++i)
                elements(GL_TRIANGLE_FAN, 4, 4 * i);
        break;
    case scene::EPT_POLYGON:
        if (wireframe)
            elements(GL_LINE_LOOP, count, 0);
        else
            elements(points ? GL_POINTS : GL_TRIANGLE_FAN, count, 0);
        break;
    case scene::EPT_POINT_SPRITES:
    {
        pointSetUp();
        // Point sprites get replaced texture coordinates only with one of the two extensions;
        // without them plain points are drawn.
        const bool sprites = queryOpenGLFeature(EGLX_ARB_point_sprite) || queryOpenGLFeature(EGLX_OES_point_sprite);
        if (sprites)
        {
            glEnable(GL_POINT_SPRITE_OES);
            glTexEnvf(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, 1.f);
        }
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(count));
        // Sprite state is switched off again after the draw, so later point draws are plain.
        if (sprites)
        {
            glDisable(GL_POINT_SPRITE_OES);
            glTexEnvf(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, 0.f);
        }
        break;
    }
    default:
        break;
    }
}

u32 CCommonGLDriver::setupArrays(u32 flags, const S3DVertexComponentArrays& given, bool fromHardwareBuffer,
                                 bool* usedTextureMatrixOut)
{
    const S3DVertexComponentArrays* arrays = &given;
    // In a buffer-object draw, positions are at offset 0 and every other component is offset by
    // its distance from them. Example: positions at 0x1000 and normals at 0x100C give normal
    // offset 12.
    if (fromHardwareBuffer)
    {
        // The bound buffer object holds the vertices: every pointer becomes its offset from the positions.
        if (&given != &ScratchArrays)
            ScratchArrays = given;
        const uintptr_t base = reinterpret_cast<uintptr_t>(ScratchArrays.Position.Data);
        auto rebase = [base](S3DVertexComponentArrays::SComponent& c)
        {
            if (c.Data)
                c.Data = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(c.Data) - base);
        };
        rebase(ScratchArrays.Normal);
        rebase(ScratchArrays.TexCoord[0]);
        rebase(ScratchArrays.TexCoord[1]);
        rebase(ScratchArrays.Color0);
        rebase(ScratchArrays.Color1);
        ScratchArrays.Position.Data = nullptr;
        arrays = &ScratchArrays;
    }

    u32 used = EVA_POSITION;
    const S3DVertexComponentArrays::SComponent& position = arrays->Position;
    // The push is onto the current matrix, which is the modelview matrix by this point.
    if (isQuantised(position.Type))
    {
        GLfloat m[16];
        scaleOffsetMatrix(arrays->PositionScale, arrays->PositionOffset, m);
        glPushMatrix();
        glMultMatrixf(m);
    }
    glVertexPointer(3, glComponentType(position.Type), static_cast<GLsizei>(position.Stride), position.Data);

    if (flags & EVA_NORMAL)
    {
        // A missing normal array is disabled and a constant normal (0, 0, 1) is used; the normal
        // bit is left out of the result.
        if (!arrays->Normal.Data)
        {
            os::Printer::log("missing normal component", ELL_WARNING);
            if (ClientArrayFlags & EVA_NORMAL)
                glDisableClientState(GL_NORMAL_ARRAY);
            glNormal3f(0.f, 0.f, 1.f);
        }
        else
        {
            if (!(ClientArrayFlags & EVA_NORMAL))
                glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(glComponentType(arrays->Normal.Type), static_cast<GLsizei>(arrays->Normal.Stride),
                            arrays->Normal.Data);
            used |= EVA_NORMAL;
        }
    }
    else if (ClientArrayFlags & EVA_NORMAL)
        glDisableClientState(GL_NORMAL_ARRAY);

    bool textureMode = false;
    for (u32 set = 0; set < VERTEX_COMPONENT_TEXCOORD_SETS && set < MaxTextureUnits; ++set)
    {
        const u32 bit = u32(EVA_TEXCOORD0) << set;
        const bool enabled = (ClientArrayFlags & bit) != 0;
        // Units that are neither wanted nor enabled need no GL call at all.
        if (!(flags & bit) && !enabled)
            continue;
        setClientActiveTexture(set);
        const S3DVertexComponentArrays::STexCoordComponent& coords = arrays->TexCoord[set];
        if (!(flags & bit))
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        else if (!coords.Data)
        {
            os::Printer::log("missing tex coord component", ELL_WARNING);
            if (enabled)
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        else
        {
            if (!enabled)
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            // Quantised coordinates get their scale and offset on the texture matrix of their
            // unit. textureMode switches to GL_TEXTURE only once.
            if (isQuantised(coords.Type))
            {
                // The scale goes on the matrix of the unit the coordinates are for.
                if (!textureMode)
                {
                    glMatrixMode(GL_TEXTURE);
                    textureMode = true;
                }
                setActiveTexture(set);
                GLfloat m[16];
                scaleOffsetMatrix(core::vector3df(coords.Scale.X, coords.Scale.Y, 1.f),
                                  core::vector3df(coords.Offset.X, coords.Offset.Y, 0.f), m);
                glPushMatrix();
                glMultMatrixf(m);
            }
            glTexCoordPointer(2, glComponentType(coords.Type), static_cast<GLsizei>(coords.Stride), coords.Data);
            used |= bit;
        }
    }
    if (usedTextureMatrixOut)
        *usedTextureMatrixOut = textureMode;

    const SMaterial& material = BatchBuffer->Material;
    // Vertex colours are used when there is colour data and the material is unlit or asks for
    // colour material.
    const bool vertexColors =
        arrays->Color0.Data && (!(material.Flags & EMF_LIGHTING) || material.getColorMaterialRequest());
    if ((flags & EVA_COLOR0) && vertexColors)
    {
        if (!(ClientArrayFlags & EVA_COLOR0))
            glEnableClientState(GL_COLOR_ARRAY);
        // The current colour is set to white alongside the array.
        glColor4ub(255, 255, 255, 255);
        glColorPointer(4, glComponentType(arrays->Color0.Type), static_cast<GLsizei>(arrays->Color0.Stride),
                       arrays->Color0.Data);
        used |= EVA_COLOR0;
    }
    else
    {
        if (ClientArrayFlags & EVA_COLOR0)
            glDisableClientState(GL_COLOR_ARRAY);
        // Without vertex colours, the material's diffuse colour is the colour of every vertex.
        if (flags & EVA_COLOR0)
        {
            const SColor& d = material.DiffuseColor;
            glColor4ub(static_cast<GLubyte>(d.getRed()), static_cast<GLubyte>(d.getGreen()),
                       static_cast<GLubyte>(d.getBlue()), static_cast<GLubyte>(d.getAlpha()));
        }
    }

    // Remembers the arrays now enabled, so that the next setup toggles only those that differ.
    ClientArrayFlags = used;
    return used;
}

void CCommonGLDriver::setupArrayEnables(u32 flags)
{
    flags |= EVA_POSITION;
    // Only arrays whose state differs are toggled. Example: with position, colour and unit 0
    // enabled and only position asked for, the colour and unit 0 arrays are disabled.
    const u32 changed = flags ^ ClientArrayFlags;
    if (!changed)
        return;
    if (changed & EVA_NORMAL)
    {
        if (flags & EVA_NORMAL)
            glEnableClientState(GL_NORMAL_ARRAY);
        else
            glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (changed & EVA_COLOR0)
    {
        if (flags & EVA_COLOR0)
            glEnableClientState(GL_COLOR_ARRAY);
        else
            glDisableClientState(GL_COLOR_ARRAY);
    }
    for (u32 unit = 0; unit < MaxTextureUnits && unit < 4; ++unit)
    {
        const u32 bit = u32(EVA_TEXCOORD0) << unit;
        if (!(changed & bit))
            continue;
        setClientActiveTexture(unit);
        if (flags & bit)
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        else
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    ClientArrayFlags = flags;
}

void CCommonGLDriver::softTexGen(u32 units, void* (&buffers)[4], S3DVertexComponentArrays& arrays, u32 vertexStart,
                                 u32 vertexEnd)
{
    const core::matrix4& view = Matrices[ETS_VIEW];
    const core::matrix4& world = Matrices[ETS_WORLD];
    // When view or world is identity, the other matrix is used as is, which saves the product.
    const core::matrix4 modelView = view.getDefinitelyIdentityMatrix()    ? world
                                    : world.getDefinitelyIdentityMatrix() ? view
                                                                          : view * world;
    const c8* const tag = "CCommonGLDriver::softTexGen";

    for (u32 unit = 0; unit < VERTEX_COMPONENT_TEXCOORD_SETS; ++unit)
    {
        if (!(units & (1u << unit)))
            continue;
        // Mode 1 uses positions and normals, mode 2 normals only; any other mode is passed over.
        const u32 mode = SoftTexGenMode[unit];
        if (mode != 1 && mode != 2)
            continue;
        if (mode == 1 && arrays.Position.Type != EVCT_FLOAT)
        {
            os::Printer::log(tag, "software texgen from non float position not supported", ELL_ERROR);
            continue;
        }
        if (!arrays.Normal.Data)
        {
            os::Printer::log("COpenGLESDriver::softTexGen", "requesting sphere map tex gen with no normals", ELL_ERROR);
            continue;
        }
        if (arrays.Normal.Type != EVCT_FLOAT)
        {
            os::Printer::log(tag, "software texgen from non float normals not supported", ELL_ERROR);
            continue;
        }
        // Two floats per vertex, sized up to vertexEnd so that absolute vertex numbers index the
        // buffer. Example: vertexEnd 100 gives 800 bytes, and writing starts at byte 8 ×
        // vertexStart.
        const u64 bytes = u64(vertexEnd) * 8;
        void* buffer = bytes <= 0x7FFFFFFF ? allocProcessBuffer(static_cast<s32>(bytes)) : nullptr;
        if (!buffer)
        {
            os::Printer::log(tag, "failed to allocate process buffer for tex gen", ELL_ERROR);
            continue;
        }
        // Any buffer this unit already had is released before it is replaced.
        if (buffers[unit])
            irr::releaseProcessBuffer(buffers[unit]);
        buffers[unit] = buffer;

        const u8* normals =
            static_cast<const u8*>(arrays.Normal.Data) + std::size_t(vertexStart) * arrays.Normal.Stride;
        core::vector2df* output =
            reinterpret_cast<core::vector2df*>(static_cast<u8*>(buffer) + std::size_t(vertexStart) * 8);
        if (mode == 1)
        {
            const u8* positions =
                static_cast<const u8*>(arrays.Position.Data) + std::size_t(vertexStart) * arrays.Position.Stride;
            computeSphereMapTexCoords(modelView, nullptr, vertexStart, vertexEnd,
                                      reinterpret_cast<const core::vector3df*>(positions), arrays.Position.Stride,
                                      reinterpret_cast<const core::vector3df*>(normals), arrays.Normal.Stride, output,
                                      8, Orientation3D);
        }
        else
            computeSimpleSphereMapTexCoords(modelView, vertexStart, vertexEnd,
                                            reinterpret_cast<const core::vector3df*>(normals), arrays.Normal.Stride,
                                            output, 8, false, Orientation3D);
        // The coordinates point at the buffer's start, vertex 0, matching the absolute indexing of
        // the other arrays.
        arrays.TexCoord[unit].Type = EVCT_FLOAT;
        arrays.TexCoord[unit].Data = buffer;
        arrays.TexCoord[unit].Stride = 8;
    }
}

void CCommonGLDriver::draw3DLine(const core::vector3df& start, const core::vector3df& end, SColor color)
{
    // Pending batched geometry is drawn first, so that it comes before the line.
    flush();
    setRenderStates3DMode();
    ++m_drawCalls;
    drawLine(start, end, color);
}

void CCommonGLDriver::drawLine(const core::vector3df& start, const core::vector3df& end, SColor color)
{
    applyMatricesChanges(false);
    // Only the position array stays enabled; the colour comes from glColor4ub.
    setupArrayEnables(EVA_POSITION);
    glColor4ub(static_cast<GLubyte>(color.getRed()), static_cast<GLubyte>(color.getGreen()),
               static_cast<GLubyte>(color.getBlue()), static_cast<GLubyte>(color.getAlpha()));
    const GLfloat points[6] = {start.X, start.Y, start.Z, end.X, end.Y, end.Z};
    // Stride 0 reads the two points as tightly packed triples.
    glVertexPointer(3, GL_FLOAT, 0, points);
    glDrawArrays(GL_LINES, 0, 2);
}

} // namespace video
} // namespace irr
