// A triangle selector for large meshes: its triangles are also sorted into an octree, so that box
// and segment queries only see the cells they reach.
#pragma once

#include "AABBox3d.h"
#include "scene/CTriangleSelector.h"

namespace irr
{
namespace scene
{
class COctTreeTriangleSelector : public CTriangleSelector
{
public:
    //! Cells with at most minimalPolysPerNode triangles are not split further.
    COctTreeTriangleSelector(const IMesh* mesh, const ISceneNode* node, s32 minimalPolysPerNode);
    ~COctTreeTriangleSelector() override;

    //! Every triangle of the cells the box reaches, without a test per triangle.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override;

    //! The triangles of the cells the segment meets, less those wholly beside the segment's box.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3df& line,
                      const core::matrix4* transform = nullptr) const override;

    using CTriangleSelector::getTriangles;

    struct SOctTreeNode
    {
        SOctTreeNode();
        ~SOctTreeNode();
        SOctTreeNode(const SOctTreeNode&) = delete;
        SOctTreeNode& operator=(const SOctTreeNode&) = delete;

        core::array<core::triangle3df> Triangles;
        SOctTreeNode* Child[8];
        core::aabbox3df Box;
    };

private:
    void constructOctTree(SOctTreeNode* node);

    //! The node's absolute transformation inverted, for taking queries into mesh space; the
    //! transformation itself when it cannot be inverted.
    core::matrix4 toLocal() const;
    //! The given transformation (if any) times the node's absolute transformation.
    core::matrix4 toOutput(const core::matrix4* transform) const;

    struct SQuery;
    void visit(const SOctTreeNode* node, SQuery& query) const;

    SOctTreeNode* m_root;
    s32 m_nodeCount;
    s32 m_minimalPolysPerNode;
};
} // namespace scene
} // namespace irr
