/*
 * RecordingNullDriver stands between a scene manager and the null driver below it, and appends
 * each vertex list, mesh buffer, 2D rectangle, 2D image and view port it is given to a public
 * vector for the test to inspect. Vertex lists are also passed on to the base driver. Mesh
 * buffers, rectangles, images and view ports are only recorded. setTransform keeps the current
 * world matrix, and each vertex draw stores a copy of it. clearRecord empties the vectors between
 * phases of a test. NullDriverScene creates the file system, then the driver over it, then a scene
 * manager over both, and drops them in reverse order.
 */
#include "support/NullDriverScene.h"

#include "IMeshBuffer.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"

namespace test_support
{
using namespace irr;

RecordingNullDriver::RecordingNullDriver(io::IFileSystem* fileSystem, const core::dimension2d<s32>& screenSize)
    : PixelKeepingDriver(fileSystem, screenSize)
{
}

void RecordingNullDriver::setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    // Only the world matrix is kept here; every state, this one included, still reaches the base
    // driver.
    if (state == video::ETS_WORLD)
        m_world = mat;
    PixelKeepingDriver::setTransform(state, mat);
}

void RecordingNullDriver::drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart,
                                                  u32 vertexEnd, u32 primitiveCount, video::E_VERTEX_TYPE vType,
                                                  scene::E_PRIMITIVE_TYPE pType, video::E_INDEX_TYPE iType,
                                                  video::IDriverBinding** binding)
{
    VertexDraw draw;
    // Vertices are copied only for the standard vertex type, as the half-open range [vertexStart,
    // vertexEnd): start 4 and end 8 copy four vertices. Other vertex types leave the list empty.
    if (vType == video::EVT_STANDARD && vertices)
    {
        const auto* v = static_cast<const video::S3DVertex*>(vertices);
        draw.vertices.assign(v + vertexStart, v + vertexEnd);
    }
    // Indices are copied only for 16-bit triangle lists, three per primitive from the first index:
    // 2 triangles give 6 indices. For any other kind the list stays empty, and only the count and
    // type are recorded.
    if (iType == video::EIT_16BIT && indices && pType == scene::EPT_TRIANGLES)
    {
        const auto* i = static_cast<const u16*>(indices);
        draw.indices.assign(i, i + primitiveCount * 3);
    }
    draw.primitiveCount = primitiveCount;
    draw.primitiveType = pType;
    // This is the world matrix of the last setTransform(ETS_WORLD) call, or the matrix's default
    // value before any such call.
    draw.world = m_world;
    vertexDraws.push_back(draw);
    // The base driver still sees the call after it has been recorded.
    PixelKeepingDriver::drawVertexPrimitiveList(vertices, indices, vertexStart, vertexEnd, primitiveCount, vType, pType,
                                                iType, binding);
}

void RecordingNullDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    // Only the pointer is kept, so it means something only while the buffer lives. The call is not
    // passed on to the base driver.
    bufferDraws.push_back(mb);
}

void RecordingNullDriver::draw2DRectangle(const core::rect<s32>& pos, video::SColor colorLeftUp,
                                          video::SColor colorRightUp, video::SColor colorLeftDown,
                                          video::SColor colorRightDown, const core::rect<s32>* clip)
{
    // Nothing is drawn. The clip rectangle is copied when one is given; otherwise clipped is false
    // and an empty rectangle stands in its place.
    rectangleDraws.push_back({pos,
                              {colorLeftUp, colorRightUp, colorLeftDown, colorRightDown},
                              clip != nullptr,
                              clip ? *clip : core::rect<s32>()});
}

void RecordingNullDriver::draw2DImage(const video::ITexture* texture, const core::position2d<s32>& destPos,
                                      const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect,
                                      video::SColor color, bool useAlphaChannelOfTexture)
{
    // The destination takes the source's size at the given position: position (10,20) with a 32 ×
    // 16 source gives (10,20)-(42,36). The one colour fills all four corners.
    imageDraws.push_back({texture,
                          core::rect<s32>(destPos, sourceRect.getSize()),
                          sourceRect,
                          clipRect != nullptr,
                          clipRect ? *clipRect : core::rect<s32>(),
                          {color, color, color, color},
                          useAlphaChannelOfTexture});
}

void RecordingNullDriver::draw2DImage(const video::ITexture* texture, const core::rect<s32>& destRect,
                                      const core::rect<s32>& sourceRect, const core::rect<s32>* clipRect,
                                      const video::SColor* const colors, bool useAlphaChannelOfTexture)
{
    // The corners stay white when no colour array is given; otherwise all four are copied from it.
    const video::SColor white(255, 255, 255, 255);
    ImageDraw draw = {texture,
                      destRect,
                      sourceRect,
                      clipRect != nullptr,
                      clipRect ? *clipRect : core::rect<s32>(),
                      {white, white, white, white},
                      useAlphaChannelOfTexture};
    if (colors)
        for (int i = 0; i < 4; ++i)
            draw.colors[i] = colors[i];
    imageDraws.push_back(draw);
}

void RecordingNullDriver::setViewPort(const core::rect<s32>& area)
{
    // Every call is appended, and the area is kept for getViewPort; the base driver's setViewPort
    // is not called.
    viewPorts.push_back(area);
    m_viewPort = area;
}

// The base driver's optionCalls are left as they are.
void RecordingNullDriver::clearRecord()
{
    vertexDraws.clear();
    bufferDraws.clear();
    rectangleDraws.clear();
    imageDraws.clear();
    viewPorts.clear();
}

// Members are initialised in declaration order, so the file system exists before the driver and
// both exist before the scene manager.
NullDriverScene::NullDriverScene()
    : fileSystem(io::createFileSystem()), driver(new (MemHint(0)) RecordingNullDriver(fileSystem)),
      smgr(new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr))
{
}

// Drops in the reverse order of creation, so the scene manager goes before the driver and file
// system it was built over.
NullDriverScene::~NullDriverScene()
{
    smgr->drop();
    driver->drop();
    fileSystem->drop();
}
} // namespace test_support
