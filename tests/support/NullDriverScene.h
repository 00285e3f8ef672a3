// A null driver that records what is drawn (vertex lists, mesh buffers, 2D rectangles and images,
// view ports) and whose textures keep their pixels; and a scene manager over it, for tests of nodes,
// cameras, the collision service and the GUI: a 480 × 320 screen by default and a 3D screen
// orientation the test chooses.
#pragma once

#include "IFileSystem.h"
#include "ISceneManager.h"
#include "S3DVertex.h"
#include "support/PixelKeepingDriver.h"

#include <vector>

namespace test_support
{
class RecordingNullDriver : public PixelKeepingDriver
{
public:
    //! One 2D rectangle fill; a one-colour fill has four equal corners.
    struct RectangleDraw
    {
        irr::core::rect<irr::s32> rect;
        //! Left-up, right-up, left-down, right-down, in the driver's argument order.
        irr::video::SColor colors[4];
        bool clipped;
        irr::core::rect<irr::s32> clip;
    };

    //! One 2D image: drawn unscaled at a position (destination rectangle of the source's size) or
    //! stretched over a destination rectangle.
    struct ImageDraw
    {
        const irr::video::ITexture* texture;
        irr::core::rect<irr::s32> dest;
        irr::core::rect<irr::s32> source;
        bool clipped;
        irr::core::rect<irr::s32> clip;
        //! The modulating colour of an unscaled image; all four corners of a stretched one.
        irr::video::SColor colors[4];
        bool useAlphaChannel;
    };

    //! One drawVertexPrimitiveList call of standard vertices and 16-bit indices.
    struct VertexDraw
    {
        std::vector<irr::video::S3DVertex> vertices;
        std::vector<irr::u16> indices;
        irr::u32 primitiveCount;
        irr::scene::E_PRIMITIVE_TYPE primitiveType;
        irr::core::matrix4 world;
    };

    explicit RecordingNullDriver(irr::io::IFileSystem* fileSystem,
                                 const irr::core::dimension2d<irr::s32>& screenSize = {480, 320});

    void setOrientation3D(irr::video::E_ORTHO_ORIENTATION orientation) override { m_orientation = orientation; }
    irr::video::E_ORTHO_ORIENTATION getOrientation3D() const override { return m_orientation; }
    void setOrthoOrientation(irr::video::E_ORTHO_ORIENTATION orientation) override { m_orthoOrientation = orientation; }
    irr::video::E_ORTHO_ORIENTATION getOrthoOrientation() const override { return m_orthoOrientation; }

    void setTransform(irr::video::E_TRANSFORMATION_STATE state, const irr::core::matrix4& mat) override;
    void drawVertexPrimitiveList(const void* vertices, const void* indices, irr::u32 vertexStart, irr::u32 vertexEnd,
                                 irr::u32 primitiveCount, irr::video::E_VERTEX_TYPE vType,
                                 irr::scene::E_PRIMITIVE_TYPE pType, irr::video::E_INDEX_TYPE iType,
                                 irr::video::IDriverBinding** binding) override;
    void drawMeshBuffer(const irr::scene::IMeshBuffer* mb) override;

    void draw2DRectangle(const irr::core::rect<irr::s32>& pos, irr::video::SColor colorLeftUp,
                         irr::video::SColor colorRightUp, irr::video::SColor colorLeftDown,
                         irr::video::SColor colorRightDown, const irr::core::rect<irr::s32>* clip = nullptr) override;
    using PixelKeepingDriver::draw2DRectangle;
    void draw2DImage(const irr::video::ITexture* texture, const irr::core::position2d<irr::s32>& destPos,
                     const irr::core::rect<irr::s32>& sourceRect, const irr::core::rect<irr::s32>* clipRect = nullptr,
                     irr::video::SColor color = irr::video::SColor(255, 255, 255, 255),
                     bool useAlphaChannelOfTexture = false) override;
    void draw2DImage(const irr::video::ITexture* texture, const irr::core::rect<irr::s32>& destRect,
                     const irr::core::rect<irr::s32>& sourceRect, const irr::core::rect<irr::s32>* clipRect = nullptr,
                     const irr::video::SColor* const colors = nullptr, bool useAlphaChannelOfTexture = false) override;
    using PixelKeepingDriver::draw2DImage;

    //! Records the view port and keeps it for getViewPort.
    void setViewPort(const irr::core::rect<irr::s32>& area) override;

    //! Forgets everything recorded so far.
    void clearRecord();

    std::vector<VertexDraw> vertexDraws;
    std::vector<const irr::scene::IMeshBuffer*> bufferDraws;
    std::vector<RectangleDraw> rectangleDraws;
    std::vector<ImageDraw> imageDraws;
    std::vector<irr::core::rect<irr::s32>> viewPorts;

private:
    irr::video::E_ORTHO_ORIENTATION m_orientation = irr::video::EOO_0;
    irr::video::E_ORTHO_ORIENTATION m_orthoOrientation = irr::video::EOO_0;
    irr::core::matrix4 m_world;
};

//! Owns a file system, the recording driver and a scene manager over both.
struct NullDriverScene
{
    NullDriverScene();
    ~NullDriverScene();
    NullDriverScene(const NullDriverScene&) = delete;
    NullDriverScene& operator=(const NullDriverScene&) = delete;

    irr::io::IFileSystem* fileSystem;
    RecordingNullDriver* driver;
    irr::scene::ISceneManager* smgr;
};
} // namespace test_support
