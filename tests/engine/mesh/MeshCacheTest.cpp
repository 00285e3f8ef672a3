/*
 * These tests check the cache that maps file names to animated meshes and holds one reference per
 * entry. The fixture gives each test a fresh cache and four one-frame animated meshes, each with a
 * count of 1 held by the fixture. The tests show several things: names are stored lower-cased, and
 * entries stay in adding order until a lookup by name sorts them bytewise. Removal and clearing
 * release the cache's references. Entries can also be found, removed and renamed through their
 * frame-0 mesh.
 */
#include "SAnimatedMesh.h"
#include "SMesh.h"
#include "scene/CMeshCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;
using namespace irr::scene;

namespace
{

//! An animated mesh with one empty frame; the fixture keeps its own reference.
SAnimatedMesh* newAnimatedMesh()
{
    // The frame is dropped after being added, so the animated mesh holds the only reference to it.
    SAnimatedMesh* a = new (MemHint(0)) SAnimatedMesh;
    SMesh* frame = new (MemHint(0)) SMesh;
    a->addMesh(frame);
    frame->drop();
    return a;
}

class MeshCacheTest : public ::testing::Test
{
protected:
    // The cache and every mesh start with one reference owned by the fixture.
    MeshCacheTest() : cache(new (MemHint(0)) CMeshCache)
    {
        for (SAnimatedMesh*& m : meshes)
            m = newAnimatedMesh();
    }

    ~MeshCacheTest() override
    {
        // The cache is dropped first, so it releases its references before the fixture drops its
        // own.
        cache->drop();
        for (SAnimatedMesh* m : meshes)
            m->drop();
    }

    // Reading the names by index shows the cache's current order, sorted or not.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (u32 i = 0; i < cache->getMeshCount(); ++i)
            out.push_back(cache->getMeshFilename(i));
        return out;
    }

    CMeshCache* cache;
    SAnimatedMesh* meshes[4];
};

} // namespace

TEST_F(MeshCacheTest, LookupsLowerCaseTheLettersOnly)
{
    cache->addMesh("Media/Level.X", meshes[0]);
    // Adding to the cache grabs the mesh, which gives a count of 2.
    EXPECT_EQ(meshes[0]->getReferenceCount(), 2);

    struct Case
    {
        const char* name;
        bool found;
    };
    // Only letters are folded to lower case. Backslashes, a leading "./", a trailing space and a
    // missing extension all make the lookup fail.
    const Case cases[] = {
        {"media/level.x", true},    {"MEDIA/LEVEL.X", true},   {"Media/Level.x", true}, {"media\\level.x", false},
        {"./media/level.x", false}, {"media/level.x ", false}, {"media/level", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cache->getMeshByFilename(c.name), c.found ? meshes[0] : nullptr);
        EXPECT_EQ(cache->isMeshLoaded(c.name), c.found);
    }
    // The stored name is the lower-cased form of the name given.
    EXPECT_STREQ(cache->getMeshFilename(meshes[0]), "media/level.x");
}

TEST_F(MeshCacheTest, EmptyAndNullNames)
{
    EXPECT_EQ(cache->getMeshByFilename("a"), nullptr);
    EXPECT_EQ(cache->getMeshByFilename(nullptr), nullptr);

    cache->addMesh("a", meshes[0]);
    EXPECT_EQ(cache->getMeshByFilename(nullptr), nullptr);
    cache->addMesh(nullptr, meshes[1]);
    // A null name is found both by a null lookup and by an empty one, while a null lookup does not
    // match "a".
    EXPECT_EQ(cache->getMeshByFilename(nullptr), meshes[1]);
    EXPECT_EQ(cache->getMeshByFilename(""), meshes[1]);

    // Entries without a mesh are refused.
    cache->addMesh("b", nullptr);
    EXPECT_EQ(cache->getMeshCount(), 2u);
}

TEST_F(MeshCacheTest, EntriesKeepAddingOrderUntilALookupSortsThem)
{
    cache->addMesh("b", meshes[0]);
    cache->addMesh("a", meshes[1]);
    cache->addMesh("c", meshes[2]);
    // Before any lookup by name, the entries keep their adding order.
    EXPECT_EQ(names(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(cache->getMeshByIndex(0), meshes[0]);

    EXPECT_EQ(cache->getMeshByFilename("c"), meshes[2]);
    // The lookup by name sorted the entries, which moved meshes[1] ("a") to index 0.
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(cache->getMeshIndex(meshes[1]), 0);
    // An index equal to the count is out of range, so both getters return null.
    EXPECT_EQ(cache->getMeshByIndex(cache->getMeshCount()), nullptr);
    EXPECT_EQ(cache->getMeshFilename(cache->getMeshCount()), nullptr);
}

TEST_F(MeshCacheTest, NameOrderIsBytewiseWithPrefixesFirst)
{
    // The last two names reuse meshes 0 and 1, so one mesh can sit in the cache under several
    // names.
    const char* added[] = {"ab", "a", "B", "a/b", "\xe9t\xe9", "a.b"};
    for (u32 i = 0; i < 4; ++i)
        cache->addMesh(added[i], meshes[i]);
    cache->addMesh(added[4], meshes[0]);
    cache->addMesh(added[5], meshes[1]);
    // "A.B" is folded to lower case and matches the entry stored as "a.b".
    EXPECT_EQ(cache->getMeshByFilename("A.B"), meshes[1]);
    // Bytes compare as signed values: a byte above 127 sorts before every ASCII character.
    EXPECT_EQ(names(), (std::vector<std::string>{"\xe9t\xe9", "a", "a.b", "a/b", "ab", "b"}));
}

TEST_F(MeshCacheTest, ASecondEntryUnderTheSameNameIsKept)
{
    cache->addMesh("same", meshes[0]);
    cache->addMesh("SAME", meshes[1]);
    EXPECT_EQ(cache->getMeshCount(), 2u);
    IAnimatedMesh* found = cache->getMeshByFilename("same");
    // Both entries are kept, and the test does not fix which of the two the lookup returns.
    EXPECT_TRUE(found == meshes[0] || found == meshes[1]);
}

TEST_F(MeshCacheTest, ClearUnusedMeshesRemovesThoseOnlyTheCacheHolds)
{
    // Two neighbouring unused entries, one used, one unused at the end.
    SAnimatedMesh* unusedA = newAnimatedMesh();
    SAnimatedMesh* unusedB = newAnimatedMesh();
    SAnimatedMesh* unusedC = newAnimatedMesh();
    cache->addMesh("u1", unusedA);
    cache->addMesh("u2", unusedB);
    cache->addMesh("used", meshes[0]);
    cache->addMesh("u3", unusedC);
    // After these drops, the cache holds the only reference to each unused mesh, while meshes[0]
    // is also held by the fixture.
    unusedA->drop();
    unusedB->drop();
    unusedC->drop();

    cache->clearUnusedMeshes();
    EXPECT_EQ(names(), (std::vector<std::string>{"used"}));
    // The mesh still in use keeps its two references, one from the fixture and one from the cache.
    EXPECT_EQ(meshes[0]->getReferenceCount(), 2);
}

TEST_F(MeshCacheTest, RemoveKeepsTheOtherEntriesInOrder)
{
    cache->addMesh("c", meshes[0]);
    cache->addMesh("a", meshes[1]);
    cache->addMesh("b", meshes[2]);

    // Removing a null pointer of either kind, or a mesh that was never added, changes nothing.
    cache->removeMesh(static_cast<const IAnimatedMesh*>(nullptr));
    cache->removeMesh(static_cast<const IMesh*>(nullptr));
    cache->removeMesh(meshes[3]);
    EXPECT_EQ(cache->getMeshCount(), 3u);
    EXPECT_EQ(cache->getMeshIndex(meshes[3]), -1);

    cache->removeMesh(meshes[1]);
    // Removal drops the cache's reference, leaving only the fixture's.
    EXPECT_EQ(meshes[1]->getReferenceCount(), 1);
    // No lookup has sorted the entries yet, so the two that remain keep their adding order.
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "b"}));

    // By the frame-0 mesh.
    cache->removeMesh(meshes[0]->getMesh(0));
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(cache->getMeshByFilename("b"), meshes[2]);
}

TEST_F(MeshCacheTest, LookupsByTheFrameMesh)
{
    SAnimatedMesh* frameless = new (MemHint(0)) SAnimatedMesh;
    // This entry has no frame, so a lookup by frame mesh has to pass over it; the match below is
    // found at index 1.
    cache->addMesh("frameless", frameless);
    frameless->drop();
    cache->addMesh("m", meshes[2]);

    const IMesh* frame = meshes[2]->getMesh(0);
    EXPECT_EQ(cache->getMeshIndex(frame), 1);
    EXPECT_STREQ(cache->getMeshFilename(frame), "m");
    EXPECT_EQ(cache->getMeshIndex(static_cast<const IMesh*>(nullptr)), -1);
    EXPECT_EQ(cache->getMeshFilename(static_cast<const IMesh*>(nullptr)), nullptr);
    // An animated mesh that was never added has no name.
    EXPECT_EQ(cache->getMeshFilename(meshes[3]), nullptr);
}

TEST_F(MeshCacheTest, RenamingSortsAndMissingEntriesChangeNothing)
{
    cache->addMesh("b", meshes[0]);
    cache->addMesh("c", meshes[1]);
    // Renaming by index stores the name in lower case and re-sorts, so "new.obj" moves after "c".
    EXPECT_TRUE(cache->setMeshFilename(0u, "New.Obj"));
    EXPECT_EQ(cache->getMeshByFilename("new.obj"), meshes[0]);
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "new.obj"}));

    // Index 5 and index 2 are both past the two entries, and meshes[3] was never added; every one
    // of these fails and leaves the names as they were.
    EXPECT_FALSE(cache->setMeshFilename(5u, "x"));
    EXPECT_FALSE(cache->setMeshFilename(2u, "x"));
    EXPECT_FALSE(cache->setMeshFilename(meshes[3], "x"));
    EXPECT_FALSE(cache->setMeshFilename(meshes[3]->getMesh(0), "x"));
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "new.obj"}));

    EXPECT_TRUE(cache->setMeshFilename(meshes[1]->getMesh(0), "Z"));
    EXPECT_TRUE(cache->setMeshFilename(meshes[0], "A"));
    // Renaming through a frame mesh and through an animated mesh both lower-case the names and
    // re-sort them.
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "z"}));
}

TEST_F(MeshCacheTest, ClearAndDestructionDropEveryMesh)
{
    cache->addMesh("a", meshes[0]);
    cache->addMesh("b", meshes[0]);
    cache->addMesh("c", meshes[1]);
    // meshes[0] sits under two names, so the cache holds two references to it on top of the
    // fixture's one.
    EXPECT_EQ(meshes[0]->getReferenceCount(), 3);
    cache->clear();
    EXPECT_EQ(cache->getMeshCount(), 0u);
    // Clearing drops the cache's reference for each entry.
    EXPECT_EQ(meshes[0]->getReferenceCount(), 1);
    EXPECT_EQ(meshes[1]->getReferenceCount(), 1);

    cache->addMesh("a", meshes[2]);
    cache->drop();
    // A new cache is made so that the fixture's destructor still has a cache to drop, and the drop
    // just before it has already released meshes[2].
    cache = new (MemHint(0)) CMeshCache;
    EXPECT_EQ(meshes[2]->getReferenceCount(), 1);
}
