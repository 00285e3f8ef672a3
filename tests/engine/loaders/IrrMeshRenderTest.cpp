// A textured ".irrmesh" square drawn headless with nearest filtering, one texel per pixel, shows
// its texture exactly: the reader hands the driver the right positions, coordinates and texture.
#include "LoaderTestSupport.h"

#include "IMeshBuffer.h"
#include "ITexture.h"
#include "MemHint.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "support/GLTestContext.h"

namespace loaders_test
{
namespace
{
class IrrMeshRender : public test_support::GLTestContext
{
};

TEST_F(IrrMeshRender, TexturedSquareEqualsItsTexture)
{
    const int w = 64, h = 32;
    test_support::TempFolder folder;
    const std::string png = folder.path("square.png"), raw = folder.path("square.rgba"),
                      mesh = folder.path("square.irrmesh");
    // ImageMagick also expands the PNG to raw RGBA bytes, 64 × 32 × 4 = 8192 of them, and the
    // drawn pixels are compared with those bytes.
    ASSERT_TRUE(makePatternPng(png, w, h)) << "ImageMagick";
    ASSERT_EQ(test_support::runCommand("convert '" + png + "' -depth 8 'rgba:" + raw + "'"), 0);
    // The generator writes a UTF-32 quad textured with the PNG and sized 64 by 32, so each texel
    // covers one view pixel under the pixel camera.
    ASSERT_EQ(test_support::runCommand("python3 '" + scriptPath("generate_irrmesh.py") + "' quad '" + mesh +
                                       "' --utf32 --texture '" + png + "' --size " + std::to_string(w) + " " +
                                       std::to_string(h)),
              0);
    const std::string texels = test_support::readBytes(raw);
    ASSERT_EQ(texels.size(), size_t(w * h * 4));

    // Makes its own file system and scene manager on the context's driver, and drops both once the
    // view has been read.
    io::IFileSystem* fileSystem = io::createFileSystem();
    scene::ISceneManager* smgr = new (MemHint(0)) scene::CSceneManager(driver, fileSystem, nullptr);
    scene::IAnimatedMesh* square = smgr->getMesh(mesh.c_str());
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->getMeshBufferCount(), 1u);
    const scene::IMeshBuffer* buffer = square->getMeshBuffer(0);
    video::ITexture* texture = buffer->getMaterial().getTexture(0);
    ASSERT_NE(texture, nullptr);
    // Uses nearest filtering both ways, so no pixel blends neighbouring texels.
    texture->setMinFilter(video::ETF_NEAREST);
    texture->setMagFilter(video::ETF_NEAREST);

    setPixelCamera();
    driver->beginScene();
    driver->setClearColor(video::SColor(255, 0, 0, 0));
    driver->clearBuffers(video::ECBF_COLOR);
    driver->setMaterial(buffer->getMaterial());
    driver->drawMeshBuffer(buffer);
    driver->endScene();
    const test_support::ViewPixels view = readView();
    smgr->drop();
    fileSystem->drop();

    // The square spans view pixels [Width/2 - w/2, Width/2 + w/2) across and likewise down.
    const int left = Width / 2 - w / 2, top = Height / 2 - h / 2;
    int mismatches = 0;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const u8* t = reinterpret_cast<const u8*>(texels.data()) + (y * w + x) * 4;
            // Raw bytes come in the order R, G, B, A, and the expected colour takes R, G and B
            // with alpha fixed at 255.
            const video::SColor expected(255, t[0], t[1], t[2]);
            const video::SColor got = view.at(left + x, top + y);
            // Every mismatch is counted, but only the first five are reported one by one.
            if (got.toARGB() != expected.toARGB() && ++mismatches <= 5)
                ADD_FAILURE() << "texel " << x << ", " << y << ": " << test_support::describe(got) << " instead of "
                              << test_support::describe(expected);
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Checks one pixel beyond each edge: left of the first column, right of the last, above the
    // first row and below the last. Each must still be the black clear colour.
    for (const auto& outside :
         {std::pair<int, int>{left - 1, top}, {left + w, top + h - 1}, {left, top - 1}, {left + w - 1, top + h}})
        EXPECT_EQ(view.at(outside.first, outside.second).toARGB(), 0xFF000000u)
            << outside.first << ", " << outside.second;
}

} // namespace
} // namespace loaders_test
