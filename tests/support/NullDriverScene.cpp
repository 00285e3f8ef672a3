#include "support/NullDriverScene.h"

#include "IMeshBuffer.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"

namespace test_support
{
using namespace irr;

RecordingNullDriver::RecordingNullDriver(io::IFileSystem* fileSystem)
    : video::CNullDriver(fileSystem, core::dimension2d<s32>(480, 320))
{
}

void RecordingNullDriver::setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    if (state == video::ETS_WORLD)
        m_world = mat;
    video::CNullDriver::setTransform(state, mat);
}

void RecordingNullDriver::drawVertexPrimitiveList(const void* vertices, const void* indices, u32 vertexStart,
                                                  u32 vertexEnd, u32 primitiveCount, video::E_VERTEX_TYPE vType,
                                                  scene::E_PRIMITIVE_TYPE pType, video::E_INDEX_TYPE iType,
                                                  video::IDriverBinding** binding)
{
    VertexDraw draw;
    if (vType == video::EVT_STANDARD && vertices)
    {
        const auto* v = static_cast<const video::S3DVertex*>(vertices);
        draw.vertices.assign(v + vertexStart, v + vertexEnd);
    }
    if (iType == video::EIT_16BIT && indices && pType == scene::EPT_TRIANGLES)
    {
        const auto* i = static_cast<const u16*>(indices);
        draw.indices.assign(i, i + primitiveCount * 3);
    }
    draw.primitiveCount = primitiveCount;
    draw.primitiveType = pType;
    draw.world = m_world;
    vertexDraws.push_back(draw);
    video::CNullDriver::drawVertexPrimitiveList(vertices, indices, vertexStart, vertexEnd, primitiveCount, vType, pType,
                                                iType, binding);
}

void RecordingNullDriver::drawMeshBuffer(const scene::IMeshBuffer* mb)
{
    bufferDraws.push_back(mb);
}

NullDriverScene::NullDriverScene()
    : fileSystem(io::createFileSystem()), driver(new (MemHint(0)) RecordingNullDriver(fileSystem)),
      smgr(new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr))
{
}

NullDriverScene::~NullDriverScene()
{
    smgr->drop();
    driver->drop();
    fileSystem->drop();
}
} // namespace test_support
