// Every level file cut short at many lengths, and with counts overwritten by large values, loads
// or fails without reading outside its data, and every index it keeps names a vertex.
#include "LevelFiles.h"

#include "loaders/CCSMLoader.h"
#include "loaders/CDMFLoader.h"
#include "loaders/CLMTSMeshFileLoader.h"
#include "loaders/CMY3DMeshFileLoader.h"
#include "loaders/COCTLoader.h"

namespace lightmapped_test
{
namespace
{
class DamagedLevelsTest : public LevelTest
{
protected:
    //! How many indices of the mesh name a vertex past its buffer.
    static u32 indicesPastVertices(scene::IAnimatedMesh* mesh)
    {
        u32 bad = 0;
        for (u32 b = 0; b < mesh->getMesh(0)->getMeshBufferCount(); ++b)
        {
            const scene::SMeshBufferLightMap* mb = buffer(mesh, b);
            for (u32 i = 0; i < mb->Indices.size(); ++i)
                bad += mb->Indices[i] >= mb->Vertices.size() ? 1 : 0;
        }
        return bad;
    }

    //! Loads damaged copies of the file: cut at about 150 lengths, and with each aligned 32-bit
    //! word of its first 512 bytes set to 0x7FFFFFFF.
    void damage(scene::IMeshLoader& loader, const std::string& file)
    {
        const std::string bytes = test_support::readBytes(path(file));
        ASSERT_FALSE(bytes.empty()) << file;
        std::vector<std::string> copies;
        const size_t step = bytes.size() / 150 + 1;
        for (size_t n = 0; n < bytes.size(); n += step)
            copies.push_back(bytes.substr(0, n));
        for (size_t at = 0; at + 4 <= bytes.size() && at < 512; at += 4)
        {
            std::string copy = bytes;
            copy.replace(at, 4, std::string("\xFF\xFF\xFF\x7F", 4));
            copies.push_back(copy);
        }
        for (const std::string& copy : copies)
        {
            scene::IAnimatedMesh* mesh = load(loader, copy, file);
            if (!mesh)
                continue;
            EXPECT_EQ(0u, indicesPastVertices(mesh)) << file << " of " << copy.size() << " bytes";
            mesh->drop();
        }
    }
};

TEST_F(DamagedLevelsTest, DamagedFilesLoadWithinTheirData)
{
    scene::COCTLoader oct(smgr, fileSystem);
    scene::CCSMLoader csm(smgr, fileSystem);
    scene::CLMTSMeshFileLoader lmts(fileSystem, driver, smgr->getParameters());
    scene::CMY3DMeshFileLoader my3d(smgr, fileSystem);
    scene::CDMFLoader dmf(smgr, fileSystem);
    const struct
    {
        scene::IMeshLoader& loader;
        const char* file;
    } cases[] = {
        {oct, "levels/room.oct"},        {csm, "csm/v5.csm"},           {lmts, "lmts/kinds.lmts"},
        {my3d, "scene/materials.my3d"}, {my3d, "scene/rle6.my3d"},    {my3d, "scene/simple4.my3d"},
        {my3d, "scene/plain16.my3d"},   {dmf, "dmf/shapes.dmf"},
    };
    for (const auto& c : cases)
        damage(c.loader, c.file);
}
} // namespace
} // namespace lightmapped_test
