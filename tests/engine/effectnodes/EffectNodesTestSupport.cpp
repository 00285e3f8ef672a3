/*
 * Records what the effect node tests draw. MaterialRecorder keeps the last material and world
 * matrix it was given. It stamps each mesh buffer draw with that material and the scene manager's
 * current render pass, and each stencil volume with a copy of its positions and the world matrix.
 * EffectScene builds a file system, the recorder and a scene manager over both, then links the
 * recorder back to the manager so it can read passes. cubeMesh and animatedCube hand the caller
 * one reference to a cube spanning -1 to 1.
 */
#include "EffectNodesTestSupport.h"

#include "ICameraSceneNode.h"
#include "MemHint.h"
#include "SMeshBuffer.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"

namespace effectnodes_test
{
void MaterialRecorder::setMaterial(const video::SMaterial& material)
{
    // Kept so that drawMeshBuffer can pair each draw with the material in force at the time. The
    // call is still passed on to the base driver.
    m_current = material;
    RecordingNullDriver::setMaterial(material);
}

void MaterialRecorder::setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat)
{
    // Only the world matrix is kept, and each stencil volume is stamped with the one set last
    // before it.
    if (state == video::ETS_WORLD)
        m_world = mat;
    RecordingNullDriver::setTransform(state, mat);
}

void MaterialRecorder::drawMeshBuffer(const IMeshBuffer* mb)
{
    // The pass is read from the scene manager once one is linked, and is ESNRP_NONE before
    // EffectScene sets manager.
    draws.push_back({mb, m_current, manager ? manager->getSceneNodeRenderPass() : ESNRP_NONE});
    RecordingNullDriver::drawMeshBuffer(mb);
}

void MaterialRecorder::drawStencilShadowVolume(const core::vector3df* triangles, s32 count, bool zfail)
{
    // Copies count positions out of the caller's array, so the record stays valid after the call.
    // The base driver is not called here.
    volumes.push_back({std::vector<core::vector3df>(triangles, triangles + count), zfail, m_world});
}

SMesh* cubeMesh()
{
    SMeshBuffer* mb = new (MemHint(0)) SMeshBuffer();
    // Bit 0 of i picks X, bit 1 picks Y and bit 2 picks Z. For example, i = 5 gives the corner (1,
    // -1, 1).
    for (u32 i = 0; i < 8; ++i)
        mb->Vertices.push_back(video::S3DVertex((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f, 0, 0,
                                                0, video::SColor(255, 255, 255, 255), 0, 0));
    // Two triangles for each of the six faces, indexing the eight corners built above.
    const u16 faces[36] = {0, 3, 2, 0, 1, 3, 4, 7, 5, 4, 6, 7, 0, 5, 1, 0, 4, 5,
                           2, 7, 6, 2, 3, 7, 0, 6, 4, 0, 2, 6, 1, 7, 3, 1, 5, 7};
    for (u16 index : faces)
        mb->Indices.push_back(index);
    mb->recalculateBoundingBox();
    SMesh* mesh = new (MemHint(0)) SMesh();
    mesh->addMeshBuffer(mb);
    // addMeshBuffer grabs the buffer, so this drop leaves the mesh as its only owner.
    mb->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

SAnimatedMesh* animatedCube()
{
    SAnimatedMesh* animated = new (MemHint(0)) SAnimatedMesh();
    SMesh* cube = cubeMesh();
    animated->addMesh(cube);
    cube->drop();
    animated->recalculateBoundingBox();
    return animated;
}

EffectScene::EffectScene()
{
    fileSystem = io::createFileSystem();
    driver = new (MemHint(0)) MaterialRecorder(fileSystem);
    smgr = new (MemHint(0)) CSceneManager(driver, fileSystem, nullptr);
    // Set only after the scene manager exists, so draws recorded before this line carry
    // ESNRP_NONE.
    driver->manager = smgr;
}

EffectScene::~EffectScene()
{
    // Dropped in the reverse order of creation.
    smgr->drop();
    driver->drop();
    fileSystem->drop();
}

ICameraSceneNode* EffectScene::addCamera(const core::vector3df& position, const core::vector3df& target)
{
    return smgr->addCameraSceneNode(nullptr, position, target);
}
} // namespace effectnodes_test
