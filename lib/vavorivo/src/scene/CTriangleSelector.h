// The triangles of a mesh, kept in the mesh's space and placed by a node's absolute transformation
// when queried.
#pragma once

#include "CoreArray.h"
#include "ITriangleSelector.h"

namespace irr
{
namespace scene
{
class IMesh;
class IMeshBuffer;
class ISceneNode;

class CTriangleSelector : public ITriangleSelector
{
public:
    //! Reads every buffer of the mesh as a triangle list. The node (may be null) is not held: it
    //! must outlive the selector, or the selector must not be queried after it is gone.
    CTriangleSelector(const IMesh* mesh, const ISceneNode* node);

    //! No triangles; the base of the bounding-box selector.
    explicit CTriangleSelector(const ISceneNode* node);

    s32 getTriangleCount() const override { return static_cast<s32>(m_triangles.size()); }

    //! The first min(arraySize, count) triangles through the node's absolute transformation, then
    //! the given one.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount,
                      const core::matrix4* transform = nullptr) const override;

    //! No filtering: the "all" form.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::aabbox3df& box,
                      const core::matrix4* transform = nullptr) const override;

    //! No filtering: the "all" form.
    void getTriangles(core::triangle3df* triangles, s32 arraySize, s32& outTriangleCount, const core::line3df& line,
                      const core::matrix4* transform = nullptr) const override;

protected:
    const ISceneNode* m_sceneNode;
    //! In the node's local space. Mutable: the bounding-box selector rewrites it on every query.
    mutable core::array<core::triangle3df> m_triangles;

private:
    //! Appends the buffer's triangles; a trailing partial triple and triangles naming a vertex past
    //! the buffer's vertex count are skipped.
    void addBuffer(const IMeshBuffer* buffer);
};
} // namespace scene
} // namespace irr
