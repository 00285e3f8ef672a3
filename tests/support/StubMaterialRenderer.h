// A material renderer that does nothing but answer whether its material type blends, for tests
// that sort buffers into the solid and transparent passes.
#pragma once

#include "IMaterialRenderer.h"

namespace test_support
{
class StubMaterialRenderer : public irr::video::IMaterialRenderer
{
public:
    explicit StubMaterialRenderer(bool transparent) : m_transparent(transparent) {}
    bool isTransparent() const override { return m_transparent; }
    irr::u32 getVertexAttributeMask() const override { return 0; }

private:
    bool m_transparent;
};
} // namespace test_support
