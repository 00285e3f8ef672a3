// A mesh of all three vertex kinds with textured materials goes through the writer, is checked by
// independent XML tools, and comes back from the reader the same.
#include "LoaderTestSupport.h"

#include "ITexture.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "SMesh.h"
#include "SMeshBuffer.h"

#include <cmath>

namespace loaders_test
{
namespace
{
//! A value whose seventh fraction digit the text drops.
f32 value(u32 i, u32 field)
{
    // value(0, 0) = -20 × 0.1234567 = -2.469134, and value(1, 2) = (13 + 14 - 20) × 0.1234567 =
    // 0.8641969. Fields 0 to 15 give each vertex separate numbers.
    return (static_cast<f32>(i * 13 + field * 7) - 20.f) * 0.1234567f;
}

// Fills the fields that every vertex kind shares. The colour channels stay within 0..255 for i up
// to 12, and these tests use i up to 4.
template <class T> void fillBase(T& v, u32 i)
{
    v.Pos.set(value(i, 0), value(i, 1), value(i, 2));
    v.Normal.set(value(i, 3), value(i, 4), value(i, 5));
    v.Color = video::SColor(255 - i * 10, i * 20, 128 + i, 7 * i);
    v.TCoords.set(value(i, 6), value(i, 7));
}

template <class T> scene::CMeshBuffer<T>* makeBuffer(u32 vertexCount, const video::SMaterial& material)
{
    scene::CMeshBuffer<T>* b = new (MemHint(0)) scene::CMeshBuffer<T>();
    b->Material = material;
    for (u32 i = 0; i < vertexCount; ++i)
    {
        T v;
        fillBase(v, i);
        b->Vertices.push_back(v);
    }
    // Builds a fan from vertex 0: four vertices give 0 1 2 and 0 2 3, and fewer than three give no
    // indices.
    for (u32 i = 0; i + 2 < vertexCount; ++i)
    {
        b->Indices.push_back(0);
        b->Indices.push_back(static_cast<u16>(i + 1));
        b->Indices.push_back(static_cast<u16>(i + 2));
    }
    b->recalculateBoundingBox();
    return b;
}

void expectSixDecimals(f32 read, f32 written)
{
    // The tolerance is half the sixth decimal, 5e-7, plus one part in 10^7 of the value to cover
    // float rounding. For -2.469134 it comes to about 7.5e-7.
    EXPECT_NEAR(read, written, 5e-7 + std::fabs(written) * 1e-7);
}

void expectSame(const core::vector3df& read, const core::vector3df& written)
{
    expectSixDecimals(read.X, written.X);
    expectSixDecimals(read.Y, written.Y);
    expectSixDecimals(read.Z, written.Z);
}

void expectSame(const core::vector2df& read, const core::vector2df& written)
{
    expectSixDecimals(read.X, written.X);
    expectSixDecimals(read.Y, written.Y);
}

void expectSame(const video::S3DVertex& read, const video::S3DVertex& written)
{
    expectSame(read.Pos, written.Pos);
    expectSame(read.Normal, written.Normal);
    EXPECT_EQ(read.Color, written.Color);
    expectSame(read.TCoords, written.TCoords);
}

void expectSame(const video::S3DVertex2TCoords& read, const video::S3DVertex2TCoords& written)
{
    expectSame(static_cast<const video::S3DVertex&>(read), written);
    expectSame(read.TCoords2, written.TCoords2);
}

void expectSame(const video::S3DVertexTangents& read, const video::S3DVertexTangents& written)
{
    expectSame(static_cast<const video::S3DVertex&>(read), written);
    expectSame(read.Tangent, written.Tangent);
    expectSame(read.Binormal, written.Binormal);
}

template <class T> void expectSameBuffer(const scene::IMeshBuffer* read, const scene::IMeshBuffer* written)
{
    ASSERT_EQ(read->getVertexType(), written->getVertexType());
    // The casts depend on the vertex types matching, which the first ASSERT has already checked.
    const auto* r = static_cast<const scene::CMeshBuffer<T>*>(read);
    const auto* w = static_cast<const scene::CMeshBuffer<T>*>(written);
    ASSERT_EQ(r->Vertices.size(), w->Vertices.size());
    for (u32 i = 0; i < r->Vertices.size(); ++i)
        expectSame(r->Vertices[i], w->Vertices[i]);
    ASSERT_EQ(r->Indices.size(), w->Indices.size());
    for (u32 i = 0; i < r->Indices.size(); ++i)
        EXPECT_EQ(r->Indices[i], w->Indices[i]);

    // The textures were loaded anew from their files: same names, then the rest of the material.
    video::SMaterial expected = w->Material;
    for (u32 layer = 0; layer < video::MATERIAL_MAX_TEXTURES; ++layer)
    {
        const video::ITexture* original = w->Material.getTexture(layer);
        video::ITexture* loaded = r->Material.getTexture(layer);
        // A layer must be empty in both materials or textured in both.
        ASSERT_EQ(original == nullptr, loaded == nullptr) << "layer " << layer;
        if (loaded)
        {
            EXPECT_EQ(std::string(loaded->getName().c_str()), original->getName().c_str());
        }
        expected.setTexture(layer, loaded);
    }
    EXPECT_TRUE(expected == r->Material);
}

class IrrMeshRoundTrip : public LoaderTest
{
};

TEST_F(IrrMeshRoundTrip, AllVertexKindsAndTexturedMaterialsComeBack)
{
    // Textures are named as found in a folder archive, the way meshes usually name them.
    const std::string pngs[] = {"stone.png", "light map.png", "bumps.png"};
    for (const std::string& png : pngs)
        ASSERT_TRUE(makePatternPng(folder.path(png), 8, 4)) << "ImageMagick";
    // The textures can then be found by file name alone through the folder archive.
    ASSERT_TRUE(fileSystem->addFolderFileArchive(folder.root().c_str()));

    video::SMaterial plain;
    plain.setTexture(0, driver->getTexture(pngs[0].c_str()));
    plain.setFlag(video::EMF_LIGHTING, false);
    plain.setDiffuseColor(video::SColor(255, 200, 100, 50));
    plain.setShininess(12.5f);
    video::SMaterial lightMapped;
    lightMapped.setMaterialType(video::EMT_LIGHTMAP_M2);
    lightMapped.setTexture(0, driver->getTexture(pngs[0].c_str()));
    lightMapped.setTexture(1, driver->getTexture(pngs[1].c_str()));
    lightMapped.setFlag(video::EMF_BACK_FACE_CULLING, false);
    video::SMaterial bumped;
    bumped.setMaterialType(video::EMT_NORMAL_MAP_SOLID);
    bumped.setTexture(0, driver->getTexture(pngs[0].c_str()));
    bumped.setTexture(1, driver->getTexture(pngs[2].c_str()));
    bumped.setMaterialTypeParam(0.035f);
    // Five getTexture calls for three names leave three textures, so a repeated name returns the
    // texture already loaded.
    ASSERT_EQ(driver->getTextureCount(), 3u);

    scene::SMesh* mesh = new (MemHint(0)) scene::SMesh();
    scene::IMeshBuffer* buffers[] = {makeBuffer<video::S3DVertex>(4, plain),
                                     makeBuffer<video::S3DVertex2TCoords>(5, lightMapped),
                                     makeBuffer<video::S3DVertexTangents>(3, bumped)};
    // The second coordinates use fields 8 and 9, and the tangents and binormals use fields 10 to
    // 15. These lie beyond the eight fields that fillBase uses.
    for (u32 i = 0; i < 5; ++i)
        static_cast<scene::SMeshBufferLightMap*>(buffers[1])->Vertices[i].TCoords2.set(value(i, 8), value(i, 9));
    for (u32 i = 0; i < 3; ++i)
    {
        video::S3DVertexTangents& v = static_cast<scene::SMeshBufferTangents*>(buffers[2])->Vertices[i];
        v.Tangent.set(value(i, 10), value(i, 11), value(i, 12));
        v.Binormal.set(value(i, 13), value(i, 14), value(i, 15));
    }
    // The test relies on the mesh holding each buffer after it is dropped here, since buffers[] is
    // compared against until mesh->drop() at the end.
    for (scene::IMeshBuffer* b : buffers)
    {
        mesh->addMeshBuffer(b);
        b->drop();
    }
    mesh->recalculateBoundingBox();

    std::string bytes;
    ASSERT_TRUE(writeMesh(0x6D727269, mesh, bytes));
    const std::string written = folder.path("three.irrmesh");
    test_support::writeBytes(written, bytes);

    const std::string utf8 = folder.path("three.xml"), count = folder.path("count.txt");
    // iconv must read the file as UTF-32LE without error, and xmllint then checks that the UTF-8
    // copy is well-formed.
    ASSERT_EQ(test_support::runCommand("iconv -f UTF-32LE -t UTF-8 '" + written + "' > '" + utf8 + "'"), 0);
    EXPECT_EQ(test_support::runCommand("xmllint --noout '" + utf8 + "'"), 0);
    // local-name() counts buffer elements whatever their namespace. Only the first character of
    // the printed count is compared.
    ASSERT_EQ(test_support::runCommand("xmllint --xpath \"count(//*[local-name()='buffer'])\" '" + utf8 + "' > '" +
                                       count + "'"),
              0);
    EXPECT_EQ(test_support::readBytes(count).substr(0, 1), "3");

    // Read back with the textures loaded again from their files.
    driver->removeAllTextures();
    scene::IAnimatedMesh* read = smgr->getMesh(written.c_str());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->getMeshBufferCount(), 3u);
    expectSameBuffer<video::S3DVertex>(read->getMeshBuffer(0), buffers[0]);
    expectSameBuffer<video::S3DVertex2TCoords>(read->getMeshBuffer(1), buffers[1]);
    expectSameBuffer<video::S3DVertexTangents>(read->getMeshBuffer(2), buffers[2]);
    EXPECT_EQ(driver->getTextureCount(), 3u);
    video::ITexture* stone = read->getMeshBuffer(0)->getMaterial().getTexture(0);
    ASSERT_EQ(stone->getColorFormat(), video::ECF_A8R8G8B8);
    // The format assertion above makes each u32 one A8R8G8B8 texel, so texels[1] is the second
    // texel of the first row.
    const u32* texels = static_cast<const u32*>(stone->lock(true));
    ASSERT_NE(texels, nullptr);
    EXPECT_EQ(texels[0], 0xFFF0E020u) << "the pattern's corner point";
    EXPECT_EQ(texels[1], 0xFFE03010u) << "its top left quadrant";
    stone->unlock();

    // Boxes are made from the vertices read.
    const scene::SMeshBuffer* first = static_cast<const scene::SMeshBuffer*>(read->getMeshBuffer(0));
    // The box is built from the positions as read, not as written, since the two differ in the
    // seventh decimal.
    core::aabbox3df box(first->Vertices[0].Pos);
    for (u32 i = 1; i < first->Vertices.size(); ++i)
        box.addInternalPoint(first->Vertices[i].Pos);
    EXPECT_EQ(first->BoundingBox, box);
    // Dropping the mesh releases the three buffers, whose own references were dropped when they
    // were added.
    mesh->drop();
}

} // namespace
} // namespace loaders_test
