// The sky dome.
#include "scene/nodes/CSkyDomeSceneNode.h"

#include "ICameraSceneNode.h"
#include "ISceneManager.h"
#include "IVideoDriver.h"
#include "MemHint.h"
#include "OsServices.h"

#include <cmath>

namespace irr
{
namespace scene
{
namespace
{
// Vertices lie on a sphere of radius 1000 with its centre raised 50 units in Y.
const f64 RADIUS = 1000.0;
const f64 RAISE = 50.0;
//! Every vertex must be reachable by a 16-bit index.
const u64 MAX_VERTICES = 65536;
} // namespace

// The u64 products cannot overflow. For example, 16 × 8 gives 17 × 9 = 153 vertices, and 255 × 255
// gives exactly 65,536, which is still accepted.
CSkyDomeSceneNode::CSkyDomeSceneNode(video::ITexture* texture, u32 horiRes, u32 vertRes, f64 texturePercentage,
                                     f64 spherePercentage, s32 id)
    : ISceneNode(id), m_buffer(new (MemHint(0)) CMeshBuffer<video::S3DVertex>())
{
    m_automaticCulling = 0;
    m_buffer->setBoundingBox(core::aabbox3df(core::vector3df(0, 0, 0)));
    video::SMaterial& m = m_buffer->getMaterial();
    m.setFlag(video::EMF_LIGHTING, false);
    m.setFlag(video::EMF_ZBUFFER, false);
    m.setFlag(video::EMF_ZWRITE_ENABLE, false);
    m.setTexture(0, texture);

    if (horiRes == 0 || vertRes == 0 || u64(horiRes + 1ull) * u64(vertRes + 1ull) > MAX_VERTICES)
        os::Printer::log("Sky dome resolution out of range, the dome stays empty", ELL_WARNING);
    else
        buildGeometry(horiRes, vertRes, texturePercentage, spherePercentage);
}

CSkyDomeSceneNode::~CSkyDomeSceneNode()
{
    // Drops the buffer created in the constructor.
    m_buffer->drop();
}

// Columns k run from 0 to horiRes inclusive. The last column repeats azimuth 2π so that u reaches
// 1 at the seam. Rows start at the zenith and step down. A spherePercentage of 1 stops at the
// horizon; 2 reaches the bottom pole; any magnitude above 2 is treated as a full π sweep.
void CSkyDomeSceneNode::buildGeometry(u32 horiRes, u32 vertRes, f64 texturePercentage, f64 spherePercentage)
{
    const f64 azimuthStep = 2.0 * core::PI64 / horiRes;
    const f64 s = std::fabs(spherePercentage);
    const f64 range = s <= 2.0 ? s * core::PI64 * 0.5 : core::PI64;
    const f64 elevationStep = range / vertRes;
    // Row j gets v = j × texturePercentage / vertRes, so the lowest row reaches texturePercentage.
    const f32 tStep = static_cast<f32>(texturePercentage) / static_cast<f32>(vertRes);

    m_buffer->Vertices.reallocate((horiRes + 1) * (vertRes + 1));
    // Per column, the zenith row takes 3 indices and each of the other vertRes - 1 rows takes 6,
    // which gives 6 × vertRes - 3.
    m_buffer->Indices.reallocate(horiRes * (6 * vertRes - 3));

    video::S3DVertex v;
    v.Normal.set(0, 0, 0);
    v.Color = video::SColor(0xFFFFFFFF);
    f64 azimuth = 0.0;
    for (u32 k = 0; k <= horiRes; ++k)
    {
        const f32 u = static_cast<f32>(k) / static_cast<f32>(horiRes);
        f64 elevation = core::PI64 / 2.0;
        for (u32 j = 0; j <= vertRes; ++j)
        {
            // At the zenith the ring radius is 0, so every column's first vertex sits at (0, 1050,
            // 0).
            const f64 ring = RADIUS * std::cos(elevation);
            v.Pos.set(static_cast<f32>(ring * std::sin(azimuth)),
                      static_cast<f32>(RADIUS * std::sin(elevation) + RAISE),
                      static_cast<f32>(ring * std::cos(azimuth)));
            v.TCoords.set(u, static_cast<f32>(j) * tStep);
            m_buffer->Vertices.push_back(v);
            elevation -= elevationStep;
        }
        azimuth += azimuthStep;
    }

    for (u32 k = 0; k < horiRes; ++k)
    {
        // Vertex (k, j) is stored at k × (vertRes + 1) + j, so c starts this column and n the
        // next. With vertRes 8, column 1 starts at 9.
        const u16 c = static_cast<u16>(k * (vertRes + 1));
        const u16 n = static_cast<u16>(c + vertRes + 1);
        // The top row is one triangle per column because both columns' first vertices coincide at
        // the zenith.
        const u16 zenith[3] = {static_cast<u16>(n + 1), static_cast<u16>(c + 1), c};
        for (u16 i : zenith)
            m_buffer->Indices.push_back(i);
        for (u16 j = 1; j < vertRes; ++j)
        {
            const u16 quad[6] = {static_cast<u16>(n + j + 1), static_cast<u16>(c + j + 1), static_cast<u16>(c + j),
                                 static_cast<u16>(n + j),     static_cast<u16>(n + j + 1), static_cast<u16>(c + j)};
            for (u16 i : quad)
                m_buffer->Indices.push_back(i);
        }
    }
}

void CSkyDomeSceneNode::OnRegisterSceneNode()
{
    if (isVisible() && m_sceneManager)
        m_sceneManager->registerNodeForRendering(this, &m_buffer->getMaterial(), nullptr, ESNRP_SKY_BOX, nullptr,
                                                 SCENE_NODE_OWN_LAYER);
    ISceneNode::OnRegisterSceneNode();
}

void CSkyDomeSceneNode::render(void*)
{
    video::IVideoDriver* driver = m_sceneManager ? m_sceneManager->getVideoDriver() : nullptr;
    ICameraSceneNode* camera = m_sceneManager ? m_sceneManager->getActiveCamera() : nullptr;
    // An orthogonal camera gets no dome at all.
    if (!driver || !camera || camera->isOrthogonal())
        return;

    core::matrix4 world = m_absoluteTransformation;
    world.setTranslation(camera->getAbsolutePosition());
    driver->setTransform(video::ETS_WORLD, world);
    driver->setMaterial(m_buffer->getMaterial());
    driver->drawMeshBuffer(m_buffer);
}

} // namespace scene
} // namespace irr
