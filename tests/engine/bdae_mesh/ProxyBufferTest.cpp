// The proxy of a source buffer and the reference buffer of a merged buffer: triangle lists of
// component arrays whatever the data, own arrays, forwarded or own change state.
#include "MeshSceneSupport.h"

#include "collada/CColladaMeshBufferRef.h"
#include "collada/CMeshBufferProxy.h"

namespace bdae_mesh_test
{
namespace
{

class ProxyBufferTest : public MeshSceneTest
{
};

TEST_F(ProxyBufferTest, ProxyRedirectsVerticesAndForwardsTheRest)
{
    content::BdaeMesh mesh = quadMesh();
    mesh.buffers[0].primitive = 1;
    scene::CColladaMeshSceneNode* node = meshNode(meshScene(mesh));
    ASSERT_NE(nullptr, node);
    scene::IMeshBuffer* source = node->getMeshBuffer(0);
    ASSERT_NE(nullptr, source);
    const core::aabbox3df box(-5, -5, -5, 5, 5, 5);
    collada::CMeshBufferProxy* proxy = new collada::CMeshBufferProxy(source, &box);

    EXPECT_EQ(scene::EPT_TRIANGLE_STRIP, source->getPrimitiveType());
    EXPECT_EQ(scene::EPT_TRIANGLES, proxy->getPrimitiveType());
    EXPECT_EQ(video::EVT_COMPONENT_ARRAYS, proxy->getVertexType());
    EXPECT_EQ(&source->getMaterial(), &proxy->getMaterial());
    EXPECT_EQ(source->getIndices(), proxy->getIndices());
    EXPECT_EQ(6u, proxy->getIndexCount());
    EXPECT_EQ(4u, proxy->getVertexIndexEnd());
    EXPECT_EQ(&box, &proxy->getBoundingBox());
    EXPECT_EQ(source->getPosition(2), proxy->getPosition(2));

    // Computed positions go into the proxy's arrays, the source keeps its own.
    core::vector3df computed[4] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}};
    proxy->getArrays().Position.Data = computed;
    EXPECT_EQ(core::vector3df(3, 3, 3), proxy->getPosition(2));
    EXPECT_EQ(core::vector3df(0.5f, 0.5f, 0), source->getPosition(2));

    // The second coordinate set reads its own stream (the static buffer ignores the set).
    core::vector2df second[4] = {{9, 9}, {8, 8}, {7, 7}, {6, 6}};
    proxy->getArrays().TexCoord[1].Data = second;
    EXPECT_EQ(core::vector2df(7, 7), proxy->getTCoords(2, 1));
    EXPECT_EQ(core::vector2df(1, 0), proxy->getTCoords(2, 0));
    EXPECT_EQ(core::vector2df(1, 0), source->getTCoords(2, 1));

    // Change state lives in the source.
    proxy->setDirty(scene::EBT_VERTEX);
    proxy->setHardwareMappingHint(scene::EHM_STREAM, scene::EBT_INDEX);
    EXPECT_EQ(2u, source->getChangedID_Vertex());
    EXPECT_EQ(scene::EHM_STREAM, source->getHardwareMappingHint_Index());
    proxy->drop();
}

TEST_F(ProxyBufferTest, ReferenceBufferReportsWhatItRefersTo)
{
    video::SMaterial first, second;
    video::S3DVertexComponentArrays arrays;
    core::vector3df positions[8] = {};
    positions[5] = core::vector3df(5, 6, 7);
    arrays.Position.Data = positions;
    u16 indices[] = {2, 3, 4, 2, 4, 5};
    const core::aabbox3df box(0, 0, 0, 1, 1, 1);
    scene::CColladaMeshBufferRef* buffer = new scene::CColladaMeshBufferRef(first, arrays, 2, 6, indices, 6, box);
    EXPECT_EQ(scene::EPT_TRIANGLES, buffer->getPrimitiveType());
    EXPECT_EQ(4u, buffer->getVertexCount());
    EXPECT_EQ(2u, buffer->getVertexIndexStart());
    EXPECT_EQ(6u, buffer->getVertexIndexEnd());
    EXPECT_EQ(&first, &buffer->getMaterial());
    EXPECT_EQ(core::vector3df(5, 6, 7), buffer->getPosition(5));
    EXPECT_EQ(1u, buffer->getChangedID_Vertex());

    // Each new set of references raises both change ids.
    buffer->setReferences(second, arrays, 0, 3, indices, 3, box);
    buffer->setReferences(second, arrays, 0, 3, indices, 3, box);
    EXPECT_EQ(3u, buffer->getChangedID_Vertex());
    EXPECT_EQ(3u, buffer->getChangedID_Index());
    EXPECT_EQ(&second, &buffer->getMaterial());
    EXPECT_EQ(3u, buffer->getIndexCount());
    // The arrays are a copy.
    arrays.Position.Data = nullptr;
    EXPECT_EQ(core::vector3df(5, 6, 7), buffer->getPosition(5));
    buffer->drop();
}

} // namespace
} // namespace bdae_mesh_test
