// Doubles for the batch buffer tests: a null driver that keeps the transforms it is given and
// renderers with a chosen vertex mask, a batch that drops itself, and vertex sources.
#pragma once

#include "IMaterialRenderer.h"
#include "S3DVertex.h"
#include "S3DVertexComponentArrays.h"
#include "video/CNullDriver.h"
#include "video/gles/CBatchBuffer.h"

#include <cstring>
#include <vector>

namespace batch_test
{
using namespace irr;

//! A material renderer that reads the given vertex components.
class MaskRenderer : public video::IMaterialRenderer
{
public:
    explicit MaskRenderer(u32 mask) : m_mask(mask) {}
    u32 getVertexAttributeMask() const override { return m_mask; }

private:
    u32 m_mask;
};

//! A null driver whose transforms are stored and read back.
class TransformDriver : public video::CNullDriver
{
public:
    TransformDriver() : CNullDriver(nullptr, core::dimension2d<s32>(320, 480)) {}

    void setTransform(video::E_TRANSFORMATION_STATE state, const core::matrix4& mat) override
    {
        if (state >= 0 && state < video::ETS_COUNT)
            m_matrices[state] = mat;
    }
    const core::matrix4& getTransform(video::E_TRANSFORMATION_STATE state) const override { return m_matrices[state]; }

    //! Registers a renderer for the next material type and returns the type.
    video::E_MATERIAL_TYPE addMaskRenderer(u32 mask)
    {
        return static_cast<video::E_MATERIAL_TYPE>(addAndDropMaterialRenderer(new MaskRenderer(mask)));
    }

private:
    core::matrix4 m_matrices[video::ETS_COUNT];
};

//! A batch on a transform driver, with owned storage unless told otherwise.
class Batch
{
public:
    explicit Batch(u32 vertexBytes = 4096, u32 indexBytes = 1024)
        : driver(new TransformDriver), buffer(new scene::CBatchBuffer(driver))
    {
        buffer->setVertexBuffer(nullptr, vertexBytes, true, false);
        buffer->setIndexBuffer(nullptr, indexBytes, true, false);
    }
    ~Batch()
    {
        buffer->drop();
        driver->drop();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    scene::CBatchBuffer* operator->() const { return buffer; }

    std::vector<u16> indices() const
    {
        const u16* first = static_cast<const u16*>(buffer->getIndices());
        return std::vector<u16>(first, first + buffer->getIndexCount());
    }

    //! The colour bytes of batch vertex i.
    video::SColor color(u32 i) const
    {
        video::SColor c;
        std::memcpy(&c, static_cast<const u8*>(buffer->Arrays.Color0.Data) + i * buffer->getVertexStride(), 4);
        return c;
    }

    TransformDriver* driver;
    scene::CBatchBuffer* buffer;
};

//! Standard vertices with the component arrays that describe them.
struct StandardVertices
{
    explicit StandardVertices(const std::vector<video::S3DVertex>& v) : vertices(v)
    {
        arrays.assign(vertices.data(), video::EVT_STANDARD);
    }

    //! count vertices at (k, 2k, 3k) with normal (0, 1, 0), a colour per vertex and (k, -k) coordinates.
    static std::vector<video::S3DVertex> numbered(u32 count)
    {
        std::vector<video::S3DVertex> v;
        for (u32 k = 0; k < count; ++k)
            v.emplace_back(f32(k), f32(2 * k), f32(3 * k), 0.f, 1.f, 0.f, video::SColor(255, k, 2 * k, 3 * k), f32(k),
                           -f32(k));
        return v;
    }

    std::vector<video::S3DVertex> vertices;
    video::S3DVertexComponentArrays arrays;
};

//! A matrix from its 16 elements, not flagged as the identity.
inline core::matrix4 matrixOf(const f32 (&m)[16])
{
    core::matrix4 r(core::matrix4::EM4CONST_NOTHING);
    r.setM(m);
    r.setDefinitelyIdentityMatrix(false);
    return r;
}

} // namespace batch_test
