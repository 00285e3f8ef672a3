// A node that takes its relative transformation as a whole matrix.
#pragma once

#include "IDummyTransformationSceneNode.h"

namespace irr
{
namespace scene
{
class CDummyTransformationSceneNode : public IDummyTransformationSceneNode
{
public:
    //! Without parent or scene manager, at the origin, never culled.
    explicit CDummyTransformationSceneNode(s32 id);

    void render(void* /*renderData*/) override {}
    const core::aabbox3df& getBoundingBox() const override { return m_box; }
    ESCENE_NODE_TYPE getType() const override { return ESNT_DUMMY_TRANSFORMATION; }

    //! An unattached copy; the caller receives its only reference.
    ISceneNode* clone() override;

    core::matrix4& getRelativeTransformationMatrix() override { return m_matrix; }
    void setRelativeTransformationMatrix(const core::matrix4& mat) override;

private:
    core::matrix4 m_matrix;
    core::aabbox3df m_box;
};
} // namespace scene
} // namespace irr
