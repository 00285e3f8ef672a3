/*
 * Tests how a driver built on the null driver keeps device copies ("links") of mesh buffers.
 * LinkingDriver creates one link for each buffer that asks for hardware mapping, stores it in the
 * inherited m_hwBufferMap, and counts the draws that take that path instead of the vertex-list
 * path. Each test builds quad buffers with makeBuffer, draws them, runs frames, and then checks
 * the link map through idleFrames, the buffers' reference counts and the base driver's frame
 * statistics. The expiry tests rely on every beginScene/endScene pair ageing each link by one
 * frame and freeing a link once it has been idle for more than 20000 frames.
 */
#include "SMeshBuffer.h"
#include "VideoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace irr;
using video::CNullDriver;

namespace
{
//! A null driver that keeps device copies as bare links, as a real driver's base part does.
class LinkingDriver : public CNullDriver
{
public:
    LinkingDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}

    // The link goes into the inherited map keyed by the buffer, so idleFrames,
    // removeHardwareBuffer, the expiry walk and the destructor all find it there. The reference
    // counts below show that the link holds a reference to the buffer.
    SHWBufferLink* createHardwareBuffer(const scene::IMeshBuffer* mb) override
    {
        SHWBufferLink* link = new SHWBufferLink(mb);
        m_hwBufferMap.insert(mb, link);
        return link;
    }
    void drawHardwareBuffer(SHWBufferLink* link) override
    {
        // Setting LastUsed to 0 restarts the idle count. hardwareDraws lets the tests tell this
        // path from the base vertex-list path, which is what feeds the primitive counts.
        link->LastUsed = 0;
        ++hardwareDraws;
    }

    //! Frames since the buffer's link was drawn, or -1 without a link.
    long idleFrames(const scene::IMeshBuffer* mb) const
    {
        auto* node = m_hwBufferMap.find(mb);
        // LastUsed is widened to long so that -1 can stand for "no entry in the map".
        return node ? static_cast<long>(node->getValue()->LastUsed) : -1;
    }

    // Each pair of calls is one frame, both for link ageing and for the frame statistics.
    void frames(u32 n)
    {
        for (u32 i = 0; i < n; ++i)
        {
            beginScene();
            endScene();
        }
    }

    int hardwareDraws = 0;
};

// Builds a quad of four vertices and six indices (two triangles) and sets the hint for the vertex
// buffer only. The caller owns the single reference that new returns.
scene::SMeshBuffer* makeBuffer(scene::E_HARDWARE_MAPPING hint)
{
    scene::SMeshBuffer* mb = new scene::SMeshBuffer;
    for (int i = 0; i < 4; ++i)
        mb->Vertices.push_back(video::S3DVertex());
    for (u16 i : {0, 1, 2, 0, 2, 3})
        mb->Indices.push_back(i);
    mb->setHardwareMappingHint(hint, scene::EBT_VERTEX);
    return mb;
}
} // namespace

TEST(HardwareBuffers, OnlyBuffersThatAskForOneGetALink)
{
    LinkingDriver d;
    scene::SMeshBuffer* plain = makeBuffer(scene::EHM_NEVER);
    scene::SMeshBuffer* mapped = makeBuffer(scene::EHM_STATIC);

    d.beginScene();
    d.drawMeshBuffer(plain);
    // A null buffer must be ignored without creating a link or drawing anything.
    d.drawMeshBuffer(nullptr);
    EXPECT_EQ(d.idleFrames(plain), -1);
    // An EHM_NEVER buffer gets no link, so only the caller's reference remains.
    EXPECT_EQ(plain->getReferenceCount(), 1);

    // Both draws of the mapped buffer go through drawHardwareBuffer, so neither adds primitives or
    // draw calls to the frame counts.
    d.drawMeshBuffer(mapped);
    d.drawMeshBuffer(mapped);
    EXPECT_EQ(d.hardwareDraws, 2);
    EXPECT_EQ(d.idleFrames(mapped), 0);
    EXPECT_EQ(mapped->getReferenceCount(), 2) << "the link holds the buffer";
    d.endScene();
    EXPECT_EQ(d.getPrimitiveCountDrawn(0), 2u) << "only the plain buffer went through the vertex list";
    EXPECT_EQ(d.getDrawCallCount(), 1u);

    // Removing the link releases its reference, which brings the count back to 1.
    d.removeHardwareBuffer(mapped);
    EXPECT_EQ(d.idleFrames(mapped), -1);
    EXPECT_EQ(mapped->getReferenceCount(), 1);
    d.removeHardwareBuffer(plain); // no link: nothing happens

    // The null driver itself makes no device copies: a mapped buffer is drawn from its memory.
    CNullDriver null(nullptr, core::dimension2d<s32>(320, 480));
    null.beginScene();
    null.drawMeshBuffer(mapped);
    null.endScene();
    EXPECT_EQ(null.getPrimitiveCountDrawn(0), 2u);
    plain->drop();
    mapped->drop();
}

TEST(HardwareBuffers, LinksIdleForMoreThanTwentyThousandFramesAreFreed)
{
    LinkingDriver d;
    scene::SMeshBuffer* kept = makeBuffer(scene::EHM_STATIC);
    scene::SMeshBuffer* idle = makeBuffer(scene::EHM_DYNAMIC);
    // Links are created even when drawing happens outside beginScene/endScene.
    d.drawMeshBuffer(kept);
    d.drawMeshBuffer(idle);

    d.frames(15000);
    // After 15000 frames both links stand at 15000; this draw sets kept back to 0 while idle keeps
    // counting.
    d.drawMeshBuffer(kept); // drawing resets the count
    d.frames(5000);
    EXPECT_EQ(d.idleFrames(idle), 20000) << "20000 frames without use survive";
    // This frame takes idle to 20001, past the limit, so its link is freed and its reference
    // dropped. Kept reaches 5001 and stays.
    d.frames(1);
    EXPECT_EQ(d.idleFrames(idle), -1) << "the 20001st frame frees the link";
    EXPECT_EQ(idle->getReferenceCount(), 1);
    EXPECT_EQ(d.idleFrames(kept), 5001);

    // Clears the whole map and releases every link's reference to its buffer.
    d.removeAllHardwareBuffers();
    EXPECT_EQ(d.idleFrames(kept), -1);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    kept->drop();
    idle->drop();
}

TEST(HardwareBuffers, FreeingALinkDoesNotAgeTheOthersTwice)
{
    LinkingDriver d;
    std::vector<scene::SMeshBuffer*> buffers;
    for (int i = 0; i < 4; ++i)
        buffers.push_back(makeBuffer(scene::EHM_STATIC));
    // The links are visited in address order; the one to expire first is the last visited, so
    // that a walk restarted after freeing it would raise the others again.
    std::sort(buffers.begin(), buffers.end());
    // The last buffer is drawn five frames before the others. After 5 + 19996 = 20001 frames it
    // expires while the other three stand at 19996; a second ageing pass would leave them at
    // 19997.
    d.drawMeshBuffer(buffers.back());
    d.frames(5);
    for (int i = 0; i < 3; ++i)
        d.drawMeshBuffer(buffers[i]);
    d.frames(19996);
    EXPECT_EQ(d.idleFrames(buffers.back()), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.idleFrames(buffers[i]), 19996) << "buffer " << i;
    for (scene::SMeshBuffer* mb : buffers)
        mb->drop();
}

TEST(HardwareBuffers, DriverReleasesItsLinksWhenDestroyed)
{
    scene::SMeshBuffer* mb = makeBuffer(scene::EHM_STATIC);
    {
        LinkingDriver d;
        // Only the driver's destructor can bring the count back from 2 to 1 here, because the link
        // is never removed by hand.
        d.drawMeshBuffer(mb);
        EXPECT_EQ(mb->getReferenceCount(), 2);
    }
    EXPECT_EQ(mb->getReferenceCount(), 1);
    mb->drop();
}
