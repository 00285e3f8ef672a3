// Loaded binary scenes drawn headless with nearest filtering, one texel per pixel, compared with
// pictures made here from the texture pattern alone (ImageMagick's absolute-error count): exact
// inside the faces, at most the one-pixel outline of each face on its edges.
#include "MeshSceneSupport.h"
#include "MeshViewTest.h"

#include "IImage.h"
#include "ITexture.h"
#include "MemHint.h"
#include "collada/ResIndexWords.h"
#include "io/CFileSystem.h"
#include "scene/CSceneManager.h"
#include "support/GLTestContext.h"
#include "support/PngFile.h"

#include <cstdlib>

namespace bdae_mesh_test
{
namespace
{

// The texel colour of the test pattern: red across, green down, a 4-texel checker in blue.
video::SColor texel(int x, int y, int w, int h)
{
    return video::SColor(255, u32(x * 255 / (w - 1)), u32(y * 255 / (h - 1)), ((x / 4 + y / 4) % 2) * 255);
}

// RGBA rows, top first.
using Picture = std::vector<uint8_t>;

// Black, with the pattern of size w x h at view pixel (left, top).
Picture expectedPicture(int width, int height, int left, int top, int w, int h)
{
    Picture p(size_t(width) * height * 4, 0);
    for (size_t i = 3; i < p.size(); i += 4)
        p[i] = 255;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const video::SColor c = texel(x, y, w, h);
            uint8_t* out = &p[(size_t(top + y) * width + left + x) * 4];
            out[0] = u8(c.getRed());
            out[1] = u8(c.getGreen());
            out[2] = u8(c.getBlue());
        }
    return p;
}

Picture crop(const Picture& p, int width, int left, int top, int w, int h)
{
    Picture out;
    for (int y = top; y < top + h; ++y)
        out.insert(out.end(), p.begin() + (size_t(y) * width + left) * 4,
                   p.begin() + (size_t(y) * width + left + w) * 4);
    return out;
}

// The 16-bit box: 24 vertices of 12 bytes (positions at 0, coordinates at 8), corners at +-100,
// drawn as 0.4 x stored + (10, -6, 0); coordinates stored in 1/1024ths. Front and back faces map
// the texture the same way, so whichever face is nearer shows the same picture.
content::BdaeMesh quantisedBox()
{
    content::BdaeMesh mesh;
    mesh.interleaved = true;
    mesh.stride = 12;
    mesh.offsets = {0, 8};
    mesh.types = {2, 2};
    mesh.dequantisation = {{0.4f, 0.4f, 0.4f, 10, -6, 0}, {1.f / 1024, 1.f / 1024, 0, 0, 0, 0}};
    // Per face: the fixed axis and its sign; the two other axes run over the corners.
    const int faces[6][2] = {{2, 1}, {2, -1}, {0, 1}, {0, -1}, {1, 1}, {1, -1}};
    const int corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    content::BdaeMeshBuffer buffer;
    buffer.position = 0;
    buffer.texCoord0 = 1;
    for (const auto& face : faces)
    {
        const uint16_t base = uint16_t(mesh.vertexCount);
        for (const auto& corner : corners)
        {
            int p[3];
            p[face[0]] = face[1];
            p[(face[0] + 1) % 3] = corner[0];
            p[(face[0] + 2) % 3] = corner[1];
            const int16_t stored[6] = {int16_t(p[0] * 100),       int16_t(p[1] * 100),      int16_t(p[2] * 100), 0,
                                       int16_t((p[0] + 1) * 512), int16_t((1 - p[1]) * 512)};
            mesh.block.append(reinterpret_cast<const char*>(stored), sizeof(stored));
            ++mesh.vertexCount;
        }
        for (int i : {0, 1, 2, 0, 2, 3})
            buffer.indices.push_back(uint16_t(base + i));
    }
    buffer.last = int16_t(mesh.vertexCount - 1);
    mesh.buffers = {buffer};
    return mesh;
}

// A w x h quad of float streams at the origin, the texture's top row at the top.
content::BdaeMesh floatQuad(float w, float h)
{
    content::BdaeMesh mesh = quadMesh();
    mesh.streams[0] =
        content::BdaeStream::floats({-w / 2, -h / 2, 0, w / 2, -h / 2, 0, w / 2, h / 2, 0, -w / 2, h / 2, 0});
    return mesh;
}

class MeshRenderTest : public MeshViewTest
{
protected:
    void TearDown() override
    {
        if (m_smgr)
            m_smgr->drop();
        if (m_fileSystem)
            m_fileSystem->drop();
        if (m_file)
            m_file->drop();
        MeshViewTest::TearDown();
    }

    //! Loads the scene of the mesh (textured with the w x h pattern through image "pattern") and
    //! returns its mesh node, drawn unlit.
    scene::CColladaMeshSceneNode* load(const content::BdaeMesh& mesh, int w, int h)
    {
        content::BdaeScene scene = meshScene(mesh, {0}, 0);
        content::BdaeImage image;
        image.id = "pattern";
        image.fileName = "pattern.png";
        scene.images = {image};
        scene.effects[0].samplers = {0};
        scene.effects[0].surfaces = {0};
        scene.effects[0].diffuseTextures = {0};
        m_file = memoryResFile(scene, "render.bdae");
        if (!m_file->isValid())
            return nullptr;
        // What the resource file manager does after loading: effect chains become pointer words.
        collada::linkIndexWords(m_file->getFile(), *m_file->getRoot(), false);

        video::IImage* pixels = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<s32>(w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels->setPixel(u32(x), u32(y), texel(x, y, w, h));
        video::ITexture* texture = driver->addTexture("pattern", pixels);
        pixels->drop();
        texture->setMinFilter(video::ETF_NEAREST);
        texture->setMagFilter(video::ETF_NEAREST);
        collada::SImage& record = m_file->getFile().items(m_file->getRoot()->Images)[0];
        m_file->setTexture(record.Texture, texture);

        m_fileSystem = io::createFileSystem();
        m_smgr = new (MemHint(0)) scene::CSceneManager(driver, m_fileSystem, nullptr);
        collada::CColladaDatabase database(m_file);
        scene::ISceneNode* root = database.constructScene();
        if (!root)
            return nullptr;
        m_smgr->getRootSceneNode()->addChild(root);
        root->drop();
        auto* node = findNode<scene::CColladaMeshSceneNode>(root);
        if (node)
            node->getMaterial(0).setFlag(video::EMF_LIGHTING, false);
        return node;
    }

    //! The view after drawing the node's first buffer.
    Picture draw(scene::CColladaMeshSceneNode* node)
    {
        const test_support::ViewPixels view = drawFirstBuffer(node);
        Picture p;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
            {
                const video::SColor c = view.at(x, y);
                p.insert(p.end(), {u8(c.getRed()), u8(c.getGreen()), u8(c.getBlue()), 255});
            }
        return p;
    }

    //! ImageMagick's count of differing pixels between two pictures of the given size.
    long differences(const Picture& expected, const Picture& got, int w, int h)
    {
        const std::string a = folder.path("expected.png"), b = folder.path("got.png"), out = folder.path("ae.txt");
        EXPECT_TRUE(test_support::WritePng(a, w, h, expected));
        EXPECT_TRUE(test_support::WritePng(b, w, h, got));
        const int status =
            test_support::runCommand("compare -metric AE '" + a + "' '" + b + "' null: 2> '" + out + "'");
        EXPECT_TRUE(status == 0 || status == 256 || status == 1) << "compare failed: " << status;
        return std::atol(test_support::readBytes(out).c_str());
    }

    //! Exact inside the face at (left, top) of w x h, at most its outline wrong overall.
    void expectFace(const Picture& got, int left, int top, int w, int h)
    {
        const Picture expected = expectedPicture(Width, Height, left, top, w, h);
        EXPECT_EQ(0, differences(crop(expected, Width, left + 1, top + 1, w - 2, h - 2),
                                 crop(got, Width, left + 1, top + 1, w - 2, h - 2), w - 2, h - 2));
        EXPECT_LE(differences(expected, got, Width, Height), 2 * (w + h));
    }

    test_support::TempFolder folder;

private:
    collada::CResFile* m_file = nullptr;
    io::IFileSystem* m_fileSystem = nullptr;
    scene::ISceneManager* m_smgr = nullptr;
};

TEST_F(MeshRenderTest, TexturedQuadOfFloatStreams)
{
    const int w = 64, h = 32;
    scene::CColladaMeshSceneNode* node = load(floatQuad(w, h), w, h);
    ASSERT_NE(nullptr, node);
    expectFace(draw(node), Width / 2 - w / 2, Height / 2 - h / 2, w, h);

    // Positions written through the buffer reach the next draw: the quad moves 16 pixels right.
    scene::IMeshBuffer* buffer = node->getMeshBuffer(0);
    for (u32 i = 0; i < 4; ++i)
        buffer->getPosition(i).X += 16;
    buffer->setDirty(scene::EBT_VERTEX);
    expectFace(draw(node), Width / 2 - w / 2 + 16, Height / 2 - h / 2, w, h);
}

TEST_F(MeshRenderTest, BoxOfQuantisedInterleavedStreams)
{
    const int side = 80;
    scene::CColladaMeshSceneNode* node = load(quantisedBox(), side, side);
    ASSERT_NE(nullptr, node);
    ASSERT_NE(nullptr, node->getMeshBuffer(0));
    // Centre moved by the offset: 10 right, 6 down.
    expectFace(draw(node), Width / 2 - side / 2 + 10, Height / 2 - side / 2 + 6, side, side);
}

} // namespace
} // namespace bdae_mesh_test
