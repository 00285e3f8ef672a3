// The volume light node: the foot and slice geometry and its vertex sharing, subdivisions of 0,
// sizes beyond 16-bit indices, attributes with their limits, cloning, and drawing.
#include "EffectNodesTestSupport.h"

#include "IVolumeLightSceneNode.h"
#include "MemHint.h"
#include "io/CAttributes.h"
#include "scene/nodes/CVolumeLightSceneNode.h"
#include "support/LogCapture.h"

namespace effectnodes_test
{
namespace
{
// The foot colour is opaque. The tail colour has alpha 0, which lets the slice tops be found by
// colour.
const video::SColor FOOT(255, 200, 180, 40);
const video::SColor TAIL(0, 10, 20, 30);

// Id 7, position (1, 2, 3), no rotation and unit scale. The node has no parent, so the caller must
// drop it.
CVolumeLightSceneNode* makeLight(u32 u, u32 v)
{
    return new (MemHint(0)) CVolumeLightSceneNode(7, u, v, FOOT, TAIL, core::vector3df(1.f, 2.f, 3.f),
                                                  core::vector3df(0.f, 0.f, 0.f), core::vector3df(1.f, 1.f, 1.f));
}

// Positions and normals match within 1e-6, while colour and texture coordinates must match
// exactly. Two vertices at the same place with different coordinates therefore count as different.
bool sameVertex(const video::S3DVertex& a, const video::S3DVertex& b)
{
    return a.Pos.equals(b.Pos, 1e-6f) && a.Normal.equals(b.Normal, 1e-6f) && a.Color == b.Color &&
           a.TCoords == b.TCoords;
}

//! Every index reaches a vertex and no two vertices are the same.
void expectSharedWithoutDuplicates(const CMeshBuffer<video::S3DVertex>* mb)
{
    for (u32 i = 0; i < mb->Indices.size(); ++i)
        ASSERT_LT(mb->Indices[i], mb->Vertices.size()) << i;
    for (u32 i = 0; i < mb->Vertices.size(); ++i)
        for (u32 j = i + 1; j < mb->Vertices.size(); ++j)
            EXPECT_FALSE(sameVertex(mb->Vertices[i], mb->Vertices[j])) << i << " " << j;
}
} // namespace

class VolumeLightNode : public EffectScene
{
};

TEST_F(VolumeLightNode, OneSubdivisionGivesAFourCornerFootAndFiftyFourIndices)
{
    CVolumeLightSceneNode* light = makeLight(1, 1);
    const CMeshBuffer<video::S3DVertex>* mb = light->getMeshBuffer();
    EXPECT_EQ(light->getType(), ESNT_CUBE);
    // These are the defaults: a light-point distance of 8 and dimensions (1, 1.2, 1).
    EXPECT_EQ(light->getLightPointDistance(), 8.f);
    EXPECT_EQ(light->getLightDimensions(), core::vector3df(1.f, 1.2f, 1.f));
    // 54 = 6 foot indices + 12 × (U + 1) + 12 × (V + 1) = 6 + 24 + 24.
    ASSERT_EQ(mb->Indices.size(), 54u);
    // The foot: two triangles over four corners at height 0.
    const u16 foot[6] = {0, 1, 2, 2, 3, 0};
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(mb->Indices[i], foot[i]) << i;
    const struct
    {
        f32 x, z, u, v;
    } corners[4] = {{-0.5f, 0.5f, 0.f, 1.f}, {0.5f, 0.5f, 1.f, 1.f}, {0.5f, -0.5f, 1.f, 0.f}, {-0.5f, -0.5f, 0.f, 0.f}};
    for (u32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(mb->Vertices[i].Pos, core::vector3df(corners[i].x, 0.f, corners[i].z)) << i;
        EXPECT_EQ(mb->Vertices[i].TCoords, core::vector2df(corners[i].u, corners[i].v)) << i;
        EXPECT_EQ(mb->Vertices[i].Color, FOOT);
        EXPECT_EQ(mb->Vertices[i].Normal, core::vector3df(0.f, 0.f, 0.f));
    }
    // The slice tops lean away from the light point 8 × 1.2 below the foot, 1.2 long.
    const core::vector3df corner(0.5f, 0.f, 0.5f);
    // The light point lies 8 × 1.2 = 9.6 below the foot at the origin. The direction from it to
    // the corner (0.5, 0, 0.5) is therefore (0.5, 9.6, 0.5), normalised and then scaled to the
    // length of 1.2.
    core::vector3df lean(0.5f, 9.6f, 0.5f);
    lean.normalize();
    const core::vector3df top = corner + lean * 1.2f;
    bool foundTop = false;
    for (u32 i = 0; i < mb->Vertices.size(); ++i)
        foundTop |= mb->Vertices[i].Pos.equals(top, 1e-6f) && mb->Vertices[i].Color == TAIL;
    EXPECT_TRUE(foundTop);
    // The highest slice top sets the top of the bounding box exactly.
    EXPECT_EQ(mb->getBoundingBox().MaxEdge.Y, top.Y);

    const video::SMaterial& m = light->getMaterial(3);
    EXPECT_EQ(m.MaterialType, video::EMT_ONETEXTURE_BLEND);
    EXPECT_EQ(m.MaterialTypeParam, 66566.f);
    EXPECT_FALSE(m.getFlag(video::EMF_LIGHTING));
    EXPECT_FALSE(m.getFlag(video::EMF_ZWRITE_ENABLE));
    EXPECT_EQ(mb->getHardwareMappingHint_Vertex(), EHM_STATIC);
    EXPECT_EQ(mb->getHardwareMappingHint_Index(), EHM_STATIC);
    light->drop();
}

// For U = 5 the count is 6 + 12 × 6 + 12 × 2 = 102 indices.
TEST_F(VolumeLightNode, MirroredSlicesAtTheSidesKeepTheirOwnVertices)
{
    for (const u32 u : {1u, 2u, 5u})
    {
        SCOPED_TRACE(u);
        CVolumeLightSceneNode* light = makeLight(u, 1);
        const CMeshBuffer<video::S3DVertex>* mb = light->getMeshBuffer();
        expectSharedWithoutDuplicates(mb);
        // At the foot corner (hx, 0, hz) stand the foot, the last slice (u = 1) and the first slice's
        // mirror (u = 0): the same place, told apart by their coordinates.
        std::vector<core::vector2df> at;
        for (u32 i = 0; i < mb->Vertices.size(); ++i)
            if (mb->Vertices[i].Pos.equals(core::vector3df(0.5f, 0.f, 0.5f), 1e-6f))
                at.push_back(mb->Vertices[i].TCoords);
        // The foot vertex and the slice vertices share the corner position but keep separate
        // entries because their texture coordinates differ.
        EXPECT_GE(at.size(), 2u);
        EXPECT_NE(std::find(at.begin(), at.end(), core::vector2df(0.f, 0.f)), at.end());
        EXPECT_NE(std::find(at.begin(), at.end(), core::vector2df(1.f, 1.f)), at.end());
        EXPECT_EQ(mb->Indices.size(), 6u + 12u * (u + 1) + 12u * 2);
        light->drop();
    }
}

TEST_F(VolumeLightNode, SettersRebuildAndZeroBuildsOnlyTheFirstSlicePair)
{
    CVolumeLightSceneNode* light = makeLight(1, 1);
    // A setter accepts 0 and rebuilds: 6 + 12 × 1 + 12 × 2 = 42 indices.
    light->setSubDivideU(0);
    EXPECT_EQ(light->getSubDivideU(), 0u);
    EXPECT_EQ(light->getMeshBuffer()->Indices.size(), 6u + 12u + 24u);
    // V = 3 adds 12 × 4 = 48 indices.
    light->setSubDivideV(3);
    EXPECT_EQ(light->getMeshBuffer()->Indices.size(), 6u + 12u + 48u);
    light->setTailColour(video::SColor(255, 1, 2, 3));
    light->setFootColour(video::SColor(255, 4, 5, 6));
    EXPECT_EQ(light->getTailColour(), video::SColor(255, 1, 2, 3));
    EXPECT_EQ(light->getFootColour(), video::SColor(255, 4, 5, 6));
    // Changing the foot colour rebuilds the mesh, so vertex 0 takes the new colour at once.
    EXPECT_EQ(light->getMeshBuffer()->Vertices[0].Color, video::SColor(255, 4, 5, 6));
    expectSharedWithoutDuplicates(light->getMeshBuffer());
    light->drop();
}

TEST_F(VolumeLightNode, ALightBeyondSixteenBitIndicesBuildsNothing)
{
    // 6 + 12 (U + 1) + 12 (V + 1) indices at most: (2729, 2729) gives 65526, one more slice is too
    // many. (The largest light that fits is built by the attribute test below.)
    const struct
    {
        u32 u, v;
    } cases[] = {{2730, 2729}, {2729, 2730}, {0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.u);
        test_support::LogCapture log;
        CVolumeLightSceneNode* light = makeLight(c.u, c.v);
        EXPECT_EQ(light->getMeshBuffer()->Vertices.size(), 0u);
        EXPECT_EQ(light->getMeshBuffer()->Indices.size(), 0u);
        // Each refused size logs exactly one line and leaves both the vertices and the indices
        // empty.
        EXPECT_EQ(log.lines.size(), 1u);
        light->drop();
    }
}

TEST_F(VolumeLightNode, AttributesRoundTripWithinTheirLimits)
{
    CVolumeLightSceneNode* light = makeLight(3, 4);
    io::CAttributes* attributes = new (MemHint(0)) io::CAttributes();
    // Serialising writes every named attribute below, along with the node's base attributes. The
    // copy later takes its position from them.
    light->serializeAttributes(attributes);
    const c8* names[] = {"lpDistance", "subDivideU", "subDivideV", "footColour", "tailColour", "lightDimension"};
    for (const c8* name : names)
        EXPECT_TRUE(attributes->existsAttribute(name)) << name;

    CVolumeLightSceneNode* copy = makeLight(1, 1);
    attributes->setAttribute("lightDimension", core::vector3df(2.f, 3.f, 4.f));
    attributes->setAttribute("lpDistance", 12.f);
    copy->deserializeAttributes(attributes);
    EXPECT_EQ(copy->getSubDivideU(), 3u);
    EXPECT_EQ(copy->getSubDivideV(), 4u);
    EXPECT_EQ(copy->getFootColour(), FOOT);
    EXPECT_EQ(copy->getTailColour(), TAIL);
    EXPECT_EQ(copy->getLightPointDistance(), 12.f);
    EXPECT_EQ(copy->getLightDimensions(), core::vector3df(2.f, 3.f, 4.f));
    EXPECT_EQ(copy->getPosition(), light->getPosition());
    // Dimensions (2, 3, 4) put vertex 0 at (-x/2, 0, z/2) = (-1, 0, 2), the same corner that was
    // (-0.5, 0, 0.5) before.
    EXPECT_EQ(copy->getMeshBuffer()->Vertices[0].Pos, core::vector3df(-1.f, 0.f, 2.f));

    test_support::LogCapture log;
    const struct
    {
        f32 distance;
        s32 u, v;
        f32 expectDistance;
        u32 expectU, expectV;
        size_t warnings;
    } cases[] = {
        {3.f, 0, 2, 8.f, 1, 2, 0},
        {8.f, -5, 1, 8.f, 1, 1, 0},
        {7.99f, 1, 100000, 8.f, 1, CVolumeLightSceneNode::MAX_SUBDIVISIONS, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.distance);
        // The log is cleared for each case, so each case's warning count stands alone.
        log.lines.clear();
        attributes->setAttribute("lpDistance", c.distance);
        attributes->setAttribute("subDivideU", c.u);
        attributes->setAttribute("subDivideV", c.v);
        copy->deserializeAttributes(attributes);
        EXPECT_EQ(copy->getLightPointDistance(), c.expectDistance);
        EXPECT_EQ(copy->getSubDivideU(), c.expectU);
        EXPECT_EQ(copy->getSubDivideV(), c.expectV);
        EXPECT_EQ(log.lines.size(), c.warnings);
        // Each deserialisation rebuilds the mesh from the clamped values.
        EXPECT_EQ(copy->getMeshBuffer()->Indices.size(), 6u + 12u * (c.expectU + 1) + 12u * (c.expectV + 1));
    }
    attributes->drop();
    copy->drop();
    light->drop();
}

// The source is given distance 20 and dimensions (2, 2, 2) first. The clone still reports 8 and
// (1, 1.2, 1). It keeps the id, subdivisions, position and material flags, but gets no parent.
TEST_F(VolumeLightNode, ACloneKeepsTheDefaultDistanceAndDimensions)
{
    CVolumeLightSceneNode* light = makeLight(2, 3);
    io::CAttributes* attributes = new (MemHint(0)) io::CAttributes();
    light->serializeAttributes(attributes);
    attributes->setAttribute("lightDimension", core::vector3df(2.f, 2.f, 2.f));
    attributes->setAttribute("lpDistance", 20.f);
    light->deserializeAttributes(attributes);
    attributes->drop();
    light->getMaterial(0).setFlag(video::EMF_WIREFRAME, true);

    CVolumeLightSceneNode* copy = static_cast<CVolumeLightSceneNode*>(light->clone());
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_EQ(copy->getID(), 7);
    EXPECT_EQ(copy->getSubDivideU(), 2u);
    EXPECT_EQ(copy->getSubDivideV(), 3u);
    EXPECT_EQ(copy->getPosition(), core::vector3df(1.f, 2.f, 3.f));
    EXPECT_EQ(copy->getLightDimensions(), core::vector3df(1.f, 1.2f, 1.f));
    EXPECT_EQ(copy->getLightPointDistance(), 8.f);
    EXPECT_TRUE(copy->getMaterial(0).getFlag(video::EMF_WIREFRAME));
    copy->drop();
    light->drop();
}

TEST_F(VolumeLightNode, DrawsOnceInTheTransparentPass)
{
    IVolumeLightSceneNode* light = smgr->addVolumeLightSceneNode(nullptr, -1, 2, 2, FOOT, TAIL);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getParent(), smgr->getRootSceneNode());
    // The scene manager hands back the node without an extra reference, so this test does not drop
    // it. The root owns it.
    EXPECT_EQ(light->getReferenceCount(), 1);
    light->setAutomaticCulling(EAC_OFF);
    addCamera(core::vector3df(0.f, 5.f, -10.f), core::vector3df(0.f, 0.f, 0.f));
    smgr->drawAll();
    // A culling-off volume light gives exactly one draw in the whole frame, and it lands in the
    // transparent pass.
    ASSERT_EQ(driver->draws.size(), 1u);
    EXPECT_EQ(driver->draws[0].buffer, static_cast<CVolumeLightSceneNode*>(light)->getMeshBuffer());
    EXPECT_EQ(driver->draws[0].pass, ESNRP_TRANSPARENT);
    EXPECT_EQ(driver->draws[0].material.MaterialType, video::EMT_ONETEXTURE_BLEND);
}
} // namespace effectnodes_test
