/*
 * A video driver that draws nothing but keeps a real driver's bookkeeping. beginScene zeroes the
 * per-frame counters, each drawVertexPrimitiveList adds its primitives and one draw call, and
 * endScene hands the totals and the real time to the FPS counter and ages the hardware buffer
 * links. It owns a texture manager, to which the texture calls forward, plus a mesh manipulator
 * and references to the file system, the image loaders and writers, and a map from mesh buffer to
 * buffer link. Images are read by asking the loaders first by extension, then by content. Most
 * render-state calls are no-ops or return fixed values.
 */
#include "video/CNullDriver.h"

#include "IFileSystem.h"
#include "IImageLoader.h"
#include "IImageWriter.h"
#include "IMeshBuffer.h"
#include "IMeshManipulator.h"
#include "IReadFile.h"
#include "ITexture.h"
#include "IWriteFile.h"
#include "MemHint.h"
#include "OsServices.h"
#include "SMaterial.h"
#include "io/CReplacingWriteFile.h"
#include "os/CIrrFactory.h"
#include "scene/CMeshManipulator.h"
#include "video/CTextureManager.h"
#include "video/Clip2D.h"
#include "video/TextureEffects.h"
#include "video/images/CImage.h"

#include <cmath>
#include <cstdio>

namespace irr
{
namespace video
{

// Grabs the mesh buffer for the link's whole life, dropping it in the destructor, and copies the
// buffer's current change ids and mapping hints. A null buffer leaves the ids at 0 and the hints
// at EHM_NEVER.
CNullDriver::SHWBufferLink::SHWBufferLink(const scene::IMeshBuffer* meshBuffer)
    : MeshBuffer(meshBuffer), ChangedID_Vertex(0), ChangedID_Index(0), LastUsed(0), Mapped_Vertex(scene::EHM_NEVER),
      Mapped_Index(scene::EHM_NEVER)
{
    if (MeshBuffer)
    {
        MeshBuffer->grab();
        ChangedID_Vertex = MeshBuffer->getChangedID_Vertex();
        ChangedID_Index = MeshBuffer->getChangedID_Index();
        Mapped_Vertex = MeshBuffer->getHardwareMappingHint_Vertex();
        Mapped_Index = MeshBuffer->getHardwareMappingHint_Index();
    }
}

CNullDriver::SHWBufferLink::~SHWBufferLink()
{
    if (MeshBuffer)
        MeshBuffer->drop();
}

// The viewport starts as the full screen, the transform as identity, and fog as linear from 50 to
// 100 with density 0.01. A null file system is accepted, and file access then falls back to
// io::createReadFile and io::createWriteFile.
CNullDriver::CNullDriver(io::IFileSystem* fileSystem, const core::dimension2d<s32>& screenSize)
    : m_primitivesDrawn(0), m_drawCalls(0), m_drawCalls2D(0), m_textureBindings(0), m_textureManager(nullptr),
      m_fileSystem(fileSystem), m_meshManipulator(nullptr), m_viewPort(0, 0, screenSize.Width, screenSize.Height),
      m_screenSize(screenSize), m_transformation(core::matrix4::EM4CONST_IDENTITY), m_options(EDO_DEFAULT),
      m_fogColor(0, 255, 255, 255), m_linearFog(true), m_fogStart(50.f), m_fogEnd(100.f), m_fogDensity(0.01f),
      m_pixelFog(false), m_rangeFog(false), m_ambientLight(0.f, 0.f, 0.f, 1.f)
{
    // This reference is released by the drop in the destructor.
    if (m_fileSystem)
        m_fileSystem->grab();
    // The texture manager is made by the factory for this driver. The destructor deletes it
    // outright instead of dropping it.
    m_textureManager = CIrrFactory::getInstance()->createTextureManager(this);
    m_meshManipulator = new (MemHint(0)) scene::CMeshManipulator();

    // The built-in loaders and writers, asked in this order: BMP, JPG, TGA, PSD, PCX, PNG, PPM.
    IImageLoader* const loaders[] = {createImageLoaderBMP(), createImageLoaderJPG(), createImageLoaderTGA(),
                                     createImageLoaderPSD(), createImageLoaderPCX(), createImageLoaderPNG(),
                                     createImageLoaderPPM()};
    // A factory that returns null just leaves that format out. createImageFromFile asks the
    // loaders in this array order.
    for (IImageLoader* loader : loaders)
        if (loader)
            m_surfaceLoader.push_back(loader);
    IImageWriter* const writers[] = {createImageWriterBMP(), createImageWriterJPG(), createImageWriterTGA(),
                                     createImageWriterPSD(), createImageWriterPCX(), createImageWriterPNG(),
                                     createImageWriterPPM()};
    // writeImageToFile tries the writers in this order and stops at the first whole success.
    for (IImageWriter* writer : writers)
        if (writer)
            m_surfaceWriter.push_back(writer);

    // Every feature starts enabled. disableFeature only flips these flags, while queryFeature
    // answers false whatever they hold.
    for (u32 i = 0; i < EVDF_COUNT; ++i)
        m_featureEnabled[i] = true;
}

// Textures are deleted before the loaders, writers, material renderers and buffer links go. Each
// loader and writer is dropped once, matching the reference held since creation or since
// addExternalImageLoader or addExternalImageWriter.
CNullDriver::~CNullDriver()
{
    if (m_fileSystem)
        m_fileSystem->drop();
    if (m_meshManipulator)
        m_meshManipulator->drop();

    if (m_textureManager)
    {
        m_textureManager->deleteAllTextures();
        delete m_textureManager;
        m_textureManager = nullptr;
    }

    for (u32 i = 0; i < m_surfaceLoader.size(); ++i)
        m_surfaceLoader[i]->drop();
    for (u32 i = 0; i < m_surfaceWriter.size(); ++i)
        m_surfaceWriter[i]->drop();

    deleteMaterialRenders();
    // Emptying m_hwBufferMap frees every link, and each link's destructor drops its mesh buffer.
    removeAllHardwareBuffers();
}

// Frame and clear values.

bool CNullDriver::beginScene()
{
    // Draws made between beginScene and endScene make up one frame's statistics, since endScene
    // reads these counters.
    m_primitivesDrawn = 0;
    m_drawCalls = 0;
    m_drawCalls2D = 0;
    m_textureBindings = 0;
    return true;
}

bool CNullDriver::endScene()
{
    // Frame time is real time in milliseconds, and the counter closes a rate window once 1500 ms
    // or more have passed.
    m_fpsCounter.registerFrame(os::Timer::getRealTime(), m_primitivesDrawn, m_drawCalls, m_drawCalls2D,
                               m_textureBindings);
    // Aging the links once per frame, here, is what lets idle hardware buffers expire.
    updateAllHardwareBuffers();
    return true;
}

bool CNullDriver::swapBuffers(s32)
{
    return true;
}
void CNullDriver::clearBuffers(s32) {}
void CNullDriver::setClearColor(const SColor&) {}
// The clear setters store nothing, so the getters always return fixed values: transparent black,
// depth 1 and stencil 0.
SColor CNullDriver::getClearColor() const
{
    return SColor(0, 0, 0, 0);
}
void CNullDriver::setClearDepth(f32) {}
f32 CNullDriver::getClearDepth() const
{
    return 1.f;
}
void CNullDriver::setClearStencil(s32) {}
s32 CNullDriver::getClearStencil() const
{
    return 0;
}
bool CNullDriver::beginScene2D()
{
    return true;
}
bool CNullDriver::endScene2D()
{
    return true;
}
bool CNullDriver::queryFeature(E_VIDEO_DRIVER_FEATURE) const
{
    return false;
}

void CNullDriver::disableFeature(E_VIDEO_DRIVER_FEATURE feature, bool flag)
{
    // Out-of-range values are ignored. Passing flag true disables the feature, so the stored value
    // is its inverse.
    if (feature >= 0 && feature < EVDF_COUNT)
        m_featureEnabled[feature] = !flag;
}

// This driver never reports a lost or reset device.
bool CNullDriver::checkDriverReset()
{
    return false;
}

// Transforms and materials.

void CNullDriver::setTransform(E_TRANSFORMATION_STATE, const core::matrix4&) {}
// The same matrix is returned for every state, and setTransform never changes it, so it stays
// identity.
const core::matrix4& CNullDriver::getTransform(E_TRANSFORMATION_STATE) const
{
    return m_transformation;
}
void CNullDriver::setMaterial(const SMaterial&) {}
void CNullDriver::set2DMaterial(SMaterial&) {}
void CNullDriver::set2DTexture(const ITexture*, bool) {}
void CNullDriver::set2DUseVertexAlpha(bool) {}

// Textures: forwarded to the texture manager.

ITexture* CNullDriver::getTexture(const c8* filename)
{
    // Without a texture manager, every texture call yields null, a count of zero, or nothing.
    return m_textureManager ? m_textureManager->getTexture(filename) : nullptr;
}

ITexture* CNullDriver::getTexture(const core::stringc& filename)
{
    return getTexture(filename.c_str());
}

ITexture* CNullDriver::getTexture(io::IReadFile* file, bool flag)
{
    return m_textureManager ? m_textureManager->getTexture(file, flag) : nullptr;
}

ITexture* CNullDriver::getTextureByIndex(u32 index)
{
    return m_textureManager ? m_textureManager->getTextureByIndex(index) : nullptr;
}

u32 CNullDriver::getTextureCount() const
{
    return m_textureManager ? m_textureManager->getTextureCount() : 0;
}

void CNullDriver::renameTexture(ITexture* texture, const c8* newName)
{
    if (m_textureManager)
        m_textureManager->renameTexture(texture, newName);
}

ITexture* CNullDriver::addTexture(const core::dimension2d<s32>& size, const c8* name, ECOLOR_FORMAT format)
{
    return m_textureManager ? m_textureManager->addTexture(size, name, format) : nullptr;
}

ITexture* CNullDriver::addTexture(const c8* name, IImage* image)
{
    return m_textureManager ? m_textureManager->addTexture(name, image) : nullptr;
}

ITexture* CNullDriver::addRenderTargetTexture(const core::dimension2d<s32>&, const c8*, ECOLOR_FORMAT)
{
    return nullptr;
}

ITexture* CNullDriver::createRenderTargetTexture(const core::dimension2d<s32>& size, const c8* name)
{
    os::Printer::log("createRenderTargetTexture is deprecated, use addRenderTargetTexture istead", ELL_INFORMATION);
    // This asks the virtual addRenderTargetTexture, which here returns null. On success an extra
    // grab is taken, so the returned texture carries one more reference for the caller.
    ITexture* texture = addRenderTargetTexture(size, name, ECF_A8R8G8B8);
    if (texture)
        texture->grab();
    return texture;
}

void CNullDriver::removeTexture(ITexture* texture)
{
    if (m_textureManager)
        m_textureManager->removeTexture(texture);
}

void CNullDriver::removeAllTextures()
{
    if (m_textureManager)
        m_textureManager->removeAllTextures();
}

void CNullDriver::deleteAllTextures()
{
    if (m_textureManager)
        m_textureManager->deleteAllTextures();
}

ITexture* CNullDriver::findTexture(const c8* filename)
{
    return m_textureManager ? m_textureManager->findTexture(filename) : nullptr;
}

void CNullDriver::setTextureFullPathMode(bool fullPath)
{
    if (m_textureManager)
        m_textureManager->setTextureFullPathMode(fullPath);
}

bool CNullDriver::setRenderTarget(ITexture*, s32)
{
    return false;
}

void CNullDriver::setViewPort(const core::rect<s32>&) {}

ITexture* CNullDriver::createDeviceDependentNativeTexture(const c8*, s32, s32, s32, void*)
{
    return nullptr;
}

const core::rect<s32>& CNullDriver::getViewPort() const
{
    return m_viewPort;
}

// The device-dependent creators all return null here, so textures come only through the texture
// manager.
ITexture* CNullDriver::createDeviceDependentTexture(IImage*, const c8*)
{
    return nullptr;
}

ITexture* CNullDriver::createDeviceDependentNativeTextureFromFile(io::IReadFile*, const c8*, bool)
{
    return nullptr;
}

// Drawing.

void CNullDriver::drawVertexPrimitiveList(const void*, const void*, u32, u32, u32 primitiveCount, E_VERTEX_TYPE,
                                          scene::E_PRIMITIVE_TYPE, E_INDEX_TYPE, IDriverBinding**)
{
    // Only statistics change: the primitive count is added to the frame total and one draw call is
    // counted.
    m_primitivesDrawn += primitiveCount;
    ++m_drawCalls;
}

void CNullDriver::draw3DLine(const core::vector3df&, const core::vector3df&, SColor) {}

// A triangle is drawn as its three edges, closing back to pointA.
void CNullDriver::draw3DTriangle(const core::triangle3df& triangle, SColor color)
{
    draw3DLine(triangle.pointA, triangle.pointB, color);
    draw3DLine(triangle.pointB, triangle.pointC, color);
    draw3DLine(triangle.pointC, triangle.pointA, color);
}

void CNullDriver::draw3DBox(const core::aabbox3df& box, SColor color)
{
    // Corner i takes the maximum on x when bit 0 is set, on y for bit 1, on z for bit 2; an edge
    // joins two corners that differ in one bit.
    core::vector3df corners[8];
    for (u32 i = 0; i < 8; ++i)
        corners[i].set((i & 1) ? box.MaxEdge.X : box.MinEdge.X, (i & 2) ? box.MaxEdge.Y : box.MinEdge.Y,
                       (i & 4) ? box.MaxEdge.Z : box.MinEdge.Z);
    // Each corner has three bits and each edge is drawn once, from the corner lacking the bit,
    // which gives 12 edges. For example, bit value 1 (the x bit) joins corner 2 (max y) to corner
    // 3 (max x and y).
    for (u32 i = 0; i < 8; ++i)
        for (u32 bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit))
                draw3DLine(corners[i], corners[i | bit], color);
}

void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& destPos)
{
    if (!texture)
        return;
    const core::dimension2d<s32>& size = texture->getOriginalSize();
    // The whole texture is drawn at its original size, in opaque white, with no clip rectangle and
    // without its alpha channel.
    draw2DImage(texture, destPos, core::rect<s32>(0, 0, size.Width, size.Height), nullptr, SColor(255, 255, 255, 255),
                false);
}

void CNullDriver::draw2DImage(const ITexture*, const core::position2d<s32>&, const core::rect<s32>&,
                              const core::rect<s32>*, SColor, bool)
{
}

void CNullDriver::draw2DImage(const ITexture* texture, const core::position2d<s32>& pos,
                              const core::array<core::rect<s32>>& sourceRects, const core::array<s32>& indices,
                              s32 kerningWidth, const core::rect<s32>* clipRect, SColor color,
                              bool useAlphaChannelOfTexture)
{
    core::position2d<s32> target(pos);
    for (u32 i = 0; i < indices.size(); ++i)
    {
        // An index outside the rectangle list is skipped rather than read past its end.
        if (indices[i] < 0 || static_cast<u32>(indices[i]) >= sourceRects.size())
            continue;
        const core::rect<s32>& source = sourceRects[static_cast<u32>(indices[i])];
        draw2DImage(texture, target, source, clipRect, color, useAlphaChannelOfTexture);
        // The pen moves right by each drawn width plus kerningWidth. Rectangles 10 and 12 wide
        // with kerning 2 start at pos.X and pos.X + 12.
        target.X += source.getWidth() + kerningWidth;
    }
}

void CNullDriver::draw2DImage(const ITexture*, const core::rect<s32>&, const core::rect<s32>&, const core::rect<s32>*,
                              const SColor* const, bool)
{
}

void CNullDriver::draw2DRectangle(SColor color, const core::rect<s32>& pos, const core::rect<s32>* clip)
{
    // The one colour is passed to all four corners of the gradient overload.
    draw2DRectangle(pos, color, color, color, color, clip);
}

void CNullDriver::draw2DRectangle(const core::rect<s32>&, SColor, SColor, SColor, SColor, const core::rect<s32>*) {}

void CNullDriver::draw2DLine(const core::position2d<s32>&, const core::position2d<s32>&, SColor) {}

void CNullDriver::draw2DPolygon(core::position2d<s32> center, f32 radius, SColor color, s32 count)
{
    if (count < 2)
        return;
    core::position2d<s32> first;
    core::position2d<s32> previous;
    for (s32 j = 0; j < count; ++j)
    {
        // The vertices go once round the circle from angle 0, with sin driving x and cos driving
        // y, truncated toward zero. With count 4 and radius 10, the offsets from center are
        // (0,10), (10,0), (0,-10), (-10,0).
        const f32 angle = (static_cast<f32>(j) / static_cast<f32>(count)) * 6.2831855f;
        const core::position2d<s32> vertex(center.X + static_cast<s32>(std::sin(angle) * radius),
                                           center.Y + static_cast<s32>(std::cos(angle) * radius));
        if (j == 0)
            first = vertex;
        else
            draw2DLine(vertex, previous, color);
        previous = vertex;
    }
    // This closes the outline from the last vertex back to the first.
    draw2DLine(previous, first, color);
}

void CNullDriver::draw2DRectangle(const core::rect<s32>&, const core::rect<s32>&, const SColor*, const core::rect<s32>*)
{
}

void CNullDriver::drawStencilShadowVolume(const core::vector3df*, s32, bool) {}

void CNullDriver::drawStencilShadow(bool, SColor, SColor, SColor, SColor) {}

void CNullDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return;
    // A link is used only for buffers whose hints ask for hardware mapping. Since
    // createHardwareBuffer returns null here, such buffers also fall through to the plain draw.
    if (SHWBufferLink* link = getBufferLink(mb))
    {
        drawHardwareBuffer(link);
        return;
    }
    // The primitive count is the index count divided by 3 whatever the primitive type, so 36
    // indices count as 12.
    drawVertexPrimitiveList(mb->getVertices(), mb->getIndices(), mb->getVertexIndexStart(), mb->getVertexIndexEnd(),
                            mb->getIndexCount() / 3, mb->getVertexType(), mb->getPrimitiveType(), mb->getIndexType(),
                            nullptr);
}

bool CNullDriver::checkPrimitiveCount(u32 primitiveCount) const
{
    const u32 maximum = getMaximalPrimitiveCount();
    if (primitiveCount <= maximum)
        return true;
    // snprintf cuts the message to fit the 128 bytes, so a long message is truncated rather than
    // overflowing.
    char text[128];
    std::snprintf(text, sizeof(text), "Could not draw triangles, too many primitives(%u), maxium is %u.",
                  primitiveCount, maximum);
    os::Printer::log(text, ELL_ERROR);
    return false;
}

// Hardware buffers.

bool CNullDriver::isHardwareBufferRecommend(const scene::IMeshBuffer* mb)
{
    if (!mb)
        return false;
    // Either hint other than EHM_NEVER is enough to recommend a hardware buffer.
    return mb->getHardwareMappingHint_Index() != scene::EHM_NEVER ||
           mb->getHardwareMappingHint_Vertex() != scene::EHM_NEVER;
}

CNullDriver::SHWBufferLink* CNullDriver::getBufferLink(const scene::IMeshBuffer* mb)
{
    if (!mb || !isHardwareBufferRecommend(mb))
        return nullptr;
    // An existing link is reused, so the map holds at most one link per mesh buffer. Otherwise
    // createHardwareBuffer is asked, and here it yields null.
    if (auto* node = m_hwBufferMap.find(mb))
        return node->getValue();
    return createHardwareBuffer(mb);
}

bool CNullDriver::updateHardwareBuffer(SHWBufferLink*)
{
    return false;
}

CNullDriver::SHWBufferLink* CNullDriver::createHardwareBuffer(const scene::IMeshBuffer*)
{
    return nullptr;
}

void CNullDriver::drawHardwareBuffer(SHWBufferLink*) {}

void CNullDriver::updateAllHardwareBuffers()
{
    // Every link ages by exactly one frame per pass; the idle ones are freed after the walk, so
    // freeing one never makes the others age twice.
    core::array<SHWBufferLink*> expired;
    for (auto it = m_hwBufferMap.getIterator(); !it.atEnd(); ++it)
    {
        SHWBufferLink* link = it->getValue();
        // The pre-increment means that, with a limit of N, a link starting at LastUsed 0 is
        // collected on pass N + 1.
        if (++link->LastUsed > HARDWARE_BUFFER_MAX_IDLE_FRAMES)
            expired.push_back(link);
    }
    for (u32 i = 0; i < expired.size(); ++i)
        deleteHardwareBuffer(expired[i]);
}

void CNullDriver::deleteHardwareBuffer(SHWBufferLink* link)
{
    if (!link)
        return;
    auto* node = m_hwBufferMap.find(link->MeshBuffer);
    // The entry is removed only if it still points at this very link, so deleting a stale link
    // cannot evict another link for the same mesh buffer. The link itself is freed either way.
    if (node && node->getValue() == link)
        m_hwBufferMap.remove(link->MeshBuffer);
    delete link;
}

void CNullDriver::removeHardwareBuffer(const scene::IMeshBuffer* mb)
{
    if (auto* node = m_hwBufferMap.find(mb))
        deleteHardwareBuffer(node->getValue());
}

void CNullDriver::removeAllHardwareBuffers()
{
    // Each pass deletes the first entry, and deleteHardwareBuffer erases it from the map, so the
    // loop ends once the map is empty.
    while (!m_hwBufferMap.empty())
        deleteHardwareBuffer(m_hwBufferMap.getIterator()->getValue());
}

// Fog, sizes, statistics, lights.

void CNullDriver::setFog(SColor color, bool linearFog, f32 start, f32 end, f32 density, bool pixelFog, bool rangeFog)
{
    // The fog values are only stored; nothing in this driver applies them.
    m_fogColor = color;
    m_linearFog = linearFog;
    m_fogStart = start;
    m_fogEnd = end;
    m_fogDensity = density;
    m_pixelFog = pixelFog;
    m_rangeFog = rangeFog;
}

ECOLOR_FORMAT CNullDriver::getColorFormat() const
{
    return ECF_R5G6B5;
}
const core::dimension2d<s32>& CNullDriver::getScreenSize() const
{
    return m_screenSize;
}
const core::dimension2d<s32>& CNullDriver::getCurrentRenderTargetSize() const
{
    // setRenderTarget always fails here, so the current target size is always the screen size.
    return m_screenSize;
}
s32 CNullDriver::getFPS() const
{
    return m_fpsCounter.getFPS();
}

u32 CNullDriver::getPrimitiveCountDrawn(u32 mode) const
{
    // Mode 0 gives the last frame's primitives, 1 the per-second average of the last window, and
    // any other value the running total.
    switch (mode)
    {
    case 0:
        return m_fpsCounter.getPrimitive();
    case 1:
        return m_fpsCounter.getPrimitiveAverage();
    default:
        return m_fpsCounter.getPrimitiveTotal();
    }
}

u32 CNullDriver::getDrawCallCount() const
{
    return m_fpsCounter.getDrawCalls();
}
u32 CNullDriver::getDrawCall2DCount() const
{
    return m_fpsCounter.getDrawCalls2D();
}
u32 CNullDriver::getTextureBindingCount() const
{
    return m_fpsCounter.getTextureBindings();
}

void CNullDriver::deleteAllDynamicLights()
{
    // set_used(0) empties the list. Lights are stored whatever getMaximalDynamicLightAmount
    // reports.
    m_lights.set_used(0);
}
void CNullDriver::addDynamicLight(const SLight& light)
{
    m_lights.push_back(light);
}
u32 CNullDriver::getMaximalDynamicLightAmount() const
{
    return 0;
}
u32 CNullDriver::getDynamicLightCount() const
{
    return m_lights.size();
}

const SLight* CNullDriver::getDynamicLight(u32 index) const
{
    // An index past the end yields null instead of reading outside the array.
    return index < m_lights.size() ? &m_lights[index] : nullptr;
}

const wchar_t* CNullDriver::getName() const
{
    return L"Vavorivo NullDevice";
}

void CNullDriver::printVersion()
{
    core::stringw text(L"Using renderer: ");
    text += getName();
    os::Printer::log(text.c_str(), ELL_INFORMATION);
}

// Images.

void CNullDriver::addExternalImageLoader(IImageLoader* loader)
{
    if (!loader)
        return;
    // The driver takes its own reference. Because the loader is appended, it is asked after the
    // built-in ones.
    loader->grab();
    m_surfaceLoader.push_back(loader);
}

void CNullDriver::addExternalImageWriter(IImageWriter* writer)
{
    if (!writer)
        return;
    writer->grab();
    m_surfaceWriter.push_back(writer);
}

u32 CNullDriver::getMaximalPrimitiveCount() const
{
    return 0xFFFFFFFFu;
}

IImage* CNullDriver::createImageFromFile(const c8* filename)
{
    if (!filename)
        return nullptr;
    io::IReadFile* file = openFileForReading(filename);
    if (!file)
    {
        os::Printer::log("Could not open file of image", filename, ELL_WARNING);
        return nullptr;
    }
    IImage* image = createImageFromFile(file);
    // The opened file is dropped after decoding, whether or not an image came out.
    file->drop();
    return image;
}

IImage* CNullDriver::createImageFromFile(io::IReadFile* file)
{
    if (!file)
        return nullptr;

    // By the name's extension first, then by the content.
    for (u32 i = 0; i < m_surfaceLoader.size(); ++i)
    {
        if (!m_surfaceLoader[i]->isALoadableFileExtension(file->getFileName()))
            continue;
        // The stream is rewound before each attempt, because an earlier loader may have read from
        // it.
        file->seek(0);
        if (IImage* image = m_surfaceLoader[i]->loadImage(file))
            return image;
    }
    for (u32 i = 0; i < m_surfaceLoader.size(); ++i)
    {
        // A loader that matched by extension but failed to load is asked again here, by content.
        file->seek(0);
        if (!m_surfaceLoader[i]->isALoadableFileFormat(file))
            continue;
        file->seek(0);
        if (IImage* image = m_surfaceLoader[i]->loadImage(file))
            return image;
    }
    return nullptr;
}

bool CNullDriver::writeImageToFile(IImage* image, const c8* filename, u32 param)
{
    if (!image || !filename)
        return false;

    // Each attempt writes a fresh file beside the target, which replaces the target only once the
    // writer and every write to the disk succeeded, so a refusing writer or a full disk never
    // destroys an existing file.
    for (u32 i = 0; i < m_surfaceWriter.size(); ++i)
    {
        if (!m_surfaceWriter[i]->isAWriteableFileExtension(filename))
            continue;
        io::CReplacingWriteFile* file = new (MemHint(0)) io::CReplacingWriteFile(filename);
        // Short-circuit order matters: commit is reached only when the file opened and the writer
        // reported success.
        const bool written = file->isOpen() && m_surfaceWriter[i]->writeImage(file, image, param) && file->commit();
        file->drop();
        if (written)
            return true;
    }
    return false;
}

IImage* CNullDriver::createImageFromData(ECOLOR_FORMAT format, const core::dimension2d<s32>& size, void* data,
                                         bool ownForeignMemory, bool deleteMemory)
{
    return new (MemHint(0)) CImage(format, size, data, ownForeignMemory, deleteMemory);
}

IImage* CNullDriver::createImage(ECOLOR_FORMAT format, const core::dimension2d<s32>& size)
{
    return new (MemHint(0)) CImage(format, size);
}

IImage* CNullDriver::createImage(ECOLOR_FORMAT format, IImage* imageToCopy)
{
    return new (MemHint(0)) CImage(format, imageToCopy);
}

IImage* CNullDriver::createImage(IImage* imageToCopy, const core::position2d<s32>& pos,
                                 const core::dimension2d<s32>& size)
{
    return new (MemHint(0)) CImage(imageToCopy, pos, size);
}

IImage* CNullDriver::createScreenShot()
{
    return nullptr;
}

io::IReadFile* CNullDriver::openFileForReading(const c8* name)
{
    // With no file system, a plain file of that name is opened directly.
    return m_fileSystem ? m_fileSystem->createAndOpenFile(name) : io::createReadFile(name);
}

io::IWriteFile* CNullDriver::openFileForWriting(const c8* name)
{
    // false requests a fresh file rather than appending to an existing one.
    return m_fileSystem ? m_fileSystem->createAndWriteFile(name, false) : io::createWriteFile(name, false);
}

io::IFileSystem* CNullDriver::getFileSystem()
{
    return m_fileSystem;
}

void CNullDriver::OnResize(const core::dimension2d<s32>& size)
{
    // The viewport follows the screen only when it covered the whole screen; a custom viewport is
    // kept. An 800x600 viewport on an 800x600 screen becomes 1024x768 after resizing to 1024x768,
    // while a 400x300 one stays as it is.
    if (m_viewPort.getWidth() == m_screenSize.Width && m_viewPort.getHeight() == m_screenSize.Height)
        m_viewPort = core::rect<s32>(0, 0, size.Width, size.Height);
    m_screenSize = size;
}

// Miscellaneous.

const SExposedVideoData& CNullDriver::getExposedVideoData()
{
    return m_exposedData;
}
E_DRIVER_TYPE CNullDriver::getDriverType() const
{
    return EDT_NULL;
}
IShaderProgrammingServices* CNullDriver::getGPUProgrammingServices()
{
    return nullptr;
}
scene::IMeshManipulator* CNullDriver::getMeshManipulator()
{
    return m_meshManipulator;
}
bool CNullDriver::setClipPlane(u32, const core::plane3df&, bool)
{
    return false;
}
void CNullDriver::enableClipPlane(u32, bool) {}
core::stringc CNullDriver::getVendorInfo()
{
    return core::stringc("Not available on this driver.");
}
void CNullDriver::setAmbientLight(const SColorf&) {}
void CNullDriver::setMaxTextureSize(const core::dimension2d<s32>& size)
{
    m_maxTextureSize = size;
}
const core::dimension2d<s32>& CNullDriver::getMaxTextureSize() const
{
    return m_maxTextureSize;
}

// Screen orientation.

void CNullDriver::setOrthoOrientation(E_ORTHO_ORIENTATION) {}
E_ORTHO_ORIENTATION CNullDriver::getOrthoOrientation() const
{
    return EOO_0;
}
void CNullDriver::setOrientation3D(E_ORTHO_ORIENTATION) {}
E_ORTHO_ORIENTATION CNullDriver::getOrientation3D() const
{
    return EOO_0;
}

void CNullDriver::Orientation3DProjectionTransform(f32* m, E_ORTHO_ORIENTATION orientation)
{
    if (!m || (orientation != EOO_90 && orientation != EOO_270))
        return;
    // A quarter turn swaps the screen's width and height: the field of view is recomputed for the
    // other axis.
    const f32 s = m[5];
    const f32 t = m[0];
    // Here m[5] = s is the vertical scale and m[0] = t the horizontal one. The steps give the new
    // m[5] = s²/t and the new m[0] = s, so the ratio m[5]/m[0] stays s/t. For example, s = 2 and t
    // = 1 become m[0] = 2 and m[5] = 4.
    const f32 f = 2.f * std::atan(1.f / s);
    const f32 k = std::tan(f / 2.f) * t / s;
    const f32 g = 2.f * std::atan(k);
    m[5] = static_cast<f32>(1.0 / std::tan(static_cast<f64>(g / 2.f)));
    m[0] = m[5] / (s / t);
}

void CNullDriver::Orientation3DViewTransform(f32* m, E_ORTHO_ORIENTATION orientation)
{
    if (!m)
        return;
    // Rows of four: element 4 x row + column; column 0 yields x, column 1 yields y.
    for (u32 row = 0; row < 4; ++row)
    {
        f32* r = m + 4 * row;
        const f32 x = r[0];
        const f32 y = r[1];
        // This rotates each row's x and y in the screen plane: EOO_90 maps (1, 0) to (0, 1). Any
        // other orientation returns on the first row and leaves the matrix unchanged.
        switch (orientation)
        {
        case EOO_90:
            r[0] = -y;
            r[1] = x;
            break;
        case EOO_180:
            r[0] = -x;
            r[1] = -y;
            break;
        case EOO_270:
            r[0] = y;
            r[1] = -x;
            break;
        default:
            return;
        }
    }
}

void CNullDriver::Orientation3D_Internal2ScreenPos(s32& x, s32& y)
{
    const s32 w = m_viewPort.getWidth();
    const s32 h = m_viewPort.getHeight();
    const s32 ix = x;
    const s32 iy = y;
    // Example for a 480x320 viewport at EOO_90: internal (10, 20) becomes screen (320 - 20, 10) =
    // (300, 10). Because getOrientation3D returns EOO_0 in this class, positions are left as they
    // are.
    switch (getOrientation3D())
    {
    case EOO_90:
        x = h - iy;
        y = ix;
        break;
    case EOO_180:
        x = w - ix;
        y = h - iy;
        break;
    case EOO_270:
        x = iy;
        y = w - ix;
        break;
    default:
        break;
    }
}

void CNullDriver::Orientation3D_ScreenPos2Internal(s32& x, s32& y)
{
    const s32 w = m_viewPort.getWidth();
    const s32 h = m_viewPort.getHeight();
    const s32 sx = x;
    const s32 sy = y;
    // This is the inverse of Orientation3D_Internal2ScreenPos. At EOO_90 on a 480x320 viewport,
    // screen (300, 10) goes back to (10, 320 - 300) = (10, 20). At EOO_270, screen (20, 470) goes
    // back to (480 - 470, 20) = (10, 20).
    switch (getOrientation3D())
    {
    case EOO_90:
        x = sy;
        y = h - sx;
        break;
    case EOO_180:
        x = w - sx;
        y = h - sy;
        break;
    case EOO_270:
        x = w - sy;
        y = sx;
        break;
    default:
        break;
    }
}

// Render state, options, batching, post process, process buffers.

void CNullDriver::setScissor(const core::rect<s32>&) {}
void CNullDriver::resetScissor() {}
void CNullDriver::setColorMask(bool, bool, bool, bool) {}
void CNullDriver::setDepthRange(f32, f32) {}
const SColorf& CNullDriver::getAmbientLight() const
{
    return m_ambientLight;
}

bool CNullDriver::getOption(u32 mask) const
{
    // This is true when any bit of mask is set, not only when all of them are.
    return (m_options & mask) != 0;
}

void CNullDriver::setOption(u32 mask, bool value)
{
    // Clearing removes every bit of mask. Setting a mask that holds any texture-depth bit first
    // clears all of those bits, so the last choice wins.
    if (!value)
    {
        m_options &= ~mask;
        return;
    }
    // The texture depth bits are one choice.
    if (mask & EDO_TEXTURE_BIT_CHOICE)
        m_options &= ~u32(EDO_TEXTURE_BIT_CHOICE);
    m_options |= mask;
}

void CNullDriver::beginCompile(ICompileData*) {}
void CNullDriver::endCompile() {}
void CNullDriver::beginPostProcess() {}
void CNullDriver::endPostProcess() {}
void CNullDriver::createPostProcess() {}
void CNullDriver::destroyPostProcess() {}
LibEffects::Manager* CNullDriver::getPostProcess()
{
    return nullptr;
}

u32 CNullDriver::getProcessBuffer(u32, u32, u32, E_PROCESS_BUFFER_TYPE, S3DVertexComponentArrays&, IDriverBinding**,
                                  bool)
{
    return 8;
}

void CNullDriver::releaseProcessBuffer(E_PROCESS_BUFFER_TYPE, void*, u32, u32) {}
IDriverBinding* CNullDriver::createBinding()
{
    return nullptr;
}

// Textures made in software and 2D clipping: the shared helpers do the work.

void CNullDriver::makeColorKeyTexture(ITexture* texture, SColor color)
{
    // Both overloads share makeColorKeyInTexture, passing one of the colour and the pixel position
    // and null for the other.
    makeColorKeyInTexture(texture, &color, nullptr);
}

void CNullDriver::makeColorKeyTexture(ITexture* texture, core::position2d<s32> colorKeyPixelPos)
{
    makeColorKeyInTexture(texture, nullptr, &colorKeyPixelPos);
}

void CNullDriver::makeNormalMapTexture(ITexture* texture, f32 amplitude)
{
    makeNormalMapInTexture(texture, amplitude);
}

bool CNullDriver::clip(core::rect<s32>& destination, core::rect<f32>& textureCoordinates,
                       const core::rect<s32>& clipRectangle, SColor* colors)
{
    // This returns whatever clipRectangle2D reports. The destination, texture coordinates and
    // colours are passed by reference or pointer, so they may be adjusted in place.
    return clipRectangle2D(destination, textureCoordinates, clipRectangle, colors);
}

IVideoDriver* createNullDriver(io::IFileSystem* fileSystem, const core::dimension2d<s32>& screenSize)
{
    CNullDriver* driver = new (MemHint(0)) CNullDriver(fileSystem, screenSize);
    // One null material renderer is added per built-in material type, EMT_BUILT_IN_COUNT in all,
    // before the driver is handed out.
    for (u32 i = 0; i < EMT_BUILT_IN_COUNT; ++i)
        driver->addAndDropMaterialRenderer(new (MemHint(0)) CNullMaterialRenderer());
    return driver;
}

} // namespace video
} // namespace irr
