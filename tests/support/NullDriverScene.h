// A scene manager over the null driver, for tests of nodes, cameras and the collision service: a
// 480 × 320 viewport, a 3D screen orientation the test chooses, and a record of what is drawn.
#pragma once

#include "IFileSystem.h"
#include "ISceneManager.h"
#include "S3DVertex.h"
#include "video/CNullDriver.h"

#include <vector>

namespace test_support
{
class RecordingNullDriver : public irr::video::CNullDriver
{
public:
    //! One drawVertexPrimitiveList call of standard vertices and 16-bit indices.
    struct VertexDraw
    {
        std::vector<irr::video::S3DVertex> vertices;
        std::vector<irr::u16> indices;
        irr::u32 primitiveCount;
        irr::scene::E_PRIMITIVE_TYPE primitiveType;
        irr::core::matrix4 world;
    };

    explicit RecordingNullDriver(irr::io::IFileSystem* fileSystem);

    void setOrientation3D(irr::video::E_ORTHO_ORIENTATION orientation) override { m_orientation = orientation; }
    irr::video::E_ORTHO_ORIENTATION getOrientation3D() const override { return m_orientation; }

    void setTransform(irr::video::E_TRANSFORMATION_STATE state, const irr::core::matrix4& mat) override;
    void drawVertexPrimitiveList(const void* vertices, const void* indices, irr::u32 vertexStart, irr::u32 vertexEnd,
                                 irr::u32 primitiveCount, irr::video::E_VERTEX_TYPE vType,
                                 irr::scene::E_PRIMITIVE_TYPE pType, irr::video::E_INDEX_TYPE iType,
                                 irr::video::IDriverBinding** binding) override;
    void drawMeshBuffer(const irr::scene::IMeshBuffer* mb) override;

    std::vector<VertexDraw> vertexDraws;
    std::vector<const irr::scene::IMeshBuffer*> bufferDraws;

private:
    irr::video::E_ORTHO_ORIENTATION m_orientation = irr::video::EOO_0;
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
