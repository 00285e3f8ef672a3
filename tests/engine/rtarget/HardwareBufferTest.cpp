// Mesh buffers drawn from GL buffer objects: the same picture as from client memory for every
// mapping hint, uploads that grow and shrink, and the buffer objects freed with their link.
#include "RTTestSupport.h"

#include "SMeshBuffer.h"
#include "S3DVertexComponentArrays.h"
#include "video/gles/GLHeaders.h"

namespace rtarget_test
{
namespace
{

//! Appends rows of quads over part of the view whose corners all have different colours.
void appendGridRows(scene::SMeshBuffer& mb, int columns, int firstRow, int rows)
{
    // Each quad is one 20-unit cell, with columns stepping right from x = -140 and rows stepping
    // down from y = 200. Under the 1:1 camera a 12 x 9 grid covers 240 x 180 pixels.
    const f32 cell = 20.f;
    for (int r = firstRow; r < firstRow + rows; ++r)
        for (int c = 0; c < columns; ++c)
        {
            // Indices are u16 offsets from this quad's first vertex, so the mesh must stay under
            // 65536 vertices; the largest grid here, 12 x 8, has 384.
            const u16 base = static_cast<u16>(mb.Vertices.size());
            const f32 x = -140.f + c * cell;
            const f32 y = 200.f - r * cell;
            const f32 corners[4][2] = {{0, 0}, {cell, 0}, {cell, -cell}, {0, -cell}};
            for (int k = 0; k < 4; ++k)
            {
                // Channels vary with column, row and corner k, wrapping at 256. For example,
                // column 2, row 1, corner 3 gives (240, 100, 201), so swapped vertices change the
                // picture.
                const video::SColor color(255, static_cast<u32>(30 * c + 60 * k) % 256,
                                          static_cast<u32>(40 * r + 20 * k) % 256, static_cast<u32>(90 + 37 * k) % 256);
                mb.Vertices.push_back(
                    video::S3DVertex(x + corners[k][0], y + corners[k][1], 0.f, 0.f, 0.f, -1.f, color, 0.f, 0.f));
            }
            for (u16 i : {0, 1, 2, 0, 2, 3})
                mb.Indices.push_back(static_cast<u16>(base + i));
        }
}

// The caller drops the returned buffer.
scene::SMeshBuffer* makeGrid(int columns, int rows)
{
    auto* mb = new scene::SMeshBuffer();
    appendGridRows(*mb, columns, 0, rows);
    return mb;
}

class HardwareBufferTest : public RTTest
{
protected:
    //! One frame with the mesh buffer drawn under a camera that maps view pixels 1:1.
    ViewPixels draw(const scene::IMeshBuffer* mb)
    {
        // Each call is a whole frame from clear to endScene, so the pixels hold only this mesh
        // buffer.
        driver->setClearColor(video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        setPixelCamera();
        driver->setMaterial(flatMaterial());
        driver->drawMeshBuffer(mb);
        driver->endScene();
        return readView();
    }

    //! The picture of the mesh buffer drawn from client memory.
    ViewPixels clientPicture(scene::SMeshBuffer* mb)
    {
        // Saves both hints and forces EHM_NEVER so the driver draws from client memory, then
        // restores the hints so the caller's setting is unchanged.
        const scene::E_HARDWARE_MAPPING vertex = mb->getHardwareMappingHint_Vertex();
        const scene::E_HARDWARE_MAPPING index = mb->getHardwareMappingHint_Index();
        mb->setHardwareMappingHint(scene::EHM_NEVER);
        const ViewPixels picture = draw(mb);
        mb->setHardwareMappingHint(vertex, scene::EBT_VERTEX);
        mb->setHardwareMappingHint(index, scene::EBT_INDEX);
        return picture;
    }

    //! The link the driver keeps for the mesh buffer (null when it keeps none).
    video::CCommonGLDriver::SHWBufferLink_opengl* linkOf(scene::IMeshBuffer* mb)
    {
        // Read through createHardwareBuffer; the tests call it only after a draw under the same
        // hints.
        return static_cast<video::CCommonGLDriver::SHWBufferLink_opengl*>(driver->createHardwareBuffer(mb));
    }

    //! Draws the mesh buffer under a mapping hint for vertices and indices; the link made for it.
    video::CCommonGLDriver::SHWBufferLink_opengl* drawMapped(scene::SMeshBuffer* mb, scene::E_HARDWARE_MAPPING hint)
    {
        // One hint for both vertices and indices, then a frame so the driver uploads before the
        // link is read.
        mb->setHardwareMappingHint(hint);
        draw(mb);
        return linkOf(mb);
    }
};

// Asks GL itself for the buffer object's size, independent of what the link records, and binds 0
// afterwards.
GLint bufferSize(u32 name)
{
    glBindBuffer(GL_ARRAY_BUFFER, name);
    GLint size = 0;
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return size;
}

TEST_F(HardwareBufferTest, EveryHintDrawsTheClientPicture)
{
    // Each row gives the two hints, whether a link should exist, and whether each side gets a
    // buffer object. EHM_NEVER on one side leaves that side's name 0 while the other side still
    // uploads.
    const struct
    {
        scene::E_HARDWARE_MAPPING vertex;
        scene::E_HARDWARE_MAPPING index;
        bool link;
        bool vertexBuffer;
        bool indexBuffer;
    } cases[] = {
        {scene::EHM_STATIC, scene::EHM_STATIC, true, true, true},
        {scene::EHM_DYNAMIC, scene::EHM_DYNAMIC, true, true, true},
        {scene::EHM_STATIC, scene::EHM_NEVER, true, true, false},
        {scene::EHM_NEVER, scene::EHM_STATIC, true, false, true},
        // Stream has no usage GL accepts: no link, drawn from client memory.
        {scene::EHM_STREAM, scene::EHM_STREAM, false, false, false},
        {scene::EHM_STATIC, scene::EHM_STREAM, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hints " << c.vertex << ", " << c.index);
        // A fresh grid for each case, so no link carries over; removeHardwareBuffer below frees
        // this case's link.
        scene::SMeshBuffer* mb = makeGrid(12, 9);
        const ViewPixels expected = clientPicture(mb);
        mb->setHardwareMappingHint(c.vertex, scene::EBT_VERTEX);
        mb->setHardwareMappingHint(c.index, scene::EBT_INDEX);
        const ViewPixels picture = draw(mb);
        // Buffer objects must reproduce the client-memory picture byte for byte.
        EXPECT_TRUE(picture.rgba == expected.rgba);

        auto* link = linkOf(mb);
        ASSERT_EQ(link != nullptr, c.link);
        if (link)
        {
            EXPECT_EQ(link->VertexBufferName != 0, c.vertexBuffer);
            EXPECT_EQ(link->IndexBufferName != 0, c.indexBuffer);
            if (c.vertexBuffer)
            {
                // The 12 x 9 grid has 432 vertices, and the buffer holds exactly 432 times the
                // vertex size.
                EXPECT_EQ(bufferSize(link->VertexBufferName), GLint(mb->getVertexCount() * sizeof(video::S3DVertex)));
            }
        }
        driver->removeHardwareBuffer(mb);
        mb->drop();
    }
}

TEST_F(HardwareBufferTest, GrowingUploadsAnewAndShrinkingUpdatesInPlace)
{
    scene::SMeshBuffer* mb = makeGrid(12, 4);
    auto* link = drawMapped(mb, scene::EHM_DYNAMIC);
    ASSERT_NE(link, nullptr);
    const u32 name = link->VertexBufferName;
    // 12 x 4 quads give 192 vertices' worth of bytes.
    const u32 small = mb->getVertexCount() * sizeof(video::S3DVertex);
    EXPECT_EQ(link->VertexBufferSize, small);

    // Appending rows 4 to 7 doubles the grid to 384 vertices; setDirty makes the next draw upload
    // again.
    appendGridRows(*mb, 12, 4, 4);
    mb->setDirty();
    const ViewPixels grown = draw(mb);
    const u32 large = mb->getVertexCount() * sizeof(video::S3DVertex);
    // The name stays the same: growing re-specifies the data of the existing object.
    EXPECT_EQ(link->VertexBufferName, name);
    EXPECT_EQ(link->VertexBufferSize, large);
    EXPECT_EQ(bufferSize(name), GLint(large));
    EXPECT_TRUE(grown.rgba == clientPicture(mb).rgba);

    // Back to the first rows: the data fit the buffer, which keeps its size.
    mb->Vertices.set_used(small / sizeof(video::S3DVertex));
    mb->Indices.set_used(mb->Vertices.size() / 4 * 6);
    for (u32 i = 0; i < mb->Vertices.size(); ++i)
        mb->Vertices[i].Color = video::SColor(255, 255, 255, 255);
    mb->setDirty();
    const ViewPixels shrunk = draw(mb);
    // The size stays at the larger value, because the smaller data was written into the existing
    // storage.
    EXPECT_EQ(link->VertexBufferSize, large);
    EXPECT_EQ(bufferSize(name), GLint(large));
    EXPECT_TRUE(shrunk.rgba == clientPicture(mb).rgba);
    mb->drop();
}

TEST_F(HardwareBufferTest, RemovingTheLinkDeletesTheBufferObjects)
{
    scene::SMeshBuffer* mb = makeGrid(2, 2);
    auto* link = drawMapped(mb, scene::EHM_STATIC);
    ASSERT_NE(link, nullptr);
    const u32 vertexBuffer = link->VertexBufferName;
    const u32 indexBuffer = link->IndexBufferName;
    // GL confirms both names are live buffer objects before removal.
    ASSERT_TRUE(glIsBuffer(vertexBuffer));
    ASSERT_TRUE(glIsBuffer(indexBuffer));
    driver->removeHardwareBuffer(mb);
    EXPECT_FALSE(glIsBuffer(vertexBuffer));
    EXPECT_FALSE(glIsBuffer(indexBuffer));
    mb->drop();
}

//! A mesh buffer whose positions and colours lie in two separate arrays.
class SplitStreamsMeshBuffer : public scene::SMeshBuffer
{
public:
    // Vertices holds an interleaved copy for the client picture, while getVertices hands out
    // arrays pointing at the separate positions and colors members.
    SplitStreamsMeshBuffer()
    {
        const f32 p[4][3] = {{-50, -50, 0}, {50, -50, 0}, {50, 50, 0}, {-50, 50, 0}};
        for (int k = 0; k < 4; ++k)
        {
            positions[k] = core::vector3df(p[k][0], p[k][1], p[k][2]);
            // Red rises and green falls with k; for example, k = 3 gives (180, 75, 128).
            colors[k] = video::SColor(255, 60 * k, 255 - 60 * k, 128);
            Vertices.push_back(video::S3DVertex(p[k][0], p[k][1], p[k][2], 0, 0, -1, colors[k], 0, 0));
        }
        for (u16 i : {0, 1, 2, 0, 2, 3})
            Indices.push_back(i);
        arrays.Position.Data = positions;
        arrays.Position.Stride = sizeof(core::vector3df);
        arrays.Color0.Data = colors;
        arrays.Color0.Stride = sizeof(video::SColor);
    }

    // Reporting component arrays makes the driver read through arrays rather than Vertices.
    video::E_VERTEX_TYPE getVertexType() const override { return video::EVT_COMPONENT_ARRAYS; }
    const void* getVertices() const override { return &arrays; }
    void* getVertices() override { return &arrays; }

    core::vector3df positions[4];
    video::SColor colors[4];
    video::S3DVertexComponentArrays arrays;
};

TEST_F(HardwareBufferTest, SeparateStreamsAreDrawnFromClientMemory)
{
    auto* mb = new SplitStreamsMeshBuffer();
    const ViewPixels expected = clientPicture(mb);
    mb->setHardwareMappingHint(scene::EHM_STATIC);
    LogCapture log;
    const ViewPixels picture = draw(mb);
    // Under a static hint the driver logs that the arrays are not interleaved, draws the same
    // picture from client memory, and keeps no link.
    EXPECT_TRUE(log.has("Vertices not interleaved"));
    EXPECT_TRUE(picture.rgba == expected.rgba);
    EXPECT_EQ(linkOf(mb), nullptr);
    mb->drop();
}

} // namespace
} // namespace rtarget_test
