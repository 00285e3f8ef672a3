// An octree over the triangles of a set of mesh chunks. Each cell keeps, per chunk, the indices of the
// triangles that fit none of its children; per frame, the cells that may touch a view frustum hand
// their indices to one packed list per chunk, in depth-first cell order.
#pragma once

#include "AABBox3d.h"
#include "CoreArray.h"
#include "SViewFrustum.h"

#include <cstring>

namespace irr
{
// T must have a Pos position member. Vertex indices are 16 bits, so a chunk may have at most 65536
// vertices.
template <class T> class OctTree
{
public:
    //! The geometry of one mesh buffer.
    struct SMeshChunk
    {
        core::array<T> Vertices;
        core::array<u16> Indices;
        // The material is copied into each cell's chunks but is not used by the tree itself.
        s32 MaterialId;
    };

    //! The triangles of one chunk held by one cell.
    struct SIndexChunk
    {
        core::array<u16> Indices;
        s32 MaterialId;
    };

    //! The visible indices of one chunk this frame.
    struct SIndexData
    {
        // Holds MaxSize entries, which is the chunk's full index count. Every triangle lives in
        // exactly one cell, so a frame never writes more than that.
        u16* Indices;
        // The number of valid entries this frame. It is reset by calculatePolys.
        u32 CurrentSize;
        u32 MaxSize;
    };

    //! Builds the tree; a cell splits while it holds more than minimalPolysPerNode indices.
    OctTree(const core::array<SMeshChunk>& meshes, s32 minimalPolysPerNode = 128)
        : m_indexData(nullptr), m_indexDataCount(meshes.size()), m_nodeCount(0)
    {
        m_indexData = new SIndexData[m_indexDataCount];
        // The root takes ownership of this list. It holds one entry per chunk, in mesh order, and
        // every cell keeps that order.
        core::array<SIndexChunk>* indexChunks = new core::array<SIndexChunk>();
        indexChunks->reallocate(meshes.size());
        for (u32 i = 0; i < meshes.size(); ++i)
        {
            m_indexData[i].CurrentSize = 0;
            m_indexData[i].MaxSize = meshes[i].Indices.size();
            m_indexData[i].Indices = new u16[m_indexData[i].MaxSize];
            SIndexChunk chunk;
            chunk.Indices = meshes[i].Indices;
            chunk.MaterialId = meshes[i].MaterialId;
            indexChunks->push_back(chunk);
        }
        // Each node's constructor increments m_nodeCount, so it ends as the size of the whole
        // tree.
        m_root = new OctTreeNode(m_nodeCount, 0, meshes, indexChunks, minimalPolysPerNode);
    }

    ~OctTree()
    {
        for (u32 i = 0; i < m_indexDataCount; ++i)
            delete[] m_indexData[i].Indices;
        delete[] m_indexData;
        // The root deletes its own subtree.
        delete m_root;
    }

    OctTree(const OctTree&) = delete;
    OctTree& operator=(const OctTree&) = delete;

    //! Fills the index data with the triangles of every cell that may touch the frustum.
    void calculatePolys(const scene::SViewFrustum& frustum)
    {
        // Only the sizes are reset. The buffers from construction are reused every frame.
        for (u32 i = 0; i < m_indexDataCount; ++i)
            m_indexData[i].CurrentSize = 0;
        m_root->getPolys(frustum, m_indexData);
    }

    //! The boxes of the cells that intersect the given box (and of their children that do).
    void getBoundingBoxes(const core::aabbox3df& box, core::array<const core::aabbox3df*>& out) const
    {
        m_root->getBoundingBoxes(box, out);
    }

    SIndexData* getIndexData() const { return m_indexData; }
    u32 getIndexDataCount() const { return m_indexDataCount; }
    u32 getNodeCount() const { return m_nodeCount; }

private:
    class OctTreeNode
    {
    public:
        //! Takes ownership of the list.
        OctTreeNode(u32& nodeCount, u32 currentDepth, const core::array<SMeshChunk>& allChunks,
                    core::array<SIndexChunk>* indices, s32 minimalPolysPerNode)
            : m_box(-1, -1, -1, 1, 1, 1), m_indexChunks(nullptr), m_children(), m_depth(currentDepth + 1)
        {
            // Empty cells are counted too.
            ++nodeCount;

            bool found = false;
            u32 totalIndices = 0;
            // The box is fitted to every indexed vertex. The first vertex resets it, and later
            // vertices grow it.
            for (u32 i = 0; i < indices->size(); ++i)
            {
                const core::array<u16>& list = (*indices)[i].Indices;
                for (u32 j = 0; j < list.size(); ++j)
                {
                    const core::vector3df& p = allChunks[i].Vertices[list[j]].Pos;
                    if (!found)
                        m_box.reset(p);
                    else
                        m_box.addInternalPoint(p);
                    found = true;
                }
                // The count is in indices, not triangles. For example, the default of 128 splits
                // cells holding 43 triangles (129 indices) or more.
                totalIndices += list.size();
            }
            // With no vertices the node keeps no list, and its box stays the default cube from -1
            // to 1.
            if (!found)
            {
                delete indices;
                return;
            }

            const core::vector3df extent = m_box.getExtent();
            const bool emptyBox =
                core::abs_(extent.X) <= 1e-6f && core::abs_(extent.Y) <= 1e-6f && core::abs_(extent.Z) <= 1e-6f;
            // A box that is nearly a single point would give point-sized children. Every triangle
            // would fit the first child, and splitting would never end.
            if (static_cast<s32>(totalIndices) > minimalPolysPerNode && !emptyBox)
                split(nodeCount, allChunks, *indices, minimalPolysPerNode);
            // After a split, the list holds only the triangles that fit no child.
            m_indexChunks = indices;
        }

        ~OctTreeNode()
        {
            // Children that were never built are null, so deleting them does nothing.
            delete m_indexChunks;
            for (OctTreeNode* child : m_children)
                delete child;
        }

        OctTreeNode(const OctTreeNode&) = delete;
        OctTreeNode& operator=(const OctTreeNode&) = delete;

        void getPolys(const scene::SViewFrustum& frustum, SIndexData* indexData) const
        {
            core::vector3df corners[8];
            boxCorners(m_box, corners);
            // A cell is skipped when all eight corners lie on the positive side of one plane. A
            // box beyond the frustum's corner, outside no single plane, still passes, so the test
            // only rules cells out.
            for (u32 p = 0; p < scene::SViewFrustum::VF_PLANE_COUNT; ++p)
            {
                const core::plane3df& plane = frustum.Planes[p];
                bool allOutside = true;
                for (u32 c = 0; c < 8 && allOutside; ++c)
                    allOutside = plane.Normal.dotProduct(corners[c]) + plane.D > 1e-6f;
                if (allOutside)
                    return;
            }

            if (m_indexChunks)
            {
                for (u32 i = 0; i < m_indexChunks->size(); ++i)
                {
                    const core::array<u16>& list = (*m_indexChunks)[i].Indices;
                    if (list.empty())
                        continue;
                    SIndexData& out = indexData[i];
                    // Chunk i of the cell's list writes into output i, because every list keeps
                    // the chunk order.
                    std::memcpy(out.Indices + out.CurrentSize, list.const_pointer(), list.size() * sizeof(u16));
                    out.CurrentSize += list.size();
                }
            }
            // The node's own indices come before its children's, giving depth-first pre-order.
            for (const OctTreeNode* child : m_children)
                if (child)
                    child->getPolys(frustum, indexData);
        }

        void getBoundingBoxes(const core::aabbox3df& box, core::array<const core::aabbox3df*>& out) const
        {
            // The comparison includes the edges, so boxes that only share a face count as
            // touching.
            if (!touches(m_box, box))
                return;
            out.push_back(&m_box);
            for (const OctTreeNode* child : m_children)
                if (child)
                    child->getBoundingBoxes(box, out);
        }

    private:
        // Corner order: bit 2 picks max X, bit 1 max Z, bit 0 max Y.
        static void boxCorners(const core::aabbox3df& b, core::vector3df* corners)
        {
            // Child c of a split is the octant between the centre and corner c.
            for (u32 c = 0; c < 8; ++c)
                corners[c].set((c & 4) ? b.MaxEdge.X : b.MinEdge.X, (c & 1) ? b.MaxEdge.Y : b.MinEdge.Y,
                               (c & 2) ? b.MaxEdge.Z : b.MinEdge.Z);
        }

        static bool inside(const core::aabbox3df& b, const core::vector3df& p)
        {
            // The bounds are inclusive, so a triangle on a dividing plane fits both octants and
            // goes to the one with the lower corner number.
            return p.X >= b.MinEdge.X && p.X <= b.MaxEdge.X && p.Y >= b.MinEdge.Y && p.Y <= b.MaxEdge.Y &&
                   p.Z >= b.MinEdge.Z && p.Z <= b.MaxEdge.Z;
        }

        static bool touches(const core::aabbox3df& a, const core::aabbox3df& b)
        {
            return a.MinEdge.X <= b.MaxEdge.X && a.MinEdge.Y <= b.MaxEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z &&
                   a.MaxEdge.X >= b.MinEdge.X && a.MaxEdge.Y >= b.MinEdge.Y && a.MaxEdge.Z >= b.MinEdge.Z;
        }

        //! Hands every triangle that fits a child octant to the first such child, in corner order.
        void split(u32& nodeCount, const core::array<SMeshChunk>& allChunks, core::array<SIndexChunk>& indices,
                   s32 minimalPolysPerNode)
        {
            const core::vector3df middle = m_box.getCenter();
            core::vector3df corners[8];
            boxCorners(m_box, corners);
            for (u32 c = 0; c < 8; ++c)
            {
                core::aabbox3df childBox(middle);
                childBox.addInternalPoint(corners[c]);

                core::array<SIndexChunk>* childList = new core::array<SIndexChunk>();
                childList->reallocate(indices.size());
                bool any = false;
                for (u32 i = 0; i < indices.size(); ++i)
                {
                    SIndexChunk taken;
                    taken.MaterialId = indices[i].MaterialId;
                    core::array<u16> kept;
                    const core::array<u16>& list = indices[i].Indices;
                    // Only whole triangles are tested. Each triangle goes either to this child or
                    // to kept.
                    for (u32 t = 0; t + 2 < list.size(); t += 3)
                    {
                        const bool fits = inside(childBox, allChunks[i].Vertices[list[t]].Pos) &&
                                          inside(childBox, allChunks[i].Vertices[list[t + 1]].Pos) &&
                                          inside(childBox, allChunks[i].Vertices[list[t + 2]].Pos);
                        core::array<u16>& target = fits ? taken.Indices : kept;
                        target.push_back(list[t]);
                        target.push_back(list[t + 1]);
                        target.push_back(list[t + 2]);
                    }
                    any = any || !taken.Indices.empty();
                    // Triangles taken by an earlier octant are gone from the list the later
                    // octants see. What remains after all eight stays with this cell.
                    indices[i].Indices = kept;
                    // Empty entries are pushed too, so that the child's list keeps one entry per
                    // chunk.
                    childList->push_back(taken);
                }
                // A child is built only when it gets at least one triangle. Otherwise its slot
                // stays null.
                if (any)
                    m_children[c] = new OctTreeNode(nodeCount, m_depth, allChunks, childList, minimalPolysPerNode);
                else
                    delete childList;
            }
        }

        core::aabbox3df m_box;
        core::array<SIndexChunk>* m_indexChunks;
        OctTreeNode* m_children[8];
        // The root has depth 1, and each child one more than its parent.
        u32 m_depth;
    };

    // Always built by the constructor, even for an empty mesh set.
    OctTreeNode* m_root;
    SIndexData* m_indexData;
    u32 m_indexDataCount;
    // The total number of cells built.
    u32 m_nodeCount;
};

} // namespace irr
