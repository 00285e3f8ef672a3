// The mesh manipulator's colour edits on loaded static meshes, whose vertices are separate streams
// in the loaded image: the colour stream is written in place and the driver is told.
#include "MeshSceneSupport.h"

#include "scene/CMeshManipulator.h"

namespace bdae_mesh_test
{
namespace
{

// Builds the quad with or without a colour stream and keeps the whole mesh, because the
// manipulator works on meshes rather than on single buffers.
class MeshColoursTest : public MeshSceneTest
{
protected:
    //! The quad's only buffer with a colour stream of that component type (-1: none).
    scene::IMeshBuffer* quadBuffer(s32 colourType)
    {
        content::BdaeMesh mesh = quadMesh();
        if (colourType >= 0)
        {
            // Four colours, as bytes 1 to 16, or as floats.
            content::BdaeStream colours = content::BdaeStream::floats(std::vector<float>(16, 0.5f));
            if (colourType == video::EVCT_UBYTE)
            {
                colours.type = u32(colourType);
                colours.bytes.clear();
                for (char b = 1; b <= 16; ++b)
                    colours.bytes.push_back(b);
            }
            mesh.streams.push_back(colours);
            // Points the buffer's colour at stream 2, the stream just appended.
            mesh.buffers[0].color = 2;
        }
        scene::CColladaMeshSceneNode* node = meshNode(meshScene(mesh));
        m_mesh = node ? node->getMesh() : nullptr;
        return m_mesh ? m_mesh->getMeshBuffer(0) : nullptr;
    }

    static const u8* colourBytes(scene::IMeshBuffer* buffer)
    {
        return static_cast<const u8*>(
            static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices())->Color0.Data);
    }

    scene::IMesh* m_mesh = nullptr;
    scene::CMeshManipulator m_manipulator;
};

TEST_F(MeshColoursTest, ColoursAndAlphaOfAByteStreamAreWrittenInPlace)
{
    scene::IMeshBuffer* buffer = quadBuffer(video::EVCT_UBYTE);
    ASSERT_NE(nullptr, buffer);
    ASSERT_EQ(video::EVT_COMPONENT_ARRAYS, buffer->getVertexType());
    const u8* bytes = colourBytes(buffer);
    ASSERT_NE(nullptr, bytes);

    u32 changes = buffer->getChangedID_Vertex();
    // 0x180 does not fit a byte, so the alpha written is its low byte, 0x80.
    m_manipulator.setVertexColorAlpha(m_mesh, 0x180);
    for (u32 v = 0; v < 4; ++v)
    {
        SCOPED_TRACE(v);
        // Red, green and blue stay; alpha takes the low byte.
        EXPECT_EQ(1 + 4 * v, bytes[4 * v]);
        EXPECT_EQ(3 + 4 * v, bytes[4 * v + 2]);
        EXPECT_EQ(0x80, bytes[4 * v + 3]);
    }
    // A changed vertex id is how the driver learns that the stream must be uploaded again.
    EXPECT_NE(changes, buffer->getChangedID_Vertex());

    changes = buffer->getChangedID_Vertex();
    m_manipulator.setVertexColors(m_mesh, video::SColor(255, 200, 30, 40));
    for (u32 v = 0; v < 4; ++v)
    {
        SCOPED_TRACE(v);
        // SColor(255, 200, 30, 40) lands in memory as red, green, blue, alpha: 200, 30, 40, 255.
        EXPECT_EQ((std::vector<u8>{200, 30, 40, 255}), std::vector<u8>(bytes + 4 * v, bytes + 4 * v + 4));
    }
    EXPECT_NE(changes, buffer->getChangedID_Vertex());
}

TEST_F(MeshColoursTest, BuffersWithoutByteColoursAreLeftAlone)
{
    // -1 gives a buffer with no colour stream, and EVCT_FLOAT gives a float stream. Neither may be
    // written, and neither may have its change id raised.
    for (s32 type : {-1, s32(video::EVCT_FLOAT)})
    {
        SCOPED_TRACE(type);
        scene::IMeshBuffer* buffer = quadBuffer(type);
        ASSERT_NE(nullptr, buffer);
        const auto* arrays = static_cast<const video::S3DVertexComponentArrays*>(buffer->getVertices());
        const std::vector<float> before = type >= 0
                                              ? std::vector<float>(static_cast<const float*>(arrays->Color0.Data),
                                                                   static_cast<const float*>(arrays->Color0.Data) + 16)
                                              : std::vector<float>();
        const u32 changes = buffer->getChangedID_Vertex();
        m_manipulator.setVertexColors(m_mesh, video::SColor(255, 200, 30, 40));
        m_manipulator.setVertexColorAlpha(m_mesh, 7);
        EXPECT_EQ(changes, buffer->getChangedID_Vertex());
        if (type >= 0)
        {
            EXPECT_EQ(before, std::vector<float>(static_cast<const float*>(arrays->Color0.Data),
                                                 static_cast<const float*>(arrays->Color0.Data) + 16));
        }
    }
}

} // namespace
} // namespace bdae_mesh_test
