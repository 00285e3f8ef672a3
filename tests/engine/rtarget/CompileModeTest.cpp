// Compile mode: batched draws go to a compile target instead of the screen, the draws' bindings
// lead back into the compiled batch, and the frame's batch storage comes back afterwards.
#include "RTTestSupport.h"

#include "SMeshBuffer.h"
#include "video/gles/CBatchBuffer.h"
#include "video/gles/CCompileData.h"

#include <cstring>
#include <map>

namespace rtarget_test
{
namespace
{

using Driver = video::CCommonGLDriver;

//! A compile target that keeps what it is told.
class RecordingTarget : public video::ICompileTarget
{
public:
    // Releases the reference that takeBatch took on each stored batch.
    ~RecordingTarget() override
    {
        for (auto& taken : batches)
            taken.second->drop();
    }

    // lastBatch starts at 100 and is incremented before it is returned, so ids run 101, 102, … and
    // every call gives a new one.
    s32 newBatch() override { return ++lastBatch; }
    // Records the draw with no mesh buffer yet and returns its index in draws as the handle.
    // Handles therefore run 0, 1, 2… in call order, and getDrawRange and meshBufferDrawn later
    // index draws with them unchecked.
    u32 addDraw(s32 batchId, u32 firstVertex, u32 endVertex, u32 firstIndex, u32 endIndex) override
    {
        draws.push_back({batchId, firstVertex, endVertex, firstIndex, endIndex, nullptr});
        return static_cast<u32>(draws.size() - 1);
    }
    // Grabs the batch so it outlives the driver's reference; the destructor drops it.
    void takeBatch(s32 batchId, scene::CBatchBuffer* batch) override
    {
        batch->grab();
        batches[batchId] = batch;
    }
    // Null for an id that takeBatch never stored.
    scene::IMeshBuffer* getBatch(s32 batchId) override
    {
        auto it = batches.find(batchId);
        return it == batches.end() ? nullptr : it->second;
    }
    // Gives the same answer for every batch. The storage test sets it false to see a compiled
    // batch dropped without drawing.
    bool wantsBatch(s32) override { return wanted; }
    // Narrows the recorded vertex range to u16 for the caller.
    void getDrawRange(s32, u32 drawHandle, u16& firstVertex, u16& second) override
    {
        firstVertex = static_cast<u16>(draws[drawHandle].firstVertex);
        second = static_cast<u16>(draws[drawHandle].endVertex);
    }
    // Attaches the mesh buffer to the handle's draw. The first test checks draws[0] and draws[1]
    // against the two quads in drawing order.
    void meshBufferDrawn(s32, u32 drawHandle, const scene::IMeshBuffer* meshBuffer) override
    {
        draws[drawHandle].meshBuffer = meshBuffer;
    }

    // One addDraw call: its batch id, vertex and index ranges, and the mesh buffer that
    // meshBufferDrawn attaches later (null until then).
    struct SDraw
    {
        s32 batch;
        u32 firstVertex, endVertex, firstIndex, endIndex;
        const scene::IMeshBuffer* meshBuffer;
    };
    s32 lastBatch = 100;
    bool wanted = true;
    std::vector<SDraw> draws;
    std::map<s32, scene::CBatchBuffer*> batches;
};

//! A quad of four vertices centred on (x, y), with half size h.
scene::SMeshBuffer* makeQuad(f32 x, f32 y, f32 h)
{
    auto* mb = new scene::SMeshBuffer();
    // Corners run counter-clockwise from the lower left; scaled by h they span 2h per side, so h =
    // 20 makes a 40-unit quad.
    const f32 corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners)
        mb->Vertices.push_back(
            video::S3DVertex(x + c[0] * h, y + c[1] * h, 0.f, 0.f, 0.f, -1.f, video::SColor(255, 255, 255, 255), 0, 0));
    // Two triangles, 0-1-2 and 0-2-3, sharing the diagonal 0-2: six indices per quad, so two quads
    // make the 12 indices the first test expects.
    for (u16 i : {0, 1, 2, 0, 2, 3})
        mb->Indices.push_back(i);
    // The caller owns the new buffer and drops it.
    return mb;
}

class CompileModeTest : public RTTest
{
protected:
    // Every test starts inside a begun scene with a black clear, a pixel camera and a flat
    // material, so each test calls endScene itself.
    void SetUp() override
    {
        RTTest::SetUp();
        driver->setClearColor(video::SColor(255, 0, 0, 0));
        driver->beginScene();
        driver->clearBuffers(video::ECBF_COLOR | video::ECBF_DEPTH);
        setPixelCamera();
        driver->setMaterial(flatMaterial());
    }
};

// Checks only the red, green and blue bytes of each RGBA pixel; alpha is ignored.
bool allBlack(const ViewPixels& view)
{
    for (size_t i = 0; i < view.rgba.size(); i += 4)
        if (view.rgba[i] || view.rgba[i + 1] || view.rgba[i + 2])
            return false;
    return true;
}

TEST_F(CompileModeTest, BatchedDrawsGoToTheTargetAndNothingIsDrawn)
{
    RecordingTarget target;
    video::CCompileData data(&target, 8192, 1024);
    scene::SMeshBuffer* first = makeQuad(-50.f, 0.f, 20.f);
    scene::SMeshBuffer* second = makeQuad(50.f, 0.f, 20.f);

    // Until endCompile, batched draws are recorded into target rather than drawn.
    driver->beginCompile(&data);
    ASSERT_TRUE(driver->isCompiling());
    driver->drawMeshBuffer(first);
    driver->drawMeshBuffer(second);
    // A draw that cannot be batched is dropped, and turning batching off keeps compiling.
    const u16 line[2] = {0, 1};
    driver->drawVertexPrimitiveList(first->getVertices(), line, 0, 2, 1, video::EVT_STANDARD, scene::EPT_LINES,
                                    video::EIT_16BIT, nullptr);
    driver->setOption(video::EDO_BATCHING, false);
    EXPECT_TRUE(driver->getOption(video::EDO_BATCHING));
    driver->endCompile();
    driver->endScene();

    EXPECT_TRUE(allBlack(readView()));
    ASSERT_EQ(target.draws.size(), 2u);
    EXPECT_EQ(target.draws[0].meshBuffer, first);
    EXPECT_EQ(target.draws[1].meshBuffer, second);
    // The second quad follows the first quad's 4 vertices and 6 indices in the same batch, so its
    // vertices start at 4 and its indices end at 6 + 6 = 12.
    EXPECT_EQ(target.draws[1].firstVertex, 4u);
    EXPECT_EQ(target.draws[1].endIndex, 12u);
    // Both draws went into one batch.
    ASSERT_EQ(target.batches.size(), 1u);
    const scene::CBatchBuffer* batch = target.batches.begin()->second;
    EXPECT_EQ(batch->getVertexCount(), 8u);
    EXPECT_EQ(batch->getIndexCount(), 12u);

    // The second quad's binding leads into the batch: its vertex k is batch vertex 4 + k.
    auto* binding = dynamic_cast<Driver::SBinding*>(second->DriverBinding);
    ASSERT_NE(binding, nullptr);
    EXPECT_EQ(binding->CompileTarget, &target);
    video::S3DVertexComponentArrays arrays;
    // The compiled binding answers with EPBR_COMPILED and with arrays into the batch's copy; the
    // loop reads each position at its stride.
    ASSERT_EQ(driver->getProcessBuffer(0, 4, video::EVA_POSITION, video::EPBT_PERSISTENT, arrays,
                                       &second->DriverBinding, true),
              Driver::EPBR_COMPILED);
    for (u32 k = 0; k < 4; ++k)
    {
        core::vector3df p;
        std::memcpy(&p, static_cast<const u8*>(arrays.Position.Data) + k * arrays.Position.Stride, sizeof(p));
        EXPECT_EQ(p, second->Vertices[k].Pos) << k;
    }
    // A temporary request through the same binding answers EPBR_HELD instead.
    EXPECT_EQ(driver->getProcessBuffer(0, 4, video::EVA_POSITION, video::EPBT_TEMPORARY, arrays, &second->DriverBinding,
                                       true),
              Driver::EPBR_HELD);
    first->drop();
    second->drop();
}

TEST_F(CompileModeTest, StorageIsSwappedForTheCompileAndPutBack)
{
    // The frame's storage sizes are kept here so the end of the test can check they come back.
    scene::CBatchBuffer* batch = driver->getBatchBuffer();
    const u32 frameVertexBytes = batch->getVertexBufferSize();
    const u32 frameIndexCapacity = batch->getIndexCapacity();
    ASSERT_GT(frameVertexBytes, 0u);
    // Batching is off for this frame, and endCompile must leave it off again.
    ASSERT_FALSE(driver->getOption(video::EDO_BATCHING));

    // Without a target nothing starts.
    LogCapture log;
    video::CCompileData noTarget(nullptr, 1000, 1000);
    driver->beginCompile(&noTarget);
    EXPECT_FALSE(driver->isCompiling());
    // The refusal is logged under the name beginCompile.
    EXPECT_TRUE(log.has("beginCompile"));

    RecordingTarget target;
    // With wanted false the draw still reaches addDraw, but no batch is handed over.
    target.wanted = false;
    video::CCompileData data(&target, 10u * 1000 * 1000, 2048);
    // The requested sizes are not taken as given: the vertex bytes become MAX_BATCH_VERTEX_BYTES
    // and the index capacity 1024.
    driver->beginCompile(&data);
    ASSERT_TRUE(driver->isCompiling());
    EXPECT_EQ(batch->getVertexBufferSize(), Driver::MAX_BATCH_VERTEX_BYTES);
    EXPECT_EQ(batch->getIndexCapacity(), 1024u);

    // A batch the target does not want is dropped without drawing.
    scene::SMeshBuffer* quad = makeQuad(0.f, 0.f, 50.f);
    driver->drawMeshBuffer(quad);
    driver->endCompile();
    EXPECT_TRUE(target.batches.empty());
    EXPECT_EQ(target.draws.size(), 1u);

    EXPECT_FALSE(driver->isCompiling());
    EXPECT_FALSE(driver->getOption(video::EDO_BATCHING));
    // The frame's storage is back at its old sizes and holds none of the compiled quad's indices.
    EXPECT_EQ(batch->getVertexBufferSize(), frameVertexBytes);
    EXPECT_EQ(batch->getIndexCapacity(), frameIndexCapacity);
    EXPECT_EQ(batch->getIndexCount(), 0u);
    driver->endScene();
    // Nothing compiled reaches the screen.
    EXPECT_TRUE(allBlack(readView()));
    quad->drop();
}

} // namespace
} // namespace rtarget_test
