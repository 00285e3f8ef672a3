// The octree scene node drawn by the OpenGL ES driver on the headless display: the same picture as a
// plain mesh node of the same mesh, with one draw call per material.
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IMeshSceneNode.h"
#include "support/GLCallLog.h"
#include "support/GLSceneContext.h"

#include "OctTreeSupport.h"

#include <algorithm>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::vector3df;

//! A grid of n × n coloured triangles in the plane z = depth, over [-20, 20]^2.
CMeshBuffer<video::S3DVertex>* gridBuffer(int n, f32 depth, video::SColor colour)
{
    std::vector<octree_test::Triangle> triangles;
    // With n = 24 each triangle has legs of 40/24, about 1.67. The z offset of 0, 0.1 or 0.2,
    // chosen by (i + j) % 3, keeps neighbouring triangles at different depths.
    const f32 cell = 40.f / n;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
        {
            const vector3df p(-20.f + i * cell, -20.f + j * cell, depth + 0.1f * ((i + j) % 3));
            triangles.push_back({p, p + vector3df(0, cell, 0), p + vector3df(cell, 0, 0)});
        }
    CMeshBuffer<video::S3DVertex>* buffer = octree_test::triangleBuffer(triangles);
    for (u32 v = 0; v < buffer->Vertices.size(); ++v)
        buffer->Vertices[v].Color = v % 3 ? colour : video::SColor(255, 255, 255, 255);
    // Lighting is off so the vertex colours reach the picture unchanged.
    buffer->Material.setFlag(video::EMF_LIGHTING, false);
    return buffer;
}

class OctTreePictureTest : public test_support::GLSceneContext
{
protected:
    test_support::ViewPixels frame()
    {
        // OnAnimate(0) updates transforms before drawing, and the GL log is reset so the counts
        // cover only this frame's calls.
        smgr->getRootSceneNode()->OnAnimate(0);
        gl_log::reset();
        return drawFrame();
    }
};

TEST_F(OctTreePictureTest, SamePictureAsAPlainMeshNode)
{
    // There are two buffers: a red grid of 576 triangles at z 0 and a blue grid of 144 triangles
    // behind it at z 5. That gives two materials.
    SMesh* mesh = octree_test::meshOf(
        {gridBuffer(24, 0.f, video::SColor(255, 200, 30, 30)), gridBuffer(12, 5.f, video::SColor(255, 30, 30, 200))});
    ICameraSceneNode* camera = smgr->addCameraSceneNode(nullptr, vector3df(3, 2, -40), vector3df(0, 0, 0));

    // The second target turns the camera so part of the grids leaves the view. The octree must
    // then cull cells and still match the plain picture.
    for (const vector3df& target : {vector3df(0, 0, 0), vector3df(25, 18, 0)})
    {
        SCOPED_TRACE(target.X);
        camera->setTarget(target);
        IMeshSceneNode* plain = smgr->addMeshSceneNode(mesh);
        const test_support::ViewPixels expected = frame();
        plain->remove();

        // A minimal count of 30 splits the 720 triangles into many cells, yet one draw per buffer
        // is still expected.
        ISceneNode* node = smgr->addOctTreeSceneNode(mesh, nullptr, -1, 30);
        const test_support::ViewPixels got = frame();
        EXPECT_EQ(gl_log::count("glDrawElements") + gl_log::count("glDrawArrays"), 2) << gl_log::names();
        node->remove();

        int lit = 0, differing = 0;
        for (size_t i = 0; i < expected.rgba.size(); i += 4)
            lit += expected.rgba[i] || expected.rgba[i + 1] || expected.rgba[i + 2] ? 1 : 0;
        // More than 1000 lit pixels are required, so an empty frame cannot pass the comparison.
        EXPECT_GT(lit, 1000);
        for (size_t i = 0; i < got.rgba.size(); i += 4)
            differing += std::equal(got.rgba.begin() + i, got.rgba.begin() + i + 4, expected.rgba.begin() + i) ? 0 : 1;
        EXPECT_EQ(differing, 0);
    }
    mesh->drop();
}

} // namespace
