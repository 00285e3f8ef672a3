// Loads the input as an ".irrmesh" document through a scene manager over a null driver, touches
// every vertex each index names, and writes the mesh back out.
#include "IAnimatedMesh.h"
#include "IMeshBuffer.h"
#include "IMeshWriter.h"
#include "IReadFile.h"
#include "IWriteFile.h"

#include "SceneFuzz.h"

#include <cstdint>
#include <vector>

using namespace irr;

namespace
{
//! Takes every byte and keeps none.
class DiscardingWriteFile : public io::IWriteFile
{
public:
    s32 write(const void*, u32 size) override { return static_cast<s32>(size); }
    bool seek(s32, bool) override { return true; }
    s32 getPos() const override { return 0; }
    const c8* getFileName() const override { return "fuzz-out.irrmesh"; }
};

volatile f32 g_sink;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzScene fuzz(data, size, "fuzz.irrmesh");
    scene::CSceneManager* manager = fuzz.manager;
    if (scene::IAnimatedMesh* mesh = manager->getMesh(fuzz.file))
    {
        for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        {
            const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
            const u16* indices = static_cast<const u16*>(buffer->getIndices());
            const u32 whole = buffer->getIndexCount() - buffer->getIndexCount() % 3;
            for (u32 i = 0; i < whole; ++i)
                g_sink = buffer->getPosition(indices[i]).X;
        }
        scene::IMeshWriter* writer = manager->createMeshWriter(scene::EMWT_IRR_MESH);
        DiscardingWriteFile* out = new (MemHint(0)) DiscardingWriteFile();
        writer->writeMesh(out, mesh->getMesh(0));
        out->drop();
        writer->drop();
    }
    return 0;
}
