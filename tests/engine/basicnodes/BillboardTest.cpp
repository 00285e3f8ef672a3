// The billboard: the quad it turns to the camera, its colours, attributes and copies.
#include "IBillboardSceneNode.h"
#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "io/CAttributes.h"
#include "support/NullDriverScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace irr;
using namespace irr::scene;
using core::dimension2df;
using core::vector3df;
using Draw = test_support::RecordingNullDriver::VertexDraw;

// BLUE is half transparent, with alpha 128, and WHITE has every channel at 0xFF.
const video::SColor RED(255, 255, 0, 0);
const video::SColor BLUE(128, 0, 0, 255);
const video::SColor WHITE(0xFFFFFFFF);

class BillboardTest : public ::testing::Test
{
protected:
    ICameraSceneNode* addCamera(const vector3df& position, const vector3df& target)
    {
        return smgr->addCameraSceneNode(nullptr, position, target);
    }

    //! One frame; the billboard's last quad.
    const Draw& drawFrame()
    {
        // Clears earlier frames' records, so only this frame's draw calls are counted.
        scene.driver->vertexDraws.clear();
        smgr->getRootSceneNode()->OnAnimate(0);
        smgr->drawAll();
        // Exactly one vertex draw is expected. The returned reference points into vertexDraws and
        // is only valid until the next clear.
        EXPECT_EQ(scene.driver->vertexDraws.size(), 1u);
        return scene.driver->vertexDraws.back();
    }

    test_support::NullDriverScene scene;
    // Taken from scene, which is declared first and so is built before this member is set.
    ISceneManager* smgr = scene.smgr;
};

TEST_F(BillboardTest, QuadSizeAndBoxFollowTheGivenSize)
{
    addCamera(vector3df(0, 0, -20), vector3df(0, 0, 0));
    const struct
    {
        dimension2df size;
        f32 drawnWidth, drawnHeight, boxHalf;
    } cases[] = {{{0, 0}, 1, 1, 0}, {{3, 0}, 3, 1, 0.5f}, {{4, 2}, 4, 2, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.Width << " x " << c.size.Height);
        IBillboardSceneNode* b = smgr->addBillboardSceneNode(nullptr, c.size);
        EXPECT_EQ(b->getBoundingBox().MaxEdge, vector3df(c.boxHalf, c.boxHalf, c.boxHalf));
        EXPECT_EQ(b->getBoundingBox().MinEdge, -vector3df(c.boxHalf, c.boxHalf, c.boxHalf));
        EXPECT_EQ(b->getSize(), dimension2df(c.drawnWidth, c.drawnHeight));

        const Draw& quad = drawFrame();
        ASSERT_EQ(quad.vertices.size(), 4u);
        EXPECT_EQ(quad.primitiveCount, 2u);
        // The two triangles share vertices 0 and 2.
        EXPECT_EQ(quad.indices, (std::vector<u16>{0, 1, 2, 0, 2, 3}));
        // The vertices are already in world space, so the world transform is identity.
        EXPECT_TRUE(quad.world.getDefinitelyIdentityMatrix());
        // Vertices 0 to 3 span the width, and vertices 0 to 1 span the height.
        EXPECT_FLOAT_EQ(quad.vertices[0].Pos.getDistanceFrom(quad.vertices[3].Pos), c.drawnWidth);
        EXPECT_FLOAT_EQ(quad.vertices[0].Pos.getDistanceFrom(quad.vertices[1].Pos), c.drawnHeight);
        for (const video::S3DVertex& v : quad.vertices)
            EXPECT_EQ(v.Normal, vector3df(0, 0, -1));
        // Removing the billboard keeps the next row's frame at one billboard.
        b->remove();
    }
}

TEST_F(BillboardTest, LookingAlongTheUpVectorStillGivesAQuad)
{
    // The camera looks straight along +Y, the same direction as its up vector.
    addCamera(vector3df(0, 0, 0), vector3df(0, 10, 0));
    smgr->addBillboardSceneNode(nullptr, dimension2df(4, 2), vector3df(0, 10, 0));
    const Draw& quad = drawFrame();
    // Sideways is taken from the up vector: horizontal (2, 0, 0); vertical = view × horizontal.
    const vector3df expected[] = {{2, 10, -1}, {2, 10, 1}, {-2, 10, 1}, {-2, 10, -1}};
    ASSERT_EQ(quad.vertices.size(), 4u);
    for (u32 k = 0; k < 4; ++k)
        EXPECT_EQ(quad.vertices[k].Pos, expected[k]) << k;
}

TEST_F(BillboardTest, NodeRotationTurnsTheQuadAboutItsCentre)
{
    addCamera(vector3df(0, 0, -20), vector3df(0, 0, 0));
    IBillboardSceneNode* b = smgr->addBillboardSceneNode(nullptr, dimension2df(4, 2), vector3df(1, 1, 0));
    // A quarter turn about the view axis: the wide side stands upright.
    const f32 s = std::sqrt(0.5f);
    // (0, 0, s, s) is a 90° turn about Z, the view axis.
    b->setRotation(core::quaternion(0, 0, s, s));
    const Draw& quad = drawFrame();
    ASSERT_EQ(quad.vertices.size(), 4u);
    const vector3df wide = quad.vertices[0].Pos - quad.vertices[3].Pos;
    // The width vector now runs along Y with length 4.
    EXPECT_NEAR(std::fabs(wide.Y), 4.0f, 1e-5);
    EXPECT_NEAR(wide.X, 0.0f, 1e-5);
    // The midpoint of opposite corners 0 and 2 is the quad's centre, and it stays at the node's
    // position.
    const vector3df centre = (quad.vertices[0].Pos + quad.vertices[2].Pos) * 0.5f;
    EXPECT_TRUE(centre.equals(vector3df(1, 1, 0), 1e-5f));
}

TEST_F(BillboardTest, NothingChangesWithoutAnActiveCamera)
{
    IBillboardSceneNode* b = smgr->addBillboardSceneNode();
    smgr->getRootSceneNode()->OnAnimate(0);
    // No camera was added. The non-null pointer is only a dummy argument, and no draw is recorded.
    b->render(reinterpret_cast<void*>(1));
    EXPECT_TRUE(scene.driver->vertexDraws.empty());
}

TEST_F(BillboardTest, ColoursAttributesAndTheWhiteCopy)
{
    addCamera(vector3df(0, 0, -20), vector3df(0, 0, 0));
    IBillboardSceneNode* b = smgr->addBillboardSceneNode(nullptr, dimension2df(5, 3), vector3df(1, 2, 3), 9);
    video::SColor top, bottom;
    b->setColor(RED);
    b->getColor(top, bottom);
    EXPECT_EQ(top, RED);
    EXPECT_EQ(bottom, RED);
    b->setColor(RED, BLUE);
    b->getColor(top, bottom);
    EXPECT_EQ(top, RED);
    EXPECT_EQ(bottom, BLUE);

    // Saved and read back into another billboard: its size and both shades on all four corners.
    io::CAttributes* attributes = new io::CAttributes();
    // The two shades are stored under the names Shade_Top and Shade_Down.
    b->serializeAttributes(attributes);
    EXPECT_EQ(attributes->getAttributeAsColor("Shade_Top"), RED);
    EXPECT_EQ(attributes->getAttributeAsColor("Shade_Down"), BLUE);
    b->remove();
    IBillboardSceneNode* read = smgr->addBillboardSceneNode();
    read->deserializeAttributes(attributes);
    // The attributes are released once they have been read; size and position came from them.
    attributes->drop();
    EXPECT_EQ(read->getSize(), dimension2df(5, 3));
    EXPECT_EQ(read->getPosition(), vector3df(1, 2, 3));
    const Draw& quad = drawFrame();
    ASSERT_EQ(quad.vertices.size(), 4u);
    // Vertices 1 and 2 take the top shade, and vertices 0 and 3 take the bottom shade.
    const video::SColor corners[] = {BLUE, RED, RED, BLUE};
    for (u32 k = 0; k < 4; ++k)
        EXPECT_EQ(quad.vertices[k].Color, corners[k]) << k;

    read->getMaterial(0).MaterialType = video::EMT_TRANSPARENT_ADD_COLOR;
    // The clone has no parent and one reference, so this test must drop it.
    ISceneNode* copy = read->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getReferenceCount(), 1);
    // The changed material type is copied as well.
    EXPECT_TRUE(copy->getMaterial(0) == read->getMaterial(0));
    IBillboardSceneNode* copied = static_cast<IBillboardSceneNode*>(static_cast<ISceneNode*>(copy));
    ASSERT_EQ(copy->getType(), ESNT_BILLBOARD);
    EXPECT_EQ(copied->getSize(), dimension2df(5, 3));
    copied->getColor(top, bottom);
    // Unlike the red and blue source, the copy's colours are white.
    EXPECT_EQ(top, WHITE);
    EXPECT_EQ(bottom, WHITE);
    copy->drop();
}
} // namespace
